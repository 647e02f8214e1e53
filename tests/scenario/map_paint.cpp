// The map edit screen: switching to it and back, painting with the brush
// (anchored tiling, stamps cut at the view's edge), the eraser, the copy tool
// and the one-step undo, driven as a user drives them.
#include <gtest/gtest.h>

#include "screens/map/cell_window/cell_window.h"
#include "screens/map/cell_window/map_brush.h"
#include "screens/map/view/map_view.h"
#include "screens/screen_kit/shared_view.h"
#include "shell/mode_flags.h"
#include "shell/shell_state.h"
#include "support/scenario.h"

namespace bf {
namespace {

// View square (vx, vy) at zoom 0: its centre on the screen.
Point square(int vx, int vy) { return {48 + 16 * vx + 8, 40 + 16 * vy + 8}; }

void toMapScreen(Scenario& s) {
    s.click(16, 48);  // slot 0 of the cell screen
    s.frames(1);      // the entry runs in the frame after the click
    ASSERT_EQ(shell().currentScreen, kMapScreen);
}

// A brush of `columns` x `rows` squares, written as a pick would leave it.
void setBrush(std::initializer_list<MapSquare> entries, int columns, int rows) {
    MapBrush& b = mapBrush();
    int k = 0;
    for (const MapSquare& e : entries) b.entries[k++] = e;
    b.width = static_cast<std::uint16_t>(16 * columns);
    b.height = static_cast<std::uint16_t>(16 * rows);
}

TEST(MapScreen, SwitchesBothWaysKeepingLayerModeAndScrollingToTheOrigin) {
    Scenario s{"project"};
    toMapScreen(s);
    s.click(540, 24);  // layer button BG0
    EXPECT_EQ(layerMode(), kLayerModeBg0);
    s.click(608, 450);  // scroll down once
    EXPECT_EQ(mapView().scrollY, 1);
    s.screenshot("map_screen_zoom0");
    s.click(16, 48);  // back to the cell screen
    s.frames(1);
    EXPECT_EQ(shell().currentScreen, kCellScreen);
    EXPECT_EQ(layerMode(), kLayerModeBg0);
    s.click(16, 48);
    s.frames(1);
    EXPECT_EQ(shell().currentScreen, kMapScreen);
    EXPECT_EQ(mapView().scrollY, 0);
}

TEST(MapPaint, DragLeftKeepsThePatternOnTheAnchor) {
    Scenario s{"project"};
    toMapScreen(s);
    setBrush({{5, 0, 0}, {6, 0, 0}}, 2, 1);
    // Anchored at view column 10 of row 20, dragged to column 7.
    s.move(square(10, 20).x, square(10, 20).y);
    s.drag(square(10, 20), square(7, 20));
    const MapData& map = s.map();
    const int expected[] = {6, 5, 6, 5, 6};
    for (int c = 7; c <= 11; ++c) EXPECT_EQ(map.squares[20][c].cell, expected[c - 7]) << "column " << c;
    EXPECT_EQ(map.squares[20][12].cell, 0);
    EXPECT_TRUE(s.docs().mapModified);
}

TEST(MapPaint, AStampIsCutAtTheViewsEdgeAndCarriesHeightAndMove) {
    Scenario s{"project"};
    toMapScreen(s);
    setBrush({{7, 3, 1}, {8, 3, 0}, {9, 3, 1}, {10, 3, 0}, {11, 3, 1}, {12, 3, 0}}, 3, 2);
    s.move(square(32, 24).x, square(32, 24).y);
    s.click(square(32, 24).x, square(32, 24).y);  // two columns from the right edge
    const MapData& map = s.map();
    EXPECT_EQ(map.squares[24][32].cell, 7);
    EXPECT_EQ(map.squares[24][33].cell, 8);
    EXPECT_EQ(map.squares[24][34].cell, 0);  // beyond the view: not painted
    EXPECT_EQ(map.squares[25][32].cell, 10);
    EXPECT_EQ(map.squares[24][32].height, 3);
    EXPECT_EQ(map.squares[24][32].move, 1);
    EXPECT_EQ(map.squares[24][33].move, 0);
}

TEST(MapPaint, APressThatBeganOnNoHotSpotStartsNothingWhereItIsDragged) {
    Scenario s{"project"};
    toMapScreen(s);
    setBrush({{5, 0, 0}}, 1, 1);
    s.press(595, 100);  // between the view and the scroll bar
    s.move(square(10, 2).x, square(10, 2).y);
    s.move(square(11, 2).x, square(11, 2).y);
    s.release();
    EXPECT_EQ(s.map().squares[2][10].cell, 0);
    EXPECT_EQ(s.map().squares[2][11].cell, 0);
    EXPECT_FALSE(s.docs().mapModified);
    s.click(square(12, 2).x, square(12, 2).y);  // a press on the view still paints
    EXPECT_EQ(s.map().squares[2][12].cell, 5);
    s.press(36, 200);  // between the toolbar and the view, then released on the undo button
    s.move(16, 32 + 32 * 4 + 8);
    s.release();
    EXPECT_EQ(s.map().squares[2][12].cell, 5);
    s.click(16, 32 + 32 * 4 + 8);  // a click on it still undoes
    EXPECT_EQ(s.map().squares[2][12].cell, 0);
}

TEST(MapPaint, EraserZeroesSquaresAndUndoTwiceRestores) {
    Scenario s{"project"};
    toMapScreen(s);
    setBrush({{5, 4, 1}}, 1, 1);
    s.move(square(2, 2).x, square(2, 2).y);
    s.drag(square(2, 2), square(4, 3));
    s.click(16, 32 + 32 * 6 + 8);  // the eraser
    EXPECT_TRUE(testModeFlags(mode::kEraser));
    s.move(square(3, 2).x, square(3, 2).y);
    s.drag(square(3, 2), square(3, 3));
    EXPECT_EQ(s.map().squares[2][3].cell, 0);
    EXPECT_EQ(s.map().squares[2][3].height, 0);
    EXPECT_EQ(s.map().squares[3][3].move, 0);
    EXPECT_EQ(s.map().squares[2][2].cell, 5);
    // A marker moved after the erase's snapshot goes back to the snapshot's
    // place at the first undo and stays there at the second.
    const MapMarker snapshotMarker = mapUndo().markers[0];
    s.map().markers[0].x = static_cast<std::uint16_t>(snapshotMarker.x + 7);
    s.click(16, 32 + 32 * 4 + 8);  // undo: the eraser stays on
    EXPECT_TRUE(testModeFlags(mode::kEraser));
    EXPECT_EQ(s.map().squares[2][3].cell, 5);
    EXPECT_EQ(s.map().squares[2][3].height, 4);
    EXPECT_EQ(s.map().markers[0].x, snapshotMarker.x);
    s.click(16, 32 + 32 * 4 + 8);  // and again: the erase comes back
    EXPECT_EQ(s.map().squares[2][3].cell, 0);
    EXPECT_EQ(s.map().markers[0].x, snapshotMarker.x);
}

TEST(MapCopy, RightDragTakesSquaresAndLeftPaintsThem) {
    Scenario s{"project"};
    toMapScreen(s);
    setBrush({{5, 2, 0}, {6, 9, 1}}, 2, 1);
    s.move(square(1, 1).x, square(1, 1).y);
    s.click(square(1, 1).x, square(1, 1).y);
    s.click(16, 32 + 32 * 5 + 8);  // the copy tool
    ASSERT_TRUE(testModeFlags(mode::kCopy));
    s.move(square(1, 1).x, square(1, 1).y);
    s.rightPress(square(1, 1).x, square(1, 1).y);
    s.move(square(2, 1).x, square(2, 1).y);
    s.rightRelease();
    EXPECT_EQ(mapBrush().width, 32);
    EXPECT_EQ(mapBrush().entries[1].cell, 6);
    EXPECT_EQ(mapBrush().entries[1].height, 9);
    s.move(square(10, 10).x, square(10, 10).y);
    s.click(square(10, 10).x, square(10, 10).y);
    EXPECT_EQ(s.map().squares[10][10].cell, 5);
    EXPECT_EQ(s.map().squares[10][11].cell, 6);
    EXPECT_EQ(s.map().squares[10][11].height, 9);
    EXPECT_TRUE(testModeFlags(mode::kCopy));
    s.screenshot("map_copy");
}

TEST(MapCopy, ARightPressOnTheCellWindowCopiesNothing) {
    Scenario s{"project"};
    toMapScreen(s);
    s.map().squares[2][2] = MapSquare{7, 3, 0};
    s.click(16, 32 + 32 * 5 + 8);  // the copy tool
    ASSERT_TRUE(testModeFlags(mode::kCopy));
    s.move(square(2, 2).x, square(2, 2).y);  // the cursor on the square of cell 7
    s.move(500, 200);                        // then onto the cell window over the view
    ASSERT_TRUE(pointerOnCellWindow());
    s.rightPress(500, 200);
    s.rightRelease();
    EXPECT_EQ(mapBrush().entries[0].cell, 0);
    EXPECT_EQ(mapBrush().width, 16);
    EXPECT_TRUE(testModeFlags(mode::kCopy));
}

}  // namespace
}  // namespace bf
