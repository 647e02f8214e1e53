// Where an event marker's picture stands on the map view and what of it
// shows: bottom-aligned and centred on the event's square, cut at the view's
// four edges, shrunk with the zoom, the second frame to the right of the
// first; and the rules of placing events (the cycling pick, the OBJ and ALIAS
// conversion at the map area's edge, the height field, a deleted record).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "document/definitions.h"
#include "document/documents.h"
#include "render/display_list.h"
#include "screens/events/event_editor.h"
#include "screens/events/event_markers.h"
#include "screens/events/event_placement.h"
#include "screens/map/view/map_view.h"
#include "shell/mode_flags.h"

namespace bf {
namespace {

struct PictureCase {
    const char* what;
    int column, row, frameWidth, frameHeight;
    bool secondFrame;
    MarkerView view;
    MarkerPicture expected;  // srcX, srcY, srcWidth, srcHeight, x, y, width, height
};

const PictureCase kShown[] = {
    {"32-wide frame in the view's first column: its left 8 pixels cut", 10, 5, 32, 32, false, {10, 0, 0},
     {8, 0, 24, 32, 48, 104, 24, 32}},
    {"the same in its second frame keeps the cut", 10, 5, 32, 32, true, {10, 0, 0},
     {40, 0, 24, 32, 48, 104, 24, 32}},
    {"16x24 frame on the view's row 0: its top 8 pixels cut, 16 high on the square", 3, 7, 16, 24, false,
     {0, 7, 0}, {0, 8, 16, 16, 96, 40, 16, 16}},
    {"an icon at zoom shift 1 is 8x8 on its square", 5, 4, 16, 16, false, {0, 0, 1},
     {0, 0, 16, 16, 88, 72, 8, 8}},
    {"a 32-wide frame in the last column is cut at the view's right edge", 33, 0, 32, 16, false, {0, 0, 0},
     {0, 0, 24, 16, 568, 40, 24, 16}},
    {"a tall frame on the row below the view shows its top above the edge", 0, 26, 16, 24, false,
     {0, 0, 0}, {0, 0, 16, 8, 48, 448, 16, 8}},
    {"a wide frame one column left of the view shows its right 8 pixels", 4, 2, 32, 32, false, {5, 0, 0},
     {24, 0, 8, 32, 48, 56, 8, 32}},
    {"zoom shift 3: a 32x32 frame in the first column, cut and shrunk", 0, 0, 32, 32, false, {0, 0, 3},
     {8, 16, 24, 16, 48, 40, 3, 2}},
    {"a 16x24 frame at zoom shift 2 in the middle of the view", 20, 30, 16, 24, false, {10, 10, 2},
     {0, 0, 16, 24, 48 + 40, 40 + 80 - 2, 4, 6}},
};

TEST(EventMarkerPicture, StandsOnItsSquareCutAtTheViewsEdges) {
    for (const PictureCase& c : kShown) {
        SCOPED_TRACE(c.what);
        MarkerPicture at{};
        ASSERT_TRUE(placeMarkerPicture(c.column, c.row, c.frameWidth, c.frameHeight, c.secondFrame, c.view, at));
        EXPECT_EQ(at.srcX, c.expected.srcX);
        EXPECT_EQ(at.srcY, c.expected.srcY);
        EXPECT_EQ(at.srcWidth, c.expected.srcWidth);
        EXPECT_EQ(at.srcHeight, c.expected.srcHeight);
        EXPECT_EQ(at.x, c.expected.x);
        EXPECT_EQ(at.y, c.expected.y);
        EXPECT_EQ(at.width, c.expected.width);
        EXPECT_EQ(at.height, c.expected.height);
    }
}

TEST(EventMarkerPicture, NothingOutsideTheView) {
    const struct {
        const char* what;
        int column, row, frameWidth;
        MarkerView view;
    } kHidden[] = {
        {"a 16-wide frame one column left of the view", 4, 2, 16, {5, 0, 0}},
        {"a frame one row above the view", 3, 4, 16, {0, 5, 0}},
        {"the column right of the view", 34, 0, 16, {0, 0, 0}},
        {"two rows below the view", 0, 27, 16, {0, 0, 0}},
        {"right of the view at zoom shift 3", 272, 0, 16, {0, 0, 3}},
        {"a 2-pixel sliver at zoom shift 3 shrinks to nothing", 0, 0, 20, {1, 0, 3}},
        {"a position far past the grid", 65535, 65535, 16, {0, 0, 0}},
    };
    for (const auto& c : kHidden) {
        SCOPED_TRACE(c.what);
        MarkerPicture at{};
        EXPECT_FALSE(placeMarkerPicture(c.column, c.row, c.frameWidth, 24, false, c.view, at));
    }
}

TEST(EventPick, CyclesThroughTheEventsOfTheSquare) {
    const std::uint8_t onSquare[] = {2, 5, 9};
    EXPECT_EQ(nextEventOnSquare(onSquare, 3, 5), 9);
    EXPECT_EQ(nextEventOnSquare(onSquare, 3, 9), 2);
    EXPECT_EQ(nextEventOnSquare(onSquare, 3, 2), 5);
    EXPECT_EQ(nextEventOnSquare(onSquare, 3, 7), 2);  // the current event stands elsewhere
    EXPECT_EQ(nextEventOnSquare(onSquare, 1, 2), 2);
}

// Definitions like a game's: the picture field at different places in OBJ
// and ALIAS, a height field in OBJ only.
class EventRecordRules : public ::testing::Test {
protected:
    void SetUp() override {
        resetSxyDefinitions();
        define(SECTION_OBJ, 0, NUMBER10, 0, SPECIAL_NONE);
        define(SECTION_OBJ, 1, SELECT, 0, SPECIAL_CHAR);
        define(SECTION_OBJ, 2, A_MOJI, kDefaultNoData, SPECIAL_NONE);
        define(SECTION_OBJ, 3, NUMBER16, 0, SPECIAL_HEIGHT);
        define(SECTION_ALIAS, 0, NUMBER10, 7, SPECIAL_NONE);
        define(SECTION_ALIAS, 1, B_MOJI, kDefaultNull, SPECIAL_NONE);
        define(SECTION_ALIAS, 2, SELECT, 0, SPECIAL_CHAR);
        map_.areaX = 1;
        map_.areaY = 1;
        map_.areaWidth = 6;
        map_.areaHeight = 5;
    }
    void TearDown() override { resetSxyDefinitions(); }
    static void define(SxySection section, int field, std::uint8_t type, std::uint8_t defaultCode,
                       SxySpecial special) {
        SxyFieldDef& def = sxyDefinitions().sections[section][field];
        def.type = type;
        def.defaultCode = defaultCode;
        def.special = special;
        sxyDefinitions().fieldCounts[section] = static_cast<std::uint8_t>(field + 1);
    }
    static SxyRecord objAt(int x, int y, std::uint8_t flags) {
        SxyRecord r;
        resetSxyRecord(SXY_OBJ, r);
        std::strcpy(r.fields[0], "42");
        r.fields[1][0] = 2;  // the third picture
        r.fields[1][5] = 'q';  // the whole 64 bytes travel
        std::strcpy(r.fields[2], "talk");
        r.x = static_cast<std::uint16_t>(x);
        r.y = static_cast<std::uint16_t>(y);
        r.flagsOrUsed = flags;
        r.usedOrSpare = 1;
        return r;
    }
    MapData map_{};
};

TEST_F(EventRecordRules, AnObjDroppedOutsideTheAreaBecomesAnAliasAndBack) {
    SxyRecord r = objAt(9, 2, 0x10);  // altLook 1
    ASSERT_TRUE(convertAtMapArea(r, map_));
    EXPECT_EQ(objAlias(r), 1);
    EXPECT_EQ(objAltLook(r), 1);
    EXPECT_EQ(r.usedOrSpare, 1);
    EXPECT_EQ(r.x, 9);
    EXPECT_EQ(r.y, 2);
    EXPECT_STREQ(r.fields[0], "7");     // the ALIAS section's defaults
    EXPECT_STREQ(r.fields[1], "NULL");
    EXPECT_EQ(r.fields[2][0], 2);       // the picture, in the ALIAS section's CHAR field
    EXPECT_EQ(r.fields[2][5], 'q');
    EXPECT_STREQ(r.fields[3], "0");

    EXPECT_FALSE(convertAtMapArea(r, map_));  // an ALIAS outside stays one

    r.x = 6;  // the area's last column
    r.y = 5;  // and last row
    ASSERT_TRUE(convertAtMapArea(r, map_));
    EXPECT_EQ(r.flagsOrUsed, 0);  // alias and altLook 0
    EXPECT_EQ(r.usedOrSpare, 1);
    EXPECT_STREQ(r.fields[0], "0");
    EXPECT_EQ(r.fields[1][0], 2);
    EXPECT_EQ(r.fields[1][5], 'q');
    EXPECT_STREQ(r.fields[2], "");
    EXPECT_FALSE(convertAtMapArea(r, map_));  // an OBJ inside stays one
}

TEST_F(EventRecordRules, AnyAliasValueCountsAsAlias) {
    SxyRecord r = objAt(3, 3, 0x03);
    r.fields[2][0] = 1;  // the ALIAS section's picture field
    ASSERT_TRUE(convertAtMapArea(r, map_));
    EXPECT_EQ(r.flagsOrUsed, 0);
    EXPECT_EQ(r.fields[1][0], 1);
}

TEST_F(EventRecordRules, WithoutAPictureFieldTheConversionKeepsNothing) {
    sxyDefinitions().sections[SECTION_ALIAS][2].special = SPECIAL_NONE;
    SxyRecord r = objAt(0, 0, 0);
    ASSERT_TRUE(convertAtMapArea(r, map_));
    EXPECT_EQ(objAlias(r), 1);
    EXPECT_EQ(r.fields[2][0], 0);  // the ALIAS section's SELECT default, nothing carried over
    r.fields[2][0] = 1;
    r.x = r.y = 2;
    ASSERT_TRUE(convertAtMapArea(r, map_));
    EXPECT_EQ(objAlias(r), 0);
    EXPECT_EQ(r.fields[1][0], 0);
}

TEST_F(EventRecordRules, HeightFieldIsOneLowerCaseHexDigit) {
    SxyRecord r = objAt(2, 2, 0);
    std::strcpy(r.fields[3], "123");
    writeHeightField(r, SECTION_OBJ, 12);
    EXPECT_EQ(std::string(r.fields[3], 3), std::string("c\0\0", 3));
    writeHeightField(r, SECTION_OBJ, 0);
    EXPECT_STREQ(r.fields[3], "0");
    writeHeightField(r, SECTION_ALIAS, 9);  // no height field there
    EXPECT_STREQ(r.fields[3], "0");
    EXPECT_STREQ(r.fields[0], "42");
}

TEST_F(EventRecordRules, ADeletedAliasStaysAnAliasWithItsLook) {
    SxyRecord alias = objAt(9, 2, 0x11);
    clearDeletedRecord(SXY_OBJ, alias);
    EXPECT_EQ(alias.usedOrSpare, 0);
    EXPECT_EQ(objAlias(alias), 1);
    EXPECT_EQ(objAltLook(alias), 1);
    EXPECT_EQ(alias.x, 0);
    EXPECT_STREQ(alias.fields[0], "7");
    EXPECT_STREQ(alias.fields[1], "NULL");

    SxyRecord obj = objAt(3, 3, 0x10);
    clearDeletedRecord(SXY_OBJ, obj);
    EXPECT_EQ(obj.flagsOrUsed, 0);
    EXPECT_EQ(obj.usedOrSpare, 0);
    EXPECT_STREQ(obj.fields[0], "0");

    SxyRecord exit = objAt(3, 3, 1);
    clearDeletedRecord(SXY_EXIT, exit);
    EXPECT_FALSE(sxyRecordUsed(SXY_EXIT, exit));
}


// The marker table on a display list that already holds the map screen's
// own objects, with the editor's mode bit set: what is made, what is left
// without a marker when room runs out, and what the table never touches.
class EventMarkerTable : public ::testing::Test {
protected:
    static constexpr int kScreenObjects = 23;  // the map screen's own, as it has them

