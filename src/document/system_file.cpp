// save/system.c: one table of settings drives both the reader and the writer,
// so the two cannot drift apart. The file is Shift-JIS with CR LF line ends;
// only the fixed Japanese comment texts need converting, paths are written as
// the bytes they are.
#include "document/system_file.h"

#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "document/file_io.h"
#include "platform/messages.h"

namespace bf {

namespace {
SystemConfig gConfig;
ColorModeHook gColorModeHook = nullptr;

enum class SettingKind : std::uint8_t { ColorMode, Flag, UserLevel, Converter, Size16, Size8, Path };

struct SettingRow {
    const char* key;
    const char* keyTabs;       // what the writer puts between key and value
    SettingKind kind;
    std::size_t offset;        // of the field in SystemConfig
    const char* comment;       // written after the value (UTF-8), "" for none
    const char* headingLine;   // a comment line written before the setting, or null
};

#define BF_AT(field) offsetof(SystemConfig, field)
constexpr SettingRow kSettings[] = {
    {"COLOR_MODE", "\t\t", SettingKind::ColorMode, BF_AT(colorMode), KEEP_("// カラーモード 32 = 32bit, 24 = 24bit"), nullptr},
    {"SCREEN_MODE", "\t\t", SettingKind::Flag, BF_AT(fullScreen), KEEP_("// スクリーンモード TRUE = FULL, FALSE = WINDOW"), nullptr},
    {"USER_LEVEL", "\t\t", SettingKind::UserLevel, BF_AT(userLevel), KEEP_("// 使用者レベル MASTER = programer, PUBLIC = etc"), nullptr},
    {"CLASSIC_MODE", "\t", SettingKind::Flag, BF_AT(classicMode), KEEP_("// クラシックモード TRUE = ON, FALSE = OFF"), nullptr},
    {"CONVERTER", "\t\t", SettingKind::Converter, BF_AT(converter), KEEP_("// コンバータ\tZEMB_VEX = ヌベラ, ZEMB_TZ = カドミ"), nullptr},
    {"FULL_CHAR_SIZE", "\t", SettingKind::Size16, BF_AT(fullCharSize), KEEP_("// 常駐キャラサイズ"), nullptr},
    {"FULL_CELL_SIZE", "\t", SettingKind::Size16, BF_AT(fullCellSize), KEEP_("// 常駐セルサイズ"), nullptr},
    {"FULL_PAL_SIZE", "\t", SettingKind::Size8, BF_AT(fullPalSize), KEEP_("// 常駐パレットサイズ"), nullptr},
    {"FULL_CHAR_FILE", "\t", SettingKind::Path, BF_AT(fullCharFile), "", KEEP_("// 常駐キャラ\t( *.sch )")},
    {"PART_CHAR_FILE", "\t", SettingKind::Path, BF_AT(partCharFile), "", KEEP_("// 非常駐キャラ\t( *.sch )")},
    {"FULL_CELL_FILE", "\t", SettingKind::Path, BF_AT(fullCellFile), "", KEEP_("// 常駐セル\t\t( *.cel )")},
    {"PART_CELL_FILE", "\t", SettingKind::Path, BF_AT(partCellFile), "", KEEP_("// 非常駐セル\t( *.cel )")},
    {"MAP_FILE", "\t\t", SettingKind::Path, BF_AT(mapFile), "", KEEP_("// マップ\t\t( *.map )")},
    {"SXY_FILE", "\t\t", SettingKind::Path, BF_AT(sxyFile), "", "// SXY\t\t\t( *.evt )"},
};
#undef BF_AT

constexpr const char* kRuleLine =
    "//=========================================================================================";
constexpr const char* kTitleLine = "//\tBrindlefax System File";
constexpr const char* kWarningLine = KEEP_("//\tこのファイルは書き換えないで下さい。");
constexpr const char* kEndLine = KEEP_(".end\t// 終了");

std::uint8_t* fieldU8(const SettingRow& row) { return reinterpret_cast<std::uint8_t*>(&gConfig) + row.offset; }
std::uint16_t* fieldU16(const SettingRow& row)
{
    return reinterpret_cast<std::uint16_t*>(reinterpret_cast<std::uint8_t*>(&gConfig) + row.offset);
}
bool* fieldFlag(const SettingRow& row) { return reinterpret_cast<bool*>(reinterpret_cast<std::uint8_t*>(&gConfig) + row.offset); }
char* fieldPath(const SettingRow& row) { return reinterpret_cast<char*>(&gConfig) + row.offset; }

// The standard decimal conversion: optional spaces and sign, then the leading
// digits; nothing numeric reads as 0. Saturates instead of overflowing.
long leadingDecimal(const char* text)
{
    while (*text == ' ') ++text;
    bool negative = false;
    if (*text == '+' || *text == '-') negative = *text++ == '-';
    long value = 0;
    for (; *text >= '0' && *text <= '9'; ++text)
        if (value < 100000000L) value = value * 10 + (*text - '0');
    return negative ? -value : value;
}

void notifyColorMode()
{
    if (gColorModeHook != nullptr) gColorModeHook(gConfig.colorMode);
}

void applySetting(const SettingRow& row, const char* value)
{
    switch (row.kind) {
    case SettingKind::ColorMode:
        gConfig.colorMode = static_cast<std::uint8_t>(leadingDecimal(value));
        notifyColorMode();
        break;
    case SettingKind::Flag: *fieldFlag(row) = std::strcmp(value, "TRUE") == 0; break;
    case SettingKind::UserLevel:
        gConfig.userLevel = std::strcmp(value, "MASTER") == 0 ? kUserMaster : kUserPublic;
        break;
    case SettingKind::Converter:
        if (std::strcmp(value, "ZEMB_VEX") == 0) gConfig.converter = kConverterVex;
        if (std::strcmp(value, "ZEMB_TZ") == 0) gConfig.converter = kConverterTz;
        break;
    case SettingKind::Size16: *fieldU16(row) = static_cast<std::uint16_t>(leadingDecimal(value)); break;
    case SettingKind::Size8: *fieldU8(row) = static_cast<std::uint8_t>(leadingDecimal(value)); break;
    case SettingKind::Path:
        if (std::strcmp(value, "NULL") != 0) {
            std::strncpy(fieldPath(row), value, kPathSize - 1);
            fieldPath(row)[kPathSize - 1] = '\0';
        }
        break;
    }
}

template <typename T>
T clampTo(T value, T low, T high)
{
    return value < low ? low : (value > high ? high : value);
}

// Values the rest of the editor cannot work with never leave the reader: a
// colour depth other than 24 bits is 32 (the writer saves it so anyway), and
// the bank sizes are kept within what the settings window allows.
void settleConfig()
{
    if (gConfig.colorMode != 24) gConfig.colorMode = 32;
    gConfig.fullCharSize = clampTo(gConfig.fullCharSize, kMinFullCharSize, kMaxFullCharSize);
    gConfig.fullCellSize = clampTo(gConfig.fullCellSize, kMinFullCellSize, kMaxFullCellSize);
    gConfig.fullPalSize = clampTo(gConfig.fullPalSize, kMinFullPalSize, kMaxFullPalSize);
    notifyColorMode();
}

void applyDefaults()
{
    gConfig.colorMode = 32;
    gConfig.fullScreen = false;
    gConfig.fullCharSize = 512;
    gConfig.fullCellSize = 512;
}
}  // namespace

SystemConfig& systemConfig() { return gConfig; }

void resetSystemConfig() { std::memset(&gConfig, 0, sizeof gConfig); }

void setColorModeHook(ColorModeHook hook) { gColorModeHook = hook; }

bool parseSystemLine(char line[kPathSize])
{
    if (line[0] == '/' && line[1] == '/') return false;
    // A carriage return right before the line feed belongs to the line end.
    for (int i = 0; i + 1 < kPathSize; ++i)
        if (line[i] == '\r' && (line[i + 1] == '\n' || line[i + 1] == '\0')) {
            line[i] = '\n';
            break;
        }
    // The key runs to the first tab or line feed (or the zeros of a last line
    // without one). A piece without any end holds no key and is ignored.
    int keyEnd = 0;
    while (keyEnd < kPathSize && line[keyEnd] != '\t' && line[keyEnd] != '\n' && line[keyEnd] != '\0') ++keyEnd;
    if (keyEnd == kPathSize) return false;
    const bool endsLine = line[keyEnd] == '\n';
    line[keyEnd] = '\0';
    if (std::strcmp(line, ".end") == 0) return true;

    char value[kPathSize] = {};
    int at = keyEnd + 1;
    if (!endsLine) {
        while (at < kPathSize && line[at] == '\t') ++at;
        int length = 0;
        while (at < kPathSize && line[at] != '\t' && line[at] != '\n' && line[at] != '\0' && length < kPathSize - 1)
            value[length++] = line[at++];
    }
    for (const SettingRow& row : kSettings)
        if (std::strcmp(line, row.key) == 0) {
            applySetting(row, value);
            break;
        }
    return false;
}

namespace {
SystemFileState gFileState = SystemFileState::Missing;

// The system file is text: Shift-JIS or ASCII with tabs and line ends. Any
// other control byte (a NUL above all) means the file is something else, and
// nothing of it is taken.
bool looksLikeSystemFile(const std::vector<std::uint8_t>& bytes)
{
    for (const std::uint8_t b : bytes)
        if ((b < 0x20 && b != '\t' && b != '\r' && b != '\n' && b != 0x1A) || b == 0x7F) return false;
    return true;
}

// The lines of the file in pieces of at most 256 bytes, as parseSystemLine
// takes them. CR LF is one line end, read as the LF alone, so a line piece
// holds the same 256 bytes as on a system with text-mode reading: a line
// that just fits never leaves a CR on its value.
void parseSystemText(const std::vector<std::uint8_t>& bytes)
{
    std::size_t at = 0;
    const std::size_t size = bytes.size();
    while (at < size) {
        char line[kPathSize] = {};
        int length = 0;
        while (length < kPathSize && at < size) {
            char c = static_cast<char>(bytes[at++]);
            if (c == '\r' && at < size && bytes[at] == '\n') c = static_cast<char>(bytes[at++]);
            line[length++] = c;
            if (c == '\n') break;
        }
        if (parseSystemLine(line)) break;
    }
}
}  // namespace

SystemFileState readSystemFileAt(const char* path)
{
    std::vector<std::uint8_t> bytes;
    const FileRead read = readFileBounded(path, bytes, kMaxTextFileBytes);
    SystemFileState state = SystemFileState::Read;
    if (read == FileRead::Missing) state = SystemFileState::Missing;
    else if (read == FileRead::NotReadable) state = SystemFileState::NotReadable;
    else if (!looksLikeSystemFile(bytes)) state = SystemFileState::NotSystemFile;
    if (state == SystemFileState::Read)
        parseSystemText(bytes);
    else
        applyDefaults();
    settleConfig();
    return state;
}

void readSystemFile()
{
    gFileState = readSystemFileAt(kSystemFilePath);
    gConfig.startDirectory[0] = '\0';
    // A working directory longer than the slot is not recorded: the file is
    // then not written back rather than written to a cut path.
    if (::getcwd(gConfig.startDirectory, kPathSize) == nullptr) gConfig.startDirectory[0] = '\0';
}

SystemFileState systemFileState() { return gFileState; }

namespace {
// Appends UTF-8 text converted to Shift-JIS (CP932). Where the conversion is
// not available the UTF-8 bytes are kept: the reader skips comments anyway.
void appendShiftJis(std::string& out, const char* text)
{
    bool ascii = true;
    for (const char* p = text; *p != '\0'; ++p)
        if (static_cast<unsigned char>(*p) >= 0x80) ascii = false;
    if (!ascii) {
        iconv_t cd = ::iconv_open("CP932", "UTF-8");
        if (cd != reinterpret_cast<iconv_t>(-1)) {
            char buffer[512];
            char* in = const_cast<char*>(text);
            std::size_t inLeft = std::strlen(text);
            char* outAt = buffer;
            std::size_t outLeft = sizeof buffer;
            const std::size_t done = ::iconv(cd, &in, &inLeft, &outAt, &outLeft);
            ::iconv_close(cd);
            if (done != static_cast<std::size_t>(-1) && inLeft == 0) {
                out.append(buffer, static_cast<std::size_t>(outAt - buffer));
                return;
            }
        }
    }
    out += text;
}

void appendLine(std::string& out, const char* text)
{
    appendShiftJis(out, text);
    out += "\r\n";
}

void appendValue(std::string& out, const SettingRow& row)
{
    switch (row.kind) {
    case SettingKind::ColorMode: out += gConfig.colorMode == 24 ? "24\t\t\t" : "32\t\t\t"; break;
    case SettingKind::Flag: out += *fieldFlag(row) ? "TRUE\t\t" : "FALSE\t\t"; break;
    case SettingKind::UserLevel: out += gConfig.userLevel == kUserMaster ? "MASTER\t\t" : "PUBLIC\t\t"; break;
    case SettingKind::Converter: out += gConfig.converter == kConverterTz ? "ZEMB_TZ\t\t" : "ZEMB_VEX\t"; break;
    case SettingKind::Size16: out += std::to_string(*fieldU16(row)) + "\t\t\t"; break;
    case SettingKind::Size8: out += std::to_string(*fieldU8(row)) + "\t\t\t"; break;
    case SettingKind::Path: {
        const char* path = fieldPath(row);
        out.append(path, strnlen(path, kPathSize - 1));
        if (path[0] == '\0') out += "NULL";
        break;
    }
    }
}
}  // namespace

bool writeSystemFileAt(const char* path)
{
    std::string text;
    appendLine(text, kRuleLine);
    appendLine(text, kTitleLine);
    appendLine(text, kWarningLine);
    appendLine(text, kRuleLine);
    for (const SettingRow& row : kSettings) {
        if (row.headingLine != nullptr) appendLine(text, row.headingLine);
        text += row.key;
        text += row.keyTabs;
        appendValue(text, row);
        appendLine(text, row.comment);
    }
    appendLine(text, kEndLine);
    return writeFileAtomically(path, text.data(), text.size());
}

namespace {
// A name beside `path` that is free: path + ".unreadable", then "-2", "-3", ...
std::string freeKeepName(const std::string& path)
{
    const std::string stem = path + ".unreadable";
    std::string name = stem;
    struct stat info {};
    for (int n = 2; ::lstat(name.c_str(), &info) == 0 && n < 1000; ++n) name = stem + "-" + std::to_string(n);
    return name;
}
}  // namespace

SystemFileWrite writeSystemFile()
{
    SystemFileWrite result;
    const std::size_t length = strnlen(gConfig.startDirectory, kPathSize);
    if (length == 0) {
        result.path = kSystemFilePath;
        return result;
    }
    result.path = std::string(gConfig.startDirectory, length) + "/" + kSystemFilePath;
    // A file that was there but could not be taken is the user's, not ours to
    // replace: it is moved aside first, and nothing is written when that fails.
    struct stat info {};
    if ((gFileState == SystemFileState::NotReadable || gFileState == SystemFileState::NotSystemFile) &&
        ::lstat(result.path.c_str(), &info) == 0) {
        const std::string kept = freeKeepName(result.path);
        if (::rename(result.path.c_str(), kept.c_str()) != 0) return result;
        result.keptAs = kept;
        gFileState = SystemFileState::Missing;
    }
    result.ok = writeSystemFileAt(result.path.c_str());
    return result;
}

}  // namespace bf
