// The lower panel of the map screen's cell window, driven as the user drives
// it: unfolding, typing into the map area fields and applying them (with the
// grid limit and the undo), the out-range box painted with the map brush and
// cleared with the eraser, its cursor, and the eraser and copy tools giving
// way to a press on the fields or the apply button.
#include <gtest/gtest.h>

#include <vector>

#include "platform/platform.h"
#include "render/display_list.h"
#include "render/draw.h"
#include "screens/map/cell_window/cell_window.h"
#include "screens/map/cell_window/map_brush.h"
#include "screens/map/layout/map_objects.h"
#include "shell/mode_flags.h"
#include "shell/shell_state.h"
#include "support/scenario.h"

namespace bf {
namespace {

// The fixture's map: area (1, 1) 6 x 5, out-range cell (0, 0) is 4, the rest 0.
constexpr int kFieldY[4] = {280, 288, 304, 312};
constexpr int kOriginX = 0, kOriginY = 1, kWidth = 2, kHeight = 3;

const DisplayObject& named(int slot) { return *objectById(displayList().namedObjects[slot]); }
int windowX() { return named(kMapObjCellWindow).x; }
int windowY() { return named(kMapObjCellWindow).y; }
Point inWindow(int x, int y) { return {windowX() + x, windowY() + y}; }

void clickIn(Scenario& s, int x, int y) {
    const Point p = inWindow(x, y);
    s.click(p.x, p.y);
}
void clickAreaButton(Scenario& s) { clickIn(s, 120, 260); }
// A click held for a frame: a press that ends a field's edit or switches a
// tool off reaches its control in the next frame, as a user's click, which
// lasts several frames, does.
void heldClick(Scenario& s, Point p) {
    s.press(p.x, p.y);
    s.frames(1);
    s.release();
}
void clickApply(Scenario& s) { heldClick(s, inWindow(140, 331)); }
void clickFieldBox(Scenario& s, int field) { clickIn(s, 107, kFieldY[field] + 3); }
void clickUndo(Scenario& s) { s.click(16, 32 + 32 * 4 + 16); }
void clickEraser(Scenario& s) { s.click(16, 32 + 32 * 6 + 16); }

// The centre of box cell (column, row) and of list position (column, row).
Point boxCell(int column, int row) { return inWindow(8 + 16 * column + 8, 276 + 16 * row + 8); }
Point listCell(int column, int row) { return inWindow(4 + 16 * column + 8, 20 + 16 * row + 8); }

void openUnfolded(Scenario& s) {
    s.click(16, 48);
    s.frames(2);
    ASSERT_EQ(shell().currentScreen, kMapScreen);
    clickAreaButton(s);
    ASSERT_EQ(cellWindowState().unfolded, 1);
}

#define OPEN_UNFOLDED(s) ASSERT_NO_FATAL_FAILURE(openUnfolded(s))

// Field k shows `value` in the small white (pending) or small red (applied) style.
void expectField(const Scenario& s, int field, int value, bool pending) {
    Surface expected;
    ASSERT_TRUE(createSurface(expected, 32, 8, 4));
    fillRect(expected, 0x000000, 0, 0, 32, 8);
    drawNumber(expected, static_cast<std::uint16_t>(value), 4, 0, 0, pending ? StyleSmall : StyleSmallRed,
               NumberBlanks);
    int differing = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 32; ++x)
            differing +=
                s.pixel(windowX() + 120 + x, windowY() + kFieldY[field] + y) != readPixel(expected, x, y);
    EXPECT_EQ(differing, 0) << "field " << field << " does not show " << value
                            << (pending ? " as an edit" : " as applied");
    releaseSurface(expected);
}

// The box of field k holds the black dot of the field being edited.
bool fieldMarked(const Scenario& s, int field) {
    return s.pixel(windowX() + 104 + 4, windowY() + kFieldY[field] + 4) == 0x000000;
}

std::vector<int> area(const MapData& map) { return {map.areaX, map.areaY, map.areaWidth, map.areaHeight}; }

std::vector<int> outRangeRow(const MapData& map, int row) {
    return {map.outRangeCells[row][0], map.outRangeCells[row][1], map.outRangeCells[row][2],
            map.outRangeCells[row][3]};
}

TEST(MapAreaPanel, UnfoldingMovesTheWindowUpOnlyWhenItsBottomWouldLeaveTheView) {
    struct Case {
        int startY, unfoldedY;
    };
    const Case cases[] = {{40, 40}, {111, 111}, {112, 112}, {150, 112}, {184, 112}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startY);
        Scenario s{"project"};
        s.click(16, 48);
        s.frames(2);
        s.drag({440, 48}, {440, 48 + c.startY - 40});
        ASSERT_EQ(windowY(), c.startY);
        clickAreaButton(s);
        EXPECT_EQ(windowY(), c.unfoldedY);
        EXPECT_EQ(named(kMapObjCellWindow).height, 344);
        EXPECT_EQ(named(kMapObjCellFrameTop).y, c.unfoldedY + 20);
    }
}

