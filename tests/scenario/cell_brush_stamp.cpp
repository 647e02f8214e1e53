// The cell edit screen driven as a user drives it: taking chars into the
// brush, mirroring it, stamping it as an anchored pattern, layer modes, undo.
#include <gtest/gtest.h>

#include "document/documents.h"
#include "render/draw.h"
#include "screens/cell/brush.h"
#include "screens/cell/cell_hot_spots.h"
#include "screens/cell/cell_screen.h"
#include "shell/mode_flags.h"
#include "scenario/cell_screen_support.h"

namespace bf {
namespace {

using namespace cellscenario;

struct RecordWant {
    int charNo;
    int flips;
    int palette;
};

void expectBrush(const std::vector<RecordWant>& want) {
    for (std::size_t k = 0; k < want.size(); ++k) {
        const BrushRecord& r = brush().bg0[k];
        EXPECT_EQ(r.charNo, want[k].charNo) << "record " << k;
        EXPECT_EQ(r.flips, want[k].flips) << "record " << k;
        EXPECT_EQ(r.palette, want[k].palette) << "record " << k;
    }
}

// Opens tiles.sch into the full char bank through the Open dialog.
void openTiles(Scenario& s) {
    s.answerOpenDialog("tiles.sch");
    clickAt(s, toolbar(2));
}

void dragUnits(Scenario& s, int u0, int v0, int u1, int v1) {
    s.drag(unit(u0, v0), unit(u1, v1));
}

TEST(CellHotSpots, TableGivesTheFirstMatchingControl) {
    struct Case {
        int x, y;
        int code;
    } cases[] = {
        {48, 40, kHotCharPane},   {303, 455, kHotCharPane}, {304, 100, kHotNone},  // gap before the strip
        {352, 40, kHotCellPane},  {607, 455, kHotCellPane}, {320, 48, kHotCharScrollUp},
        {320, 448, kHotCharScrollDown}, {320, 200, kHotCharTrack}, {624, 48, kHotCellScrollUp},
        {624, 448, kHotCellScrollDown}, {624, 300, kHotCellTrack}, {296, 24, kHotCharBank},
        {600, 24, kHotCellBank},  {512, 470, kHotLayerAll}, {575, 479, kHotLayerBg0},
        {576, 464, kHotLayerBg1}, {0, 32, kHotMapScreen},   {31, 479, kHotSettings},
        {16, 31, kHotNone},       {620, 5, kHotNone},
    };
    for (const Case& c : cases) EXPECT_EQ(cellHotSpotAt(c.x, c.y), c.code) << c.x << "," << c.y;
}

TEST(CellBrush, TakingABlockFillsTheBrushAndMirroringTwiceRestoresIt) {
    Scenario s{"project", addTiles};
    openTiles(s);
    s.drag(charSquare(0, 0), charSquare(2, 1));
    expectBrush({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {16, 0, 1}, {17, 0, 1}, {18, 0, 1}});
    EXPECT_EQ(brush().width, 48);
    EXPECT_EQ(brush().height, 32);
    for (const BrushRecord& r : brush().bg1) EXPECT_EQ(r.charNo, 0);

    clickAt(s, toolbar(7));
    EXPECT_TRUE(testModeFlags(0x04));
    expectBrush({{2, 1, 0}, {1, 1, 0}, {0, 1, 0}, {18, 1, 1}, {17, 1, 1}, {16, 1, 1}});
    clickAt(s, toolbar(8));
    expectBrush({{18, 0x11, 1}, {17, 0x11, 1}, {16, 0x11, 1}, {2, 0x11, 0}, {1, 0x11, 0}, {0, 0x11, 0}});
    s.screenshot("cell_brush_mirrored");
    clickAt(s, toolbar(7));
    clickAt(s, toolbar(8));
    EXPECT_FALSE(testModeFlags(0x04) || testModeFlags(0x08));
    expectBrush({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {16, 0, 1}, {17, 0, 1}, {18, 0, 1}});
}

TEST(CellBrush, ABlockReachingPastTheBankGivesEmptyRecords) {
    // A full bank of 24 chars leaves the pane's second row half empty.
    Scenario s{"project", addTiles};
    s.config().fullCharSize = 24;
    openTiles(s);
    s.drag(charSquare(6, 0), charSquare(9, 1));
    expectBrush({{6, 0, 0}, {7, 0, 0}, {8, 0, 0}, {9, 0, 0}, {22, 0, 1}, {23, 0, 1}, {0, 0, 0}, {0, 0, 0}});
}

TEST(CellStamp, TheDraggedPatternStaysAlignedToTheAnchor) {
    Scenario s{"project", addTiles};
    openTiles(s);
    s.drag(charSquare(1, 0), charSquare(2, 1));  // chars 1, 2 / 17, 18
    clickAt(s, toolbar(7));                      // mirrored: 2, 1 / 18, 17, all flipped
    dragUnits(s, 4, 2, 1, 2);                    // anchor at unit (4,2), three units to the left

    // Units 1..5 of rows 2..3 are cells 8..10; the brush's right column lands
    // in unit 3, just left of the anchor, and again in units 1 and 5.
    struct Want {
        int cell, entry, charNo;
    } wants[] = {{8, 1, 1}, {8, 3, 17}, {9, 0, 2}, {9, 1, 1}, {9, 2, 18}, {9, 3, 17},
                 {10, 0, 2}, {10, 1, 1}, {10, 2, 18}, {10, 3, 17}};
    for (const Want& w : wants) {
        const CharEntry& e = s.cells().cells[w.cell].entries[w.entry];
        EXPECT_EQ(e.charNo, w.charNo) << "cell " << w.cell << " entry " << w.entry;
        EXPECT_EQ(e.hFlip, 1);
        EXPECT_EQ(e.vFlip, 0);
        EXPECT_EQ(e.mark, 0);
    }
    EXPECT_EQ(s.cells().cells[8].entries[0].charNo, 0);  // left of the dragged rectangle
    EXPECT_EQ(s.cells().cells[8].entries[2].charNo, 0);
    EXPECT_TRUE(s.docs().fullCellsModified);

    // The mirroring acted on this stamp only: the brush is back as taken.
    EXPECT_FALSE(testModeFlags(0x04));
    expectBrush({{1, 0, 0}, {2, 0, 0}, {17, 0, 1}, {18, 0, 1}});
    s.screenshot("cell_stamped");
}

TEST(CellStamp, AnAnchorOneUnitRightOfACellBoundaryFillsTheRightHalves) {
    Scenario s{"project", addTiles};
    openTiles(s);
    s.drag(charSquare(3, 0), charSquare(4, 0));  // chars 3, 4
    s.click(unit(1, 6).x, unit(1, 6).y);          // one click: the brush once, at unit (1,6)
    const Cell& left = s.cells().cells[24];
    const Cell& right = s.cells().cells[25];
    EXPECT_EQ(left.entries[1].charNo, 3);
    EXPECT_EQ(right.entries[0].charNo, 4);
    EXPECT_EQ(left.entries[0].charNo, 0);
    EXPECT_EQ(right.entries[1].charNo, 0);
}

TEST(CellStamp, OneCharInBg1ModeFillsTwelveUpperQuarters) {
    Scenario s{"project", addTiles};
    openTiles(s);
    clickAt(s, kLayerBg1Button);
    EXPECT_EQ(layerMode(), kLayerModeBg1);
    clickAt(s, charSquare(5, 0));
    dragUnits(s, 2, 4, 5, 6);  // 4 x 3 units from a cell corner
    for (int c : {17, 18, 25, 26}) {
        const Cell& cell = s.cells().cells[c];
        const bool lowerRow = c >= 25;
        for (int q = 0; q < 4; ++q) {
            const int want = lowerRow && q >= 2 ? 0 : 5;
            EXPECT_EQ(cell.entries[4 + q].charNo, want) << "cell " << c << " quarter " << q;
            EXPECT_EQ(cell.entries[q].charNo, 0) << "BG0 stays untouched";
        }
    }
    s.screenshot("cell_bg1_mode");
}

TEST(CellStamp, Bg1ModeDrawsTheLowerLayerAtAThirdOfItsBrightness) {
    Scenario s{"project", addTiles};
    openTiles(s);
    clickAt(s, charSquare(1, 0));
    s.click(unit(0, 12).x, unit(0, 12).y);  // cell 48, top-left quarter
    s.move(200, 200);
    const Char& c1 = s.docs().charSet.chars[1];
    const int entry = 16 * c1.defaultPalette + c1.pixels[0];
    ASSERT_NE(c1.pixels[0], 0);
    EXPECT_EQ(s.pixel(352, 232), paletteColour(entry, false));
    clickAt(s, kLayerBg1Button);
    EXPECT_EQ(s.pixel(352, 232), paletteColour(entry, true));
    clickAt(s, kLayerAllButton);
    EXPECT_EQ(s.pixel(352, 232), paletteColour(entry, false));
}

TEST(CellStamp, AStampOverASmallPartBankStopsAtTheLastCell) {
    Scenario s{"project", addTiles};
    openTiles(s);
    s.config().fullCellSize = 1000;  // a part bank of 24 cells: three rows of the pane
    clickAt(s, kCellBank);
    clickAt(s, charSquare(9, 0));
    s.drag(unit(0, 0), unit(15, 25));  // the whole pane
    for (int c = 1000; c < kCellCount; ++c)
        for (int q = 0; q < 4; ++q) EXPECT_EQ(s.cells().cells[c].entries[q].charNo, 9) << c;
    EXPECT_EQ(s.cells().cells[999].entries[0].charNo, 0);
    EXPECT_EQ(s.cells().cells[0].entries[0].charNo, s.docs().cellUndo.cells[0].entries[0].charNo);
}

TEST(CellStamp, UndoTakesTheStampBackAndASecondUndoRedoesIt) {
    Scenario s{"project", addTiles};
    openTiles(s);
    const Cell before = s.cells().cells[40];
    clickAt(s, charSquare(7, 0));
    s.click(unit(0, 10).x, unit(0, 10).y);
    ASSERT_EQ(s.cells().cells[40].entries[0].charNo, 7);

    clickAt(s, toolbar(4));
    EXPECT_EQ(s.cells().cells[40].entries[0].charNo, before.entries[0].charNo);
    clickAt(s, toolbar(4));
    EXPECT_EQ(s.cells().cells[40].entries[0].charNo, 7);

    // A press on undo that leaves the button before the release does nothing.
    s.press(toolbar(4).x, toolbar(4).y);
    s.move(200, 200);
    s.release();
    EXPECT_EQ(s.cells().cells[40].entries[0].charNo, 7);
}

TEST(CellStamp, ClassicModeUndoesWithTheRightButton) {
    Scenario s{"project", addTiles};
    s.config().classicMode = true;
    openTiles(s);
    clickAt(s, charSquare(7, 0));
    s.click(unit(0, 10).x, unit(0, 10).y);
    ASSERT_EQ(s.cells().cells[40].entries[0].charNo, 7);
    s.rightClick(unit(3, 3).x, unit(3, 3).y);
    EXPECT_EQ(s.cells().cells[40].entries[0].charNo, 0);
}

}  // namespace
}  // namespace bf
