// Making a new game project: a fixed table of the text files, the folders,
// the settings through the system file's own writer, and an empty map.
#include "document/new_project.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <vector>

#include "document/file_io.h"
#include "document/path_text.h"
#include "document/system_file.h"
#include "platform/messages.h"

namespace bf {

namespace {

// The folders the editor and the exporter look in, and where the team's own
// files go: chars and palettes, cells, maps with their event files.
constexpr const char* kFolders[] = {"save", "sxy", "obj_char", "chars", "cells", "maps"};

// The event field definitions: the five sections with a few fields a field
// map usually has. Each name ends in a separator, so that the event window
// reads "Height: 2"; the part before the colon is the exports' comment.
constexpr std::string_view kDefinitions =
    "//=========================================================================================\n"
    "//\tThe fields of the five event kinds\n"
    "//\n"
    "//\tsection\tname\ttype\tdefault\tspecial\toptions\n"
    "//\tTabs separate the columns; a line without a section continues the one above.\n"
    "//\tA name (at most 16 characters) is shown before the value; the part before\n"
    "//\tthe colon is the comment of the exports.\n"
    "//\tTypes: NUMBER10, NUMBER16, A_MOJI (text), B_MOJI (upper case), S_MOJI (lower\n"
    "//\tcase), SELECT (one of the texts of its option list in sxy/), DUMMY (never\n"
    "//\texported). Defaults: a digit, NULL or NODATA (empty). Specials: CHAR (the\n"
    "//\tobject image), HEIGHT (the height of the ground under the event), FALSE.\n"
    "//=========================================================================================\n"
    "OBJ\tObjID: \tB_MOJI\tNULL\tFALSE\tFALSE\n"
    "\tMove: \tSELECT\t0\tFALSE\tobj_move.txt\n"
    "\tDir: \tSELECT\t0\tFALSE\tobj_dir.txt\n"
    "\tHeight: \tNUMBER16\t2\tHEIGHT\tFALSE\n"
    "\tFlag: \tA_MOJI\t0\tFALSE\tFALSE\n"
    "\tLabel: \tS_MOJI\tNULL\tFALSE\tFALSE\n"
    "ALIAS\tObjID: \tB_MOJI\tNULL\tFALSE\tFALSE\n"
    "\tMove: \tSELECT\t0\tFALSE\tobj_move.txt\n"
    "\tDir: \tSELECT\t0\tFALSE\tobj_dir.txt\n"
    "\tHeight: \tNUMBER16\t2\tHEIGHT\tFALSE\n"
    "\tFlag: \tA_MOJI\t0\tFALSE\tFALSE\n"
    "\tLabel: \tS_MOJI\tNULL\tFALSE\tFALSE\n"
    "EXIT\tName: \tB_MOJI\tNULL\tFALSE\tFALSE\n"
    "\tMap: \tB_MOJI\tNULL\tFALSE\tFALSE\n"
    "\tDoor: \tB_MOJI\tNULL\tFALSE\tFALSE\n"
    "\tHeight: \tNUMBER16\t2\tHEIGHT\tFALSE\n"
    "POS\tFlag: \tA_MOJI\t0\tFALSE\tFALSE\n"
    "\tLabel: \tS_MOJI\tNULL\tFALSE\tFALSE\n"
    "\tHeight: \tNUMBER16\t2\tHEIGHT\tFALSE\n"
    "BG\tKind: \tSELECT\t0\tFALSE\tbg_kind.txt\n"
    "\tLabel: \tS_MOJI\tNULL\tFALSE\tFALSE\n"
    "\tHeight: \tNUMBER16\t2\tHEIGHT\tFALSE\n"
    ".end\n";

constexpr std::string_view kMoveOptions =
    "// How a field object moves. Option i is stored as i.\n"
    "MV_NONE\nMV_RANDOM\nMV_LEFT_RIGHT\nMV_UP_DOWN\nMV_TURN\n.end\n";
constexpr std::string_view kDirOptions =
    "// The way a field object faces.\n"
    "DIR_UP\nDIR_DOWN\nDIR_LEFT\nDIR_RIGHT\n.end\n";
constexpr std::string_view kBgOptions =
    "// Background event kinds: from which side the player reads a sign.\n"
    "BG_ALL_SITE\nBG_D_SITE\nBG_U_SITE\nBG_L_SITE\nBG_R_SITE\n.end\n";
constexpr std::string_view kObjectList =
    "// The field objects' pictures: one 8-bit BMP of obj_char/ a line, two frames\n"
    "// side by side. An OBJ field marked CHAR picks one by its place in this list.\n"
    ".end\n";

struct TextFile {
    const char* path;
    std::string_view text;
};

constexpr TextFile kTextFiles[] = {
    {"sxy/sxy_def.c", kDefinitions},
    {"sxy/obj_move.txt", kMoveOptions},
    {"sxy/obj_dir.txt", kDirOptions},
    {"sxy/bg_kind.txt", kBgOptions},
    {"obj_char/char_file.c", kObjectList},
};

bool exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

void putU16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

// A map file (version 1) with nothing stored: the area, no squares, the
// out-range block empty, no markers.
std::vector<std::uint8_t> emptyMapBytes() {
    std::vector<std::uint8_t> out(kFileMagic, kFileMagic + kMagicSize);
    out.push_back(1);                       // version
    putU16(out, kStarterFullCellSize);
    for (std::uint16_t v : {std::uint16_t{0}, std::uint16_t{0}, kStarterAreaWidth, kStarterAreaHeight}) putU16(out, v);
    putU16(out, 0);                         // stored columns
    putU16(out, 0);                         // stored rows
    out.resize(out.size() + 16 * 2 + 16 * 6, 0);
    return out;
}

// The system file's writer works on the one SystemConfig: the new project's
// settings go there for the write, and whatever was there comes back after.
bool writeStarterSystemFile(const std::string& path) {
    SystemConfig& config = systemConfig();
    const SystemConfig kept = config;
    resetSystemConfig();
    config.colorMode = 32;
    config.fullScreen = false;
    config.userLevel = kUserPublic;
    config.converter = kConverterVex;
    config.fullCharSize = kStarterFullCharSize;
    config.fullCellSize = kStarterFullCellSize;
    config.fullPalSize = kStarterFullPalSize;
    copySlot(config.fullCharFile, kStarterFullChars);
    copySlot(config.partCharFile, kStarterPartChars);
    copySlot(config.fullCellFile, kStarterFullCells);
    copySlot(config.mapFile, kStarterMap);
    const bool ok = writeSystemFileAt(path.c_str());
    config = kept;
    return ok;
}

class Maker {
public:
    explicit Maker(const std::string& folder) : folder_(folder) {}