TEST(MapAreaPanel, TheFieldTakesFourDigitsBackspaceAndDelete) {
    Scenario s{"project"};
    OPEN_UNFOLDED(s);
    expectField(s, kOriginX, 1, false);
    clickFieldBox(s, kOriginX);
    EXPECT_TRUE(fieldMarked(s, kOriginX));
    EXPECT_FALSE(fieldMarked(s, kWidth));
    expectField(s, kOriginX, 1, true);   // the edit starts from the applied value
    s.key(VK_DELETE);
    s.chars("12345");
    EXPECT_EQ(s.map().pendingArea[kOriginX], 1234);
    expectField(s, kOriginX, 1234, true);
    s.screenshot("map_area_panel_editing");
    s.key(VK_BACK);
    EXPECT_EQ(s.map().pendingArea[kOriginX], 123);
    expectField(s, kOriginX, 123, true);
    s.key(VK_DELETE);
    EXPECT_EQ(s.map().pendingArea[kOriginX], 0);
    EXPECT_EQ(s.map().areaX, 1);
}

TEST(MapAreaPanel, EditsWaitForTheApplyButtonWhichTakesASnapshot) {
    Scenario s{"project"};
    OPEN_UNFOLDED(s);
    clickFieldBox(s, kOriginX);
    s.key(VK_DELETE);
    s.chars("5");
    clickFieldBox(s, kWidth);   // another field: the first keeps its edit
    EXPECT_FALSE(fieldMarked(s, kOriginX));
    EXPECT_TRUE(fieldMarked(s, kWidth));
    s.chars("0");               // 6 becomes 60
    s.key(VK_BACK);
    s.key(VK_BACK);
    s.chars("20");
    clickIn(s, 40, 250);        // elsewhere on the window: the edit ends
    EXPECT_FALSE(fieldMarked(s, kWidth));
    expectField(s, kOriginX, 5, true);
    expectField(s, kWidth, 20, true);
    EXPECT_EQ(area(s.map()), (std::vector<int>{1, 1, 6, 5}));
    EXPECT_FALSE(s.docs().mapModified);

    // Folding and unfolding keeps the edits.
    clickAreaButton(s);
    clickAreaButton(s);
    expectField(s, kOriginX, 5, true);

    clickApply(s);
    EXPECT_EQ(area(s.map()), (std::vector<int>{5, 1, 20, 5}));
    for (std::uint16_t pending : s.map().pendingArea) EXPECT_EQ(pending, kAreaNotEdited);
    expectField(s, kOriginX, 5, false);
    expectField(s, kWidth, 20, false);
    EXPECT_TRUE(s.docs().mapModified);
    s.screenshot("map_area_panel_applied");

    clickUndo(s);   // one undo takes the area back, and the fields show it
    EXPECT_EQ(area(s.map()), (std::vector<int>{1, 1, 6, 5}));
    expectField(s, kOriginX, 1, false);
    expectField(s, kWidth, 6, false);
}

