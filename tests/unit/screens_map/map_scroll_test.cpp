// Scrolling the map view through its handlers, run in a task slot the way the
// screen's dispatcher hands a press over (swapCallback, then restoreCallback
// when done), with the pointer and the left button scripted in InputState:
// the held arrow's repeat, the track's page and its limits, the thumb drags
// with their spring-back.
#include "map_view_fixture.h"
#include "render/draw.h"
#include "screens/map/layout/map_hot_spots.h"
#include "screens/map/view/map_scroll.h"

namespace bf::maptest {
namespace {

int gDispatcherRuns = 0;
void dispatcher(int) { ++gDispatcherRuns; }

int gOverlayRuns = 0;
void countingOverlay() { ++gOverlayRuns; }

class MapScrollTest : public MapViewFixture {
protected:
    void SetUp() override {
        MapViewFixture::SetUp();
        gDispatcherRuns = 0;
        gOverlayRuns = 0;
        addMapOverlay(countingOverlay);
        slot_ = addTask(dispatcher, 0);
        ASSERT_NE(slot_, kNoFreeSlot);
    }
    // The left button goes down at (x, y) and the press is handed to the view.
    void press(int x, int y) {
        pointer(x, y);
        input().leftHeld = 1;
        input().leftPressX = static_cast<std::uint16_t>(x);
        input().leftPressY = static_cast<std::uint16_t>(y);
    }
    static void pointer(int x, int y) {
        input().mouseX = static_cast<std::uint16_t>(x);
        input().mouseY = static_cast<std::uint16_t>(y);
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) runTasks();
    }
    bool handlerDone() const { return taskTable().slots[slot_].callback == dispatcher; }
    // The 16x16 arrow at (x, y) on the UI plane is drawArrowButton's picture
    // of that state (drawn for the comparison over a copy of what is there).
    static bool arrowShows(int x, int y, int state) {
        const Surface& ui = surfaceSet().layerSurfaces[LayerUi];
        Surface expected;
        if (!createSurface(expected, 16, 16, ui.bytesPerPixel)) return false;
        for (int i = 0; i < 256; ++i) writePixel(expected, i % 16, i / 16, readPixel(ui, x + i % 16, y + i / 16));
        drawArrowButton(expected, 0, 0, state);
        for (int i = 0; i < 256; ++i)
            if (readPixel(ui, x + i % 16, y + i / 16) != readPixel(expected, i % 16, i / 16)) return false;
        return true;
    }
    int slot_ = 0;
};

TEST_F(MapScrollTest, HeldUpArrowStepsAtOnceThenEverySixteenFrames) {
    mapView().scrollY = 5;
    press(605, 45);
    ASSERT_TRUE(startMapScrollPress(slot_, kMapHotScrollUp));
    EXPECT_TRUE(arrowShows(600, 40, 1));
    EXPECT_FALSE(arrowShows(600, 40, 0));
    frames(1);
    EXPECT_EQ(mapView().scrollY, 4);
    frames(16);   // frames 1..16: the second step comes at frame 16
    EXPECT_EQ(mapView().scrollY, 3);
    frames(23);   // to 40 frames in all
    EXPECT_EQ(mapView().scrollY, 2);
    EXPECT_EQ(gOverlayRuns, 3);
    EXPECT_EQ(thumb(kMapObjVerticalThumb).y, static_cast<int>(2 * (368.0 / 998) + 56));
    EXPECT_FALSE(handlerDone());
    EXPECT_EQ(gDispatcherRuns, 0);

    input().leftHeld = 0;
    frames(1);
    EXPECT_TRUE(handlerDone());
    EXPECT_TRUE(arrowShows(600, 40, 0));
    frames(1);
    EXPECT_EQ(gDispatcherRuns, 1);
}

TEST_F(MapScrollTest, LeavingTheArrowConsumesThePressAndEndsTheHandler) {
    mapView().scrollX = 10;
    press(580, 470);
    ASSERT_TRUE(startMapScrollPress(slot_, kMapHotScrollRight));
    frames(3);
    EXPECT_EQ(mapView().scrollX, 11);
    pointer(575, 470);   // one pixel left of the arrow, the button still held
    frames(1);
    EXPECT_TRUE(handlerDone());
    EXPECT_EQ(input().leftHeld, 0);
    EXPECT_TRUE(arrowShows(576, 464, 6));
    EXPECT_EQ(mapView().scrollX, 11);
}

TEST_F(MapScrollTest, ArrowsStopAtTheEndsOfTheirAxis) {
    struct Case {
        std::uint8_t code;
        int x, y;
        std::uint8_t zoom;
        std::uint16_t scrollX, scrollY;
        int expectX, expectY;
    };
    constexpr Case kCases[] = {
        {kMapHotScrollUp, 605, 45, 0, 7, 0, 7, 0},
        {kMapHotScrollDown, 605, 445, 0, 7, 998, 7, 998},
        {kMapHotScrollDown, 605, 445, 1, 7, 971, 7, 972},
        {kMapHotScrollLeft, 50, 470, 0, 0, 7, 0, 7},
        {kMapHotScrollRight, 580, 470, 3, 752, 7, 752, 7},
        {kMapHotScrollRight, 580, 470, 3, 900, 7, 900, 7},   // past the largest after a zoom step
    };
    for (const Case& c : kCases) {
        mapView() = MapViewState{c.scrollX, c.scrollY, c.zoom};
        gOverlayRuns = 0;
        press(c.x, c.y);
        ASSERT_TRUE(startMapScrollPress(slot_, c.code));
        frames(1);
        input().leftHeld = 0;
        frames(1);
        EXPECT_TRUE(handlerDone());
        EXPECT_EQ(mapView().scrollX, c.expectX) << int{c.code};
        EXPECT_EQ(mapView().scrollY, c.expectY) << int{c.code};
        EXPECT_EQ(gOverlayRuns, c.expectX != c.scrollX || c.expectY != c.scrollY ? 1 : 0) << int{c.code};
    }
}

TEST_F(MapScrollTest, TrackPagesOncePerPressWithinTheAxis) {
    struct Case {
        std::uint8_t code;
        std::uint8_t zoom;
        std::uint16_t scroll;
        int x, y;   // the pointer, before or beyond the thumb
        int expect;
    };
    constexpr Case kCases[] = {
        {kMapHotVerticalTrack, 0, 990, 605, 439, 998},    // not 1016
        {kMapHotVerticalTrack, 0, 500, 605, 437, 526},
        {kMapHotVerticalTrack, 0, 20, 605, 57, 0},        // above the thumb: a page up, not below 0
        {kMapHotVerticalTrack, 1, 300, 605, 60, 248},
        {kMapHotHorizontalTrack, 0, 980, 574, 470, 990},
        {kMapHotHorizontalTrack, 2, 500, 65, 470, 364},
    };
    for (const Case& c : kCases) {
        const bool vertical = c.code == kMapHotVerticalTrack;
        mapView() = MapViewState{vertical ? std::uint16_t{0} : c.scroll, vertical ? c.scroll : std::uint16_t{0},
                                 c.zoom};
        placeThumbs();
        press(c.x, c.y);
        ASSERT_TRUE(startMapScrollPress(slot_, c.code));
        frames(1);
        EXPECT_TRUE(handlerDone()) << c.scroll;
        EXPECT_EQ(input().leftHeld, 0);
        EXPECT_EQ(vertical ? mapView().scrollY : mapView().scrollX, c.expect) << int{c.code} << " " << c.scroll;
        frames(3);   // the press was consumed: nothing repeats
        EXPECT_EQ(vertical ? mapView().scrollY : mapView().scrollX, c.expect);
    }
    // The thumb follows the page.
    EXPECT_EQ(thumb(kMapObjHorizontalThumb).x, static_cast<int>(364 * (496.0 / 888) + 64));
}

TEST_F(MapScrollTest, VerticalThumbDragFollowsThePointerAndSpringsBackBesideTheTrack) {
    press(605, 60);
    startMapThumbDrag(slot_, true);
    pointer(605, 60 + 400);   // far below: the thumb stops at the end of its track
    frames(1);
    EXPECT_EQ(thumb(kMapObjVerticalThumb).y, 424);
    EXPECT_EQ(mapView().scrollY, 998);

    pointer(591, 460);   // 9 pixels left of the thumb's column
    frames(1);
    EXPECT_EQ(thumb(kMapObjVerticalThumb).y, 56);
    EXPECT_EQ(mapView().scrollY, 0);
    const int overlaysBefore = gOverlayRuns;
    frames(1);   // still beside: the view is redrawn again at the start
    EXPECT_EQ(gOverlayRuns, overlaysBefore + 1);

    pointer(592, 200);   // 8 pixels beside is still on it
    frames(1);
    EXPECT_EQ(thumb(kMapObjVerticalThumb).y, 196);
    EXPECT_EQ(mapView().scrollY, static_cast<int>(998 / 368.0 * 140));
    EXPECT_FALSE(handlerDone());

    input().leftHeld = 0;
    frames(1);
    EXPECT_TRUE(handlerDone());
    EXPECT_EQ(thumb(kMapObjVerticalThumb).y, 196);
}

TEST_F(MapScrollTest, HorizontalThumbDragUsesTheHorizontalTrack) {
    mapView().zoomShift = 2;   // largest scroll x 888
    press(70, 470);
    startMapThumbDrag(slot_, false);
    pointer(70 + 248, 470);
    frames(1);
    EXPECT_EQ(thumb(kMapObjHorizontalThumb).x, 312);
    EXPECT_EQ(mapView().scrollX, 444);
    const int overlaysBefore = gOverlayRuns;
    frames(1);   // the same place: nothing to redraw
    EXPECT_EQ(gOverlayRuns, overlaysBefore);

    pointer(318, 455);   // 9 pixels above the thumb
    frames(1);
    EXPECT_EQ(thumb(kMapObjHorizontalThumb).x, 64);
    EXPECT_EQ(mapView().scrollX, 0);
    EXPECT_EQ(mapView().scrollY, 0);
    input().leftHeld = 0;
    frames(1);
    EXPECT_TRUE(handlerDone());
}

TEST_F(MapScrollTest, OnlyScrollCodesStartAScrollHandler) {
    for (std::uint8_t code : {kMapHotView, kMapHotLayerBg1, kMapHotCellScreen, kMapHotNone})
        EXPECT_FALSE(startMapScrollPress(slot_, code)) << int{code};
    EXPECT_TRUE(handlerDone());
}

}  // namespace
}  // namespace bf::maptest
