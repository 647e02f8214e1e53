// The cell copy tool and the eraser, driven through the editor.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "tools_support.h"

namespace bf {
namespace {

using namespace toolscenario;

// Cells 0, 1 (pane row 0) and 8, 9 (row 1) are the sources: units 0..3 x 0..3.
void putSources(Scenario& s) {
    for (int c : {0, 1, 8, 9}) s.cells().cells[c] = taggedCell(c + 1);
    clickAt(s, kLayerAllButton);  // redraws the pane
}

// Targets: cells 20, 21, 28, 29 (columns 4, 5 of rows 2, 3), units 8..11 x 4..7.
constexpr int kTargets[4] = {20, 21, 28, 29};
constexpr int kSources[4] = {0, 1, 8, 9};

void takeSources(Scenario& s) {
    clickAt(s, kCopyButton);
    rightDrag(s, unit(0, 0), unit(3, 3));
}

void stampAtTargets(Scenario& s) {
    s.move(unit(8, 4).x, unit(8, 4).y);
    clickAt(s, unit(8, 4));
}

TEST(ToolsCopy, AllModeCopiesWholeCellsWithTheirAttributeValues) {
    Scenario s;
    putSources(s);
    takeSources(s);
    stampAtTargets(s);
    for (int k = 0; k < 4; ++k) {
        const Cell& target = s.cells().cells[kTargets[k]];
        const Cell& source = s.cells().cells[kSources[k]];
        SCOPED_TRACE(kTargets[k]);
        EXPECT_TRUE(sameEntries(target, source));
        EXPECT_EQ(target.attr, source.attr);
        EXPECT_EQ(target.ext, source.ext);
        EXPECT_EQ(target.move, source.move);
    }
    // The stamp leaves no scratch marks behind and counts as a change of the full bank.
    for (const Cell& c : s.cells().cells)
        for (const CharEntry& e : c.entries) ASSERT_EQ(e.mark, 0);
    EXPECT_TRUE(s.docs().fullCellsModified);
    s.screenshot("tools_copy_all");
}

TEST(ToolsCopy, StampOneUnitOffTheCellGridCopiesCharsOnly) {
    Scenario s;
    putSources(s);
    const std::uint16_t attrBefore = s.cells().cells[20].attr;
    takeSources(s);
    s.move(unit(9, 4).x, unit(9, 4).y);
    clickAt(s, unit(9, 4));
    // Unit (9, 4) is the right half of cell 20: it got the source's left column.
    EXPECT_EQ(s.cells().cells[20].entries[1].charNo, s.cells().cells[0].entries[0].charNo);
    EXPECT_EQ(s.cells().cells[20].attr, attrBefore);
}

TEST(ToolsCopy, Bg0ModeCopyLeavesAttributeValuesAlone) {
    Scenario s;
    putSources(s);
    Cell before[4];
    for (int k = 0; k < 4; ++k) {
        s.cells().cells[kTargets[k]] = taggedCell(40 + k);
        before[k] = s.cells().cells[kTargets[k]];
    }
    clickAt(s, kLayerBg0Button);
    takeSources(s);
    clickAt(s, kLayerAllButton);
    stampAtTargets(s);
    for (int k = 0; k < 4; ++k) {
        const Cell& target = s.cells().cells[kTargets[k]];
        const Cell& source = s.cells().cells[kSources[k]];
        SCOPED_TRACE(kTargets[k]);
        for (int e = 0; e < 4; ++e) {
            EXPECT_EQ(target.entries[e].charNo, source.entries[e].charNo);
            EXPECT_EQ(target.entries[e].palette, source.entries[e].palette);
            EXPECT_EQ(target.entries[4 + e].charNo, 0);  // the layer not taken is empty
        }
        EXPECT_EQ(target.attr, before[k].attr);
        EXPECT_EQ(target.ext, before[k].ext);
        EXPECT_EQ(target.move, before[k].move);
    }
}

TEST(ToolsCopy, StampingBeforeAnythingWasTakenWritesNothing) {
    Scenario s;
    putSources(s);
    const CellSet before = s.cells();
    clickAt(s, kCopyButton);
    s.move(unit(8, 4).x, unit(8, 4).y);
    s.drag(unit(8, 4), unit(10, 6));
    EXPECT_EQ(std::memcmp(&before, &s.cells(), sizeof before), 0);
    EXPECT_FALSE(s.docs().fullCellsModified);
}

TEST(ToolsCopy, SwitchedOffTheBrushIsEmpty) {
    Scenario s;
    putSources(s);
    takeSources(s);
    clickAt(s, kCopyButton);  // off again
    s.cells().cells[20] = taggedCell(50);
    s.move(unit(8, 4).x, unit(8, 4).y);
    clickAt(s, unit(8, 4));
    EXPECT_EQ(s.cells().cells[20].entries[0].charNo, 0);
    EXPECT_EQ(s.cells().cells[20].entries[1].charNo, taggedCell(50).entries[1].charNo);
}

TEST(ToolsEraser, Bg1ModeClearsOnlyTheUpperLayerAndKeepsAttributesWhileAnyCharRemains) {
    Scenario s;
    Cell c = taggedCell(3);
    s.cells().cells[0] = c;
    clickAt(s, kLayerBg1Button);
    clickAt(s, kEraserButton);
    s.move(unit(1, 1).x, unit(1, 1).y);
    clickAt(s, unit(1, 1));  // entry 3: bottom-right
    const Cell& after = s.cells().cells[0];
    for (int e = 0; e < kCellEntryCount; ++e) {
        SCOPED_TRACE(e);
        if (e == 7)
            EXPECT_EQ(after.entries[e].charNo, 0);
        else
            EXPECT_EQ(after.entries[e].charNo, c.entries[e].charNo);
    }
    EXPECT_EQ(after.attr, c.attr);
    EXPECT_TRUE(s.docs().fullCellsModified);
    s.screenshot("tools_eraser_bg1");
}

TEST(ToolsEraser, EmptyingACellClearsAttrAndMoveButKeepsExt) {
    Scenario s;
    Cell c = taggedCell(5);
    for (int e = 0; e < 4; ++e) c.entries[e] = CharEntry{};  // BG0 already empty
    c.move = 1;
    s.cells().cells[9] = c;   // pane row 1, column 1: units 2..3 x 2..3
    s.cells().cells[10] = taggedCell(6);
    clickAt(s, kLayerBg1Button);
    clickAt(s, kEraserButton);
    s.move(unit(2, 2).x, unit(2, 2).y);
    s.drag(unit(2, 2), unit(3, 3));
    const Cell& erased = s.cells().cells[9];
    EXPECT_TRUE(cellIsEmpty(erased));
    EXPECT_EQ(erased.attr, 0);
    EXPECT_EQ(erased.move, 0);
    EXPECT_EQ(erased.ext, c.ext);
    EXPECT_EQ(s.cells().cells[10].attr, taggedCell(6).attr);  // outside the drag
    // One undo brings the erased cell back whole.
    clickAt(s, kUndoButton);
    EXPECT_EQ(s.cells().cells[9].attr, c.attr);
    EXPECT_EQ(s.cells().cells[9].entries[4].charNo, c.entries[4].charNo);
}

// A part bank of 8 cells (1016..1023) leaves most of the pane past CellSet's
// end: erasing and copying over the whole pane touch only the bank's cells.
void smallPartBank(const std::filesystem::path& dir) {
    std::FILE* f = std::fopen((dir / "save/system.c").c_str(), "wb");
    std::fputs("COLOR_MODE\t32\r\nFULL_CHAR_SIZE\t512\r\nFULL_CELL_SIZE\t1016\r\nFULL_PAL_SIZE\t4\r\n"
               ".end\r\n",
               f);
    std::fclose(f);
}

TEST(ToolsEraser, StopsAtTheLastCell) {
    Scenario s{"project", smallPartBank};
    for (int c = 1000; c < kCellCount; ++c) s.cells().cells[c] = taggedCell(c & 0x3F);
    clickAt(s, {600, 24});  // the cell bank button: part bank
    clickAt(s, kEraserButton);
    s.move(unit(0, 0).x, unit(0, 0).y);
    s.drag(unit(0, 0), unit(15, 25));
    for (int c = 1016; c < kCellCount; ++c) EXPECT_TRUE(cellIsEmpty(s.cells().cells[c])) << c;
    EXPECT_FALSE(cellIsEmpty(s.cells().cells[1015]));
    EXPECT_TRUE(s.docs().partCellsModified);
}

TEST(ToolsCopy, StopsAtTheLastCell) {
    Scenario s{"project", smallPartBank};
    for (int c = 1016; c < kCellCount; ++c) s.cells().cells[c] = taggedCell(c & 0x3F);
    const CellSet before = s.cells();
    clickAt(s, {600, 24});
    clickAt(s, kCopyButton);
    rightDrag(s, unit(0, 0), unit(15, 25));
    // The whole pane stamped back onto itself: the bank's cells come back as
    // they were, and nothing past CellSet is read or written.
    s.move(unit(0, 0).x, unit(0, 0).y);
    clickAt(s, unit(0, 0));
    EXPECT_EQ(std::memcmp(&before, &s.cells(), sizeof before), 0);
    EXPECT_TRUE(s.docs().partCellsModified);
}

}  // namespace
}  // namespace bf
