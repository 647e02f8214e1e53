// The game project's own definition files, read once at start-up:
// sxy/sxy_def.c names the 14 fields of each event kind (with their types,
// defaults and option lists in sxy/), and obj_char/char_file.c lists the
// bitmaps that show field objects on the map. Read-only for the rest of the run.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "document/documents.h"
#include "document/system_file.h"
#include "platform/messages.h"

namespace bf {

enum SxySection : std::uint8_t {
    SECTION_OBJ = 0, SECTION_ALIAS = 1, SECTION_EXIT = 2, SECTION_POS = 3, SECTION_BG = 4
};
constexpr int kSxySectionCount = 5;

enum SxyFieldType : std::uint8_t {
    NUMBER10 = 0, NUMBER16 = 1, A_MOJI = 2, B_MOJI = 3, S_MOJI = 4, SELECT = 5, DUMMY = 255
};

constexpr std::uint8_t kDefaultNull = 10;    // reset fields read "NULL"
constexpr std::uint8_t kDefaultNoData = 11;  // reset fields are empty

enum SxySpecial : std::uint8_t { SPECIAL_NONE = 0, SPECIAL_CHAR = 1, SPECIAL_HEIGHT = 2 };

constexpr int kOptionListCount = 8;
constexpr int kOptionCount = 256;
constexpr int kOptionTextSize = 64;  // 63 characters and a NUL

struct OptionList {
    char texts[kOptionCount][kOptionTextSize];
    std::uint16_t count;
};

constexpr int kFieldNameLength = 16;

struct SxyFieldDef {
    char name[kFieldNameLength + 1];  // at most 16 characters, always terminated
    std::uint8_t type;                // SxyFieldType
    std::uint8_t defaultCode;         // kDefaultNull, kDefaultNoData or a digit
    std::uint8_t special;             // SxySpecial
    std::uint8_t spare;
    const OptionList* options;        // null: none
};

struct SxyDefinitions {
    SxyFieldDef sections[kSxySectionCount][kSxyFieldCount];
    std::uint8_t fieldCounts[kSxySectionCount];
    std::uint8_t currentSection;  // where new field lines go while reading
    OptionList optionLists[kOptionListCount];
    std::uint8_t optionListCount;
};

SxyDefinitions& sxyDefinitions();
void resetSxyDefinitions();

// What the last reading of the definitions found, for a reader that must not
// go on without them (the event export): whether sxy/sxy_def.c was read, the
// first option list file it names that could not be read, and the first list
// past the eighth, which has no table to go into.
struct DefinitionsRead {
    bool fileRead = false;
    std::string missingOptionList;
    std::string extraOptionList;
    std::vector<std::string> optionFiles;   // every option list file it named, read or not
};
const DefinitionsRead& definitionsRead();

// The section that describes a record: OBJ records by their alias (0 OBJ,
// else ALIAS), the other kinds by their own.
SxySection sectionOf(SxyKind kind, const SxyRecord& record);
const SxyFieldDef& fieldDef(SxySection section, int field);
// The 14 fields of a record set from the defaults of `section`, as
// resetSxyRecord sets them (the position and the flags are left alone): the
// editor resets an ALIAS by the ALIAS section's defaults.
void resetSxyFields(SxySection section, SxyRecord& record);
// The text of option `index` of a field, or "" when there is none.
const char* optionText(const SxyFieldDef& def, int index);
// The part of a field name before its first ":", used as a comment in exports
// (at most 16 characters).
std::string_view fieldComment(const SxyFieldDef& def);

// Whether the event export prints field `field` of a record as it is, into C
// text: every field but SELECT and DUMMY ones, and the EXIT fields and the OBJ
// symbol that it prints whatever their definition says.
bool fieldPrintedAsText(SxyKind kind, const SxyRecord& record, int field);
// Whether a field's text (up to its terminator) holds a byte that would end
// or escape the C text it is pasted into: a line break, a quote or a backslash.
bool textBreaksCText(const char* field);

constexpr int kObjCharCount = 256;
// The largest object picture the editor and the map image take, in pixels on
// each side (two frames side by side). 256 pictures of this size still fit in
// memory; a larger one is refused as an unreadable picture is.
constexpr int kMaxObjectPictureSide = 1024;
inline constexpr const char* kObjectPictureTooLarge = N_("オブジェクトの画像が大きすぎます（1024×1024ドットまで）");
// Width and height from the headers of a BMP; false when the bytes are too short.
bool bmpPictureSize(const std::uint8_t* data, std::size_t size, int& width, int& height);

struct ObjCharEntry {
    char path[kPathSize];       // full path of an 8-bit bitmap
    std::uint16_t frameWidth;   // half the bitmap's width, filled when images load
    std::uint16_t frameHeight;
    std::uint8_t used;          // 1 = the entry holds a file
    std::uint8_t spare;
};

struct ObjCharTable {
    ObjCharEntry entries[kObjCharCount];
};

ObjCharTable& objCharTable();
void resetObjCharTable();

// Reads sxy/sxy_def.c (and its option lists in sxy/) under the working
// directory and, when it existed, obj_char/char_file.c. Missing files are silent.
void readSxyDefinitions();
void readObjCharList();
// The same under an explicit project folder; object paths are built from
// `directory` instead of startDirectory.
void readSxyDefinitionsIn(std::string_view directory);
void readObjCharListIn(std::string_view directory);

}  // namespace bf
