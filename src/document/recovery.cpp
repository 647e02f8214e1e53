// Writing the unsaved documents into save/recovery/ with the savers' own
// writers, and the note that tells the next start about them.
#include "document/recovery.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "document/cell_file.h"
#include "document/documents.h"
#include "document/event_file.h"
#include "document/file_io.h"
#include "document/map_file.h"
#include "document/path_text.h"

namespace bf {

namespace {

struct Recoverable {
    bool Documents::*modified;
    char (SystemConfig::*slot)[kPathSize];
    std::uint8_t cellBank;       // the bank the cell writer works on; unused otherwise
    const char* untitled;        // the name when the document has no file
    bool (*write)(const char* path);
};

constexpr Recoverable kRecoverables[kRecoverableCount] = {
    {&Documents::fullCellsModified, &SystemConfig::fullCellFile, kFullBank, "untitled_full.cel", writeCellFile},
    {&Documents::partCellsModified, &SystemConfig::partCellFile, kPartBank, "untitled_part.cel", writeCellFile},
    {&Documents::mapModified, &SystemConfig::mapFile, kFullBank, "untitled.map", writeMapFile},
    {&Documents::sxyModified, &SystemConfig::sxyFile, kFullBank, "untitled.evt", writeEventFile},
};

bool makeFolder(const std::string& path) { return ::mkdir(path.c_str(), 0777) == 0 || errno == EEXIST; }

bool nameTaken(const std::string& folder, const std::string& name)
{
    struct stat info {};
    return name == "recovered.txt" || ::lstat((folder + "/" + name).c_str(), &info) == 0 || errno != ENOENT;
}

// The document's own file name, or its untitled one; "-2", "-3", ... before
// the extension while the folder already holds that name. Empty when no name
// is free: a recovery file is never written over, so the document then goes
// to the next place.
std::string freeName(const std::string& folder, const Recoverable& row)
{
    const char* slot = systemConfig().*row.slot;
    const std::size_t length = slotLength(slot);
    std::string name(slot + fileNameStart(slot, length), slot + length);
    if (name.empty()) name = row.untitled;
    const std::size_t dot = name.rfind('.');
    const std::string stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
    const std::string extension = dot == std::string::npos || dot == 0 ? "" : name.substr(dot);
    constexpr int kMostNumbers = 100000;
    for (int n = 2; nameTaken(folder, name); ++n) {
        if (n > kMostNumbers) return {};
        name = stem + "-" + std::to_string(n) + extension;
    }
    return name;
}

void note(char (&list)[kRecoverableCount][kPathSize], int& count, const std::string& text)
{
    copySlot(list[count++], text.c_str());
}

void addToNote(const std::vector<std::string>& written)
{
    if (written.empty()) return;
    std::string text;
    readRecoveryNote(text);   // an earlier recovery the user was not told about yet
    for (const std::string& line : written) text += line + "\n";
    writeFileAtomically(projectFilePath(kRecoveryNote).c_str(), text.data(), text.size());
}

}  // namespace

std::string projectFilePath(const char* relative)
{
    const SystemConfig& config = systemConfig();
    if (config.startDirectory[0] == '\0') return relative;
    return std::string(config.startDirectory, slotLength(config.startDirectory)) + "/" + relative;
}

std::string recoveryFolderPath() { return projectFilePath(kRecoveryFolder); }

namespace {
// Makes every folder of an absolute or relative path that is missing.
bool makeFolders(const std::string& path)
{
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        if (!makeFolder(path.substr(0, slash))) return false;
    return makeFolder(path);
}

// One document into `folder` under a free name; the written file's path, or
// empty when it could not be written there.
std::string recoverInto(const std::string& folder, const Recoverable& row)
{
    if (!makeFolders(folder)) return {};
    // In a folder that every user shares, only one of our own will do.
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid()) return {};
    Documents& docs = documents();
    const std::uint8_t cellBank = docs.cellBank;
    const std::string name = freeName(folder, row);
    if (name.empty()) return {};
    const std::string path = folder + "/" + name;
    docs.cellBank = row.cellBank;
    const bool ok = row.write(path.c_str());
    docs.cellBank = cellBank;
    return ok ? path : std::string();
}
}  // namespace

std::string stateRecoveryFolder()
{
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state != nullptr && state[0] == '/') return std::string(state) + "/brindlefax/recovery";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return std::string(home) + "/.local/state/brindlefax/recovery";
    return {};
}

std::string temporaryRecoveryFolder()
{
    const char* tmp = std::getenv("TMPDIR");
    const std::string base = tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp";
    return base + "/brindlefax-recovery-" + std::to_string(::getuid());
}

void writeRecoveryFiles(RecoveryReport& report)
{
    report.writtenCount = 0;
    report.failedCount = 0;
    const std::string places[] = {recoveryFolderPath(), stateRecoveryFolder(), temporaryRecoveryFolder()};
    const std::string projectPrefix = places[0] + "/";
    std::vector<std::string> noted;   // the project's recovery folder only: the next start looks there
    for (const Recoverable& row : kRecoverables) {
        if (!(documents().*row.modified)) continue;
        std::string written;
        for (const std::string& place : places)
            if (!place.empty() && (written = recoverInto(place, row)) != "") break;
        if (!written.empty()) {
            report.written[report.writtenCount++] = written;
            if (written.compare(0, projectPrefix.size(), projectPrefix) == 0)
                noted.push_back(std::string(kRecoveryFolder) + "/" + written.substr(projectPrefix.size()));
        } else {
            const char* slot = systemConfig().*row.slot;
            note(report.failed, report.failedCount, slot[0] != '\0' ? slot : row.untitled);
        }
    }
    addToNote(noted);
}

bool readRecoveryNote(std::string& files)
{
    std::vector<std::uint8_t> bytes;
    if (!readWholeFile(projectFilePath(kRecoveryNote).c_str(), bytes, kMaxTextFileBytes)) return false;
    files.assign(bytes.begin(), bytes.end());
    return true;
}

void removeRecoveryNote() { std::remove(projectFilePath(kRecoveryNote).c_str()); }

}  // namespace bf
