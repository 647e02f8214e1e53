// The README's "Five minutes with the demo", step by step through the
// scenario driver on the generated demo project: if a step stops doing what
// the README says, this fails.
#include <gtest/gtest.h>

#include <string>

#include "demo_project.h"
#include "document/documents.h"
#include "document/system_file.h"
#include "screens/map/cell_window/cell_window.h"
#include "screens/map/tools/map_walk_preview.h"
#include "support/scenario.h"

using namespace bf;

namespace {

// The cell edit screen's places the README points at.
const Point kGrassFrom{48 + 2 * 16 + 4, 40 + 4}, kGrassTo{48 + 3 * 16 + 4, 40 + 16 + 4};   // top row, right of the corner
const Point kFlowersFrom{48 + 4, 40 + 4 * 16 + 4}, kFlowersTo{48 + 16 + 4, 40 + 5 * 16 + 4}; // fifth row, first tile
constexpr int kSaveX = 16, kSaveY = 80, kUndoX = 16, kUndoY = 176;
constexpr int kAllX = 520, kBg1X = 584, kLayerY = 470;
// The map screen's walk preview button and the window toggle right of BG1.
constexpr int kWalkX = 16, kWalkY = 48 + 32 * 8;
constexpr int kWindowToggleX = 584, kWindowToggleY = 24;

}  // namespace

TEST(ReadmeWalkthrough, TakeStampSaveUndoLeave) {
    Scenario s{BF_DEMO_TEMPLATE};
    // The first empty cell the pane shows (a grey cross).
    int target = -1;
    for (int n = 1; n < 104 && target < 0; ++n)
        if (cellIsEmpty(s.cells().cells[n])) target = n;
    ASSERT_GT(target, 0);
    const int tx = 352 + 32 * (target % 8) + 4, ty = 40 + 32 * (target / 8) + 4;

    // 1. Take chars: the grass tile, 2 x 2 chars.
    s.drag(kGrassFrom, kGrassTo);
    // 2. Stamp: the cell becomes grass, then the flowers go on its upper layer.
    s.click(tx, ty);
    const Cell grass = s.cells().cells[target];
    EXPECT_EQ(grass.entries[0].charNo, 2);
    EXPECT_EQ(grass.entries[3].charNo, 19);
    EXPECT_EQ(grass.entries[kBg1First].charNo, 0);
    s.click(kBg1X, kLayerY);
    s.drag(kFlowersFrom, kFlowersTo);
    s.click(tx, ty);
    const Cell& both = s.cells().cells[target];
    EXPECT_EQ(both.entries[0].charNo, grass.entries[0].charNo);   // the grass stays below
    EXPECT_EQ(both.entries[kBg1First].charNo, 4 * 16);            // the flowers' first char
    EXPECT_EQ(both.entries[kBg1First + 3].charNo, 5 * 16 + 1);
    s.click(kAllX, kLayerY);

    // 3. Save over cells/field.cel.
    s.answerSaveDialog("cells/field.cel");
    s.click(kSaveX, kSaveY);
    EXPECT_FALSE(s.docs().fullCellsModified);
    EXPECT_TRUE(s.messages().empty()) << s.messages().front().text;

    // 4. Undo takes the flowers back; a second undo brings them again.
    s.click(kUndoX, kUndoY);
    EXPECT_EQ(s.cells().cells[target].entries[kBg1First].charNo, 0);
    EXPECT_EQ(s.cells().cells[target].entries[0].charNo, grass.entries[0].charNo);
    s.click(kUndoX, kUndoY);
    EXPECT_EQ(s.cells().cells[target].entries[kBg1First].charNo, 4 * 16);

    // 5. Leave by the close corner, answering yes if asked; the system file names the saved
    // cells by their place in the project, so the next make run opens them again.
    s.answerQuestion(true);
    s.click(631, 7);
    s.frames(3);
    EXPECT_FALSE(s.running());
    resetSystemConfig();
    readSystemFileAt(s.path("save/system.c").c_str());
    EXPECT_STREQ(systemConfig().fullCellFile, "cells/field.cel");
}

// "Painting the map": switch screens, pick the red house from the cell
// window, paint it on the trees at the top left, undo and redo, save.
TEST(ReadmeWalkthrough, WalkThenPaintTheHouseOnTheMap) {
    Scenario s{BF_DEMO_TEMPLATE};
    s.click(16, 48);   // 1. the first toolbar button
    s.frames(1);
    // 2. A walk before anything is painted: the figure is free to go both
    //    ways along its row, and it stops at the view's edge.
    s.click(kWalkX, kWalkY);
    const int startX = walkState().playerX;
    s.keyDown(VK_LEFT);
    s.frames(40);
    s.keyUp(VK_LEFT);
    s.frames(10);
    EXPECT_LT(walkState().playerX, startX) << "the figure cannot walk left";
    s.keyDown(VK_RIGHT);
    s.frames(90);
    s.keyUp(VK_RIGHT);
    s.frames(10);
    EXPECT_GT(walkState().playerX, startX) << "the figure cannot walk right";
    s.click(kWalkX, kWalkY);   // the console button again: the walk ends
    EXPECT_FALSE(cellWindowShown()) << "the cell window stays hidden after the walk";
    s.click(kWindowToggleX, kWindowToggleY);   // the window toggle right of BG1
    ASSERT_TRUE(cellWindowShown());
    // 3. The cell window's list starts at (436,60), 16 pixels a cell; the red
    //    house is the 4 x 4 block from the eighth row.
    s.drag({436 + 4, 60 + 16 * 7 + 4}, {436 + 16 * 3 + 4, 60 + 16 * 10 + 4});
    // 4. Click on the trees at the top left of the map.
    const Point at{48 + 16 * 2 + 4, 40 + 16 * 2 + 4};
    s.move(at.x, at.y);
    s.click(at.x, at.y);
    const MapData& map = s.map();
    EXPECT_EQ(map.squares[2][2].cell, 56);
    EXPECT_EQ(map.squares[5][5].cell, 56 + 3 + 3 * 8);
    // 5. Undo, and again to redo.
    s.click(kUndoX, kUndoY);
    EXPECT_NE(map.squares[2][2].cell, 56);
    s.click(kUndoX, kUndoY);
    EXPECT_EQ(map.squares[2][2].cell, 56);
    // 6. Save over maps/town.map.
    s.answerSaveDialog("maps/town.map");
    s.click(kSaveX, kSaveY);
    EXPECT_TRUE(s.messages().empty()) << s.messages().front().text;
    EXPECT_FALSE(s.docs().mapModified);
    ASSERT_EQ(s.fileDialogs().size(), 1u);
    EXPECT_EQ(s.fileDialogs()[0].patterns.at(0), "*.map");
}
