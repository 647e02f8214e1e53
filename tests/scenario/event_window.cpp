// The event editor's window on the map screen: opening and closing on toolbar
// slot 10, its kinds, NEW and COPY, its title drag, the toolbar while it is
// open; and the wiring every screen relies on.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "document/documents.h"
#include "render/display_list.h"
#include "screens/cell/cell_screen.h"
#include "screens/events/event_editor.h"
#include "screens/map/cell_window/cell_window.h"
#include "screens/map/tools/map_height_move.h"
#include "screens/map/layout/map_objects.h"
#include "screens/map/view/map_conflicts.h"
#include "screens/map/map_screen.h"
#include "screens/map/view/map_view.h"
#include "screens/map/tools/map_walk_preview.h"
#include "screens/screen_kit/history_window.h"
#include "screens/screen_kit/shared_view.h"
#include "shell/mode_flags.h"
#include "shell/shell_state.h"
#include "support/scenario.h"
#include "tools_support.h"

namespace bf {
namespace {

using toolscenario::clickAt;
using toolscenario::toolbarSlot;

constexpr Point kEventsButton{16, 48 + 32 * 10};
constexpr Point kWindowToggle{584, 24};
// Inside the event window at its start place (344, 40).
constexpr Point windowPoint(int x, int y) { return {344 + x, 40 + y}; }
constexpr Point kNewButton = windowPoint(20, 300);
constexpr Point kCopyButton = windowPoint(52, 300);
constexpr Point kExitButton = windowPoint(132, 300);
constexpr Point kPosButton = windowPoint(164, 300);
constexpr Point kTitleBar = windowPoint(100, 10);

const DisplayObject* named(int slot) { return objectById(displayList().namedObjects[slot]); }

void openEditor(Scenario& s) {
    s.click(16, 48);   // the map screen
    s.frames(1);
    ASSERT_EQ(shell().currentScreen, kMapScreen);
    clickAt(s, kEventsButton);
    ASSERT_EQ(shell().currentScreen, kMapScreenWithEvents);
}

TEST(EventWindow, OpensInThePlaceOfTheCellWindowAndClosesBackToIt) {
    Scenario s{"project"};
    openEditor(s);
    EXPECT_TRUE(testModeFlags(mode::kMapEvents));
    EXPECT_FALSE(cellWindowShown());
    const DisplayObject* window = named(kMapObjEventWindow);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->x, 344);
    EXPECT_EQ(window->y, 40);
    EXPECT_FALSE(window->hidden);
    // The blue title bar, on top of the map.
    EXPECT_EQ(s.pixel(kTitleBar.x + 100, kTitleBar.y), 0x0000FFu);
    s.screenshot("event_window_obj");

