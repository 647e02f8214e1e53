// The cell change tool of the map screen (slot 11): its snapshots, replacing a
// cell everywhere, shifting the map with its area, markers and events, the
// event lock, the markers placed, moved, recoloured and erased, and the undo
// that takes the map and the events back together.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "document/documents.h"
#include "render/display_list.h"
#include "screens/map/cell_window/cell_window.h"
#include "screens/map/cell_change/map_cell_change.h"
#include "screens/map/layout/map_objects.h"
#include "screens/map/view/map_view.h"
#include "shell/mode_flags.h"
#include "support/scenario.h"
#include "tools_support.h"

namespace bf {
namespace {

using toolscenario::clickAt;
using toolscenario::toolbarSlot;

const Point kCellChangeButton = toolbarSlot(11);
const Point kEraserButton = toolbarSlot(6);
const Point kUndoButton = toolbarSlot(4);
constexpr Point kWindowToggle{584, 24};

// Inside the window at its opening place (456, 40).
constexpr Point windowPoint(int x, int y) { return {456 + x, 40 + y}; }
constexpr Point shapeButton(int kind) { return windowPoint(72 + 16 * kind, 94); }
constexpr Point kFromBox = windowPoint(10, 42);
constexpr Point kToBox = windowPoint(82, 42);
constexpr Point kShiftDown = windowPoint(32, 94);
constexpr Point kShiftLeft = windowPoint(16, 78);
constexpr Point kShiftRight = windowPoint(48, 78);
constexpr Point kEventLock = windowPoint(72, 62);
// The middle of view square (column, row) at zoom 0, scrolled to 0, 0.
constexpr Point square(int column, int row) { return {48 + 16 * column + 8, 40 + 16 * row + 8}; }

void openCellChange(Scenario& s) {
    s.click(16, 48);   // the map screen
    s.frames(1);
    clickAt(s, kCellChangeButton);
    ASSERT_TRUE(testModeFlags(mode::kMapCellChange));
}

int objectsInUse() {
    int n = 0;
    for (const DisplayObject& o : displayList().objects) n += o.surface != SurfaceRef::None;
    return n;
}

bool sameMarkers(const MapMarker (&a)[kMarkerCount], const MapMarker (&b)[kMarkerCount]) {
    return std::memcmp(a, b, sizeof a) == 0;
}

// Copies of the documents live on the heap: they are megabytes.
template <typename Document>
std::unique_ptr<Document> copyOf(const Document& document) {
    return std::make_unique<Document>(document);
}

// The fixture's map has a marker of its own; these tests start without.
void clearMarkers(Scenario& s) {
    for (MapMarker& m : s.map().markers) m = MapMarker{};
}

void useEvent(Scenario& s, SxyKind kind, int record, int x, int y) {
    SxyRecord& r = s.sxy().tables[kind].records[record];
    setSxyRecordUsed(kind, r, true);
    r.x = static_cast<std::uint16_t>(x);
    r.y = static_cast<std::uint16_t>(y);
}

TEST(CellChange, OpensWithSnapshotsAndAnUndoTakesTheMarkersBack) {
    Scenario s{"project"};
    useEvent(s, SXY_POS, 4, 9, 9);
    clearMarkers(s);
    openCellChange(s);
    EXPECT_FALSE(cellWindowShown());
    const DisplayObject* window = objectById(displayList().namedObjects[kMapObjCellChangeWindow]);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->x, 456);
    EXPECT_EQ(window->y, 40);
    // Both documents were copied at the opening.
    EXPECT_EQ(std::memcmp(&mapUndo(), &s.map(), sizeof(MapData)), 0);
    EXPECT_EQ(std::memcmp(&sxyUndo(), &s.sxy(), sizeof(SxyData)), 0);

    s.drag(shapeButton(0), square(2, 3));
    s.drag(shapeButton(2), square(5, 1));
    const MapMarker* m = s.map().markers;
    EXPECT_EQ(m[0].used, 1);
    EXPECT_EQ(m[0].x, 2);
    EXPECT_EQ(m[0].y, 3);
    EXPECT_EQ(m[0].kind, 0);
    EXPECT_EQ(m[1].x, 5);
    EXPECT_EQ(m[1].y, 1);
    EXPECT_EQ(m[1].kind, 2);
    // The circle's red on the map, in front of the cells.
    EXPECT_EQ(s.pixel(square(2, 3).x, square(2, 3).y), 0xE8202Cu);
    s.move(300, 300);
    s.screenshot("cell_change_markers");