TEST(MapAreaPanel, AnAreaThatWouldLeaveTheGridIsRefusedAsAWhole) {
    struct Edit {
        int field;
        const char* digits;
    };
    struct Case {
        std::vector<Edit> edits;
        bool applied;
        const char* what;
    };
    const Case cases[] = {
        {{{kOriginX, "1018"}}, true, "origin 1018 + width 6 reaches the grid's edge"},
        {{{kOriginX, "1019"}}, false, "origin 1019 + width 6 passes it"},
        {{{kHeight, "1023"}}, true, "origin 1 + height 1023"},
        {{{kHeight, "1024"}}, false, "origin 1 + height 1024"},
        {{{kOriginY, "1024"}, {kHeight, "0"}}, false, "an origin of 1024, even with nothing to cover"},
        {{{kOriginY, "1023"}, {kHeight, "1"}}, true, "the last row"},
        {{{kWidth, "9999"}, {kOriginY, "0"}}, false, "a width of 9999 with a good origin y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scenario s{"project"};
        OPEN_UNFOLDED(s);
        const std::vector<int> before = area(s.map());
        std::vector<int> wanted = before;
        for (const Edit& e : c.edits) {
            clickFieldBox(s, e.field);
            s.key(VK_DELETE);
            s.chars(e.digits);
            wanted[e.field] = std::atoi(e.digits);
        }
        clickApply(s);
        EXPECT_EQ(area(s.map()), c.applied ? wanted : before);
        EXPECT_EQ(s.docs().mapModified, c.applied) << "a refused apply takes no snapshot";
        // A refusal says why; an apply says nothing.
        ASSERT_EQ(s.messages().size(), c.applied ? 0u : 1u);
        if (!c.applied) {
            EXPECT_EQ(s.messages()[0].title, "エラー");
            EXPECT_EQ(s.messages()[0].text, "マップエリアは1024×1024の範囲内に設定して下さい。");
        }
        for (const Edit& e : c.edits) {
            EXPECT_EQ(s.map().pendingArea[e.field], c.applied ? kAreaNotEdited : wanted[e.field]);
            expectField(s, e.field, wanted[e.field], !c.applied);
        }
    }
}

TEST(MapAreaPanel, TheBoxIsTiledFromTheAnchorInEitherDirection) {
    struct Case {
        Point from, to;
        std::vector<std::vector<int>> rows;
    };
    // The brush is list positions (5, 0) .. (6, 1): cells 5, 6 / 13, 14.
    const Case cases[] = {
        {{1, 1}, {3, 3}, {{4, 0, 0, 0}, {0, 5, 6, 5}, {0, 13, 14, 13}, {0, 5, 6, 5}}},
        // Dragged up and left, the frame keeps the anchor's whole brush.
        {{2, 2}, {0, 1}, {{4, 0, 0, 0}, {13, 14, 13, 14}, {5, 6, 5, 6}, {13, 14, 13, 14}}},
    };
    for (const Case& c : cases) {
        Scenario s{"project"};
        OPEN_UNFOLDED(s);
        s.drag(listCell(5, 0), listCell(6, 1));
        s.move(boxCell(c.from.x, c.from.y).x, boxCell(c.from.x, c.from.y).y);
        s.drag(boxCell(c.from.x, c.from.y), boxCell(c.to.x, c.to.y));
        for (int row = 0; row < 4; ++row) EXPECT_EQ(outRangeRow(s.map(), row), c.rows[row]) << "row " << row;
        // No snapshot, but the map is marked modified: the box is saved with it.
        EXPECT_EQ(area(mapUndo()), area(s.map()));
        EXPECT_EQ(mapUndo().outRangeCells[1][1], 0);
        EXPECT_TRUE(s.docs().mapModified);
    }
}

TEST(MapAreaPanel, TheBoxCursorIsTheBrushCutAtTheBoxEdges) {
    Scenario s{"project"};
    OPEN_UNFOLDED(s);
    s.drag(listCell(0, 0), listCell(2, 1));   // a 3 x 2 brush
    const Point p = boxCell(2, 3);
    s.move(p.x, p.y);
    const DisplayObject& top = named(kMapObjBoxFrameTop);
    const DisplayObject& left = named(kMapObjBoxFrameLeft);
    const DisplayObject& preview = named(kMapObjBoxBrushPreview);
    EXPECT_EQ(top.hidden, 0);
    EXPECT_EQ(preview.hidden, 0);
    EXPECT_EQ(std::vector<int>({top.x, top.y, top.width, left.height}),
              std::vector<int>({windowX() + 40, windowY() + 324, 32, 16}));
    EXPECT_EQ(named(kMapObjBoxFrameRight).x, windowX() + 70);
    EXPECT_EQ(named(kMapObjBoxFrameBottom).y, windowY() + 338);
    EXPECT_EQ(std::vector<int>({preview.x, preview.y, preview.srcWidth, preview.srcHeight, preview.width}),
              std::vector<int>({windowX() + 40, windowY() + 324, 32, 16, 32}));
    EXPECT_EQ(named(kMapObjCursorTop).hidden, 1) << "the map cursor is hidden over the window";
    s.screenshot("map_area_panel_box_cursor");

    s.move(p.x, p.y - 100);   // on the list: no box cursor
    for (int slot = kMapObjBoxFrameTop; slot <= kMapObjBoxBrushPreview; ++slot)
        EXPECT_EQ(named(slot).hidden, 1) << "slot " << slot;
    clickAreaButton(s);       // folded, the box's place is the map view
    s.move(p.x, p.y);
    EXPECT_EQ(named(kMapObjBoxFrameTop).hidden, 1);
    EXPECT_EQ(named(kMapObjCursorTop).hidden, 0);
}

TEST(MapAreaPanel, TheEraserClearsTheBoxAndGivesWayToTheFields) {
    Scenario s{"project"};
    OPEN_UNFOLDED(s);
    s.drag(listCell(3, 0), listCell(3, 0));
    s.drag(boxCell(0, 0), boxCell(3, 3));
    ASSERT_EQ(outRangeRow(s.map(), 2), (std::vector<int>{3, 3, 3, 3}));
    clickEraser(s);
    ASSERT_TRUE(testModeFlags(mode::kEraser));
    s.drag(boxCell(3, 3), boxCell(0, 0));
    for (int row = 0; row < 4; ++row) EXPECT_EQ(outRangeRow(s.map(), row), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_TRUE(testModeFlags(mode::kEraser)) << "the box is part of the eraser's work";
    s.screenshot("map_area_panel_erased");

    // A field: the eraser goes off and the same press starts the edit.
    heldClick(s, inWindow(107, kFieldY[kHeight] + 3));
    EXPECT_FALSE(testModeFlags(mode::kEraser));
    EXPECT_TRUE(fieldMarked(s, kHeight));
    s.chars("7");
    EXPECT_EQ(s.map().pendingArea[kHeight], 57);
}

TEST(MapAreaPanel, TheCopyToolGivesWayToTheApplyButton) {
    Scenario s{"project"};
    OPEN_UNFOLDED(s);
    clickFieldBox(s, kOriginY);
    s.chars("2");                 // 12
    heldClick(s, {16, 32 + 32 * 5 + 16});   // ends the edit, then switches the copy tool on
    ASSERT_TRUE(testModeFlags(mode::kCopy));
    clickApply(s);                // the tool goes off; the dispatcher takes the press
    EXPECT_FALSE(testModeFlags(mode::kCopy));
    EXPECT_EQ(s.map().areaY, 12);
}

TEST(MapAreaPanel, ALoadedMapShowsItsBoxAndArea) {
    Scenario s{"project"};
    OPEN_UNFOLDED(s);
    clickFieldBox(s, kWidth);
    s.chars("9");
    clickIn(s, 40, 250);
    s.drag(listCell(1, 0), listCell(1, 0));
    s.drag(boxCell(0, 1), boxCell(3, 1));
    const Point cell = boxCell(2, 1);
    const std::uint32_t painted = s.pixel(cell.x - 3, cell.y - 3);
    s.answerOpenDialog("map/town.map");
    s.click(16, 32 + 32 * 2 + 16);   // Open
    s.frames(1);
    ASSERT_EQ(s.map().outRangeCells[1][2], 0);
    EXPECT_NE(s.pixel(cell.x - 3, cell.y - 3), painted) << "the box still shows the cells before the load";
    expectField(s, kWidth, 6, false);
}

}  // namespace
}  // namespace bf