    clickAt(s, kEventsButton);
    EXPECT_EQ(shell().currentScreen, kMapScreen);
    EXPECT_FALSE(testModeFlags(mode::kMapEvents));
    EXPECT_TRUE(cellWindowShown());
    EXPECT_EQ(displayList().namedObjects[kMapObjEventWindow], kNoObject);
}

TEST(EventWindow, OpensHiddenWhenTheCellWindowWasAndTheToggleShowsIt) {
    Scenario s{"project"};
    s.click(16, 48);
    s.frames(1);
    clickAt(s, kWindowToggle);   // hides the cell window
    ASSERT_FALSE(cellWindowShown());
    clickAt(s, kEventsButton);
    EXPECT_FALSE(eventWindowShown());
    clickAt(s, kWindowToggle);
    EXPECT_TRUE(eventWindowShown());
    EXPECT_FALSE(cellWindowShown());
}

TEST(EventWindow, KindButtonsNewAndCopy) {
    Scenario s{"project"};
    openEditor(s);
    clickAt(s, kExitButton);
    EXPECT_EQ(eventEditor().section, SECTION_EXIT);
    s.screenshot("event_window_exit");

    // NEW takes the first free record and stands it at the view's top-left.
    SxyTable& exits = s.sxy().tables[SXY_EXIT];
    int free = 0;
    while (free < kSxyRecordCount && sxyRecordUsed(SXY_EXIT, exits.records[free])) ++free;
    ASSERT_LT(free, kSxyRecordCount);
    mapView().scrollX = 3;
    mapView().scrollY = 7;
    clickAt(s, kNewButton);
    EXPECT_EQ(eventEditor().event, free);
    EXPECT_TRUE(sxyRecordUsed(SXY_EXIT, exits.records[free]));
    EXPECT_EQ(exits.records[free].x, 3);
    EXPECT_EQ(exits.records[free].y, 7);

    // COPY duplicates the current record into the next free one.
    std::strcpy(exits.records[free].fields[0], "TOWN2");
    clickAt(s, kCopyButton);
    EXPECT_EQ(eventEditor().event, free + 1);
    EXPECT_STREQ(exits.records[free + 1].fields[0], "TOWN2");
    EXPECT_TRUE(sxyRecordUsed(SXY_EXIT, exits.records[free + 1]));

    // With every record in use, neither does anything.
    for (SxyRecord& record : exits.records) setSxyRecordUsed(SXY_EXIT, record, true);
    const SxyTable before = exits;
    clickAt(s, kNewButton);
    clickAt(s, kCopyButton);
    EXPECT_EQ(std::memcmp(&before, &exits, sizeof before), 0);
    EXPECT_EQ(eventEditor().event, free + 1);

    clickAt(s, kPosButton);
    EXPECT_EQ(eventEditor().section, SECTION_POS);
    EXPECT_EQ(eventEditor().event, 0);
}

TEST(EventWindow, NewInTheObjKindMakesAnObjEvenFromAnAlias) {
    Scenario s{"project"};
    SxyTable& objects = s.sxy().tables[SXY_OBJ];
    setSxyRecordUsed(SXY_OBJ, objects.records[0], true);
    setObjAlias(objects.records[0], 1);
    openEditor(s);
    EXPECT_EQ(eventEditor().section, SECTION_ALIAS);   // follows record 0's alias
    int free = 0;
    while (sxyRecordUsed(SXY_OBJ, objects.records[free])) ++free;
    clickAt(s, kNewButton);
    EXPECT_EQ(eventEditor().event, free);
    EXPECT_EQ(objAlias(objects.records[free]), 0);
    EXPECT_EQ(eventEditor().section, SECTION_OBJ);
}

TEST(EventWindow, TitleDragStopsAtTheViewAndSpringsBack) {
    Scenario s{"project"};
    openEditor(s);
    s.drag(kTitleBar, {kTitleBar.x - 200, kTitleBar.y + 50});
    EXPECT_EQ(named(kMapObjEventWindow)->x, 144);
    EXPECT_EQ(named(kMapObjEventWindow)->y, 90);
    // Far right: stops at 592 - 248.
    s.drag({kTitleBar.x - 200, kTitleBar.y + 50}, {598, kTitleBar.y + 50});
    EXPECT_EQ(named(kMapObjEventWindow)->x, 344);
    // The pointer above y = 33: back where the drag began.
    const std::int16_t x = named(kMapObjEventWindow)->x, y = named(kMapObjEventWindow)->y;
    s.press(x + 100, y + 10);
    s.move(x + 50, 20);
    EXPECT_EQ(named(kMapObjEventWindow)->x, x);
    EXPECT_EQ(named(kMapObjEventWindow)->y, y);
    s.release();
    // The window low in the view puts the text box above it.
    s.drag({x + 100, y + 10}, {x + 100, y + 120});
    EXPECT_EQ(named(kMapObjTextBox)->y, 40);
}

TEST(EventWindow, AToolbarToolClosesTheEditorAndStartsInTheNextFrame) {
    Scenario s{"project"};
    openEditor(s);
    // The press closes the editor; the map screen's dispatcher takes it in
    // the next frame and starts the copy tool.
    s.press(toolbarSlot(5).x, toolbarSlot(5).y);
    EXPECT_FALSE(testModeFlags(mode::kMapEvents));
    s.frames(1);
    s.release();
    EXPECT_FALSE(testModeFlags(mode::kMapEvents));
    EXPECT_EQ(shell().currentScreen, kMapScreen);
    EXPECT_TRUE(testModeFlags(mode::kCopy));
}

TEST(EventWindow, TheSharedControlsMeanTheEditorsOwn) {
    Scenario s{"project"};
    openEditor(s);
    // Slot 6 is the delete tool, not the map eraser; the map stays as it is.
    const std::uint16_t cell = s.map().squares[0][0].cell;
    // Clear asks about the events, not the map.
    s.answerQuestion(false);
    clickAt(s, toolbarSlot(3));
    ASSERT_EQ(s.messages().size(), 1u);
    EXPECT_NE(s.messages()[0].text.find("SXY"), std::string::npos);
    EXPECT_TRUE(testModeFlags(mode::kMapEvents));
    // The window toggle hides the event window, not the cell window.
    clickAt(s, kWindowToggle);
    EXPECT_FALSE(eventWindowShown());
    EXPECT_FALSE(cellWindowShown());
    EXPECT_EQ(s.map().squares[0][0].cell, cell);
}

std::vector<std::uint32_t> layerButtonPixels(const Scenario& s) {
    std::vector<std::uint32_t> pixels;
    for (int y = 16; y < 32; ++y)
        for (int x = 504; x < 576; ++x) pixels.push_back(s.pixel(x, y));
    return pixels;
}

TEST(MapScreen, LoadingAMapShowsAllLayers) {
    Scenario s{"project"};
    s.click(16, 48);
    s.frames(1);
    clickAt(s, {540, 24});   // BG0
    ASSERT_EQ(layerMode(), kLayerModeBg0);
    const auto bg0Pressed = layerButtonPixels(s);
    s.answerOpenDialog("map/town.map");
    clickAt(s, toolbarSlot(2));
    EXPECT_EQ(layerMode(), kLayerModeAll);
    const auto afterLoad = layerButtonPixels(s);
    EXPECT_NE(afterLoad, bg0Pressed);
    clickAt(s, {516, 24});   // ALL: drawn the same as the load drew them
    EXPECT_EQ(layerButtonPixels(s), afterLoad);
}

// Every screen's start-up state comes back with each fresh start: each hook
// the wiring adds runs.
TEST(EditorWiring, EveryResetTheScreensAddRuns) {
    {
        Scenario s{"project"};
        walkState().playerX = 77;
        heightMoveState().value = 9;
        eventEditor().allKinds = 1;
        layerMode() = kLayerModeBg1;
        toggleHistoryWindow(HistoryDoc::Cells);
        mapConflicts().left = 4;
    }
    Scenario s{"project"};
    EXPECT_EQ(walkState().playerX, 0);
    EXPECT_EQ(heightMoveState().value, 0);
    EXPECT_EQ(eventEditor().allKinds, 0);
    EXPECT_EQ(layerMode(), kLayerModeAll);
    EXPECT_FALSE(historyWindowShown());
    EXPECT_EQ(mapConflicts().left, 0);
    EXPECT_EQ(editorWiring().resetScreens.size(), 8);
}

}  // namespace
}  // namespace bf

namespace bf {
namespace {

// The Save command while the editor is open lists event files first, and its
// ".bmp" choice draws the field objects into the map picture.
TEST(EventWindow, SaveListsEventsFirstAndThePictureShowsTheFieldObjects) {
    Scenario s{"events"};
    s.click(16, 48);
    s.frames(1);
    s.answerSaveDialog("plain.bmp");
    clickAt(s, toolbarSlot(1));
    clickAt(s, kEventsButton);
    s.answerSaveDialog("with_objects.bmp");
    clickAt(s, toolbarSlot(1));
    ASSERT_EQ(s.fileDialogs().size(), 2u);
    EXPECT_EQ(s.fileDialogs()[0].patterns.at(0), "*.map");
    EXPECT_EQ(s.fileDialogs()[1].patterns.at(0), "*.evt");
    const auto plain = s.readFile("plain.bmp");
    const auto withObjects = s.readFile("with_objects.bmp");
    ASSERT_GT(plain.size(), 54u);
    ASSERT_EQ(plain.size(), withObjects.size());
    EXPECT_NE(plain, withObjects);
}

}  // namespace
}  // namespace bf