    bool folder(const char* name) {
        const std::string path = folder_ + "/" + name;
        if (::mkdir(path.c_str(), 0777) == 0 || errno == EEXIST) return true;
        return fail(path);
    }
    bool file(const char* name, const void* data, std::size_t size) {
        const std::string path = folder_ + "/" + name;
        if (exists(path)) return true;   // the team's own file stays
        errno = 0;
        if (writeFileAtomically(path.c_str(), data, size)) return true;
        return fail(path);
    }
    bool systemFile() {
        const std::string path = folder_ + "/" + kSystemFilePath;
        errno = 0;
        return writeStarterSystemFile(path) || fail(path);
    }
    NewProjectResult result() const { return result_; }

private:
    bool fail(const std::string& path) {
        result_.failedPath = path;
        result_.reason = errno != 0 ? std::strerror(errno) : tr("書き込めません");
        return false;
    }
    std::string folder_;
    NewProjectResult result_;
};

}  // namespace

bool isGameProject(const std::string& folder) { return exists(folder + "/" + kSystemFilePath); }

NewProjectResult makeGameProject(const std::string& folder, std::span<const StarterFile> art) {
    if (isGameProject(folder)) {
        NewProjectResult refused;
        refused.failedPath = folder + "/" + kSystemFilePath;
        refused.reason = tr("このフォルダはすでにゲームプロジェクトです");
        return refused;
    }
    Maker make(folder);
    for (const char* name : kFolders)
        if (!make.folder(name)) return make.result();
    for (const TextFile& text : kTextFiles)
        if (!make.file(text.path, text.text.data(), text.text.size())) return make.result();
    for (const StarterFile& file : art)
        if (!make.file(file.path, file.bytes, file.size)) return make.result();
    const std::vector<std::uint8_t> map = emptyMapBytes();
    if (!make.file(kStarterMap, map.data(), map.size())) return make.result();
    // Last: a folder becomes a project only once everything it names is there.
    if (!make.systemFile()) return make.result();
    NewProjectResult done = make.result();
    done.ok = true;
    return done;
}

}  // namespace bf
