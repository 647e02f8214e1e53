// Scrolling the two panes of the cell edit screen and switching their banks.
#include <gtest/gtest.h>

#include "render/display_list.h"
#include "scenario/cell_screen_support.h"
#include "screens/cell/cell_screen.h"

namespace bf {
namespace {

using namespace cellscenario;

int cellThumbY() { return objectById(displayList().namedObjects[kObjCellThumb])->y; }

TEST(CellScroll, HoldingTheDownArrowRepeatsEverySixteenFrames) {
    Scenario s{"project"};  // 512 full chars: six rows beyond the pane
    s.press(320, 448);
    s.frames(40);
    EXPECT_EQ(cellScreen().charScroll, 3);  // at frames 0, 16 and 32
    s.release();
    s.frames(20);
    EXPECT_EQ(cellScreen().charScroll, 3);
    s.press(320, 448);
    s.frames(200);
    EXPECT_EQ(cellScreen().charScroll, 6);  // stops at the last row
    s.release();
}

TEST(CellScroll, TrackPagesAndStopsAtTheEnds) {
    Scenario s{"project"};  // 512 full cells: max row 51
    s.click(624, 400);
    EXPECT_EQ(cellScreen().cellScroll, 13);
    for (int i = 0; i < 5; ++i) s.click(624, 430);
    EXPECT_EQ(cellScreen().cellScroll, 51);
    EXPECT_EQ(cellThumbY(), 424);  // 56 + 51 * (368 / 51) in floating point: the bottom
    s.click(624, 60);                       // above the thumb
    EXPECT_EQ(cellScreen().cellScroll, 38);
}

TEST(CellScroll, ThePressOnTheCellThumbDragsItAndStrayingSpringsBack) {
    Scenario s{"project"};
    s.click(624, 64);  // on the thumb, inside the track: no page
    EXPECT_EQ(cellScreen().cellScroll, 0);

    s.press(624, 60);
    s.move(626, 160);  // 100 pixels down: row 100 / 7
    EXPECT_EQ(cellScreen().cellScroll, 14);
    EXPECT_EQ(cellThumbY(), 156);
    s.move(500, 200);  // far off the strip
    EXPECT_EQ(cellScreen().cellScroll, 0);
    EXPECT_EQ(cellThumbY(), 56);
    s.move(624, 200);
    s.release();
    EXPECT_EQ(cellScreen().cellScroll, 20);
    EXPECT_EQ(cellThumbY(), 196);
}

TEST(CellScroll, BankButtonsSwitchBanksAndReturnToTheFirstRow) {
    Scenario s{"project"};
    s.click(624, 400);
    ASSERT_EQ(cellScreen().cellScroll, 13);
    clickAt(s, kCellBank);
    EXPECT_EQ(s.docs().cellBank, 1);
    EXPECT_EQ(cellScreen().cellScroll, 0);
    EXPECT_EQ(cellThumbY(), 56);
    s.screenshot("cell_part_bank");
    clickAt(s, kCellBank);
    EXPECT_EQ(s.docs().cellBank, 0);
    EXPECT_EQ(cellScreen().cellScroll, 0);

    clickAt(s, kCharBank);
    EXPECT_EQ(s.docs().charBank, 1);
    // A press that leaves the button before its release changes nothing.
    s.press(kCharBank.x, kCharBank.y);
    s.move(100, 300);
    s.release();
    EXPECT_EQ(s.docs().charBank, 1);
}

}  // namespace
}  // namespace bf
