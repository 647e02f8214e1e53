// The height and move tool of the map screen, driven as a user drives it:
// switching it on and off, the window's keys, kinds, filter and title drag,
// outlining and writing heights and move flags, the digits over the view and
// the dimming.
#include <gtest/gtest.h>

#include <array>

#include "render/controls.h"
#include "render/display_list.h"
#include "screens/map/cell_window/cell_window.h"
#include "screens/map/cell_window/map_brush.h"
#include "screens/map/tools/map_height_move.h"
#include "screens/map/layout/map_objects.h"
#include "screens/map/view/map_view.h"
#include "shell/mode_flags.h"
#include "shell/shell_state.h"
#include "support/scenario.h"
#include "tools_support.h"

namespace bf {
namespace {

using toolscenario::clickAt;
using toolscenario::toolbarSlot;

const Point kHeightMoveButton = toolbarSlot(9);
const Point kUndoButton = toolbarSlot(4);
const Point kGridButton = toolbarSlot(12);
constexpr Point kWindowToggle{584, 24};
constexpr Point kScrollDown{608, 448};
// The parts of the window where it opens, at (520,40).
constexpr Point kTitle{560, 48};
constexpr Point kFilterBox{530, 50};
constexpr Point kHeightBox{530, 68};
constexpr Point kMoveBox{530, 86};

// View square (vx, vy): its centre, and a pixel of its upper-left quarter
// (clear of the digit and the grid lines).
Point square(int vx, int vy) { return {48 + 16 * vx + 8, 40 + 16 * vy + 8}; }
Point body(int vx, int vy) { return {48 + 16 * vx + 3, 40 + 16 * vy + 3}; }

void toMapScreen(Scenario& s) {
    s.click(16, 48);
    s.frames(1);
    ASSERT_EQ(shell().currentScreen, kMapScreen);
}

// The map area widened over the whole view, so that every square in it
// shows its digit.
MapData& areaOverTheView(Scenario& s) {
    MapData& map = s.map();
    map.areaX = map.areaY = 0;
    map.areaWidth = map.areaHeight = 40;
    return map;
}

void openTool(Scenario& s) {
    clickAt(s, kHeightMoveButton);
    ASSERT_TRUE(testModeFlags(mode::kMapHeightMove));
}

// A press on the view outlining from one square to another.
void outline(Scenario& s, Point from, Point to) {
    s.press(from.x, from.y);
    s.move(to.x, to.y);
    s.release();
}

// The pixels of the square's lower-right quarter, where its digit goes.
using DigitBox = std::array<std::uint32_t, 64>;
DigitBox digitBox(const Scenario& s, int vx, int vy) {
    DigitBox box{};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) box[8 * y + x] = s.pixel(56 + 16 * vx + x, 48 + 16 * vy + y);
    return box;
}
bool showsDigit(const Scenario& s, int vx, int vy) {
    for (std::uint32_t p : digitBox(s, vx, vy))
        if (p == 0xFFFFFF) return true;   // the small white style
    return false;
}

std::uint32_t dimmed(std::uint32_t c) {
    return (((c >> 16) & 0xFF) / 3) << 16 | (((c >> 8) & 0xFF) / 3) << 8 | (c & 0xFF) / 3;
}

TEST(MapHeightMove, OpensAtZoomZeroInPlaceOfTheCellWindowAndGivesItsStateBack) {
    Scenario s{"project"};
    toMapScreen(s);
    mapView().zoomShift = 2;   // zoomed out earlier, scrolled
    mapView().scrollX = 100;
    mapView().scrollY = 50;
    mapBrush().entries[1] = MapSquare{3, 2, 0};
    mapBrush().width = 32;
    openTool(s);
    EXPECT_EQ(mapView().zoomShift, 0);
    EXPECT_EQ(mapView().scrollX, 100);
    EXPECT_EQ(mapView().scrollY, 50);
    EXPECT_FALSE(cellWindowShown());
    EXPECT_TRUE(heightMoveWindowShown());
    EXPECT_EQ(mapBrush().width, 16);
    EXPECT_EQ(mapBrush().entries[1].cell, 3);   // only the size changed
    const SelectionRect frame = selectionOutline();
    EXPECT_EQ(frame.x, 48);
    EXPECT_EQ(frame.y, 40);
    EXPECT_EQ(frame.width, 16);
    s.screenshot("height_move_open");

    // The toggle button acts on this window, not on the cell window.
    clickAt(s, kWindowToggle);
    EXPECT_FALSE(heightMoveWindowShown());
    EXPECT_FALSE(cellWindowShown());
    clickAt(s, kWindowToggle);
    EXPECT_TRUE(heightMoveWindowShown());
    clickAt(s, kWindowToggle);

    // Closed while hidden: the cell window stays hidden, the brush is reset.
    clickAt(s, kHeightMoveButton);
    EXPECT_FALSE(testModeFlags(mode::kMapHeightMove));
    EXPECT_FALSE(heightMoveWindowShown());
    EXPECT_FALSE(cellWindowShown());
    EXPECT_EQ(mapBrush().entries[1].cell, 0);
    EXPECT_EQ(mapBrush().width, 16);
    clickAt(s, kWindowToggle);
    EXPECT_TRUE(cellWindowShown());
}

TEST(MapHeightMove, HeightFiveGoesOnlyOnSquaresWithoutTheMoveFlagAndUndoComesBack) {
    Scenario s{"project"};
    toMapScreen(s);
    MapData& map = areaOverTheView(s);
    for (int row = 2; row <= 4; ++row)
        for (int column = 2; column <= 5; ++column) map.squares[row][column] = MapSquare{1, 9, 0};
    map.squares[2][2].move = 1;
    map.squares[3][4].move = 1;
    map.squares[8][8] = MapSquare{1, 5, 0};   // a square that shows 5 from the start
    openTool(s);
    s.chars("5");
    EXPECT_EQ(heightMoveState().value, 5);
    const DigitBox nine = digitBox(s, 3, 2);

    // The first press outlines 3 x 2 squares and writes nothing.
    outline(s, square(2, 2), square(4, 3));
    EXPECT_EQ(map.squares[2][3].height, 9);
    const SelectionRect frame = selectionOutline();
    EXPECT_EQ(frame.width, 48);
    EXPECT_EQ(frame.height, 32);
    // A press inside writes: height 5, but 0 where the move flag is set.
    s.click(square(3, 3).x, square(3, 3).y);
    EXPECT_TRUE(testModeFlags(mode::kMapHeightMove));
    for (int row = 2; row <= 3; ++row)
        for (int column = 2; column <= 4; ++column)
            EXPECT_EQ(map.squares[row][column].height, map.squares[row][column].move ? 0 : 5)
                << column << "," << row;
    EXPECT_EQ(map.squares[2][5].height, 9);   // beside the frame
    EXPECT_EQ(map.squares[4][2].height, 9);   // below it
    EXPECT_EQ(digitBox(s, 3, 2), digitBox(s, 8, 8));   // the digits follow

    // The undo button brings the nines back, digits included; the tool stays on.
    clickAt(s, kUndoButton);
    EXPECT_TRUE(testModeFlags(mode::kMapHeightMove));
    EXPECT_EQ(map.squares[2][3].height, 9);
    EXPECT_EQ(digitBox(s, 3, 2), nine);
    // So does the classic right press, which redoes.
    s.config().classicMode = true;
    s.rightClick(square(20, 20).x, square(20, 20).y);
    EXPECT_EQ(map.squares[2][3].height, 5);
    EXPECT_EQ(digitBox(s, 3, 2), digitBox(s, 8, 8));

    // A press outside the frame outlines anew: one square, nothing written.
    s.click(square(10, 10).x, square(10, 10).y);
    EXPECT_EQ(map.squares[10][10].height, 0);
    EXPECT_EQ(selectionOutline().x, 48 + 16 * 10);
    EXPECT_EQ(selectionOutline().width, 16);
    s.click(square(10, 10).x, square(10, 10).y);
    EXPECT_EQ(map.squares[10][10].height, 5);
    EXPECT_EQ(map.squares[10][11].height, 0);
    s.screenshot("height_move_applied");
}

TEST(MapHeightMove, KeysTakeOneDigitIntoAClearedValueAndMoveRefusesTwo) {
    Scenario s{"project"};
    toMapScreen(s);
    openTool(s);
    struct Step {
        const char* typed;   // characters; "\b" is the backspace key
        int value;
    };
    const Step heights[] = {{"3", 3}, {"7", 3}, {"\b", 0}, {"7", 7}, {"\b", 0}, {"b", 11}, {"B", 11}, {".", 0},
                            {"f", 15}};
    for (const Step& step : heights) {
        if (step.typed[0] == '\b') s.key(VK_BACK);
        else s.chars(step.typed);
        EXPECT_EQ(heightMoveState().value, step.value) << "height, typed " << step.typed;
    }
    // Moving to the move flags with 15: a flag is 0 or 1, so the value is cleared.
    clickAt(s, kMoveBox);
    EXPECT_EQ(heightMoveState().kind, kEditMove);
    EXPECT_EQ(heightMoveState().value, 0);
    const Step moves[] = {{"2", 0}, {"1", 1}, {"0", 1}, {"\b", 0}, {"9", 0}, {"1", 1}};
    for (const Step& step : moves) {
        if (step.typed[0] == '\b') s.key(VK_BACK);
        else s.chars(step.typed);
        EXPECT_EQ(heightMoveState().value, step.value) << "move, typed " << step.typed;
    }
    s.screenshot("height_move_move_kind");
    // A redraw after lost surfaces (the window picture is loaded afresh)
    // shows the tool as it was: Move chosen, the digits over the area.
    headlessLoseSurfaces();
    s.frames(1);
    EXPECT_EQ(s.pixel(kMoveBox.x, kMoveBox.y), 0x000000u);
    EXPECT_EQ(s.pixel(kHeightBox.x, kHeightBox.y), 0xFFFFFFu);
    EXPECT_TRUE(showsDigit(s, 1, 1));
    // Move 1 written on one square: only its flag changes.
    s.map().squares[0][0] = MapSquare{1, 4, 0};
    s.click(square(0, 0).x, square(0, 0).y);   // the frame is on it since the tool opened
    EXPECT_EQ(s.map().squares[0][0].move, 1);
    EXPECT_EQ(s.map().squares[0][0].height, 4);
    clickAt(s, kHeightBox);
    EXPECT_EQ(heightMoveState().kind, kEditHeight);
    EXPECT_EQ(heightMoveState().value, 1);   // a move value is a valid height
}

TEST(MapHeightMove, TheFilterDimsWhatDiffersAndTheMoveFlagsWhileHeightsAreEdited) {
    Scenario s{"project"};
    toMapScreen(s);
    MapData& map = areaOverTheView(s);
    map.squares[10][10] = MapSquare{1, 0, 0};   // plain
    map.squares[10][12] = MapSquare{1, 3, 0};   // a height
    map.squares[10][14] = MapSquare{1, 0, 1};   // the move flag
    openTool(s);
    const std::uint32_t bright = s.pixel(body(10, 10).x, body(10, 10).y);
    ASSERT_NE(bright, dimmed(bright));
    auto at = [&](int vx) { return s.pixel(body(vx, 10).x, body(vx, 10).y); };
    // Without the filter, heights dim the squares with the move flag.
    EXPECT_EQ(at(12), bright);
    EXPECT_EQ(at(14), dimmed(bright));
    // With it, value 0: every height other than 0.
    clickAt(s, kFilterBox);
    EXPECT_EQ(heightMoveState().filter, 1);
    EXPECT_EQ(at(10), bright);
    EXPECT_EQ(at(12), dimmed(bright));
    EXPECT_EQ(at(14), bright);
    s.screenshot("height_move_filter");
    // Typing the value compares again at once.
    s.chars("3");
    EXPECT_EQ(at(10), dimmed(bright));
    EXPECT_EQ(at(12), bright);
    // Move flags, value 0: the flagged square differs.
    clickAt(s, kMoveBox);
    EXPECT_EQ(at(12), bright);
    EXPECT_EQ(at(14), dimmed(bright));
    // Off, nothing is dimmed by the tool any more.
    clickAt(s, kHeightMoveButton);
    EXPECT_EQ(at(14), bright);
}

TEST(MapHeightMove, DigitsOnlyInTheMapAreaFollowingScrollAndGrid) {
    Scenario s{"project"};   // the map area is (1,1), 6 x 5
    toMapScreen(s);
    openTool(s);
    clickAt(s, kFilterBox);
    struct Case {
        int vx, vy;
        bool digit;
    };
    const Case atOrigin[] = {{0, 0, false}, {1, 0, false}, {0, 1, false}, {1, 1, true}, {6, 5, true},
                             {7, 5, false}, {6, 6, false}, {20, 20, false}};
    for (const Case& c : atOrigin) EXPECT_EQ(showsDigit(s, c.vx, c.vy), c.digit) << c.vx << "," << c.vy;
    s.screenshot("height_move_area");
    // One row down: the area's first row is at the view's top.
    clickAt(s, kScrollDown);
    ASSERT_EQ(mapView().scrollY, 1);
    EXPECT_TRUE(showsDigit(s, 1, 0));
    EXPECT_TRUE(showsDigit(s, 6, 4));
    EXPECT_FALSE(showsDigit(s, 1, 5));
    // The grid button redraws the overlay and the digits with it.
    clickAt(s, kGridButton);
    EXPECT_TRUE(showsDigit(s, 1, 0));
    EXPECT_FALSE(showsDigit(s, 0, 0));
}

TEST(MapHeightMove, TheTitleDragsTheWindowAndAPressLeavingItWritesNothing) {
    Scenario s{"project"};
    toMapScreen(s);
    MapData& map = areaOverTheView(s);
    openTool(s);
    s.chars("5");
    outline(s, square(2, 2), square(0, 0));   // a frame under where the window goes
    // Dragged left and down by its title, then against the view's left edge.
    const DisplayObject& window = displayList().objects[displayList().namedObjects[kMapObjHeightMoveWindow]];
    s.drag(kTitle, {kTitle.x - 200, kTitle.y + 100});
    EXPECT_EQ(window.x, 320);
    EXPECT_EQ(window.y, 140);
    s.drag({360, 148}, {60, 48});   // the pointer stays in the roaming area
    EXPECT_EQ(window.x, 48);
    EXPECT_EQ(window.y, 40);
    // Beyond the roaming area the window goes back to where the drag began.
    s.press(100, 48);
    s.move(200, 100);
    s.move(620, 100);
    EXPECT_EQ(window.x, 48);
    s.release();
    s.screenshot("height_move_dragged");

    // The Height box lies over the frame now: a press on it taken out over
    // the map and released there writes nothing.
    ASSERT_EQ(selectionOutline().width, 48);
    s.press(56, 68);
    s.move(300, 300);
    s.move(310, 310);
    s.release();
    for (int row = 0; row <= 2; ++row)
        for (int column = 0; column <= 2; ++column)
            EXPECT_NE(map.squares[row][column].height, 5) << column << "," << row;
    EXPECT_TRUE(testModeFlags(mode::kMapHeightMove));
}

}  // namespace
}  // namespace bf
