// The zoom tool: zooming in centred on the clicked square, zooming out, the
// limits of the scroll position at both ends, and what switching off leaves.
#include <gtest/gtest.h>

#include "render/display_list.h"
#include "screens/map/cell_window/cell_window.h"
#include "screens/map/cell_window/map_brush.h"
#include "screens/map/layout/map_objects.h"
#include "screens/map/view/map_view.h"
#include "shell/mode_flags.h"
#include "shell/shell_state.h"
#include "support/scenario.h"

namespace bf {
namespace {

constexpr Point kZoomButton{16, 32 + 32 * 7 + 8};

void toZoomMode(Scenario& s) {
    s.click(16, 48);
    s.frames(1);
    ASSERT_EQ(shell().currentScreen, kMapScreen);
    s.click(kZoomButton.x, kZoomButton.y);
    ASSERT_TRUE(testModeFlags(mode::kMapZoom));
}

// The centre of view cell (c, r) at the present zoom.
Point viewCell(int c, int r) {
    const int p = mapCellSize(mapView().zoomShift);
    return {48 + c * p + p / 2, 40 + r * p + p / 2};
}

void setView(int zoom, int x, int y) {
    MapViewState& view = mapView();
    view.zoomShift = static_cast<std::uint8_t>(zoom);
    view.scrollX = static_cast<std::uint16_t>(x);
    view.scrollY = static_cast<std::uint16_t>(y);
}

TEST(MapZoom, ClicksZoomInCentredAndOutInPlace) {
    struct Case {
        int zoom, x, y;          // before
        bool left;               // left click zooms in, right click out
        int c, r;                // view cell clicked
        int zoomAfter, xAfter, yAfter;
    } const cases[] = {
        {1, 100, 50, true, 40, 30, 0, 123, 67},    // the clicked square lands in the middle
        {2, 0, 0, true, 1, 1, 1, 0, 0},            // near the top-left: no negative scroll
        {0, 100, 50, false, 5, 5, 1, 100, 50},     // out: the view grows right and down
        {3, 700, 700, false, 5, 5, 3, 700, 700},   // out at the last step: nothing
        {0, 5, 5, true, 3, 3, 0, 5, 5},            // in at the first step: nothing
        {0, 990, 998, false, 5, 5, 1, 956, 972},   // out at the grid's end: kept inside
        {1, 950, 960, true, 67, 51, 0, 990, 998},  // in near the end: kept inside
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "zoom " << k.zoom << " at " << k.x << "," << k.y);
        Scenario s{"project"};
        toZoomMode(s);
        setView(k.zoom, k.x, k.y);
        const Point at = viewCell(k.c, k.r);
        s.move(at.x, at.y);
        if (k.left) s.click(at.x, at.y);
        else s.rightClick(at.x, at.y);
        EXPECT_EQ(mapView().zoomShift, k.zoomAfter);
        EXPECT_EQ(mapView().scrollX, k.xAfter);
        EXPECT_EQ(mapView().scrollY, k.yAfter);
        EXPECT_TRUE(testModeFlags(mode::kMapZoom));
    }
}

TEST(MapZoom, CursorShowsTheAreaToZoomIntoButNotAtTheFirstStep) {
    Scenario s{"project"};
    toZoomMode(s);
    EXPECT_FALSE(cellWindowShown());
    const DisplayObject* top = objectById(displayList().namedObjects[kMapObjCursorTop]);
    ASSERT_NE(top, nullptr);
    s.move(300, 200);
    EXPECT_TRUE(top->hidden);   // zoom 0: nothing to zoom into
    s.rightClick(300, 200);
    s.move(60, 50);             // near the corner: the frame starts at the view's corner
    EXPECT_FALSE(top->hidden);
    EXPECT_EQ(top->x, 48);
    EXPECT_EQ(top->y, 40);
    EXPECT_EQ(top->width, 272);
    s.screenshot("map_zoom1");
    s.rightClick(60, 50);
    s.rightClick(60, 50);
    s.screenshot("map_zoom3");
}

TEST(MapZoom, ARightClickOffTheViewDoesNothingAndLeavingResetsTheBrush) {
    Scenario s{"project"};
    toZoomMode(s);
    s.rightClick(16, 48 + 32 * 2);   // on the toolbar
    EXPECT_EQ(mapView().zoomShift, 0);
    EXPECT_TRUE(testModeFlags(mode::kMapZoom));
    mapBrush().width = 32;
    s.click(kZoomButton.x, kZoomButton.y);   // off
    EXPECT_FALSE(testModeFlags(mode::kMapZoom));
    EXPECT_EQ(mapBrush().width, 16);
    EXPECT_EQ(mapBrush().entries[0].cell, 0);
    EXPECT_FALSE(cellWindowShown());          // stays hidden until the toggle shows it
    s.click(584, 24);
    EXPECT_TRUE(cellWindowShown());
}

TEST(MapZoom, APressElsewhereLeavesTheModeAndIsTakenByTheDispatcher) {
    Scenario s{"project"};
    toZoomMode(s);
    s.press(16, 32 + 32 * 6 + 8);   // the eraser, held a moment as a hand does
    s.frames(2);
    s.release();
    EXPECT_FALSE(testModeFlags(mode::kMapZoom));
    EXPECT_TRUE(testModeFlags(mode::kEraser));
}

}  // namespace
}  // namespace bf