    clickAt(s, kUndoButton);
    EXPECT_EQ(m[0].used, 0);
    EXPECT_EQ(m[1].used, 0);
    EXPECT_EQ(cellChangeState().markerImages[0], kNoObject);
    EXPECT_NE(s.pixel(square(2, 3).x, square(2, 3).y), 0xE8202Cu);

    clickAt(s, kCellChangeButton);
    EXPECT_FALSE(testModeFlags(mode::kMapCellChange));
    EXPECT_TRUE(cellWindowShown());
    EXPECT_EQ(displayList().namedObjects[kMapObjCellChangeWindow], kNoObject);
}

TEST(CellChange, ReplacesACellEverywhereKeepingHeightsAndMoveFlags) {
    Scenario s{"project"};
    MapData& map = s.map();
    map.squares[0][0] = MapSquare{5, 3, 1};
    map.squares[1023][1023] = MapSquare{5, 7, 0};
    map.squares[10][10] = MapSquare{6, 2, 0};
    openCellChange(s);
    clickAt(s, kFromBox);
    s.chars("5");
    clickAt(s, kToBox);
    s.chars("9");
    EXPECT_EQ(cellChangeState().from, 5);
    EXPECT_EQ(cellChangeState().to, 9);
    s.key(VK_RETURN);
    EXPECT_EQ(map.squares[0][0].cell, 9);
    EXPECT_EQ(map.squares[0][0].height, 3);
    EXPECT_EQ(map.squares[0][0].move, 1);
    EXPECT_EQ(map.squares[1023][1023].cell, 9);
    EXPECT_EQ(map.squares[1023][1023].height, 7);
    EXPECT_EQ(map.squares[10][10].cell, 6);
    s.screenshot("cell_change_replace");

    // Still in the to field: 1024 is no cell, and nothing happens, not even
    // a snapshot.
    s.key(VK_DELETE);
    s.chars("1024");
    EXPECT_EQ(cellChangeState().to, 1024);
    clickAt(s, kFromBox);
    s.key(VK_DELETE);
    s.chars("9");
    clickAt(s, kToBox);
    const auto before = copyOf(map);
    const auto undoBefore = copyOf(mapUndo());
    s.key(VK_RETURN);
    EXPECT_EQ(std::memcmp(before.get(), &map, sizeof map), 0);
    EXPECT_EQ(std::memcmp(undoBefore.get(), &mapUndo(), sizeof(MapData)), 0);

    // The undo takes the replacement back.
    clickAt(s, square(20, 20));   // ends the typing
    clickAt(s, kUndoButton);
    EXPECT_EQ(map.squares[0][0].cell, 5);
    EXPECT_EQ(map.squares[1023][1023].cell, 5);
}

// The map, its area, its markers and its events in use, shifted; the records
// not in use stay where they are.
struct ShiftFixture {
    explicit ShiftFixture(Scenario& s) : map(s.map()), sxy(s.sxy()) {
        map.squares[0][0] = MapSquare{1, 2, 0};
        map.squares[5][1023] = MapSquare{2, 0, 0};   // shifted right: lost
        map.markers[2] = MapMarker{10, 10, 3, 1};
        useEvent(s, SXY_OBJ, 0, 4, 4);
        useEvent(s, SXY_EXIT, 3, 1022, 0);   // shifted past the grid: kept
        sxy.tables[SXY_POS].records[7].x = 7;   // not in use
    }
    MapData& map;
    SxyData& sxy;
};

TEST(CellChange, TwentyFramesOnTheRightButtonShiftThreeSquaresAndTheUndoTakesAllBack) {
    Scenario s{"project"};
    ShiftFixture f{s};
    const std::uint16_t areaX = f.map.areaX, areaY = f.map.areaY;
    openCellChange(s);
    const auto mapBefore = copyOf(f.map);
    const auto sxyBefore = copyOf(f.sxy);
    s.press(kShiftRight.x, kShiftRight.y);   // frame 0
    s.frames(19);                            // frames 1..19: steps at 8 and 16
    s.release();
    EXPECT_EQ(f.map.squares[0][3].cell, 1);
    EXPECT_EQ(f.map.squares[0][3].height, 2);
    EXPECT_EQ(f.map.squares[0][0].cell, 0);
    EXPECT_EQ(f.map.squares[5][1023].cell, 0);
    EXPECT_EQ(f.map.areaX, areaX + 3);
    EXPECT_EQ(f.map.areaY, areaY);
    EXPECT_EQ(f.map.markers[2].x, 13);
    EXPECT_EQ(f.map.markers[2].y, 10);
    EXPECT_EQ(f.sxy.tables[SXY_OBJ].records[0].x, 7);
    EXPECT_EQ(f.sxy.tables[SXY_EXIT].records[3].x, 1025);
    EXPECT_EQ(f.sxy.tables[SXY_POS].records[7].x, 7);
    // The marker's picture went with it.
    const DisplayObject* picture = objectById(cellChangeState().markerImages[2]);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->x, 48 + 16 * 13);
    EXPECT_FALSE(picture->hidden);