    void SetUp() override {
        resetAll();
        sxyDefinitions().sections[SECTION_OBJ][1].special = SPECIAL_CHAR;
        sxyDefinitions().sections[SECTION_ALIAS][0].special = SPECIAL_NONE;  // an ALIAS has no picture
        for (int image = 0; image < 2; ++image) {
            ObjCharEntry& entry = objCharTable().entries[image];
            entry.used = 1;
            entry.frameWidth = static_cast<std::uint16_t>(16 * (image + 1));
            entry.frameHeight = static_cast<std::uint16_t>(24 + 8 * image);
        }
        addScreenObjects(kScreenObjects);
        setModeFlags(mode::kMapEvents);
    }
    void TearDown() override {
        removeAllMarkers();
        resetAll();
    }
    static void resetAll() {
        resetDocuments();
        resetSxyDefinitions();
        resetObjCharTable();
        resetDisplayList();
        resetMapViewState();
        resetModeFlags();
        resetEventEditorState();
    }
    static void addScreenObjects(int count) {
        DisplayObject t{};
        t.surface = SurfaceRef::Layer0;
        t.srcWidth = t.srcHeight = 16;
        t.width = t.height = 16;
        for (int i = 0; i < count; ++i) addObject(t, static_cast<std::int16_t>(i), 0, false);
    }
    static bool screenObjectsIntact(int count) {
        for (int id = 0; id < count; ++id)
            if (displayList().objects[id].surface != SurfaceRef::Layer0 || displayList().objects[id].x != id)
                return false;
        return true;
    }
    static SxyRecord& record(SxyKind kind, int i) { return documents().sxyData.tables[kind].records[i]; }
    static void use(SxyKind kind, int i, int x, int y) {
        SxyRecord& r = record(kind, i);
        r.x = static_cast<std::uint16_t>(x);
        r.y = static_cast<std::uint16_t>(y);
        setSxyRecordUsed(kind, r, true);
    }
    // Every marker slot names a layer-1 object that carries its event, or is empty.
    static int checkedMarkerSlots() {
        const DisplayList& list = displayList();
        int markers = 0;
        for (int slot = kEventMarkerSlotFirst; slot < kObjectCount; ++slot) {
            const std::uint16_t id = list.namedObjects[slot];
            if (id == kEmptyEntry) continue;
            EXPECT_LT(id, kObjectCount);
            if (id >= kObjectCount) continue;
            const DisplayObject& o = list.objects[id];
            EXPECT_EQ(o.layer, 1);
            EXPECT_EQ(markerOfEvent(static_cast<std::uint8_t>(o.state[0]), static_cast<std::uint8_t>(o.state[1])),
                      slot - kEventMarkerSlotFirst);
            ++markers;
        }
        return markers;
    }
};

TEST_F(EventMarkerTable, AllEventsOfEveryKindFillTheTableAndNothingMore) {
    const struct {
        int screenObjects;  // besides the 23 of the screen
        int expected;       // 232 while the table is the limit, else what the display list leaves
    } kRooms[] = {{0, kEventMarkerCount}, {77, kObjectCount - 100}};
    for (const auto& room : kRooms) {
        SCOPED_TRACE(room.screenObjects);
        removeAllMarkers();
        resetDisplayList();
        addScreenObjects(kScreenObjects + room.screenObjects);
        for (int kind = 0; kind < kSxyKindCount; ++kind)
            for (int i = 0; i < kSxyRecordCount; ++i) use(static_cast<SxyKind>(kind), i, i % 34, (i / 34 + kind) % 26);
        eventEditor().allKinds = 1;
        static SxyData before;
        before = documents().sxyData;
        createEventMarkers();
        refreshEventMarkers();
        EXPECT_EQ(eventMarkerCount(), room.expected);
        EXPECT_EQ(checkedMarkerSlots(), room.expected);
        EXPECT_TRUE(screenObjectsIntact(kScreenObjects + room.screenObjects));
        // The kind being edited comes first while room runs out.
        for (int i = 0; i < room.expected; ++i) EXPECT_NE(markerOfEvent(kGroupObj, static_cast<std::uint8_t>(i)), kNoMarker);
        EXPECT_EQ(std::memcmp(&before, &documents().sxyData, sizeof before), 0);
    }
}

TEST_F(EventMarkerTable, EventsThatCannotShowGetNoMarker) {
    use(SXY_EXIT, 0, 65535, 3);   // past the grid, as a shifted map leaves them
    use(SXY_EXIT, 1, 3, 1024);
    use(SXY_EXIT, 2, 5, 5);
    use(SXY_OBJ, 0, 4, 4);
    use(SXY_OBJ, 1, 6, 4);
    setObjAlias(record(SXY_OBJ, 1), 1);   // an ALIAS, and its section has no picture field
    use(SXY_OBJ, 2, 7, 4);
    record(SXY_OBJ, 2).fields[1][0] = 9;  // a picture the list does not have
    record(SXY_OBJ, 3).x = 8;             // not in use
    eventEditor().allKinds = 1;
    createEventMarkers();
    refreshEventMarkers();
    EXPECT_EQ(eventMarkerCount(), 2);
    EXPECT_NE(markerOfEvent(kGroupExit, 2), kNoMarker);
    EXPECT_NE(markerOfEvent(kGroupObj, 0), kNoMarker);
}

TEST_F(EventMarkerTable, RefreshFollowsTheRecordsAndTheView) {
    use(SXY_OBJ, 0, 4, 4);
    use(SXY_POS, 0, 6, 6);
    eventEditor().allKinds = 1;
    createEventMarkers();
    ASSERT_EQ(eventMarkerCount(), 2);
    const DisplayObject& obj = displayList().objects[displayList().namedObjects[kEventMarkerSlotFirst]];
    EXPECT_EQ(obj.order, 10);  // the kind being edited lies in front of the others (15)
    EXPECT_EQ(displayList().objects[displayList().namedObjects[kEventMarkerSlotFirst + 1]].order, 15);

    setObjAltLook(record(SXY_OBJ, 0), 1);
    refreshEventMarkers();
    EXPECT_EQ(obj.srcX, 16);  // the second frame

    mapView().scrollX = 5;  // the object's column leaves the view, the POS icon stays
    refreshEventMarkers();
    EXPECT_EQ(markerOfEvent(kGroupObj, 0), kNoMarker);
    EXPECT_EQ(eventMarkerCount(), 1);
    mapView().scrollX = 0;
    refreshEventMarkers();
    EXPECT_NE(markerOfEvent(kGroupObj, 0), kNoMarker);

    setSxyRecordUsed(SXY_POS, record(SXY_POS, 0), false);  // an undo took it back
    refreshEventMarkers();
    EXPECT_EQ(markerOfEvent(kGroupPos, 0), kNoMarker);
    EXPECT_EQ(checkedMarkerSlots(), 1);

    eventEditor().allKinds = 0;
    use(SXY_BG, 0, 2, 2);
    refreshEventMarkers();
    EXPECT_EQ(markerOfEvent(kGroupBg, 0), kNoMarker);
}

TEST_F(EventMarkerTable, AnEmptiedDisplayListIsNotTouchedByAStaleTable) {
    use(SXY_OBJ, 0, 4, 4);
    createEventMarkers();
    ASSERT_EQ(eventMarkerCount(), 1);
    resetDisplayList();  // a screen entry empties it under the table
    addScreenObjects(kScreenObjects + 10);
    removeAllMarkers();
    EXPECT_TRUE(screenObjectsIntact(kScreenObjects + 10));
    EXPECT_EQ(eventMarkerCount(), 0);
}

}  // namespace
}  // namespace bf
