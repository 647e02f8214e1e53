// A user's afternoon on the cell edit screen: the things a person does between
// the steps of the demo walkthrough, each checked through the running editor.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "render/grid.h"
#include "screens/cell/cell_screen.h"
#include "shell/mode_flags.h"
#include "tools_support.h"

namespace bf {
namespace {

using namespace toolscenario;

constexpr Point kCharPick{48 + 16 + 8, 40 + 8};   // char 1 of the fixture
constexpr Point kSaveButton{16, 80};               // toolbar slot 1
constexpr Point kCellBankButton{600, 24};

std::vector<std::uint32_t> sampleScreen(Scenario& s) {
    std::vector<std::uint32_t> pixels;
    for (int y = 16; y < 480; y += 3)
        for (int x = 0; x < 640; x += 3) pixels.push_back(s.pixel(x, y));
    return pixels;
}

// Puts the fixture's char 1 into a cell through the screen: take, then stamp.
void stampCharOne(Scenario& s, Point target) {
    clickAt(s, kCharPick);
    s.move(target.x, target.y);
    clickAt(s, target);
}

// Losing the drawing surfaces redraws the screen from the documents and the
// modes alone; whatever tool is on, the redrawn frame must look as before.
TEST(CellWalkthrough, ARedrawWithAnyToolOnLooksAsBefore) {
    struct Case {
        const char* name;
        std::function<void(Scenario&)> setUp;
    };
    const std::vector<Case> cases = {
        {"bg1 layer, part cell bank", [](Scenario& s) {
             clickAt(s, kLayerBg1Button);
             clickAt(s, kCellBankButton);
         }},
        {"both mirrorings", [](Scenario& s) {
             s.drag({56, 48}, {88, 64});
             clickAt(s, toolbarSlot(7));
             clickAt(s, toolbarSlot(8));
         }},
        {"cell copy with cells taken, bg0 layer", [](Scenario& s) {
             clickAt(s, kCopyButton);
             rightDrag(s, unit(0, 0), unit(3, 1));
             clickAt(s, kLayerBg0Button);
         }},
        {"eraser", [](Scenario& s) { clickAt(s, kEraserButton); }},
        {"attribute tool, move kind, filter", [](Scenario& s) {
             clickAt(s, kAttributeButton);
             clickAt(s, kKindButton);
             clickAt(s, kFilterButton);
             s.chars("1");
         }},
        {"extended attribute tool", [](Scenario& s) {
             clickAt(s, kExtButton);
             clickAt(s, kKindButton);
             s.chars("7");
         }},
        {"palette tool in bg1", [](Scenario& s) {
             clickAt(s, kLayerBg1Button);
             clickAt(s, kPaletteButton);
             s.chars("2");
         }},
        {"settings window", [](Scenario& s) { clickAt(s, kSysButton); }},
        {"grid hidden", [](Scenario& s) { clickAt(s, toolbarSlot(12)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scenario s{"project"};
        c.setUp(s);
        s.move(200, 470);  // off both panes: no preview in either frame
        s.frames(2);
        const std::vector<std::uint32_t> before = sampleScreen(s);
        headlessLoseSurfaces();
        s.frames(1);
        EXPECT_TRUE(before == sampleScreen(s)) << "the redraw changed the picture";
    }
}

// Undo after a save changes the cells again: leaving must not throw that away
// without a question.
TEST(CellWalkthrough, UndoAfterASaveCountsAsAnUnsavedChange) {
    Scenario s{"project"};
    stampCharOne(s, unit(4, 6));
    s.answerSaveDialog("after.cel");
    clickAt(s, kSaveButton);
    ASSERT_TRUE(s.fileExists("after.cel"));
    ASSERT_FALSE(s.docs().fullCellsModified);

    clickAt(s, kUndoButton);   // the stamp goes: the cells differ from the file
    EXPECT_TRUE(s.docs().fullCellsModified);
    EXPECT_FALSE(s.docs().partCellsModified) << "only full-bank cells changed";
    s.clearMessages();
    clickAt(s, kCloseCorner);
    ASSERT_FALSE(s.messages().empty());
    EXPECT_EQ(s.messages()[0].text, "常駐セルが変更されています。\n終了してもよろしいですか？");
    EXPECT_TRUE(s.running()) << "an unanswered question means No";
}

// The classic right-button undo marks the changed bank the same way.
TEST(CellWalkthrough, ClassicUndoAfterASaveMarksThePartBank) {
    Scenario s{"project"};
    s.config().classicMode = true;
    clickAt(s, kCellBankButton);
    stampCharOne(s, unit(4, 6));
    const int target = s.config().fullCellSize + 3 * 8 + 2;
    ASSERT_EQ(s.cells().cells[target].entries[0].charNo, 1);
    s.answerSaveDialog("part.cel");
    clickAt(s, kSaveButton);
    ASSERT_FALSE(s.docs().partCellsModified);

    s.rightClick(unit(4, 6).x, unit(4, 6).y);
    EXPECT_EQ(s.cells().cells[target].entries[0].charNo, 0);
    EXPECT_TRUE(s.docs().partCellsModified);
    EXPECT_FALSE(s.docs().fullCellsModified);
}

// Every tool keeps working after the user moves the pane under it: switched to
// the part bank and scrolled down a row while the tool is on, a press on pane
// cell (1, 1) must reach cell fullCellSize + 8 * 2 + 1, not a cell of the row
// or bank shown before.
TEST(CellWalkthrough, ToolsActOnTheCellShownAfterBankSwitchAndScroll) {
    constexpr Point kCellScrollDown{624, 448};
    struct Case {
        const char* name;
        std::function<void(Scenario&)> before;  // switches the tool on
        std::function<void(Scenario&)> act;     // on pane cell (1, 1)
        std::function<bool(const Cell&)> done;
    };
    const std::vector<Case> cases = {
        {"stamp", [](Scenario& s) { clickAt(s, kCharPick); },
         [](Scenario& s) { s.move(unit(2, 2).x, unit(2, 2).y); clickAt(s, unit(2, 2)); },
         [](const Cell& c) { return c.entries[0].charNo == 1; }},
        {"attribute", [](Scenario& s) { clickAt(s, kAttributeButton); },
         [](Scenario& s) {
             s.chars("5");
             s.drag(cellAt(1, 1), cellAt(1, 1));
             clickAt(s, cellAt(1, 1));
         },
         [](const Cell& c) { return attrLow12(c.attr) == 5; }},
        {"palette in bg0", [](Scenario& s) {
             clickAt(s, kLayerBg0Button);
             clickAt(s, kPaletteButton);
         },
         [](Scenario& s) {
             s.chars("3");
             s.drag(unit(2, 2), unit(2, 2));
             clickAt(s, unit(2, 2));
         },
         [](const Cell& c) { return c.entries[0].palette == 3; }},
        {"eraser", [](Scenario& s) { clickAt(s, kEraserButton); },
         [](Scenario& s) { s.move(unit(2, 2).x, unit(2, 2).y); clickAt(s, unit(2, 2)); },
         [](const Cell& c) {  // both layers of one quarter, in ALL mode
             return c.entries[0].charNo == 0 && c.entries[4].charNo == 0 && c.entries[1].charNo != 0;
         }},
        {"cell copy", [](Scenario& s) { clickAt(s, kCopyButton); },
         [](Scenario& s) {
             rightDrag(s, unit(4, 2), unit(4, 2));   // entry 0 of cell (2, 1)
             s.move(unit(2, 2).x, unit(2, 2).y);
             clickAt(s, unit(2, 2));
         },
         [](const Cell& c) { return c.entries[0].charNo == 6; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scenario s{"project"};
        const int full = s.config().fullCellSize;
        const int target = full + 8 * 2 + 1;
        Cell marked = taggedCell(2);   // entry 0 shows char 3, entry 4 char 1
        s.cells().cells[target] = marked;
        s.cells().cells[full + 8 * 2 + 2] = taggedCell(5);  // entry 0: char 6
        c.before(s);
        clickAt(s, kCellBankButton);
        s.press(kCellScrollDown.x, kCellScrollDown.y);  // the arrow acts from the frame after the press
        s.frames(1);
        s.release();
        const CellSet was = s.cells();
        c.act(s);
        for (int k = 0; k < kCellCount; ++k) {
            if (k == target) continue;
            EXPECT_EQ(std::memcmp(&was.cells[k], &s.cells().cells[k], sizeof(Cell)), 0) << "cell " << k << " changed";
        }
        EXPECT_TRUE(c.done(s.cells().cells[target])) << "cell " << target << " untouched";
        EXPECT_TRUE(s.docs().partCellsModified);
        EXPECT_FALSE(s.docs().fullCellsModified) << "a full-bank cell was written";
    }
}

// A quick tap, whose press and release (or key-down and key-up) both arrive
// before the next frame, is still a click (or a key) for the screen.
TEST(CellWalkthrough, ATapBetweenTwoFramesIsNotLost) {
    Scenario s{"project"};
    const Point grid = toolbarSlot(12);
    s.move(grid.x, grid.y);
    headlessQueueButton(true, true, grid.x, grid.y);
    headlessQueueButton(true, false, grid.x, grid.y);
    s.frames(2);
    EXPECT_EQ(gridHidden(), 1) << "the tap on the grid button was lost";

    clickAt(s, {320, 448});   // press and release in two frames
    EXPECT_EQ(cellScreen().charScroll, 1) << "the click on the char pane's arrow was lost";

    clickAt(s, kAttributeButton);
    for (char c : std::string("12")) {
        headlessQueueKeyDown(static_cast<std::uint32_t>(c));
        headlessQueueChar(static_cast<std::uint32_t>(c));
        headlessQueueKeyUp(static_cast<std::uint32_t>(c));
        s.frames(1);
    }
    s.frames(1);
    s.drag(cellAt(2, 3), cellAt(2, 3));
    clickAt(s, cellAt(2, 3));
    EXPECT_EQ(attrLow12(s.cells().cells[2 + 8 * 3].attr), 0x12) << "typed digits were lost";

    // A tap on a scroll arrow moves its pane a row, here as a child of the tool.
    s.move(624, 448);
    headlessQueueButton(true, true, 624, 448);
    headlessQueueButton(true, false, 624, 448);
    s.frames(2);
    EXPECT_EQ(cellScreen().cellScroll, 1) << "the tap on the cell pane's arrow was lost";

    // The classic undo reads the right button the same way.
    s.config().classicMode = true;
    s.move(200, 470);
    headlessQueueButton(false, true, 200, 470);
    headlessQueueButton(false, false, 200, 470);
    s.frames(2);
    EXPECT_EQ(attrLow12(s.cells().cells[2 + 8 * 3].attr), 0) << "the right tap did not undo";
}

// A mirroring is for the next stamp only: that stamp writes the mirrored
// brush, and the one after it the brush as it was taken, with both icons up.
TEST(CellWalkthrough, AMirroredBrushStampsOnceThenReturnsToItsTakenOrientation) {
    struct Case {
        const char* name;
        std::vector<int> slots;                 // mirroring buttons clicked
        int leftChar, rightChar, hFlip, vFlip;  // entries 0 and 1 of the first stamp
    };
    const std::vector<Case> cases = {
        {"left-right", {7}, 2, 1, 1, 0},
        {"up-down", {8}, 1, 2, 0, 1},
        {"both", {7, 8}, 2, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scenario s{"project"};
        s.drag({56 + 16, 48}, {56 + 32, 48});   // chars 1 and 2, one row
        for (int slot : c.slots) clickAt(s, toolbarSlot(slot));
        s.move(unit(0, 10).x, unit(0, 10).y);
        clickAt(s, unit(0, 10));
        const Cell& first = s.cells().cells[40];
        EXPECT_EQ(first.entries[0].charNo, c.leftChar);
        EXPECT_EQ(first.entries[1].charNo, c.rightChar);
        EXPECT_EQ(first.entries[0].hFlip, c.hFlip);
        EXPECT_EQ(first.entries[0].vFlip, c.vFlip);
        EXPECT_EQ(modeFlags() & 0x0C, 0) << "the mirroring stays on after the stamp";

        s.move(unit(0, 12).x, unit(0, 12).y);
        clickAt(s, unit(0, 12));
        const Cell& second = s.cells().cells[48];
        EXPECT_EQ(second.entries[0].charNo, 1);
        EXPECT_EQ(second.entries[1].charNo, 2);
        EXPECT_EQ(second.entries[0].hFlip | second.entries[0].vFlip, 0);
    }
}

}  // namespace
}  // namespace bf