    // One undo: the map and the events as they were before the shift; a
    // second brings the shift back, both together again.
    clickAt(s, kUndoButton);
    EXPECT_EQ(std::memcmp(mapBefore->squares, f.map.squares, sizeof f.map.squares), 0);
    EXPECT_EQ(f.map.areaX, areaX);
    EXPECT_TRUE(sameMarkers(mapBefore->markers, f.map.markers));
    EXPECT_EQ(std::memcmp(sxyBefore.get(), &f.sxy, sizeof f.sxy), 0);
    EXPECT_EQ(picture->x, 48 + 16 * 10);
    clickAt(s, kUndoButton);
    EXPECT_EQ(f.map.squares[0][3].cell, 1);
    EXPECT_EQ(f.sxy.tables[SXY_OBJ].records[0].x, 7);
}

TEST(CellChange, ShiftingLeftAtOriginZeroKeepsTheAreaAndLeavesTheGridAndComesBack) {
    Scenario s{"project"};
    ShiftFixture f{s};
    f.map.areaX = 0;
    f.map.markers[2].x = 0;
    f.sxy.tables[SXY_OBJ].records[0].x = 0;
    f.map.squares[0][1] = MapSquare{3, 0, 0};
    openCellChange(s);
    clickAt(s, kShiftLeft);
    EXPECT_EQ(f.map.areaX, 0);
    EXPECT_EQ(f.map.squares[0][0].cell, 3);
    EXPECT_EQ(f.map.markers[2].x, 65535);
    EXPECT_EQ(f.sxy.tables[SXY_OBJ].records[0].x, 65535);
    EXPECT_TRUE(objectById(cellChangeState().markerImages[2])->hidden);

    clickAt(s, kShiftRight);
    EXPECT_EQ(f.map.markers[2].x, 0);
    EXPECT_EQ(f.sxy.tables[SXY_OBJ].records[0].x, 0);
    EXPECT_FALSE(objectById(cellChangeState().markerImages[2])->hidden);
    EXPECT_EQ(f.map.areaX, 1);   // the area went right with the map, from 0
}

TEST(CellChange, WithTheEventLockOnTheEventsStay) {
    Scenario s{"project"};
    ShiftFixture f{s};
    openCellChange(s);
    clickAt(s, kEventLock);
    EXPECT_EQ(cellChangeState().eventLock, 1);
    const auto before = copyOf(f.sxy);
    clickAt(s, kShiftDown);
    EXPECT_EQ(f.map.squares[1][0].cell, 1);
    EXPECT_EQ(f.map.markers[2].y, 11);
    EXPECT_EQ(std::memcmp(before.get(), &f.sxy, sizeof f.sxy), 0);
    clickAt(s, kEventLock);
    EXPECT_EQ(cellChangeState().eventLock, 0);
}

TEST(CellChange, WithAllSixteenSlotsInUseAShapePlacesNothing) {
    Scenario s{"project"};
    for (int i = 0; i < kMarkerCount; ++i)
        s.map().markers[i] = MapMarker{static_cast<std::uint16_t>(i), 20, static_cast<std::uint8_t>(i % 4), 1};
    openCellChange(s);
    MapMarker before[kMarkerCount];
    std::memcpy(before, s.map().markers, sizeof before);
    const int objects = objectsInUse();
    s.drag(shapeButton(1), square(4, 4));
    EXPECT_TRUE(sameMarkers(before, s.map().markers));
    EXPECT_EQ(objectsInUse(), objects);
    EXPECT_FALSE(testModeFlags(mode::kEraser));
}

TEST(CellChange, ATriangleRightClickedTwiceIsACircle) {
    Scenario s{"project"};
    s.map().markers[0] = MapMarker{3, 3, 2, 1};
    openCellChange(s);
    s.rightClick(square(3, 3).x, square(3, 3).y);
    EXPECT_EQ(s.map().markers[0].kind, 3);
    s.rightClick(square(3, 3).x, square(3, 3).y);
    EXPECT_EQ(s.map().markers[0].kind, 0);
    EXPECT_EQ(s.pixel(square(3, 3).x, square(3, 3).y), 0xE8202Cu);   // the circle's red
}

