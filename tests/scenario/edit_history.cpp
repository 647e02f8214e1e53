// The edit history as a user drives it: Ctrl+Z and Ctrl+Y over strokes on
// the map and stamps on the cells, the title's mark and the exit question
// when the steps come back to the saved state, the UNDO button's swap among
// the steps, and the history window's list and a press on one of its rows.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "document/edit_history.h"
#include "platform/headless.h"
#include "scenario/cell_screen_support.h"
#include "screens/map/cell_window/map_brush.h"
#include "screens/events/event_editor.h"
#include "screens/screen_kit/history_window.h"
#include "shell/shell_state.h"

namespace bf {
namespace {

using namespace cellscenario;

constexpr const char* kPlainTitle = "Brindlefax Ver.1.33";
constexpr const char* kMarkedTitle = "Brindlefax Ver.1.33 *";
constexpr Point kMapUndoButton{16, 48 + 32 * 4};

void ctrlKey(Scenario& s, std::uint32_t letter, bool shift = false) {
    s.keyDown(VK_CONTROL);
    if (shift) s.keyDown(VK_SHIFT);
    s.key(letter);
    if (shift) s.keyUp(VK_SHIFT);
    s.keyUp(VK_CONTROL);
}

void toMapScreen(Scenario& s) {
    s.click(16, 48);
    s.frames(1);
    ASSERT_EQ(shell().currentScreen, kMapScreen);
}

// A one-square brush of `cell`, then a click on view square (vx, vy).
void paint(Scenario& s, std::uint16_t cell, int vx, int vy) {
    MapBrush& b = mapBrush();
    b.entries[0] = MapSquare{cell, 2, 1};
    b.width = b.height = 16;
    s.click(48 + 16 * vx + 8, 40 + 16 * vy + 8);
}

std::vector<MapSquare> gridOf(Scenario& s) {
    return std::vector<MapSquare>(&s.map().squares[0][0], &s.map().squares[0][0] + kMapSize * kMapSize);
}

bool sameGrid(const std::vector<MapSquare>& a, const std::vector<MapSquare>& b) {
    return std::memcmp(a.data(), b.data(), a.size() * sizeof(MapSquare)) == 0;
}

TEST(EditHistory, StepsBackToTheSavedMapClearTheMarkAndTheExitDoesNotAsk) {
    Scenario s;
    toMapScreen(s);
    paint(s, 5, 10, 5);
    paint(s, 6, 11, 5);
    s.answerSaveDialog("map/town.map");
    clickAt(s, toolbar(1));
    const std::vector<MapSquare> saved = gridOf(s);
    EXPECT_EQ(headlessDisplay().caption, kPlainTitle);
    paint(s, 7, 12, 5);
    paint(s, 8, 13, 5);
    EXPECT_EQ(headlessDisplay().caption, kMarkedTitle);

    ctrlKey(s, 'Z');
    EXPECT_EQ(s.map().squares[5][13].cell, 0);
    EXPECT_EQ(headlessDisplay().caption, kMarkedTitle);
    ctrlKey(s, 'Z');
    EXPECT_TRUE(sameGrid(gridOf(s), saved));
    EXPECT_EQ(headlessDisplay().caption, kPlainTitle);
    ctrlKey(s, 'Z');   // past the save: modified again
    EXPECT_EQ(s.map().squares[5][11].cell, 0);
    EXPECT_EQ(headlessDisplay().caption, kMarkedTitle);
    ctrlKey(s, 'Y');
    ctrlKey(s, 'Z', true);   // Ctrl+Shift+Z steps forward too
    EXPECT_EQ(s.map().squares[5][12].cell, 7);
    ctrlKey(s, 'Z');
    EXPECT_EQ(headlessDisplay().caption, kPlainTitle);

    // The documents hold the saved state: the exit asks nothing.
    s.closeWindow();
    EXPECT_FALSE(s.running());
    for (const auto& message : s.messages()) EXPECT_NE(message.kind, MessageKind::Question) << message.text;
}

TEST(EditHistory, CellStampsGoBackToTheLoadedCells) {
    Scenario s;
    const std::vector<Cell> loaded(std::begin(s.cells().cells), std::end(s.cells().cells));
    s.drag(charSquare(1, 0), charSquare(2, 1));
    clickAt(s, unit(0, 8));
    clickAt(s, unit(2, 8));
    EXPECT_EQ(historyStepCount(HistoryDoc::Cells), 1);   // the second still open
    ctrlKey(s, 'Z');
    ctrlKey(s, 'Z');
    for (int c = 0; c < kCellCount; ++c) ASSERT_TRUE(sameCellContent(s.cells().cells[c], loaded[c])) << c;
    EXPECT_EQ(headlessDisplay().caption, kPlainTitle);
    EXPECT_EQ(historyStep(HistoryDoc::Cells, 1).kind, EditKind::Stamp);
    ctrlKey(s, 'Y');
    ctrlKey(s, 'Y');
    EXPECT_FALSE(sameCellContent(s.cells().cells[33], loaded[33]));
    EXPECT_EQ(headlessDisplay().caption, kMarkedTitle);
}

TEST(EditHistory, TheUndoButtonsSwapIsAStepAmongTheOthers) {
    Scenario s;
    toMapScreen(s);
    paint(s, 5, 10, 5);
    paint(s, 6, 11, 5);
    clickAt(s, kMapUndoButton);   // the swap takes the second stroke back
    EXPECT_EQ(s.map().squares[5][11].cell, 0);
    ctrlKey(s, 'Z');              // ...and Ctrl+Z takes the swap back
    EXPECT_EQ(s.map().squares[5][11].cell, 6);
    ctrlKey(s, 'Z');
    EXPECT_EQ(s.map().squares[5][11].cell, 0);
    ctrlKey(s, 'Z');
    EXPECT_EQ(s.map().squares[5][10].cell, 0);
    ctrlKey(s, 'Y');
    ctrlKey(s, 'Y');
    ctrlKey(s, 'Y');
    EXPECT_EQ(s.map().squares[5][11].cell, 0);   // at the swap again
    EXPECT_EQ(s.map().squares[5][10].cell, 5);
    // A new stroke here drops nothing behind it; the UNDO button still swaps
    // with the copy of the last snapshot.
    paint(s, 9, 12, 5);
    clickAt(s, kMapUndoButton);
    EXPECT_EQ(s.map().squares[5][12].cell, 0);
    ctrlKey(s, 'Z');
    EXPECT_EQ(s.map().squares[5][12].cell, 9);
    EXPECT_EQ(historyStep(HistoryDoc::Map, historyStepCount(HistoryDoc::Map) - 1).kind, EditKind::Undo);
}

TEST(EditHistory, TheWindowListsTheStepsNewestOnTopAndAPressJumpsThere) {
    Scenario s;
    toMapScreen(s);
    paint(s, 5, 10, 5);
    s.answerSaveDialog("map/town.map");
    clickAt(s, toolbar(1));
    paint(s, 6, 11, 5);
    paint(s, 7, 12, 5);
    ctrlKey(s, 'H');
    ASSERT_TRUE(historyWindowShown());
    s.frames(1);
    // START, the first stroke (saved), the second, the third on top.
    EXPECT_EQ(historyWindowRowPosition(0), 3);
    EXPECT_EQ(historyWindowRowPosition(1), 2);
    EXPECT_EQ(historyWindowRowPosition(3), 0);
    EXPECT_EQ(historyWindowRowPosition(4), -1);
    EXPECT_EQ(historyStep(HistoryDoc::Map, 2).kind, EditKind::Paint);
    EXPECT_EQ(historyStep(HistoryDoc::Map, 2).changed, 1u);
    s.screenshot("history_window_map");

    // The saved row: the first stroke is there, the later ones gone.
    s.click(historyWindowRowX(), historyWindowRowY(2));
    EXPECT_EQ(historyPosition(HistoryDoc::Map), 1);
    EXPECT_EQ(s.map().squares[5][10].cell, 5);
    EXPECT_EQ(s.map().squares[5][11].cell, 0);
    EXPECT_EQ(headlessDisplay().caption, kPlainTitle);
    // The press was the window's: nothing was painted under it.
    EXPECT_EQ(historyStepCount(HistoryDoc::Map), 3);
    s.click(historyWindowRowX(), historyWindowRowY(0));
    EXPECT_EQ(s.map().squares[5][12].cell, 7);
    s.screenshot("history_window_after_jump");
    ctrlKey(s, 'H');
    EXPECT_FALSE(historyWindowShown());
}

// The event editor open: Ctrl+Z steps back in the events' history, the
// typing of a row and a NEW as steps of their own, the map untouched.
TEST(EditHistory, CtrlZInTheEventEditorStepsBackThroughTheEvents) {
    Scenario s{"events"};
    toMapScreen(s);
    const std::vector<MapSquare> grid = gridOf(s);
    const SxyData loaded = s.sxy();
    clickAt(s, toolbar(10));   // the event editor
    ASSERT_EQ(shell().currentScreen, kMapScreenWithEvents);
    clickAt(s, {344 + 164, 40 + 300});   // POS
    clickAt(s, {344 + 20, 40 + 300});    // NEW
    const int event = eventEditor().event;
    clickAt(s, {344 + 9, 40 + 27});      // row 0 entered: the snapshot
    s.chars("7");
    EXPECT_STREQ(s.sxy().tables[SXY_POS].records[event].fields[0], "7");

    ctrlKey(s, 'Z');   // the typing
    EXPECT_STREQ(s.sxy().tables[SXY_POS].records[event].fields[0], "0");
    EXPECT_EQ(s.sxy().tables[SXY_POS].records[event].flagsOrUsed, 1);
    ctrlKey(s, 'Z');   // the NEW
    EXPECT_EQ(std::memcmp(&s.sxy(), &loaded, sizeof(SxyData)), 0);
    EXPECT_EQ(headlessDisplay().caption, kPlainTitle);
    EXPECT_TRUE(sameGrid(gridOf(s), grid));
    ctrlKey(s, 'Y');
    ctrlKey(s, 'Y');
    EXPECT_STREQ(s.sxy().tables[SXY_POS].records[event].fields[0], "7");
    EXPECT_EQ(historyStep(HistoryDoc::Events, 1).kind, EditKind::EventField);
}

}  // namespace
}  // namespace bf
