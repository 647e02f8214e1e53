// The document model: packing, emptiness, banks, clearing, cell composition,
// record reset from definitions and the undo snapshots.
#include <cstring>

#include "doc_test_util.h"

namespace bf::test {
namespace {

using DocumentModel = DocumentTest;

TEST_F(DocumentModel, PackAndUnpackCharEntries)
{
    // A word holds the char number in bits 0-9, hFlip in bit 10, vFlip in bit 11 and palette in
    // bits 12-15. So 0xFFFF is the all-maximum entry, and 0x1C05 is char 5 with both flips and
    // palette 1.
    EXPECT_EQ(packCharEntry({1023, 1, 1, 15, 0}), 0xFFFF);
    const CharEntry e = unpackCharEntry(0x1C05);
    EXPECT_EQ(e.charNo, 5);
    EXPECT_EQ(e.hFlip, 1);
    EXPECT_EQ(e.vFlip, 1);
    EXPECT_EQ(e.palette, 1);
    EXPECT_EQ(e.mark, 0);
    // Every listed word survives unpack then pack unchanged.
    for (unsigned word : {0x0000u, 0x0001u, 0x03FFu, 0x0400u, 0x0800u, 0xF000u, 0xABCDu})
        EXPECT_EQ(packCharEntry(unpackCharEntry(static_cast<std::uint16_t>(word))), word) << word;
}

TEST_F(DocumentModel, PackAndUnpackMapSquares)
{
    EXPECT_EQ(packMapSquare({0x123, 2, 1}), 0x2523);
    const MapSquare s = unpackMapSquare(0xF7FF);
    EXPECT_EQ(s.cell, 1023);
    EXPECT_EQ(s.move, 1);
    EXPECT_EQ(s.height, 15);
    // bit 11 is never set by packing
    EXPECT_EQ(packMapSquare(unpackMapSquare(0x0800)), 0);
}

// Setting a field to all ones in a zero word yields its mask. No two masks may share a bit,
// together they must make 0xFFFFFFFF, and each field reads back as its width's maximum.
TEST_F(DocumentModel, ExtFieldsCoverTheWordWithoutOverlap)
{
    std::uint32_t all = 0;
    for (int f = 0; f < kExtFieldCount; ++f) {
        const auto field = static_cast<ExtField>(f);
        const std::uint32_t full = withExtField(0, field, 0xFFFFFFFF);
        EXPECT_EQ(all & full, 0u) << f;
        all |= full;
        EXPECT_EQ(extFieldValue(full, field), (1u << extFieldBits(field).width) - 1);
    }
    EXPECT_EQ(all, 0xFFFFFFFFu);
    // Clearing ext9_13 in an all-ones word leaves the 4-bit ext14_17 at 15, so withExtField
    // changes only its own bits.
    EXPECT_EQ(extFieldValue(withExtField(0xFFFFFFFF, ExtField::ext9_13, 0), ExtField::ext14_17), 15u);
}

// Attributes, ext, palettes and flips don't make a cell defined, but one nonzero char number does.
// anyCellDefined must also reach cell 1023, the last one.
TEST_F(DocumentModel, CellEmptinessLooksOnlyAtCharNumbers)
{
    Cell cell{};
    cell.attr = 0x0FFF;
    cell.ext = 0xFFFFFFFF;
    cell.entries[3].palette = 7;
    cell.entries[5].hFlip = 1;
    EXPECT_TRUE(cellIsEmpty(cell));
    EXPECT_FALSE(anyCellDefined());
    cell.entries[7].charNo = 1;
    EXPECT_FALSE(cellIsEmpty(cell));
    documents().cellSet.cells[1023] = cell;
    EXPECT_TRUE(anyCellDefined());
}

// Cells and chars split at fullCellSize and fullCharSize within 0..1024; palettes split at
// fullPalSize within 0..16.
TEST_F(DocumentModel, BankRangesFollowTheBoundaries)
{
    SystemConfig& c = systemConfig();
    c.fullCellSize = 8;
    EXPECT_EQ(bankRange(BankKind::Cells, kPartBank).first, 8);
    EXPECT_EQ(bankRange(BankKind::Cells, kPartBank).end, 1024);
    c.fullCellSize = 1016;
    EXPECT_EQ(bankRange(BankKind::Cells, kFullBank).end, 1016);
    EXPECT_EQ(bankRange(BankKind::Cells, kPartBank).first, 1016);
    c.fullCharSize = 256;
    EXPECT_EQ(bankRange(BankKind::Chars, kFullBank).first, 0);
    EXPECT_EQ(bankRange(BankKind::Chars, kFullBank).end, 256);
    c.fullPalSize = 11;
    EXPECT_EQ(bankRange(BankKind::Palettes, kPartBank).first, 11);
    EXPECT_EQ(bankRange(BankKind::Palettes, kPartBank).end, 16);
}

// clearChars takes a first char and a count. A count of 0 clears no chars, yet the palette set is
// cleared on every call.
TEST_F(DocumentModel, ClearingCharsAlwaysClearsThePalettes)
{
    Documents& d = documents();
    d.charSet.chars[3].pixels[0] = 5;
    d.charSet.chars[4].pixels[0] = 6;
    d.paletteSet.colors[255].red = 8;
    clearChars(3, 0);
    EXPECT_EQ(d.charSet.chars[3].pixels[0], 5);
    EXPECT_EQ(d.paletteSet.colors[255].red, 0);
    clearChars(4, 1);
    EXPECT_EQ(d.charSet.chars[3].pixels[0], 5);
    EXPECT_EQ(d.charSet.chars[4].pixels[0], 0);
    clearChars(1000, 5000);  // runs past the table: clipped, not overrun
    // A start below zero is the lower edge of the same clipping, here on the undo copy.
    clearCells(d.cellUndo, -5, 10);
}

// Besides zeroing squares, markers and out-of-range cells, clearMap sets the area to origin 0,0
// with size 10 by 10 and fills pendingArea with 0xFFFF.
TEST_F(DocumentModel, ClearMapLeavesTheStartArea)
{
    MapData& map = documents().mapData;
    map.squares[5][5].cell = 9;
    map.markers[2].used = 1;
    map.outRangeCells[3][3] = 4;
    map.areaX = 7;
    clearMap(map);
    EXPECT_EQ(map.squares[5][5].cell, 0);
    EXPECT_EQ(map.markers[2].used, 0);
    EXPECT_EQ(map.outRangeCells[3][3], 0);
    EXPECT_EQ(map.areaX, 0);
    EXPECT_EQ(map.areaY, 0);
    EXPECT_EQ(map.areaWidth, 10);
    EXPECT_EQ(map.areaHeight, 10);
    for (std::uint16_t pending : map.pendingArea) EXPECT_EQ(pending, 0xFFFF);
}

// A 2-colour char: colour a on the left half, b on the top-right, c below.
Char quarteredChar()
{
    // Pixels are row-major at y * 8 + x. Columns x < 4 get colour 1, the top-right quarter colour
    // 2, and the bottom-right quarter stays 0.
    Char ch{};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) ch.pixels[y * 8 + x] = x < 4 ? 1 : (y < 4 ? 2 : 0);
    return ch;
}

// The output is 16 by 16. Entries 0 to 3 are the BG0 quarters left to right, top to bottom, and
// entries 4 to 7 are the BG1 quarters. A pixel's colour index is palette * 16 + pixel value, and
// colour i here has red i, so the output is index << 16.
TEST_F(DocumentModel, ComposeCellDrawsFlipsPalettesAndTheUpperLayerOverTheLower)
{
    Documents& d = documents();
    d.charSet.chars[1] = quarteredChar();
    for (int i = 0; i < 256; ++i) d.paletteSet.colors[i] = {static_cast<std::uint8_t>(i), 0, 0, 0};
    Cell cell{};
    cell.entries[0] = {1, 0, 0, 0, 0};  // top-left, plain
    cell.entries[1] = {1, 1, 0, 2, 0};  // top-right, mirrored, palette 2
    cell.entries[3] = {1, 1, 1, 0, 0};  // bottom-right, both flips
    cell.entries[4] = {1, 0, 0, 1, 0};  // BG1 over the top-left quarter, palette 1
    std::uint32_t out[256];
    // The marker value shows which pixels composeCell leaves to the caller.
    std::fill(std::begin(out), std::end(out), 0xABCDEFu);
    composeCell(cell, d.charSet, d.paletteSet, out, kLayerBg0);
    EXPECT_EQ(out[0], 1u << 16);                      // colour 1 of palette 0
    EXPECT_EQ(out[7], 2u << 16);                      // top-right pixel of the char
    // Palette 2 starts at colour 32. Mirrored, the first column of the top-right quarter reads
    // source column 7, which holds colour 2.
    EXPECT_EQ(out[8 + 0], (32u + 2) << 16);           // mirrored: source column 7
    EXPECT_EQ(out[8 + 7], (32u + 1) << 16);
    EXPECT_EQ(out[8 * 16 + 0], 0u);                   // bottom-left: char 0, opaque colour 0
    // Output (15, 15) is quarter pixel 63, which with both flips reads source pixel 0, colour 1.
    EXPECT_EQ(out[15 * 16 + 15], 1u << 16);           // both flips: pixel 63-i
    EXPECT_EQ(out[8 * 16 + 8], 0u);                   // source pixel 63 is colour 0
    composeCell(cell, d.charSet, d.paletteSet, out, kLayerAll);
    EXPECT_EQ(out[0], (16u + 1) << 16);               // BG1 colour 1 of palette 1 covers it
    // Quarter pixel (7, 7) of char 1 is colour 0, so BG1 lets BG0 through, and BG0 there is also
    // colour 0.
    EXPECT_EQ(out[7 * 16 + 7], 0u);                   // BG1 colour 0 shows BG0 (colour 0 here)
    std::fill(std::begin(out), std::end(out), 0xABCDEFu);
    composeCell(cell, d.charSet, d.paletteSet, out, kLayerBg1);
    // BG1 alone leaves its colour-0 pixels as the marker, while BG0's colour-0 pixels were drawn
    // as 0.
    EXPECT_EQ(out[7 * 16 + 7], 0xABCDEFu);            // transparent: the caller's background
    EXPECT_EQ(out[0], (16u + 1) << 16);
}

// A field resets to "NULL" for kDefaultNull, an empty text for kDefaultNoData and for SELECT, and
// otherwise the decimal text of its code. Fields past fieldCount get "0".
TEST_F(DocumentModel, ResetRecordTakesDefaultsFromTheDefinitions)
{
    SxyDefinitions& defs = sxyDefinitions();
    defs.fieldCounts[SECTION_POS] = 3;
    defs.sections[SECTION_POS][0].defaultCode = kDefaultNull;
    defs.sections[SECTION_POS][1].defaultCode = kDefaultNoData;
    defs.sections[SECTION_POS][2].type = SELECT;
    defs.sections[SECTION_POS][2].defaultCode = 4;
    defs.sections[SECTION_OBJ][0].defaultCode = 7;
    defs.sections[SECTION_OBJ][1].defaultCode = 42;
    SxyRecord r;
    // Filling the record with 0x55 first makes every field, coordinate and flag one the reset must
    // write.
    std::memset(&r, 0x55, sizeof r);
    resetSxyRecord(SXY_POS, r);
    EXPECT_STREQ(r.fields[0], "NULL");
    EXPECT_STREQ(r.fields[1], "");
    EXPECT_EQ(r.fields[2][0], 0);  // SELECT: first option
    for (int f = 3; f < kSxyFieldCount; ++f) EXPECT_STREQ(r.fields[f], "0") << f;
    EXPECT_EQ(r.x, 0);
    EXPECT_EQ(r.y, 0);
    EXPECT_FALSE(sxyRecordUsed(SXY_POS, r));
    EXPECT_EQ(r.flagsOrUsed, 0);
    EXPECT_EQ(r.usedOrSpare, 0);
    resetSxyRecord(SXY_OBJ, r);
    EXPECT_STREQ(r.fields[0], "7");
    EXPECT_STREQ(r.fields[1], "42");  // not a digit: its number
}

// For OBJ records the used flag lives in usedOrSpare, while alias and alt-look share flagsOrUsed,
// together 0x11; with both set, sectionOf gives SECTION_ALIAS. For EXIT the used flag is
// flagsOrUsed itself.
TEST_F(DocumentModel, UsedFlagAndObjectNibbles)
{
    SxyRecord r{};
    setSxyRecordUsed(SXY_OBJ, r, true);
    EXPECT_EQ(r.usedOrSpare, 1);
    EXPECT_EQ(r.flagsOrUsed, 0);
    setObjAlias(r, 1);
    setObjAltLook(r, 1);
    EXPECT_EQ(r.flagsOrUsed, 0x11);
    EXPECT_EQ(sectionOf(SXY_OBJ, r), SECTION_ALIAS);
    SxyRecord e{};
    setSxyRecordUsed(SXY_EXIT, e, true);
    EXPECT_EQ(e.flagsOrUsed, 1);
    EXPECT_TRUE(sxyRecordUsed(SXY_EXIT, e));
    // The same record reads as unused for SXY_OBJ, which looks at usedOrSpare.
    EXPECT_FALSE(sxyRecordUsed(SXY_OBJ, e));
}

// Each snapshot copies the live data into its undo copy and sets a modified flag. For cells only
// the current bank's flag is set, the part bank here.
TEST_F(DocumentModel, SnapshotsCopyAndMarkModified)
{
    Documents& d = documents();
    d.cellSet.cells[2].attr = 9;
    d.cellBank = kPartBank;
    snapshotCells();
    EXPECT_EQ(d.cellUndo.cells[2].attr, 9);
    EXPECT_TRUE(d.partCellsModified);
    EXPECT_FALSE(d.fullCellsModified);
    d.mapData.squares[1023][1023].cell = 3;
    snapshotMap();
    EXPECT_EQ(mapUndo().squares[1023][1023].cell, 3);
    EXPECT_TRUE(d.mapModified);
    d.sxyData.tables[SXY_BG].records[255].x = 6;
    snapshotSxy();
    EXPECT_EQ(sxyUndo().tables[SXY_BG].records[255].x, 6);
    EXPECT_TRUE(d.sxyModified);
}

}  // namespace
}  // namespace bf::test
