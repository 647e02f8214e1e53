// Reading sxy/sxy_def.c, its option lists and obj_char/char_file.c.
// Lines beyond the tables (a fifteenth field of a section, options or object
// entries past 256) are ignored; nothing is written outside a table. A ninth
// option list is noted in DefinitionsRead, for the readers that must refuse.
#include "document/definitions.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <string>

#include "document/path_text.h"
#include "document/text_lines.h"

namespace bf {

namespace {
SxyDefinitions gDefinitions;
DefinitionsRead gDefinitionsRead;
ObjCharTable gObjChars;
const SxyFieldDef kUndefinedField{};

struct NameCode {
    const char* name;
    std::uint8_t code;
};

constexpr NameCode kSectionNames[] = {
    {"OBJ", SECTION_OBJ}, {"ALIAS", SECTION_ALIAS}, {"EXIT", SECTION_EXIT}, {"POS", SECTION_POS}, {"BG", SECTION_BG},
};
constexpr NameCode kTypeNames[] = {
    {"A_MOJI", A_MOJI}, {"B_MOJI", B_MOJI},     {"S_MOJI", S_MOJI}, {"NUMBER10", NUMBER10},
    {"NUMBER16", NUMBER16}, {"SELECT", SELECT}, {"DUMMY", DUMMY},
};

// Looks a token up in a name table; false when it is not there.
template <std::size_t N>
bool lookUp(const NameCode (&table)[N], const std::string& token, std::uint8_t& code)
{
    for (const NameCode& row : table)
        if (token == row.name) {
            code = row.code;
            return true;
        }
    return false;
}

bool isComment(const char* line) { return line[0] == '/' && line[1] == '/'; }

// The tokens of a definition line: the first runs to the first tab, the others
// start after a run of tabs; missing ones are empty.
constexpr int kTokenCount = 6;
void splitTokens(const char* line, std::string tokens[kTokenCount])
{
    const char* p = line;
    for (int t = 0; t < kTokenCount; ++t) {
        if (t > 0)
            while (*p == '\t') ++p;
        const char* start = p;
        while (*p != '\0' && *p != '\t') ++p;
        tokens[t].assign(start, p);
    }
}

// A standard decimal conversion of the leading number, kept to 8 bits.
std::uint8_t leadingNumber8(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        if (value < 100000000L) value = value * 10 + (text[i] - '0');
    return static_cast<std::uint8_t>(negative ? -value : value);
}

std::string joinPath(std::string_view directory, std::string_view rest)
{
    std::string path(directory);
    if (!path.empty() && path.back() != '/') path += '/';
    path += rest;
    return path;
}

// Reads an option list file into the next free list; null when it cannot be
// read or all lists are taken.
const OptionList* readOptionList(const std::string& path)
{
    if (gDefinitions.optionListCount >= kOptionListCount) {
        if (gDefinitionsRead.extraOptionList.empty()) gDefinitionsRead.extraOptionList = path;
        return nullptr;
    }
    gDefinitionsRead.optionFiles.push_back(path);
    TextLines lines;
    if (!openTextLines(path.c_str(), lines)) {
        if (gDefinitionsRead.missingOptionList.empty()) gDefinitionsRead.missingOptionList = path;
        return nullptr;
    }
    OptionList& list = gDefinitions.optionLists[gDefinitions.optionListCount++];
    std::memset(&list, 0, sizeof list);
    char line[kTextLineSize + 1];
    while (nextTextLine(lines, line)) {
        if (std::strcmp(line, ".end") == 0) break;
        if (isComment(line)) continue;
        if (list.count >= kOptionCount) continue;
        // The record was zeroed above, so a text cut at the field's size stays terminated.
        const std::size_t length = std::min(std::strlen(line), std::size_t{kOptionTextSize - 1});
        std::memcpy(list.texts[list.count], line, length);
        ++list.count;
    }
    return &list;
}

void defineField(const std::string tokens[kTokenCount], std::string_view directory)
{
    std::uint8_t section = gDefinitions.currentSection;
    if (lookUp(kSectionNames, tokens[0], section)) gDefinitions.currentSection = section;
    std::uint8_t& count = gDefinitions.fieldCounts[section];
    if (count >= kSxyFieldCount) return;
    SxyFieldDef& def = gDefinitions.sections[section][count];
    std::strncpy(def.name, tokens[1].c_str(), kFieldNameLength);
    def.name[kFieldNameLength] = '\0';
    lookUp(kTypeNames, tokens[2], def.type);
    if (tokens[3] == "NULL")
        def.defaultCode = kDefaultNull;
    else if (tokens[3] == "NODATA")
        def.defaultCode = kDefaultNoData;
    else
        def.defaultCode = leadingNumber8(tokens[3]);
    def.special = tokens[4] == "CHAR" ? SPECIAL_CHAR : (tokens[4] == "HEIGHT" ? SPECIAL_HEIGHT : SPECIAL_NONE);
    def.options = nullptr;
    // A line without a list token (a blank line read as a field) names no list.
    if (tokens[5] != "FALSE" && !tokens[5].empty()) {
        std::string name = tokens[5];
        fromProjectText(name.data());
        def.options = readOptionList(joinPath(directory, "sxy/" + name));
    }
    ++count;
}

bool readDefinitionFile(std::string_view directory)
{
    gDefinitionsRead = DefinitionsRead{};
    TextLines lines;
    if (!openTextLines(joinPath(directory, "sxy/sxy_def.c").c_str(), lines)) return false;
    gDefinitionsRead.fileRead = true;
    resetSxyDefinitions();
    char line[kTextLineSize + 1];
    std::string tokens[kTokenCount];
    while (nextTextLine(lines, line)) {
        if (isComment(line)) continue;
        splitTokens(line, tokens);
        if (tokens[0] == ".end") break;
        defineField(tokens, directory);
    }
    return true;
}

void readObjChars(std::string_view directory, std::string_view pathBase)
{
    resetObjCharTable();
    TextLines lines;
    if (!openTextLines(joinPath(directory, "obj_char/char_file.c").c_str(), lines)) return;
    const std::string base = joinPath(pathBase, "obj_char/");
    char line[kTextLineSize + 1];
    int next = 0;
    while (nextTextLine(lines, line)) {
        char* tab = std::strchr(line, '\t');
        if (tab != nullptr) *tab = '\0';
        if (std::strcmp(line, ".end") == 0) break;
        if (isComment(line)) continue;
        if (next >= kObjCharCount) continue;
        ObjCharEntry& entry = gObjChars.entries[next++];
        // The entries are numbered by their line, so a path too long for the
        // slot keeps its number but stays unused: it shows no image.
        fromProjectText(line);
        std::string path = base + line;
        if (path.size() >= kPathSize) continue;
        std::memcpy(entry.path, path.c_str(), path.size() + 1);
        entry.used = 1;
    }
}
}  // namespace

SxyDefinitions& sxyDefinitions() { return gDefinitions; }
const DefinitionsRead& definitionsRead() { return gDefinitionsRead; }
void resetSxyDefinitions() { std::memset(&gDefinitions, 0, sizeof gDefinitions); }
ObjCharTable& objCharTable() { return gObjChars; }
void resetObjCharTable() { std::memset(&gObjChars, 0, sizeof gObjChars); }

SxySection sectionOf(SxyKind kind, const SxyRecord& record)
{
    switch (kind) {
    case SXY_OBJ: return objAlias(record) == 0 ? SECTION_OBJ : SECTION_ALIAS;
    case SXY_EXIT: return SECTION_EXIT;
    case SXY_POS: return SECTION_POS;
    case SXY_BG: return SECTION_BG;
    }
    return SECTION_OBJ;
}

const SxyFieldDef& fieldDef(SxySection section, int field)
{
    if (section >= kSxySectionCount || field < 0 || field >= kSxyFieldCount) return kUndefinedField;
    // Definitions past a section's count are all zero: NUMBER10, default 0.
    return gDefinitions.sections[section][field];
}

const char* optionText(const SxyFieldDef& def, int index)
{
    if (def.options == nullptr || index < 0 || index >= def.options->count) return "";
    return def.options->texts[index];
}

bool fieldPrintedAsText(SxyKind kind, const SxyRecord& record, int field)
{
    if ((kind == SXY_EXIT && field <= 4) || (kind == SXY_OBJ && field == 0)) return true;
    const std::uint8_t type = fieldDef(sectionOf(kind, record), field).type;
    return type != SELECT && type != DUMMY;
}

bool bmpPictureSize(const std::uint8_t* data, std::size_t size, int& width, int& height)
{
    if (size < 26 || data[0] != 'B' || data[1] != 'M') return false;
    const auto i32 = [&](std::size_t at) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(data[at]) | (std::uint32_t{data[at + 1]} << 8) |
                                         (std::uint32_t{data[at + 2]} << 16) | (std::uint32_t{data[at + 3]} << 24));
    };
    width = i32(18);
    const std::int32_t stored = i32(22);
    height = stored == INT32_MIN ? INT32_MAX : (stored < 0 ? -stored : stored);
    return true;
}

bool textBreaksCText(const char* field)
{
    for (int i = 0; i < kSxyFieldSize && field[i] != '\0'; ++i)
        if (field[i] == '\n' || field[i] == '\r' || field[i] == '"' || field[i] == '\\') return true;
    return false;
}

std::string_view fieldComment(const SxyFieldDef& def)
{
    std::string_view name(def.name, strnlen(def.name, kFieldNameLength));
    return name.substr(0, name.find(':'));
}

void readSxyDefinitions()
{
    if (readDefinitionFile(".")) readObjCharList();
}

void readObjCharList()
{
    const SystemConfig& config = systemConfig();
    readObjChars(".", std::string_view(config.startDirectory, strnlen(config.startDirectory, kPathSize)));
}

void readSxyDefinitionsIn(std::string_view directory)
{
    if (readDefinitionFile(directory)) readObjCharListIn(directory);
}

void readObjCharListIn(std::string_view directory) { readObjChars(directory, directory); }

}  // namespace bf
