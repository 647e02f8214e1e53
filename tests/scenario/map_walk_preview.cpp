// The map screen's walk preview, driven as the user drives it: the handheld
// button, holding the arrows (with and without Shift), Enter at a ledge,
// Space with an arrow, and putting the figure down with the mouse. The keys
// reach the editor as key events; the preview reads them from the platform's
// held-key table.
#include <gtest/gtest.h>

#include "platform/platform.h"
#include "render/display_list.h"
#include "render/surface_set.h"
#include "screens/map/cell_window/cell_window.h"
#include "screens/map/layout/map_objects.h"
#include "screens/map/view/map_view.h"
#include "screens/map/tools/map_walk_preview.h"
#include "shell/mode_flags.h"
#include "shell/shell_state.h"
#include "support/scenario.h"

namespace bf {
namespace {

constexpr Point kWalkButton{16, 32 + 32 * 8 + 16};
constexpr Point kEraserButton{16, 32 + 32 * 6 + 16};
constexpr Point kLayerAll{516, 24};

// Cells of the fixture: 1 is solid colour 1. The tests make more from it.
constexpr std::uint16_t kSolid = 1;
constexpr std::uint16_t kLedgeCells = 6;   // 6..9: ledges right, left, up, down
constexpr std::uint16_t kFramedCell = 10;  // lower layer solid, upper layer a border per char
constexpr std::uint16_t kFramedOnBg0 = 11; // the same with attribute bit 12: upper layer on BG0

// The figure's place when it stands on view square (vx, vy) at zoom 0.
Point figureOn(int vx, int vy) { return {48 + 16 * vx, 40 + 16 * vy - 8}; }
Point squareCentre(int vx, int vy) { return {48 + 16 * vx + 8, 40 + 16 * vy + 8}; }

const DisplayObject& figure() { return *objectById(walkState().figure); }
const DisplayObject& screenFrame() { return *objectById(walkState().frame); }

// The map screen with a meadow of solid squares at height 2 over the first
// 60 x 40 squares, and the test's own cells.
void openMeadow(Scenario& s) {
    CellSet& cells = s.cells();
    for (int k = 0; k < 4; ++k) {
        cells.cells[kLedgeCells + k] = cells.cells[kSolid];
        cells.cells[kLedgeCells + k].attr = static_cast<std::uint16_t>(0x38 + k);
    }
    Cell framed = cells.cells[kSolid];
    for (int q = 0; q < 4; ++q) {
        framed.entries[q] = CharEntry{};
        framed.entries[q].charNo = 1;
        framed.entries[kBg1First + q] = CharEntry{};
        framed.entries[kBg1First + q].charNo = 4;   // a border, see-through inside
    }
    framed.attr = 0;
    cells.cells[kFramedCell] = framed;
    framed.attr = 0x1000;
    cells.cells[kFramedOnBg0] = framed;
    for (int r = 0; r < 40; ++r)
        for (int c = 0; c < 60; ++c) s.map().squares[r][c] = MapSquare{kSolid, 2, 0};
    s.click(16, 48);
    s.frames(2);
    ASSERT_EQ(shell().currentScreen, kMapScreen);
}

#define OPEN_MEADOW(s) ASSERT_NO_FATAL_FAILURE(openMeadow(s))

void setSquare(Scenario& s, int column, int row, MapSquare square) { s.map().squares[row][column] = square; }

// Holds an arrow for exactly one square's walk at zoom 0 without Shift (8
// frames), or for one frame when the step is refused.
void walkOnce(Scenario& s, std::uint32_t arrow) {
    s.keyDown(arrow);
    if (walkState().moveKind != 0) s.frames(7);
    s.keyUp(arrow);
}

// Puts the figure down on view square (vx, vy) at zoom 0.
void putDown(Scenario& s, int vx, int vy) {
    const Point p = squareCentre(vx, vy);
    s.click(p.x, p.y);
}

TEST(WalkPreview, SwitchesOnAtViewSquare7By5AndHidesTheWindowsForGood) {
    Scenario s{"project"};
    OPEN_MEADOW(s);
    setSquare(s, 7, 5, MapSquare{kSolid, 6, 0});
    ASSERT_TRUE(cellWindowShown());
    s.click(kWalkButton.x, kWalkButton.y);
    EXPECT_TRUE(testModeFlags(mode::kMapWalk));
    EXPECT_FALSE(cellWindowShown());
    const WalkState& st = walkState();
    EXPECT_EQ(st.playerX, 7);
    EXPECT_EQ(st.playerY, 5);
    EXPECT_EQ(st.height, 6);
    EXPECT_EQ(figure().x, figureOn(7, 5).x);
    EXPECT_EQ(figure().y, figureOn(7, 5).y);
    EXPECT_EQ(figure().layer, 2);   // between the planes, facing down, first step
    EXPECT_EQ(figure().srcX, 0);
    EXPECT_EQ(figure().srcY, 0);
    EXPECT_EQ(figure().hidden, 0);
    // The frame would start at (32, 8): cut to the view's corner.
    EXPECT_EQ(screenFrame().x, 48);
    EXPECT_EQ(screenFrame().y, 40);
    EXPECT_EQ(screenFrame().srcX, 176 - 160);
    EXPECT_EQ(screenFrame().srcY, 144 - 112);
    EXPECT_EQ(screenFrame().width, 160 + 96);
    EXPECT_EQ(screenFrame().height, 112 + 80);
    EXPECT_EQ(screenFrame().hidden, 0);
    EXPECT_EQ(s.pixel(150, 40 + 223 - 32), 0xE8202Cu);   // the frame's bottom edge, on the screen
    s.screenshot("walk_preview_on");

    s.click(kWalkButton.x, kWalkButton.y);   // off again
    EXPECT_FALSE(testModeFlags(mode::kMapWalk));
    EXPECT_EQ(walkState().figure, kNoObject);
    EXPECT_FALSE(cellWindowShown());         // the window stays hidden
    EXPECT_NE(s.pixel(150, 40 + 223 - 32), 0xE8202Cu);
}

TEST(WalkPreview, AnUnhandledPressLeavesThePreviewAndStartsThatButton) {
    Scenario s{"project"};
    OPEN_MEADOW(s);
    s.click(kWalkButton.x, kWalkButton.y);
    s.press(kEraserButton.x, kEraserButton.y);   // leaves the preview, not consumed...
    EXPECT_FALSE(testModeFlags(mode::kMapWalk));
    s.frames(1);                                 // ...so the dispatcher takes it as a click
    s.release();
    EXPECT_FALSE(testModeFlags(mode::kMapWalk));
    EXPECT_TRUE(testModeFlags(mode::kEraser));
    EXPECT_EQ(walkState().figure, kNoObject);
}

TEST(WalkPreview, HoldingRightWalksTwoPixelsAFrameAndFourWithShift) {
    Scenario s{"project"};
    OPEN_MEADOW(s);
    s.click(kWalkButton.x, kWalkButton.y);
    const int x0 = figureOn(7, 5).x;

    s.keyDown(VK_RIGHT);   // the first frame of the move runs at once
    EXPECT_EQ(figure().x, x0 + 2);
    EXPECT_EQ(figure().srcY, 72);   // facing right
    s.frames(6);
    EXPECT_EQ(figure().x, x0 + 14);
    EXPECT_EQ(walkState().playerX, 7);
    s.frames(1);           // eighth frame: on the next square
    EXPECT_EQ(figure().x, x0 + 16);
    EXPECT_EQ(walkState().playerX, 8);
    EXPECT_EQ(walkState().moveKind, 0);
    s.frames(8);           // still held: the next square
    EXPECT_EQ(walkState().playerX, 9);
    s.keyUp(VK_RIGHT);
    EXPECT_EQ(walkState().playerX, 9);
    EXPECT_EQ(walkState().moveKind, 0);

    s.keyDown(VK_SHIFT);
    s.keyDown(VK_RIGHT);
    EXPECT_EQ(figure().x, figureOn(9, 5).x + 4);
    s.frames(3);           // four frames a square
    EXPECT_EQ(walkState().playerX, 10);
    EXPECT_EQ(figure().x, figureOn(10, 5).x);
    s.keyUp(VK_RIGHT);
    s.keyUp(VK_SHIFT);
    EXPECT_EQ(walkState().playerX, 10);
}

TEST(WalkPreview, ZoomedInTheFigureWalksOnePixelAFrame) {
    Scenario s{"project"};
    mapView().zoomShift = 1;   // kept by the screen's entry, as a zoom chosen earlier
    OPEN_MEADOW(s);
    s.click(kWalkButton.x, kWalkButton.y);
    EXPECT_EQ(figure().width, 8);
    EXPECT_EQ(figure().height, 12);
    s.keyDown(VK_SHIFT);   // Shift makes no difference when zoomed
    s.keyDown(VK_DOWN);
    s.frames(6);
    EXPECT_EQ(walkState().playerY, 5);
    s.frames(1);           // 8 pixels: the next square
    EXPECT_EQ(walkState().playerY, 6);
    s.keyUp(VK_DOWN);
    s.keyUp(VK_SHIFT);
    EXPECT_EQ(figure().y, 40 + 6 * 8 - 4);
}

TEST(WalkPreview, HeightRuleAndBlockedSquares) {
    Scenario s{"project"};
    OPEN_MEADOW(s);
    setSquare(s, 7, 5, MapSquare{kSolid, 3, 0});
    setSquare(s, 8, 5, MapSquare{kSolid, 5, 0});    // right: another height
    setSquare(s, 6, 5, MapSquare{kSolid, 0, 0});    // left: level ground
    setSquare(s, 6, 4, MapSquare{kSolid, 5, 0});
    setSquare(s, 6, 3, MapSquare{kSolid, 15, 0});   // passes at any height
    setSquare(s, 6, 2, MapSquare{kSolid, 7, 0});
    setSquare(s, 5, 3, MapSquare{0, 5, 0});         // no cell
    setSquare(s, 7, 3, MapSquare{kSolid, 5, 1});    // the move flag
    s.click(kWalkButton.x, kWalkButton.y);
    const WalkState& st = walkState();
    ASSERT_EQ(st.height, 3);

    walkOnce(s, VK_RIGHT);   // 3 -> 5 refused: the figure only turns
    EXPECT_EQ(st.playerX, 7);
    EXPECT_EQ(figure().srcY, 72);
    walkOnce(s, VK_LEFT);    // 3 -> 0
    EXPECT_EQ(st.playerX, 6);
    EXPECT_EQ(st.height, 0);
    walkOnce(s, VK_UP);      // 0 -> 5
    EXPECT_EQ(st.playerY, 4);
    EXPECT_EQ(st.height, 5);
    walkOnce(s, VK_UP);      // 15 keeps the height
    EXPECT_EQ(st.playerY, 3);
    EXPECT_EQ(st.height, 5);
    walkOnce(s, VK_UP);      // 5 -> 7 refused
    EXPECT_EQ(st.playerY, 3);
    walkOnce(s, VK_LEFT);    // cell 0
    EXPECT_EQ(st.playerX, 6);
    walkOnce(s, VK_RIGHT);   // move flag
    EXPECT_EQ(st.playerX, 6);
    EXPECT_EQ(figure().srcY, 72);
    EXPECT_EQ(figure().x, figureOn(6, 3).x);
}

TEST(WalkPreview, LedgeJumpsInEachDirectionLandFourFramesLater) {
    Scenario s{"project"};
    OPEN_MEADOW(s);
    // Around view square (10, 10): a ledge on each side, blocked like a wall.
    setSquare(s, 11, 10, MapSquare{kLedgeCells + 0, 2, 1});   // 0x38, jumped rightwards
    setSquare(s, 9, 10, MapSquare{kLedgeCells + 1, 2, 1});    // 0x39, leftwards
    setSquare(s, 10, 9, MapSquare{kLedgeCells + 2, 2, 1});    // 0x3A, upwards
    setSquare(s, 10, 11, MapSquare{kLedgeCells + 3, 2, 1});   // 0x3B, downwards
    setSquare(s, 12, 10, MapSquare{kSolid, 9, 0});            // heights play no part
    s.click(kWalkButton.x, kWalkButton.y);
    struct Case {
        std::uint32_t arrow;
        int dx, dy;
    } const cases[] = {{VK_DOWN, 0, 2}, {VK_UP, 0, -2}, {VK_LEFT, -2, 0}, {VK_RIGHT, 2, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.arrow);
        putDown(s, 10, 10);
        walkOnce(s, k.arrow);   // the ledge is blocked: the figure turns to it
        ASSERT_EQ(walkState().playerX, 10);
        ASSERT_EQ(walkState().playerY, 10);
        s.keyDown(VK_RETURN);   // the jump starts; it moves from the next frame
        EXPECT_EQ(figure().x, figureOn(10, 10).x);
        EXPECT_EQ(figure().y, figureOn(10, 10).y);
        s.frames(3);
        EXPECT_NE(walkState().moveKind, 0);
        EXPECT_EQ(walkState().playerX, 10 + k.dx / 2);   // over the ledge
        EXPECT_EQ(walkState().playerY, 10 + k.dy / 2);
        s.frames(1);            // landed
        EXPECT_EQ(walkState().moveKind, 0);
        EXPECT_EQ(walkState().playerX, 10 + k.dx);
        EXPECT_EQ(walkState().playerY, 10 + k.dy);
        EXPECT_EQ(figure().x, figureOn(10 + k.dx, 10 + k.dy).x);
        EXPECT_EQ(figure().y, figureOn(10 + k.dx, 10 + k.dy).y);
        EXPECT_EQ(walkState().height, 2);
        s.keyUp(VK_RETURN);
    }
    // A ledge of another direction does not carry the jump, and a blocked
    // landing refuses it.
    setSquare(s, 9, 10, MapSquare{kLedgeCells + 3, 2, 1});
    putDown(s, 10, 10);
    walkOnce(s, VK_LEFT);
    s.key(VK_RETURN);
    EXPECT_EQ(walkState().playerX, 10);
    setSquare(s, 10, 12, MapSquare{kSolid, 2, 1});
    walkOnce(s, VK_DOWN);
    s.key(VK_RETURN);
    EXPECT_EQ(walkState().playerY, 10);
}

TEST(WalkPreview, AtZoom1ARightJumpNeedsItsLandingInsideThe68Columns) {
    Scenario s{"project"};
    mapView().zoomShift = 1;
    OPEN_MEADOW(s);
    // Row 5: from column 65 over a ledge onto 67, the view's last column.
    setSquare(s, 65, 5, MapSquare{kSolid, 2, 0});
    setSquare(s, 66, 5, MapSquare{kLedgeCells + 0, 2, 1});
    setSquare(s, 67, 5, MapSquare{kSolid, 2, 0});
    // Row 6: from column 66 the landing, 68, lies outside the view.
    setSquare(s, 66, 6, MapSquare{kSolid, 2, 0});
    setSquare(s, 67, 6, MapSquare{kLedgeCells + 0, 2, 1});
    setSquare(s, 68, 6, MapSquare{kSolid, 2, 0});
    s.click(kWalkButton.x, kWalkButton.y);

    s.click(48 + 65 * 8 + 4, 40 + 5 * 8 + 4);
    s.key(VK_RIGHT);        // turns to the ledge
    s.keyDown(VK_RETURN);
    s.frames(4);            // 4 pixels a frame at zoom 1: two squares in four frames
    s.keyUp(VK_RETURN);
    EXPECT_EQ(walkState().playerX, 67);
    EXPECT_EQ(walkState().moveKind, 0);

    s.click(48 + 66 * 8 + 4, 40 + 6 * 8 + 4);
    ASSERT_EQ(walkState().playerX, 66);
    s.key(VK_RIGHT);
    s.key(VK_RETURN);
    EXPECT_EQ(walkState().moveKind, 0);
    EXPECT_EQ(walkState().playerX, 66);
}

TEST(WalkPreview, SpaceScrollsUnderTheFigureWhileItStaysInView) {
    Scenario s{"project"};
    OPEN_MEADOW(s);
    s.click(kWalkButton.x, kWalkButton.y);
    const DisplayObject& thumb = *objectById(displayList().namedObjects[kMapObjVerticalThumb]);
    s.keyDown(VK_SPACE);
    s.keyDown(VK_DOWN);   // one row a frame...
    EXPECT_EQ(mapView().scrollY, 1);
    EXPECT_EQ(figure().y, figureOn(7, 4).y);
    s.frames(9);          // ...until the figure reaches the view's top row
    EXPECT_EQ(mapView().scrollY, 5);
    EXPECT_EQ(walkState().playerY, 5);
    EXPECT_EQ(figure().y, figureOn(7, 0).y);
    EXPECT_EQ(figure().hidden, 0);
    EXPECT_EQ(thumb.y, 56);   // the thumbs stay
    s.keyUp(VK_DOWN);
    s.keyDown(VK_RIGHT);
    s.frames(2);
    EXPECT_EQ(mapView().scrollX, 3);
    EXPECT_EQ(walkState().playerX, 7);
    s.keyUp(VK_RIGHT);
    s.keyUp(VK_SPACE);
    EXPECT_EQ(mapView().scrollX, 3);
    EXPECT_EQ(walkState().playerX, 7);
    s.screenshot("walk_preview_space");
}

TEST(WalkPreview, SpaceWithDownAtTheMapsBottomDoesNothing) {
    Scenario s{"project"};
    OPEN_MEADOW(s);
    s.drag({608, 64}, {608, 470});   // the vertical thumb to the end of its track
    ASSERT_EQ(mapView().scrollY, 998);
    for (int c = 0; c < 34; ++c) setSquare(s, c, 1003, MapSquare{kSolid, 2, 0});
    s.click(kWalkButton.x, kWalkButton.y);
    ASSERT_EQ(walkState().playerY, 1003);
    s.keyDown(VK_SPACE);
    s.keyDown(VK_DOWN);
    s.frames(3);
    EXPECT_EQ(mapView().scrollY, 998);
    EXPECT_EQ(figure().y, figureOn(7, 5).y);
    s.keyUp(VK_DOWN);
    s.keyDown(VK_UP);     // upwards it scrolls
    EXPECT_EQ(mapView().scrollY, 997);
    EXPECT_EQ(figure().y, figureOn(7, 6).y);
    s.keyUp(VK_UP);
    s.keyUp(VK_SPACE);
}

TEST(WalkPreview, TheFigureDroppedOffTheViewGoesBackWhereItStood) {
    Scenario s{"project"};
    OPEN_MEADOW(s);
    setSquare(s, 20, 12, MapSquare{kSolid, 7, 0});
    s.click(kWalkButton.x, kWalkButton.y);
    const Point target = squareCentre(20, 12);
    s.press(target.x, target.y);
    EXPECT_EQ(walkState().playerX, 20);
    EXPECT_EQ(figure().x, figureOn(20, 12).x);
    EXPECT_EQ(walkState().height, 2);   // taken only on release
    s.move(300, 470);                    // off the view, over the scroll bar
    EXPECT_EQ(walkState().playerX, 7);
    EXPECT_EQ(figure().x, figureOn(7, 5).x);
    s.release();
    EXPECT_EQ(walkState().playerX, 7);
    EXPECT_EQ(walkState().playerY, 5);
    EXPECT_EQ(walkState().height, 2);
    EXPECT_EQ(figure().hidden, 0);
    EXPECT_EQ(mapView().scrollX, 0);     // the press on the track was the drag's, not a page

    s.drag({160, 100}, target);          // released on the view: the new square's height
    EXPECT_EQ(walkState().playerX, 20);
    EXPECT_EQ(walkState().playerY, 12);
    EXPECT_EQ(walkState().height, 7);
    EXPECT_EQ(figure().layer, 2);        // odd: behind the upper layers
    EXPECT_TRUE(testModeFlags(mode::kMapWalk));
    s.keyDown(VK_LEFT);                  // and the keys work again
    EXPECT_EQ(walkState().moveKind, 0);  // 7 -> 2 refused
    s.keyUp(VK_LEFT);
}

// Off-by-one mended: on the view's last column and last row the figure lies
// wholly inside the view (48..591 x 40..455) and must not vanish.
TEST(WalkPreview, TheFigureStaysShownOnTheViewsLastColumnAndRow) {
    Scenario s{"project"};
    OPEN_MEADOW(s);
    s.click(kWalkButton.x, kWalkButton.y);
    putDown(s, 32, 24);
    walkOnce(s, VK_RIGHT);
    ASSERT_EQ(walkState().playerX, 33);
    EXPECT_EQ(figure().hidden, 0);
    walkOnce(s, VK_DOWN);
    ASSERT_EQ(walkState().playerY, 25);
    EXPECT_EQ(figure().hidden, 0);
    walkOnce(s, VK_RIGHT);   // the view's edge: the figure only turns
    EXPECT_EQ(walkState().playerX, 33);
    // The frame, cut at the view's right and bottom edges.
    EXPECT_EQ(screenFrame().x, 576 - 128);
    EXPECT_EQ(screenFrame().width, 592 - (576 - 128));
    EXPECT_EQ(screenFrame().srcX, 0);
    EXPECT_EQ(screenFrame().y, 432 - 104);
    EXPECT_EQ(screenFrame().height, 456 - (432 - 104));
    EXPECT_EQ(screenFrame().hidden, 0);
    s.screenshot("walk_preview_corner");
}

// The figure's picture: the pixel of its sheet that lands on the screen at
// (x, y) when it stands at its place.
std::uint32_t figurePixel(int x, int y) {
    const DisplayObject& f = figure();
    return readPixel(surfaceSet().imageAssets[AssetWalker], f.srcX + x - f.x, f.srcY + y - f.y);
}

TEST(WalkPreview, AnOddHeightWalksBehindTheUpperLayerOnTheBg1Plane) {
    Scenario s{"project"};
    OPEN_MEADOW(s);
    setSquare(s, 10, 8, MapSquare{kFramedCell, 3, 0});
    setSquare(s, 12, 8, MapSquare{kFramedCell, 2, 0});
    setSquare(s, 14, 8, MapSquare{kFramedOnBg0, 3, 0});
    s.click(kLayerAll.x, kLayerAll.y);   // the view drawn again with the new squares
    s.click(kWalkButton.x, kWalkButton.y);
    // A pixel of the upper layer's border (the top row of the lower chars),
    // covered by the figure's legs.
    auto probe = [](int vx) { return Point{48 + 16 * vx + 5, 40 + 16 * 8 + 8}; };
    const Point odd = probe(10), even = probe(12), onBg0 = probe(14);
    const std::uint32_t border = s.pixel(odd.x, odd.y);

    putDown(s, 10, 8);
    ASSERT_EQ(walkState().height, 3);
    EXPECT_EQ(figure().layer, 2);
    EXPECT_NE(figurePixel(odd.x, odd.y), 0xD7A8DDu) << "the probe must hit the figure";
    EXPECT_EQ(s.pixel(odd.x, odd.y), border);   // the border covers the figure
    s.screenshot("walk_preview_behind");

    putDown(s, 12, 8);
    EXPECT_EQ(figure().layer, 1);
    EXPECT_EQ(s.pixel(even.x, even.y), figurePixel(even.x, even.y));

    putDown(s, 14, 8);   // odd again, but this cell's upper layer lies on BG0
    EXPECT_EQ(figure().layer, 2);
    EXPECT_EQ(s.pixel(onBg0.x, onBg0.y), figurePixel(onBg0.x, onBg0.y));
}

}  // namespace
}  // namespace bf