TEST(CellChange, AShapeReleasedOverTheWindowPlacesNothing) {
    Scenario s{"project"};
    clearMarkers(s);
    openCellChange(s);
    const int objects = objectsInUse();
    s.press(shapeButton(3).x, shapeButton(3).y);
    s.move(square(5, 5).x, square(5, 5).y);   // out on the map: its picture follows
    EXPECT_EQ(objectsInUse(), objects + 1);
    s.move(windowPoint(60, 60).x, windowPoint(60, 60).y);
    s.release();
    EXPECT_EQ(s.map().markers[0].used, 0);
    EXPECT_EQ(objectsInUse(), objects);
    // The slot is still the first free one.
    s.drag(shapeButton(3), square(6, 6));
    EXPECT_EQ(s.map().markers[0].used, 1);
    EXPECT_EQ(s.map().markers[0].x, 6);
}

TEST(CellChange, MarkersMoveAndTheMarkerEraserTakesThemAway) {
    Scenario s{"project"};
    s.map().markers[4] = MapMarker{2, 2, 1, 1};
    s.map().markers[5] = MapMarker{8, 2, 3, 1};
    openCellChange(s);
    s.drag(square(2, 2), square(6, 7));
    EXPECT_EQ(s.map().markers[4].x, 6);
    EXPECT_EQ(s.map().markers[4].y, 7);

    clickAt(s, kEraserButton);
    EXPECT_TRUE(testModeFlags(mode::kEraser | mode::kMapCellChange));
    clickAt(s, square(6, 7));
    EXPECT_EQ(s.map().markers[4].used, 0);
    EXPECT_EQ(cellChangeState().markerImages[4], kNoObject);
    EXPECT_EQ(s.map().markers[5].used, 1);
    // The window toggle acts on the cell change window, also under the eraser.
    clickAt(s, kWindowToggle);
    EXPECT_FALSE(cellChangeWindowShown());
    EXPECT_FALSE(cellWindowShown());
    clickAt(s, kWindowToggle);
    EXPECT_TRUE(cellChangeWindowShown());
    // A press on the view beside the markers ends the eraser, not the window.
    clickAt(s, square(20, 20));
    EXPECT_FALSE(testModeFlags(mode::kEraser));
    EXPECT_TRUE(testModeFlags(mode::kMapCellChange));
    EXPECT_EQ(s.map().markers[5].used, 1);
}

// The undo keeps the map and the events in step: after a replacement that
// followed a shift, and in the normal mode after the window closed.
TEST(CellChange, TheUndoNeverLeavesTheEventsBehindTheMap) {
    Scenario s{"project"};
    ShiftFixture f{s};
    f.map.squares[0][2] = MapSquare{4, 0, 0};
    openCellChange(s);
    clickAt(s, kShiftRight);
    clickAt(s, kFromBox);
    s.chars("4");
    clickAt(s, kToBox);
    s.chars("3");
    s.key(VK_RETURN);
    ASSERT_EQ(f.map.squares[0][3].cell, 3);
    clickAt(s, square(20, 20));
    clickAt(s, kUndoButton);   // the replacement goes; the shift stays, with its events
    EXPECT_EQ(f.map.squares[0][3].cell, 4);
    EXPECT_EQ(f.map.squares[0][1].cell, 1);
    EXPECT_EQ(f.sxy.tables[SXY_OBJ].records[0].x, 5);

    clickAt(s, kUndoButton);   // redo
    clickAt(s, kShiftDown);
    clickAt(s, kCellChangeButton);
    ASSERT_FALSE(testModeFlags(mode::kMapCellChange));
    // Saved in between: the undo is unsaved work for both documents.
    s.docs().mapModified = false;
    s.docs().sxyModified = false;
    clickAt(s, kUndoButton);
    EXPECT_EQ(f.map.squares[0][1].cell, 1);
    EXPECT_EQ(f.sxy.tables[SXY_OBJ].records[0].y, 4);
    EXPECT_TRUE(s.docs().mapModified);
    EXPECT_TRUE(s.docs().sxyModified);
    // A later edit of the map alone no longer takes the events along.
    s.click(square(30, 20).x, square(30, 20).y);   // paints with the brush
    clickAt(s, kUndoButton);
    EXPECT_EQ(f.sxy.tables[SXY_OBJ].records[0].y, 4);
}

}  // namespace
}  // namespace bf
