// The event editor's one-step undo: the snapshots taken on entering a row and
// picking, the exchange of the shown kind's table (a second undo redoes), the
// classic right press, NEW taken back with everything since the last snapshot,
// an undo after a save counting as unsaved work, and the map and its events
// taken back together after a shift of the cell change tool.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "document/documents.h"
#include "screens/events/event_editor.h"
#include "shell/mode_flags.h"
#include "support/scenario.h"
#include "tools_support.h"

namespace bf {
namespace {

using toolscenario::clickAt;
using toolscenario::toolbarSlot;

const Point kUndoButton = toolbarSlot(4);
const Point kEventsButton = toolbarSlot(10);
constexpr Point windowPoint(int x, int y) { return {344 + x, 40 + y}; }
constexpr Point kNewButton = windowPoint(20, 300);
constexpr Point kExitButton = windowPoint(132, 300);
constexpr Point kPosButton = windowPoint(164, 300);
constexpr Point rowBox(int k) { return windowPoint(9, 27 + 18 * k); }

void openEditor(Scenario& s) {
    clickAt(s, toolbarSlot(0));
    s.frames(1);
    clickAt(s, kEventsButton);
    ASSERT_TRUE(testModeFlags(mode::kMapEvents));
}

SxyRecord& record(Scenario& s, SxyKind kind, int i) { return s.sxy().tables[kind].records[i]; }

// A new POS event, its flag row entered (the snapshot) and the digit 7 typed.
int typeAFlag(Scenario& s) {
    clickAt(s, kPosButton);
    clickAt(s, kNewButton);
    const int event = eventEditor().event;
    clickAt(s, rowBox(0));
    s.chars("7");
    EXPECT_STREQ(record(s, SXY_POS, event).fields[0], "7");
    return event;
}

TEST(EventUndo, TakesBackWhatWasTypedAndASecondUndoRedoes) {
    Scenario s{"events"};
    openEditor(s);
    const int event = typeAFlag(s);
    clickAt(s, kUndoButton);
    EXPECT_STREQ(record(s, SXY_POS, event).fields[0], "0");
    clickAt(s, kUndoButton);
    EXPECT_STREQ(record(s, SXY_POS, event).fields[0], "7");
}

TEST(EventUndo, ExchangesOnlyTheShownKindsTable) {
    Scenario s{"events"};
    openEditor(s);
    // An EXIT changed, then a snapshot while editing POS.
    clickAt(s, kExitButton);
    clickAt(s, rowBox(0));
    s.chars("ab");
    const SxyTable exitsAfterTyping = s.sxy().tables[SXY_EXIT];
    typeAFlag(s);
    const SxyTable pos = s.sxy().tables[SXY_POS];
    // Undo with the EXIT kind shown: its table goes back to the later
    // snapshot's copy, which already held the typing; POS stays as it is.
    clickAt(s, kExitButton);
    clickAt(s, kUndoButton);
    EXPECT_EQ(std::memcmp(&exitsAfterTyping, &s.sxy().tables[SXY_EXIT], sizeof(SxyTable)), 0);
    EXPECT_EQ(std::memcmp(&pos, &s.sxy().tables[SXY_POS], sizeof(SxyTable)), 0);
}

TEST(EventUndo, NewIsTakenBackWithEverythingSinceTheLastSnapshot) {
    Scenario s{"events"};
    openEditor(s);
    clickAt(s, kExitButton);
    clickAt(s, rowBox(1));   // the snapshot
    clickAt(s, kNewButton);
    const int made = eventEditor().event;
    ASSERT_TRUE(sxyRecordUsed(SXY_EXIT, record(s, SXY_EXIT, made)));
    clickAt(s, kUndoButton);
    EXPECT_FALSE(sxyRecordUsed(SXY_EXIT, record(s, SXY_EXIT, made)));
}

TEST(EventUndo, AClassicRightPressUndoes) {
    Scenario s{"events"};
    s.config().classicMode = 1;
    openEditor(s);
    const int event = typeAFlag(s);
    s.rightClick(200, 200);
    EXPECT_STREQ(record(s, SXY_POS, event).fields[0], "0");
}

TEST(EventUndo, AnUndoAfterASaveIsUnsavedWork) {
    Scenario s{"events"};
    openEditor(s);
    typeAFlag(s);
    s.answerSaveDialog("events/saved.evt");
    clickAt(s, toolbarSlot(1));
    ASSERT_TRUE(s.fileExists("events/saved.evt"));
    ASSERT_FALSE(s.docs().sxyModified);
    clickAt(s, kUndoButton);
    EXPECT_TRUE(s.docs().sxyModified);
}

// A shift of the cell change tool moves the map and every event; an undo in
// the event editor then takes both back, never one kind alone.
TEST(EventUndo, AfterAShiftTheMapAndAllEventsGoBackTogether) {
    Scenario s{"events"};
    clickAt(s, toolbarSlot(0));
    s.frames(1);
    const MapData map = s.map();
    const SxyData events = s.sxy();
    clickAt(s, toolbarSlot(11));   // the cell change window
    ASSERT_TRUE(testModeFlags(mode::kMapCellChange));
    clickAt(s, {456 + 48, 40 + 78});   // shift right, one entry
    ASSERT_NE(std::memcmp(&events, &s.sxy(), sizeof(SxyData)), 0);
    clickAt(s, toolbarSlot(11));   // closed
    clickAt(s, kEventsButton);
    clickAt(s, kPosButton);
    clickAt(s, kUndoButton);
    EXPECT_EQ(std::memcmp(&events, &s.sxy(), sizeof(SxyData)), 0);
    EXPECT_EQ(std::memcmp(&map.squares, &s.map().squares, sizeof map.squares), 0);
}

// A replacement after a shift ends the pairing of the map's and the events'
// snapshots. An undo in the event editor must then take back only what
// happened to the shown kind since, never move its events back across the
// shift that the map keeps.
TEST(EventUndo, AfterAShiftAndAReplaceTheEventsStayWhereTheShiftPutThem) {
    const struct {
        const char* kind;
        Point button;
    } kinds[] = {{"BG", windowPoint(196, 300)}, {"POS", kPosButton}, {"OBJ", windowPoint(228, 300)}};
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.kind);
        Scenario s{"events"};
        clickAt(s, toolbarSlot(0));
        s.frames(1);
        const auto before = std::make_unique<SxyData>(s.sxy());
        clickAt(s, toolbarSlot(11));   // the cell change window
        ASSERT_TRUE(testModeFlags(mode::kMapCellChange));
        clickAt(s, {456 + 48, 40 + 78});   // shift right, one entry
        ASSERT_NE(std::memcmp(before.get(), &s.sxy(), sizeof(SxyData)), 0);
        const auto shifted = std::make_unique<SxyData>(s.sxy());

        const int from = s.map().squares[s.map().areaY + 1][s.map().areaX + 1].cell;
        clickAt(s, {456 + 10, 40 + 42});   // the from box
        s.chars(std::to_string(from));
        clickAt(s, {456 + 82, 40 + 42});   // the to box
        s.chars(std::to_string(from + 1));
        s.key(VK_RETURN);
        ASSERT_EQ(s.map().squares[s.map().areaY + 1][s.map().areaX + 1].cell, from + 1);
        const auto replaced = std::make_unique<MapData>(s.map());
        clickAt(s, toolbarSlot(11));   // closed
        ASSERT_FALSE(testModeFlags(mode::kMapCellChange));

        clickAt(s, kEventsButton);
        clickAt(s, kind.button);
        clickAt(s, kNewButton);
        ASSERT_NE(std::memcmp(shifted.get(), &s.sxy(), sizeof(SxyData)), 0);
        clickAt(s, kUndoButton);
        EXPECT_EQ(std::memcmp(shifted.get(), &s.sxy(), sizeof(SxyData)), 0);
        EXPECT_EQ(std::memcmp(replaced->squares, s.map().squares, sizeof replaced->squares), 0);
    }
}

}  // namespace
}  // namespace bf
