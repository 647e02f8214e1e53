// The event markers on the map and what the mouse does to events while the
// event editor is open, driven as a user drives them on the events fixture
// (tests/fixtures/events): picking among the events of one square, pictures
// cut at the view's edges and icons shrunk with the zoom, dragging a field
// object out of the map area and back, a drag leaving the view, the delete
// tool with its message and its right-click pick, and every event of every
// kind on the map at once.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "document/documents.h"
#include "render/display_list.h"
#include "screens/events/event_editor.h"
#include "screens/events/event_markers.h"
#include "screens/map/view/map_view.h"
#include "shell/mode_flags.h"
#include "support/scenario.h"
#include "tools_support.h"

namespace bf {
namespace {

using toolscenario::clickAt;
using toolscenario::toolbarSlot;

const Point kMapScreenButton = toolbarSlot(0);
const Point kDeleteButton = toolbarSlot(6);
const Point kZoomButton = toolbarSlot(7);
const Point kEventsButton = toolbarSlot(10);
constexpr Point kWindowToggle{584, 24};
// The event window opens at (344,40); its buttons along its foot.
constexpr Point kAllButton{344 + 68 + 16, 40 + 292 + 8};
constexpr Point kPosButton{344 + 148 + 16, 40 + 292 + 8};

// The fixture pictures' colours (obj_char of the events fixture) and the icons'.
constexpr std::uint32_t kHeroHead = 0xF0C090;
constexpr std::uint32_t kHeroBody = 0x2040E0;
constexpr std::uint32_t kBallFirst = 0xF0E020;
constexpr std::uint32_t kBallSecond = 0xF08010;
constexpr std::uint32_t kTreeSecondLeft = 0xF0F030;   // frame 2, columns 0-7
constexpr std::uint32_t kTreeSecondRest = 0x801010;   // frame 2, columns 8-31
constexpr std::uint32_t kBgIconRed = 0xE8202C;
constexpr std::uint32_t kExitIconGreen = 0x28B040;

// The centre of map square (column, row) with the view at (0, 0).
Point square(int column, int row, int zoomShift = 0) {
    const int p = 16 >> zoomShift;
    return {48 + column * p + p / 2, 40 + row * p + p / 2};
}

void openEditor(Scenario& s) {
    clickAt(s, kMapScreenButton);
    s.frames(1);
    clickAt(s, kEventsButton);
    ASSERT_TRUE(testModeFlags(mode::kMapEvents));
}

SxyRecord& objRecord(Scenario& s, int i) { return s.sxy().tables[SXY_OBJ].records[i]; }

// The display object of an event's marker, or nullptr.
const DisplayObject* markerObject(std::uint8_t group, std::uint8_t event) {
    const std::uint8_t k = markerOfEvent(group, event);
    if (k == kNoMarker) return nullptr;
    return objectById(displayList().namedObjects[kEventMarkerSlotFirst + k]);
}

TEST(EventMarkers, PressesOnASquareTakeTurnsThroughItsEvents) {
    Scenario s{"events"};
    for (int i : {2, 5, 9}) {
        objRecord(s, i) = objRecord(s, 0);
        objRecord(s, i).x = objRecord(s, i).y = 3;
    }
    openEditor(s);
    const Point at = square(3, 3);
    std::string order;
    for (int press = 0; press < 5; ++press) {
        clickAt(s, at);
        order += std::to_string(eventEditor().event) + " ";
    }
    // From event 0 (not there) to the first, then 5 -> 9 -> 2 -> 5.
    EXPECT_EQ(order, "2 5 9 2 5 ");
    for (int i : {2, 5, 9}) {
        EXPECT_EQ(objRecord(s, i).x, 3);
        EXPECT_EQ(objRecord(s, i).y, 3);
    }
}

TEST(EventMarkers, PicturesAreCutAtTheViewsEdges) {
    Scenario s{"events"};
    objRecord(s, 2).x = 0;   // the 32x32 tree, in its second look, in the first column
    objRecord(s, 2).y = 6;
    objRecord(s, 0).x = 2;   // the 16x24 hero on row 0
    objRecord(s, 0).y = 0;
    openEditor(s);
    s.move(600, 300);        // the map cursor away
    s.screenshot("event_markers_cut");

    // The tree stands on (0,6): rows 120..151, its left 8 columns cut, the
    // rest from x = 48 to 71.
    EXPECT_EQ(s.pixel(49, 130), kTreeSecondRest);
    EXPECT_EQ(s.pixel(70, 130), kTreeSecondRest);
    EXPECT_NE(s.pixel(73, 130), kTreeSecondRest);
    for (int x = 48; x < 72; ++x) EXPECT_NE(s.pixel(x, 125), kTreeSecondLeft) << x;
    // The hero on row 0: frame rows 8..23 from y = 40, its top cut off.
    EXPECT_EQ(s.pixel(86, 40), kHeroHead);
    EXPECT_EQ(s.pixel(86, 41), kHeroHead);
    EXPECT_EQ(s.pixel(86, 42), kHeroBody);
    EXPECT_NE(s.pixel(86, 39), kHeroHead);
    const DisplayObject* hero = markerObject(kGroupObj, 0);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->y, 40);
    EXPECT_EQ(hero->height, 16);
}

TEST(EventMarkers, IconsShrinkWithTheZoom) {
    Scenario s{"events"};
    clickAt(s, kMapScreenButton);
    s.frames(1);
    clickAt(s, kZoomButton);
    s.rightClick(square(2, 2).x, square(2, 2).y);   // one step out, the view staying at (0, 0)
    ASSERT_EQ(mapView().zoomShift, 1);
    clickAt(s, kZoomButton);
    clickAt(s, kEventsButton);
    clickAt(s, kWindowToggle);  // the zoom tool left the windows hidden
    clickAt(s, kAllButton);
    ASSERT_EQ(eventEditor().allKinds, 1);
    s.move(600, 300);
    s.screenshot("event_markers_zoom1");

    // BG 0 on (1,2) and EXIT 0 on (5,1), each 8x8 on its square.
    for (const auto& [group, event] : {std::pair{kGroupBg, 0}, std::pair{kGroupExit, 0}}) {
        const DisplayObject* icon = markerObject(group, static_cast<std::uint8_t>(event));
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->width, 8);
        EXPECT_EQ(icon->height, 8);
    }
    EXPECT_EQ(s.pixel(48 + 8 + 4, 40 + 16 + 4), kBgIconRed);
    EXPECT_NE(s.pixel(48 + 16 + 4, 40 + 16 + 4), kBgIconRed);
    EXPECT_EQ(s.pixel(48 + 40 + 4, 40 + 8 + 4), kExitIconGreen);
}

