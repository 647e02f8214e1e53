// The map edit screen's Open, Save and Clear, its settings window, the
// classic right-button undo and the status line.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "document/commands.h"
#include "render/display_list.h"
#include "screens/map/cell_window/map_brush.h"
#include "screens/map/layout/map_objects.h"
#include "screens/map/view/map_view.h"
#include "screens/screen_kit/shared_view.h"
#include "shell/mode_flags.h"
#include "shell/shell_state.h"
#include "support/scenario.h"
#include "tools_support.h"

namespace bf {
namespace {

using toolscenario::clickAt;
using toolscenario::toolbarSlot;

// Slot 0 of the toolbar switches screens, and the switch takes effect in the frame after the
// click, hence frames(1); the ASSERT_EQ leaves only this helper, not the calling test.
void toMapScreen(Scenario& s) {
    s.click(16, 48);
    s.frames(1);
    ASSERT_EQ(shell().currentScreen, kMapScreen);
}

// At zoom 0 the view starts at (48,40) and each square is 16 pixels, so adding 8 reaches the
// centre: view square (3,4) is at (104,112).
Point viewSquare(int vx, int vy) { return {48 + 16 * vx + 8, 40 + 16 * vy + 8}; }

void paintOne(Scenario& s, int vx, int vy, MapSquare entry) {
    // Only entries[0] is set; width and height are in pixels, so 16 by 16 makes the brush a single
    // square at zoom 0.
    mapBrush().entries[0] = entry;
    mapBrush().width = mapBrush().height = 16;
    s.move(viewSquare(vx, vy).x, viewSquare(vx, vy).y);
    s.click(viewSquare(vx, vy).x, viewSquare(vx, vy).y);
}

TEST(MapCommands, SaveListsTheMapFirstAndWritesWhatTheExtensionNames) {
    Scenario s{"project"};
    toMapScreen(s);
    paintOne(s, 3, 4, {2, 5, 1});
    s.answerSaveDialog("painted.map");
    clickAt(s, toolbarSlot(1));
    ASSERT_EQ(s.fileDialogs().size(), 1u);
    // The first pattern offered is *.map; with the name already answered, the file is written at
    // once and the map is no longer modified.
    EXPECT_EQ(s.fileDialogs()[0].patterns.at(0), "*.map");
    ASSERT_TRUE(s.fileExists("painted.map"));
    EXPECT_FALSE(s.docs().mapModified);
    // The file-name field names the saved map.
    EXPECT_NE(std::strstr(s.config().mapFile, "painted.map"), nullptr);

    s.answerSaveDialog("town.bmp");
    clickAt(s, toolbarSlot(1));
    const auto picture = s.readFile("town.bmp");
    // A BMP's file and info headers take 54 bytes together, so a longer file carries pixel data
    // after them.
    ASSERT_GT(picture.size(), 54u);
    EXPECT_EQ(picture[0], 'B');

    // Cleared, then opened again: the painted square comes back.
    s.answerQuestion(true);
    clickAt(s, toolbarSlot(3));
    EXPECT_EQ(s.map().squares[4][3].cell, 0);
    EXPECT_EQ(s.config().mapFile[0], '\0');
    s.answerOpenDialog("painted.map");
    clickAt(s, toolbarSlot(2));
    EXPECT_EQ(s.map().squares[4][3].cell, 2);
    EXPECT_EQ(s.map().squares[4][3].height, 5);
    EXPECT_EQ(s.map().squares[4][3].move, 1);
}

// After a save, an undo makes the map differ from its file again: the exit
// must ask about it, so the undo marks the map modified.
TEST(MapCommands, AnUndoAfterASaveIsUnsavedWork) {
    Scenario s{"project"};
    toMapScreen(s);
    paintOne(s, 3, 4, {2, 0, 0});
    s.answerSaveDialog("painted.map");
    clickAt(s, toolbarSlot(1));
    ASSERT_FALSE(s.docs().mapModified);
    clickAt(s, toolbarSlot(4));   // undo
    EXPECT_EQ(s.map().squares[4][3].cell, 0);
    EXPECT_TRUE(s.docs().mapModified);
    s.clearMessages();
    // (631,7) is pressed as the exit; the undo has left the map modified and the queued answer is
    // no, so the program keeps running and a message is left.
    s.answerQuestion(false);       // "quit anyway?" -> no
    s.click(631, 7);
    s.frames(2);
    EXPECT_TRUE(s.running());
    ASSERT_FALSE(s.messages().empty());
}

TEST(MapCommands, ClearAnsweredNoKeepsTheMapAndYesResetsLayerMode) {
    Scenario s{"project"};
    toMapScreen(s);
    paintOne(s, 1, 1, {3, 0, 0});
    s.click(540, 24);  // BG0
    // Answered no, Clear keeps both the square and the BG0 layer mode chosen at (540,24); answered
    // yes, it empties the map and goes back to all layers.
    s.answerQuestion(false);
    clickAt(s, toolbarSlot(3));
    EXPECT_EQ(s.map().squares[1][1].cell, 3);
    EXPECT_EQ(layerMode(), kLayerModeBg0);
    s.answerQuestion(true);
    clickAt(s, toolbarSlot(3));
    EXPECT_EQ(s.map().squares[1][1].cell, 0);
    EXPECT_EQ(layerMode(), kLayerModeAll);
    EXPECT_FALSE(s.docs().mapModified);
}

TEST(MapCommands, ClassicModeRightPressUndoesInNormalModeAndCopiesInCopyMode) {
    Scenario s{"project"};
    toMapScreen(s);
    s.config().classicMode = true;
    paintOne(s, 5, 5, {2, 0, 0});
    // In classic mode the right press over the view alternates undo and redo of the last paint;
    // once copy mode (slot 5) is on, it copies the square into the brush instead.
    s.move(viewSquare(5, 5).x, viewSquare(5, 5).y);
    s.rightClick(viewSquare(5, 5).x, viewSquare(5, 5).y);
    EXPECT_EQ(s.map().squares[5][5].cell, 0);   // undone
    s.rightClick(viewSquare(5, 5).x, viewSquare(5, 5).y);
    EXPECT_EQ(s.map().squares[5][5].cell, 2);   // and redone
    clickAt(s, toolbarSlot(5));                 // copy mode: the right button copies
    s.move(viewSquare(5, 5).x, viewSquare(5, 5).y);
    s.rightClick(viewSquare(5, 5).x, viewSquare(5, 5).y);
    EXPECT_EQ(s.map().squares[5][5].cell, 2);
    EXPECT_EQ(mapBrush().entries[0].cell, 2);
}

TEST(MapCommands, StatusLineShowsPlaceholdersOffTheView) {
    Scenario s{"project"};
    toMapScreen(s);
    s.move(595, 100);  // between the view and the scroll column: no hot spot
    // (196,24) lies in the status line; its pixel changes once the pointer is over view square
    // (0,0), so the off-view placeholder is drawn differently.
    const std::uint32_t off = s.pixel(196, 24);
    s.move(viewSquare(0, 0).x, viewSquare(0, 0).y);
    EXPECT_NE(s.pixel(196, 24), off);
}

TEST(MapSettings, ABankSizeChangeEmptiesTheMapAndResetsTheView) {
    Scenario s{"project"};
    toMapScreen(s);
    paintOne(s, 2, 2, {2, 0, 0});
    s.click(608, 450);  // scroll down a row
    ASSERT_EQ(mapView().scrollY, 1);
    // Slot 13 opens the settings window; in the cell-size box the old text is deleted, 256 is
    // typed, and the queued yes accepts the map being emptied on confirm.
    clickAt(s, toolbarSlot(13));
    ASSERT_TRUE(testModeFlags(mode::kSettings));
    EXPECT_NE(objectById(displayList().namedObjects[kMapObjSettingsWindow]), nullptr);
    s.screenshot("map_settings");
    clickAt(s, toolscenario::kCellSizeBox);
    s.key(VK_DELETE);
    s.chars("256");
    s.answerQuestion(true);
    clickAt(s, toolscenario::kConfirm);
    EXPECT_FALSE(testModeFlags(mode::kSettings));
    EXPECT_EQ(s.config().fullCellSize, 256);
    EXPECT_EQ(s.map().squares[3][2].cell, 0);
    EXPECT_EQ(mapView().scrollY, 0);
    EXPECT_EQ(shell().currentScreen, kMapScreen);
}

}  // namespace
}  // namespace bf
