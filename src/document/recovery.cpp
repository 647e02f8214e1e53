// Writing the unsaved documents into save/recovery/ with the savers' own
// writers, and the note that tells the next start about them.
#include "document/recovery.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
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
// the extension while the folder already holds that name.
std::string freeName(const std::string& folder, const Recoverable& row)
{
    const char* slot = systemConfig().*row.slot;
    const std::size_t length = slotLength(slot);
    std::string name(slot + fileNameStart(slot, length), slot + length);
    if (name.empty()) name = row.untitled;
    const std::size_t dot = name.rfind('.');
    const std::string stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
    const std::string extension = dot == std::string::npos || dot == 0 ? "" : name.substr(dot);
    for (int n = 2; nameTaken(folder, name) && n < 1000; ++n) name = stem + "-" + std::to_string(n) + extension;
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

void writeRecoveryFiles(RecoveryReport& report)
{
    report.writtenCount = 0;
    report.failedCount = 0;
    Documents& docs = documents();
    const std::string folder = recoveryFolderPath();
    bool folderMade = false;
    std::vector<std::string> written;
    const std::uint8_t cellBank = docs.cellBank;
    for (const Recoverable& row : kRecoverables) {
        if (!(docs.*row.modified)) continue;
        if (!folderMade) folderMade = makeFolder(projectFilePath("save")) && makeFolder(folder);
        const std::string name = freeName(folder, row);
        docs.cellBank = row.cellBank;
        const bool ok = folderMade && row.write((folder + "/" + name).c_str());
        docs.cellBank = cellBank;
        if (ok) {
            written.push_back(std::string(kRecoveryFolder) + "/" + name);
            note(report.written, report.writtenCount, written.back());
        } else {
            const char* slot = systemConfig().*row.slot;
            note(report.failed, report.failedCount, slot[0] != '\0' ? slot : row.untitled);
        }
    }
    addToNote(written);
}

bool readRecoveryNote(std::string& files)
{
    std::vector<std::uint8_t> bytes;
    if (!readWholeFile(projectFilePath(kRecoveryNote).c_str(), bytes)) return false;
    files.assign(bytes.begin(), bytes.end());
    return true;
}

void removeRecoveryNote() { std::remove(projectFilePath(kRecoveryNote).c_str()); }

}  // namespace bf
