// Cell, map and event exports: the cases where a wrong byte would break a game
// build, and how each export fails. The whole texts are compared in the golden
// tests of the command-line tool.
#include <gtest/gtest.h>

#include <cstring>

#include "document/file_guard.h"
#include "document/file_io.h"
#include "export/exports.h"
#include "export_test_support.h"

namespace bf {
namespace {

using test::Bytes;
using test::ExportTest;
using test::readFile;
using test::sunkErrors;
using test::writeFile;

// Mirrors one cell record as cellFile writes it: eight char entries, the attribute word and, from
// version 2 on, a 32-bit extended word. On disk a zero byte follows the attribute, so a record
// takes 19 bytes before version 2 and 23 from version 2 on.
struct CellRecord {
    std::uint16_t entries[8];
    std::uint16_t attr;
    std::uint32_t ext;
};

// A headed cell file of the given version (records without ext before 2).
std::vector<std::uint8_t> cellFile(int version, int bank, const std::vector<CellRecord>& records) {
    // Layout: magic, version byte, bank byte; version 1 and later add a u16 of 256 and a byte of
    // 4, then the u16 record count and the records.
    Bytes b;
    b.magic().u8(version).u8(bank);
    if (version >= 1) b.u16(256).u8(4);
    // The count is a u16, so more than 65535 records would wrap the stored count.
    b.u16(static_cast<unsigned>(records.size()));
    for (const CellRecord& r : records) {
        for (std::uint16_t e : r.entries) b.u16(e);
        b.u16(r.attr).u8(0);
        if (version >= 2) b.u32(r.ext);
    }
    return b.data;
}

// Default settings with the converter switched to kConverterTz; in these tests that turns the
// output extension from .c into .dat.
ExportSettings tzSettings() {
    ExportSettings s;
    s.converter = kConverterTz;
    return s;
}

// The lines of a text with CR LF ends.
std::vector<std::string> linesOf(const std::string& text) {
    // Splits on CR LF only: text after the last CR LF is dropped, so a text with no final CR LF
    // loses its last line and an empty text gives no lines.
    std::vector<std::string> lines;
    std::size_t at = 0;
    for (std::size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
        lines.push_back(text.substr(at, end - at));
    return lines;
}

using CellExport = ExportTest;

// With bank 1 the file is a part bank: with fullCellSize 512 its numbers run 512-1023, and the
// full char file shows only its name even with backslash separators.
TEST_F(CellExport, CommentsNameTodaysBanksAndCharFiles) {
    writeFile("town.cel", cellFile(3, 1, {{{1}, 0, 0}}));
    ExportSettings s;
    s.fullCellSize = 512;
    s.fullCharSize = 256;
    s.fullCharFile = "C:\\game\\chars\\field.sch";
    ASSERT_TRUE(exportCells("town.cel", s));
    auto lines = linesOf(readFile("town_cell.c"));
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[0], "// Brindlefax Ver.1.33 *.cel -> C source Convert.");
    EXPECT_EQ(lines[1], "// Part Cell Data File ( number : 512-1023 )");
    EXPECT_EQ(lines[2], "// Full Char File Name : field.sch ( number : 0-255 )");
    EXPECT_EQ(lines[3], "// Part Char File Name : NULL");
    EXPECT_EQ(lines[4], "");
}

// For each version the printed extended word must match what loading the file would give. Example
// for version 0: 0x3ABC has bits 12-14 equal to 3, giving 3 << 29 = 0x60000000, and its low byte
// 0xBC, so the result is 0x600000bc.
TEST_F(CellExport, ExtendedWordsOfEveryVersionAsALoadGivesThem) {
    struct Case {
        int version;
        std::uint16_t attr;
        std::uint32_t stored;
        const char* text;
    } cases[] = {
        {0, 0x3ABC, 0, "0x600000bc,"},           // bits 12-14 of attr to 29-31, bits 0-7 kept
        {1, 0xF0FF, 0, "0xe00000ff,"},           // bit 15 dropped
        {2, 0x01FF, 0xFFFFFFFF, "0xfffffcff,"},  // bits 0-9 from attr & 0xFF
        {3, 0x01FF, 0x80000001, "0x80000001,"},  // as stored
    };
    for (const Case& c : cases) {
        writeFile("v.cel", cellFile(c.version, 0, {{{1}, c.attr, c.stored}}));
        ASSERT_TRUE(exportCells("v.cel", tzSettings()));
        auto lines = linesOf(readFile("v_cell.dat"));
        ASSERT_GE(lines.size(), 3u);
        // With one record, the extended word is the line just before the closing line of the
        // output.
        EXPECT_EQ(lines[lines.size() - 2], c.text) << "version " << c.version;
    }
}

// A file with no records still gives both arrays, with nothing between their brackets, and a Max
// of 0.
TEST_F(CellExport, EmptyFileGivesEmptyArraysAndNineCellsWrapAtEight) {
    writeFile("none.cel", cellFile(3, 0, {}));
    ASSERT_TRUE(exportCells("none.cel", ExportSettings{}));
    std::string text = readFile("none_cell.c");
    EXPECT_NE(text.find("#define\tnone_Max\t0\r\n"), std::string::npos);
    EXPECT_NE(text.find("_CellChrData[ none_Max*8 ] = {\r\n};\r\n\r\n"), std::string::npos);
    EXPECT_TRUE(text.ends_with("_CellAtbData[ none_Max ] = {\r\n};\r\n"));

    // Nine identical records with attribute 255, so every attribute prints as 0x00ff.
    std::vector<CellRecord> nine(9, CellRecord{{1, 2, 3, 4, 5, 6, 7, 8}, 255, 0});
    writeFile("nine.cel", cellFile(3, 0, nine));
    ASSERT_TRUE(exportCells("nine.cel", ExportSettings{}));
    auto lines = linesOf(readFile("nine_cell.c"));
    auto chr = std::find(lines.begin(), lines.end(), "const u16 nine_CellChrData[ nine_Max*8 ] = {");
    ASSERT_NE(chr, lines.end());
    // Each record's eight char entries take one line, so nine records give nine lines before the
    // closing brace.
    for (int i = 1; i <= 9; ++i) EXPECT_EQ(chr[i], "0x0001,0x0002,0x0003,0x0004,0x0005,0x0006,0x0007,0x0008,");
    EXPECT_EQ(chr[10], "};");
    // Attributes are written eight to a line, so the ninth moves onto a line of its own.
    EXPECT_EQ(lines[lines.size() - 3], "0x00ff,0x00ff,0x00ff,0x00ff,0x00ff,0x00ff,0x00ff,0x00ff,");
    EXPECT_EQ(lines[lines.size() - 2], "0x00ff,");
}

// The output is named from the input's stem and written into the working directory, not beside the
// input, even when the input sits under a dot-named folder.
TEST_F(CellExport, OutputLandsInTheWorkingDirectory) {
    writeFile("data/.hidden/town.cel", cellFile(3, 0, {{{1}, 0, 0}}));
    ExportReport report;
    ASSERT_TRUE(exportCells("data/.hidden/town.cel", ExportSettings{}, &report));
    EXPECT_TRUE(std::filesystem::exists("town_cell.c"));
    EXPECT_FALSE(std::filesystem::exists("data/.hidden/town_cell.c"));
    ASSERT_EQ(report.writtenCount, 1);
    EXPECT_EQ(report.written[0], "town_cell.c");
}

// The headerless form is the count, the records, then one bank byte at the end; here it is 1, so
// the file is a part bank.
TEST_F(CellExport, OlderHeaderlessFileIsReadAsTheLoaderReadsIt) {
    Bytes b;
    b.u16(1);
    for (int e = 0; e < 8; ++e) b.u16(e == 0 ? 7 : 0);
    b.u16(0x1234).u8(0).u8(1);  // one record, then the bank byte: part
    writeFile("old.cel", b.data);
    ExportSettings s = tzSettings();
    s.fullCellSize = 16;
    ASSERT_TRUE(exportCells("old.cel", s));
    std::string text = readFile("old_cell.dat");
    EXPECT_NE(text.find("// Part Cell Data File ( number : 16-1023 )"), std::string::npos);
    EXPECT_NE(text.find("\r\n0x0007,0x0000,"), std::string::npos);
    // 0x1234 has bits 12-14 equal to 1, which gives 0x20000000, and its low byte 0x34; this is the
    // same rule as version 0.
    EXPECT_NE(text.find("\r\n0x20000034,\r\n"), std::string::npos);
}

// Three failures in turn: a missing input, a record cut short, and an output path taken by a
// folder.
TEST_F(CellExport, FailuresAreReportedAndLeaveNothingBehind) {
    ExportReport report;
    EXPECT_FALSE(exportCells("missing.cel", ExportSettings{}, &report));
    EXPECT_EQ(report.failedFile, "missing.cel");

    auto bytes = cellFile(3, 0, {{{1}, 0, 0}, {{2}, 0, 0}});
    // The header still counts two records, so the read runs out inside the second one.
    bytes.resize(bytes.size() - 1);  // the last record is cut short
    writeFile("short.cel", bytes);
    EXPECT_FALSE(exportCells("short.cel", ExportSettings{}));

    // The output name is taken by a folder: the file cannot be put in place.
    writeFile("busy.cel", cellFile(3, 0, {}));
    std::filesystem::create_directories("busy_cell.c/inside");
    EXPECT_FALSE(exportCells("busy.cel", ExportSettings{}, &report));
    EXPECT_EQ(report.failedFile, "busy_cell.c");

    // One error is sunk per failure, in the order the failures happened.
    EXPECT_EQ(sunkErrors(), (std::vector<std::string>{"コンバートファイルの作成に失敗しました", kFileDamaged,
                                                      kOutputNotRegular}));
    // Only the inputs and the blocking folder remain: no partial output or temporary file is left.
    EXPECT_EQ(test::folderEntries("."), (std::vector<std::string>{"busy.cel", "busy_cell.c", "short.cel"}));
}

// ---- map export ---------------------------------------------------------------

struct MapFileContents {
    // The area rectangle that is exported, in squares.
    std::uint16_t areaX, areaY, areaWidth, areaHeight;
    std::uint16_t width, height;            // stored extent
    std::vector<std::uint16_t> squares;     // width x height
    // Sixteen out-of-range cell words, all zero by default; the tests index them as row * 4 +
    // column.
    std::vector<std::uint16_t> outRange = std::vector<std::uint16_t>(16, 0);
};

// Writes magic, version 1, a u16 of 512, the area, the stored extent, the sixteen out-of-range
// words and the squares in row order, then 96 zero bytes.
std::vector<std::uint8_t> mapFile(const MapFileContents& m) {
    Bytes b;
    b.magic().u8(1).u16(512).u16(m.areaX).u16(m.areaY).u16(m.areaWidth).u16(m.areaHeight).u16(m.width).u16(m.height);
    for (auto v : m.outRange) b.u16(v);
    for (auto v : m.squares) b.u16(v);
    for (int i = 0; i < 16 * 6; ++i) b.u8(0);
    return b.data;
}

// The text between two marks of an export.
std::string between(const std::string& text, const std::string& from, const std::string& to) {
    // A missing start mark returns a marker text, so a failed comparison shows which mark was
    // absent. A missing end mark makes substr run to the end of the text.
    std::size_t a = text.find(from);
    if (a == std::string::npos) return "<" + from + " missing>";
    a += from.size();
    return text.substr(a, text.find(to, a) - a);
}

using MapExport = ExportTest;

TEST_F(MapExport, AreaRowsAreLinesAndSquaresPastTheStoredExtentAreZero) {
    // Stored extent 3 x 1; the area (1, 0, 3 x 2) reaches one column and one row past it.
    std::uint16_t packed = 0x123 | 1 << 10 | 2 << 12;  // cell 0x123, move flag, height 2
    // The stored row is {1, packed, 9}. An area starting at column 1 skips the 1 and adds column
    // 3, which lies past the stored width of 3.
    writeFile("town.map", mapFile({1, 0, 3, 2, 3, 1, {0x0001, packed, 0x0009}}));
    ASSERT_TRUE(exportMap("town.map", ExportSettings{}));
    std::string text = readFile("town_map.c");
    EXPECT_NE(text.find("#define\tMapSizeX_town\t3\r\n#define\tMapSizeY_town\t2\r\n\r\n"), std::string::npos);
    // The packed word is 0x123 | 0x400 | 0x2000 = 0x2523. The whole second row lies past the
    // stored height of 1, so it prints as zeros.
    EXPECT_EQ(between(text, "MapSizeY_town ] = {\r\n", "};"), "0x2523,0x0009,0x0000,\r\n0x0000,0x0000,0x0000,\r\n");
}

TEST_F(MapExport, OutOfRangeCellsInBothForms) {
    std::vector<std::uint16_t> corners(16, 0);
    corners[0 * 4 + 0] = 0x11;  // (0,0)
    corners[1 * 4 + 2] = 0x22;  // (1,2), outside the 2 x 2 that ZEMB_VEX writes
    struct Case {
        std::uint8_t converter;
        std::vector<std::uint16_t> outRange;
        const char* values;
        const char* recordEnd;
    } cases[] = {
        {kConverterTz, corners, "0x0011,0x0022,", "\tNULL,\r\n\t3,\r\n\t2\r\n};\r\n"},
        {kConverterTz, std::vector<std::uint16_t>(16, 0), "", "\tNULL,\r\n\t0,\r\n\t0\r\n};\r\n"},
        {kConverterVex, corners, "0x0011,0x0000,0x0000,0x0000,", "\tNULL\r\n};\r\n"},
    };
    // TZ lists only the non-zero corners and ends its record with two numbers (3 and 2 here, 0 and
    // 0 with no corners). VEX always writes four values and ends at NULL.
    for (const Case& c : cases) {
        MapFileContents contents{0, 0, 1, 1, 0, 0, {}};
        contents.outRange = c.outRange;
        writeFile("m.map", mapFile(contents));
        ExportSettings s;
        s.converter = c.converter;
        ASSERT_TRUE(exportMap("m.map", s));
        // The converter picks the output name: .dat for TZ, .c for the other converter.
        std::string text = readFile(c.converter == kConverterTz ? "m_map.dat" : "m_map.c");
        EXPECT_EQ(between(text, "_OutRangeCell" + std::string(c.converter == kConverterTz ? "[]" : "[4]") + " = {\r\n",
                          "\r\n};"),
                  c.values);
        EXPECT_TRUE(text.ends_with(std::string("\tm_MapData,\r\n\tNULL,\r\n") + c.recordEnd)) << text;
    }
}

// Both cell paths shrink to their stems whatever separator they use, and the char data pointers
// are built from those stems.
TEST_F(MapExport, RecordNamesTheCellFilesCharData) {
    writeFile("town.map", mapFile({0, 0, 1, 1, 0, 0, {}}));
    ExportSettings s;
    s.fullCellSize = 512;
    s.fullCellFile = "C:\\game\\cells\\field.cel";
    s.partCellFile = "cells/.v2/town.cel";
    ASSERT_TRUE(exportMap("town.map", s));
    std::string text = readFile("town_map.c");
    EXPECT_NE(text.find("// Full Cell File Name : field.cel ( number : 0-511 )\r\n"
                        "// Part Cell File Name : town.cel ( number : 512-1023 )\r\n\r\n"),
              std::string::npos);
    EXPECT_TRUE(text.ends_with("\t&field_char_data,\r\n\t&town_char_data\r\n};\r\n"));
}

// A file too short for its squares sinks kFileDamaged and writes no output.
TEST_F(MapExport, ShortFileIsRefused) {
    auto bytes = mapFile({0, 0, 2, 2, 2, 2, {1, 2, 3, 4}});
    bytes.resize(63 + 6);  // squares cut short
    writeFile("short.map", bytes);
    EXPECT_FALSE(exportMap("short.map", ExportSettings{}));
    EXPECT_EQ(sunkErrors(), std::vector<std::string>{kFileDamaged});
    EXPECT_FALSE(std::filesystem::exists("short_map.c"));
}

// ---- event export -----------------------------------------------------------------

using EventExport = ExportTest;

// Writes magic and a zero byte, then four tables, each as a u16 count and records copied raw, so
// the layout follows sizeof(SxyRecord). In these tests index 1 holds exits and index 3 holds BG
// events.
std::vector<std::uint8_t> eventFile(const std::vector<SxyRecord> (&tables)[4]) {
    Bytes b;
    b.magic().u8(0);
    for (const auto& table : tables) {
        b.u16(static_cast<unsigned>(table.size()));
        for (const SxyRecord& r : table) b.raw(&r, sizeof r);
    }
    return b.data;
}

// The input lies under maps/, but both outputs land in the working directory. The defines use the
// upper-cased stem and the data name the lower-cased one.
TEST_F(EventExport, EmptyFileWritesCountsAndNullTables) {
    writeFile("maps/Town.evt", eventFile({{}, {}, {}, {}}));
    ExportReport report;
    ASSERT_TRUE(exportEvents("maps/Town.evt", &report));
    ASSERT_EQ(report.writtenCount, 2);
    EXPECT_EQ(report.written[0], "Town.sxy");
    EXPECT_EQ(report.written[1], "Town.sym");
    EXPECT_EQ(readFile("Town.sxy"),
              "// Brindlefax Ver.1.33 *.evt -> *.sxy Convert.\r\n\r\n"
              "#define OBJNUM_TOWN\t0\r\n#define EXITNUM_TOWN\t0\r\n#define POSNUM_TOWN\t0\r\n#define BGNUM_TOWN\t0\r\n\r\n"
              "const SXY_DATA\ttown_sxy_data =\r\n{\r\n"
              "\tOBJNUM_TOWN,\t\t\t// field obj max\r\n\tEXITNUM_TOWN,\t\t// exit max\r\n"
              "\tPOSNUM_TOWN,\t\t\t// pos event max\r\n\tBGNUM_TOWN,\t\t\t// bg event max\r\n"
              "\tNULL,\t\t\t// field obj data\r\n\tNULL,\t\t\t// exit data\r\n"
              "\tNULL,\t\t\t// pos event data\r\n\tNULL,\t\t\t\t// bg event data\r\n};\r\n");
    EXPECT_EQ(readFile("Town.sym"), "// Brindlefax Ver.1.33 *.evt -> *.sym Convert.\r\n\r\n"
                                    "// OBJ ID = 0\r\n\r\n// Exit ID = 0\r\n");
}

TEST_F(EventExport, FieldsPrintByTheirDefinitionsRelativeToTheMapArea) {
    SxyDefinitions& defs = sxyDefinitions();
    // Kept static because the definition below stores a pointer to it, which must stay valid after
    // this function returns.
    static OptionList kinds{};
    std::strcpy(kinds.texts[0], "BG_ALL_SITE");
    std::strcpy(kinds.texts[1], "BG_ITEMPICK");
    kinds.count = 2;
    defs.sections[SECTION_BG][0] = SxyFieldDef{"Kind:Bg kind", SELECT, 0, 0, 0, &kinds};
    defs.sections[SECTION_BG][1] = SxyFieldDef{"Script", S_MOJI, kDefaultNull, 0, 0, nullptr};
    defs.sections[SECTION_BG][2] = SxyFieldDef{"Spare", DUMMY, 0, 0, 0, nullptr};
    defs.fieldCounts[SECTION_BG] = 3;
    documents().mapData.areaX = 10;
    documents().mapData.areaY = 4;

    auto bg = [](const char* script, char kind, std::uint16_t x) {
        SxyRecord r{};
        r.fields[0][0] = kind;
        std::strcpy(r.fields[1], script);
        r.x = x;
        r.y = 4;
        return r;
    };
    // A script label is declared (lower case) unless it is a number or belongs to an item pick.
    std::vector<SxyRecord> bgs = {bg("Sign_1", 0, 12), bg("25", 0, 8), bg("Item_A", 1, 10)};
    writeFile("t.evt", eventFile({{}, {}, {}, bgs}));
    ASSERT_TRUE(exportEvents("t.evt"));
    std::string text = readFile("t.sxy");
    // Only sign_1 is declared extern: the number prints as a cast and the item pick's label prints
    // as written.
    EXPECT_NE(text.find("// BG_SCRIPT\r\nextern const u8\tsign_1[];\r\n\r\nconst SXY_BG"), std::string::npos);
    // The Spare field, of type DUMMY, prints nothing; SELECT prints the option text at the stored
    // index.
    EXPECT_EQ(between(text, "BG_t[] =\r\n{\r\n", "};\r\n\r\nconst SXY_DATA"),
              "\t{\r\n\t\t2,\t\t// Xpos\r\n\t\t0,\t\t// Ypos\r\n"
              "\t\tBG_ALL_SITE,\t\t// Kind\r\n\t\tsign_1,\t\t// Script\r\n\t},\r\n\r\n"
              "\t{\r\n\t\t-2,\t\t// Xpos\r\n\t\t0,\t\t// Ypos\r\n"
              "\t\tBG_ALL_SITE,\t\t// Kind\r\n\t\t(u8 *)25,\t\t// Script\r\n\t},\r\n\r\n"
              "\t{\r\n\t\t0,\t\t// Xpos\r\n\t\t0,\t\t// Ypos\r\n"
              "\t\tBG_ITEMPICK,\t\t// Kind\r\n\t\tItem_A,\t\t// Script\r\n\t},\r\n\r\n");
}

// The game's table holds 256 records of a kind: an export without the rest
// would drop them without a word, so the file is refused.
TEST_F(EventExport, MoreThan256RecordsOfAKindAreRefused) {
    // 257 exits, one more than the game's table holds, each with its own name D0 to D256.
    std::vector<SxyRecord> exits(257);
    for (std::size_t i = 0; i < exits.size(); ++i) std::snprintf(exits[i].fields[0], 64, "D%zu", i);
    writeFile("big.evt", eventFile({{}, exits, {}, {}}));
    ExportReport report;
    EXPECT_FALSE(exportEvents("big.evt", &report));
    EXPECT_EQ(report.failedFile, "big.evt");
    // The refusal comes before either output is written, so neither file appears.
    EXPECT_FALSE(std::filesystem::exists("big.sxy"));
    EXPECT_FALSE(std::filesystem::exists("big.sym"));
}

TEST_F(EventExport, FailuresAreReported) {
    ExportReport report;
    EXPECT_FALSE(exportEvents("missing.evt", &report));
    EXPECT_EQ(report.failedFile, "missing.evt");
    auto bytes = eventFile({{SxyRecord{}}, {}, {}, {}});
    // Cutting 10 bytes leaves the single object record incomplete.
    bytes.resize(bytes.size() - 10);
    writeFile("short.evt", bytes);
    EXPECT_FALSE(exportEvents("short.evt"));
    std::filesystem::create_directories("ok.sym/x");  // the second output cannot be put in place
    writeFile("ok.sxy", {'o', 'l', 'd'});             // ... so the first one keeps its old pair
    writeFile("ok.evt", eventFile({{}, {}, {}, {}}));
    EXPECT_FALSE(exportEvents("ok.evt", &report));
    EXPECT_EQ(report.failedFile, "ok.sym");
    EXPECT_EQ(sunkErrors(), (std::vector<std::string>{"コンバートファイルの作成に失敗しました", kFileDamaged,
                                                      kOutputNotRegular}));
    EXPECT_FALSE(std::filesystem::exists("short.sxy"));
    EXPECT_EQ(test::readFile("ok.sxy"), "old");
    // ok.sym is still the blocking folder and ok.sxy keeps its old text, so the failed pair wrote
    // neither file.
    EXPECT_EQ(test::folderEntries("."),
              (std::vector<std::string>{"ok.evt", "ok.sxy", "ok.sym", "short.evt"}));
}

}  // namespace
}  // namespace bf