TEST(EventMarkers, AnObjDraggedOutOfTheAreaBecomesAnAliasAndBack) {
    Scenario s{"events"};
    SxyRecord& ball = objRecord(s, 1);   // an OBJ on (4,2) showing the ball
    setObjAltLook(ball, 1);
    openEditor(s);

    // The map area is (1,1) 6 x 5: column 8 lies outside.
    s.drag(square(4, 2), square(8, 2));
    EXPECT_EQ(ball.x, 8);
    EXPECT_EQ(ball.y, 2);
    EXPECT_EQ(objAlias(ball), 1);
    EXPECT_EQ(objAltLook(ball), 1);
    EXPECT_EQ(ball.usedOrSpare, 1);
    EXPECT_EQ(eventEditor().section, SECTION_ALIAS);
    EXPECT_STREQ(ball.fields[0], "0");      // the ALIAS section's defaults
    EXPECT_STREQ(ball.fields[1], "NULL");
    EXPECT_EQ(ball.fields[2][0], 1);        // its picture, kept
    s.move(600, 300);
    EXPECT_EQ(s.pixel(square(8, 2).x, square(8, 2).y), kBallSecond);
    s.screenshot("event_markers_alias");

    // Back inside, onto (2,1), whose height is 3.
    s.drag(square(8, 2), square(2, 1));
    EXPECT_EQ(ball.x, 2);
    EXPECT_EQ(ball.y, 1);
    EXPECT_EQ(ball.flagsOrUsed, 0);          // an OBJ in its first look
    EXPECT_EQ(eventEditor().section, SECTION_OBJ);
    EXPECT_STREQ(ball.fields[0], "0");
    EXPECT_EQ(ball.fields[1][0], 1);
    EXPECT_STREQ(ball.fields[3], "");
    EXPECT_STREQ(ball.fields[5], "3");       // the height field from the map
    s.move(600, 300);
    EXPECT_EQ(s.pixel(square(2, 1).x, square(2, 1).y), kBallFirst);
    EXPECT_NE(s.pixel(square(8, 2).x, square(8, 2).y), kBallSecond);

    // The pick's snapshot covers the conversion: out once more, then undo.
    s.drag(square(2, 1), square(8, 2));
    ASSERT_EQ(objAlias(ball), 1);
    clickAt(s, toolbarSlot(4));
    EXPECT_EQ(ball.x, 2);
    EXPECT_EQ(ball.y, 1);
    EXPECT_EQ(objAlias(ball), 0);
    EXPECT_EQ(eventEditor().section, SECTION_OBJ);
    s.move(600, 300);
    EXPECT_EQ(s.pixel(square(2, 1).x, square(2, 1).y), kBallFirst);
}

TEST(EventMarkers, ADragLeavingTheViewPutsTheEventBack) {
    Scenario s{"events"};
    SxyRecord& hero = objRecord(s, 0);   // on (2,3)
    openEditor(s);
    const Point from = square(2, 3);
    s.move(from.x, from.y);
    s.press(from.x, from.y);
    s.move(square(5, 3).x, square(5, 3).y);
    EXPECT_EQ(hero.x, 5);
    s.move(20, 300);                     // over the toolbar
    EXPECT_EQ(hero.x, 2);
    EXPECT_EQ(hero.y, 3);
    s.release();
    EXPECT_EQ(hero.x, 2);
    EXPECT_EQ(hero.y, 3);
    EXPECT_EQ(hero.usedOrSpare, 1);
    EXPECT_EQ(objAlias(hero), 0);
    EXPECT_TRUE(testModeFlags(mode::kMapEvents));
}

