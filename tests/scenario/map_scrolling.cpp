// Scrolling the map view through the screen: the arrows' repeat, a track page
// stopping at the end, and a thumb drag that springs back when the pointer
// strays from the track.
#include <gtest/gtest.h>

#include "render/display_list.h"
#include "screens/map/layout/map_objects.h"
#include "screens/map/view/map_view.h"
#include "shell/shell_state.h"
#include "support/scenario.h"

namespace bf {
namespace {

void toMapScreen(Scenario& s) {
    s.click(16, 48);
    s.frames(1);
    ASSERT_EQ(shell().currentScreen, kMapScreen);
}

const DisplayObject& verticalThumb() {
    return *objectById(displayList().namedObjects[kMapObjVerticalThumb]);
}

TEST(MapScrolling, AHeldArrowStepsAtOnceAndEverySixteenFrames) {
    Scenario s{"project"};
    toMapScreen(s);
    mapView().scrollY = 5;
    s.press(608, 48);   // the up arrow, held for 40 frames in all
    s.frames(39);
    s.release();
    EXPECT_EQ(mapView().scrollY, 2);   // steps at frames 0, 16 and 32
}

TEST(MapScrolling, ATrackPageStopsAtTheLastRow) {
    Scenario s{"project"};
    toMapScreen(s);
    mapView().scrollY = 990;
    placeThumbs();
    s.click(608, 439);       // below the thumb (at y = 421)
    EXPECT_EQ(mapView().scrollY, 998);
    s.click(608, 60);        // above it: a page up
    EXPECT_EQ(mapView().scrollY, 998 - 26);
}

TEST(MapScrolling, ThumbDragToTheEndAndTheSpringBack) {
    Scenario s{"project"};
    toMapScreen(s);
    s.press(608, 60);
    s.move(608, 60 + (424 - 56));   // the thumb to y = 424
    EXPECT_EQ(verticalThumb().y, 424);
    EXPECT_EQ(mapView().scrollY, 998);
    s.move(600 - 9, 300);           // nine pixels beside the track
    EXPECT_EQ(verticalThumb().y, 56);
    EXPECT_EQ(mapView().scrollY, 0);
    s.release();
}

TEST(MapScrolling, ZoomAndLayerModeSurviveAScreenSwitch) {
    Scenario s{"project"};
    toMapScreen(s);
    s.click(16, 32 + 32 * 7 + 8);   // zoom tool
    s.rightClick(300, 200);         // one step out
    s.click(16, 32 + 32 * 7 + 8);   // off
    s.click(564, 24);               // BG1
    s.click(608, 450);              // scroll a row
    s.click(16, 48);                // to the cell screen and back
    s.frames(1);
    s.click(16, 48);
    s.frames(1);
    EXPECT_EQ(mapView().zoomShift, 1);
    EXPECT_EQ(mapView().scrollY, 0);
    EXPECT_EQ(verticalThumb().y, 56);
    s.screenshot("map_after_switch_zoom1_bg1");
}

}  // namespace
}  // namespace bf