TEST(EventMarkers, DeleteToolDeletesOnlyTheCurrentEvent) {
    Scenario s{"events"};
    openEditor(s);
    clickAt(s, kPosButton);              // POS 0 on (3,1) is current
    ASSERT_EQ(eventEditor().section, SECTION_POS);
    ASSERT_EQ(eventEditor().event, 0);
    clickAt(s, kDeleteButton);
    ASSERT_TRUE(testModeFlags(mode::kEraser));
    SxyTable& pos = s.sxy().tables[SXY_POS];

    // POS 1 on (6,5) is not the current event: nothing is deleted.
    clickAt(s, square(6, 5));
    ASSERT_EQ(s.messages().size(), 1u);
    EXPECT_EQ(s.messages()[0].title, "エラー");
    EXPECT_EQ(s.messages()[0].text,
              "表示されているOBJと選択されたOBJが違います。\n右クリックで表示するOBJを取得できます。");
    EXPECT_TRUE(sxyRecordUsed(SXY_POS, pos.records[1]));

    // A right click makes it current, a left click then deletes it.
    s.rightClick(square(6, 5).x, square(6, 5).y);
    EXPECT_EQ(eventEditor().event, 1);
    EXPECT_TRUE(testModeFlags(mode::kEraser));
    ASSERT_NE(markerObject(kGroupPos, 1), nullptr);
    clickAt(s, square(6, 5));
    EXPECT_EQ(s.messages().size(), 1u);
    EXPECT_FALSE(sxyRecordUsed(SXY_POS, pos.records[1]));
    EXPECT_TRUE(sxyRecordUsed(SXY_POS, pos.records[0]));
    EXPECT_EQ(markerObject(kGroupPos, 1), nullptr);
    EXPECT_EQ(eventEditor().event, 1);
    EXPECT_TRUE(s.docs().sxyModified);

    // A press that leaves the view before the release deletes nothing.
    s.press(square(3, 1).x, square(3, 1).y);
    s.move(20, 300);
    s.release();
    EXPECT_TRUE(sxyRecordUsed(SXY_POS, pos.records[0]));

    clickAt(s, kDeleteButton);           // off again
    EXPECT_FALSE(testModeFlags(mode::kEraser));
    EXPECT_TRUE(testModeFlags(mode::kMapEvents));
}

TEST(EventMarkers, EveryEventOfEveryKindOnTheMapAtOnce) {
    Scenario s{"events"};
    clickAt(s, kMapScreenButton);
    s.frames(1);
    SxyData& data = s.sxy();
    for (int kind = 0; kind < kSxyKindCount; ++kind)
        for (int i = 0; i < kSxyRecordCount; ++i) {
            SxyRecord& r = data.tables[kind].records[i];
            resetSxyRecord(static_cast<SxyKind>(kind), r);
            r.x = static_cast<std::uint16_t>((i + kind) % 18);   // left of the event window
            r.y = static_cast<std::uint16_t>((i / 18 + kind * 5) % 22);
            r.fields[1][0] = static_cast<char>(i % 3);
            setSxyRecordUsed(static_cast<SxyKind>(kind), r, true);
        }
    static SxyData before;
    before = data;
    std::uint16_t screenObjects[kEventMarkerSlotFirst];
    std::memcpy(screenObjects, displayList().namedObjects, sizeof screenObjects);

    clickAt(s, kEventsButton);
    clickAt(s, kAllButton);
    ASSERT_EQ(eventEditor().allKinds, 1);
    s.drag(square(0, 0), square(3, 3));  // an event dragged with all of them shown
    s.screenshot("event_markers_all");

    int markers = 0;
    for (int slot = kEventMarkerSlotFirst; slot < kObjectCount; ++slot) {
        const std::uint16_t id = displayList().namedObjects[slot];
        if (id == kEmptyEntry) continue;
        ASSERT_LT(id, kObjectCount);
        EXPECT_EQ(displayList().objects[id].layer, 1);
        ++markers;
    }
    EXPECT_EQ(markers, eventMarkerCount());
    EXPECT_GT(markers, 200);
    EXPECT_LE(markers, kEventMarkerCount);
    // The map screen's own objects are where they were.
    for (int slot = 0; slot < 20; ++slot) EXPECT_EQ(displayList().namedObjects[slot], screenObjects[slot]) << slot;
    // Only the dragged event moved.
    SxyRecord& dragged = data.tables[SXY_OBJ].records[eventEditor().event];
    EXPECT_EQ(dragged.x, 3);
    EXPECT_EQ(dragged.y, 3);
    dragged = before.tables[SXY_OBJ].records[eventEditor().event];
    EXPECT_EQ(std::memcmp(&before, &data, sizeof before), 0);
}

}  // namespace
}  // namespace bf
