// The editor started on the fixture project through the scenario driver: what
// the start scene loaded, the first composed frame, minimising and closing.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "render/surface_set.h"
#include "shell/shell_state.h"
#include "support/scenario.h"

namespace bf {
namespace {

TEST(ShellStartup, StartSceneLoadsTheDocumentsOfTheSystemFile) {
    Scenario s{"project"};
    ASSERT_TRUE(s.running());
    EXPECT_TRUE(s.messages().empty()) << s.messages().front().text;
    EXPECT_EQ(s.config().fullCharSize, 512);
    EXPECT_EQ(s.config().fullPalSize, 4);

    const Documents& d = s.docs();
    EXPECT_EQ(d.charSet.chars[3].pixels[7 * 8], 8);         // char 3: rows 1..8
    EXPECT_EQ(d.paletteSet.colors[1].red, 248);              // palette 0 colour 1: red
    EXPECT_EQ(d.cellSet.cells[2].entries[4].charNo, 4);     // BG1 of cell 2
    EXPECT_EQ(d.cellSet.cells[2].entries[4].palette, 1);
    EXPECT_EQ(d.cellSet.cells[2].attr, 0x1234);
    EXPECT_EQ(d.cellSet.cells[3].entries[3].hFlip, 1);
    EXPECT_EQ(d.cellSet.cells[3].entries[3].vFlip, 1);
    EXPECT_EQ(d.cellSet.cells[513].entries[4].charNo, 5);   // the part bank
    EXPECT_EQ(d.mapData.squares[1][2].cell, 2);
    EXPECT_EQ(d.mapData.squares[1][2].height, 3);
    EXPECT_EQ(d.mapData.areaWidth, 6);
    EXPECT_TRUE(sxyRecordUsed(SXY_EXIT, d.sxyData.tables[SXY_EXIT].records[0]));
    EXPECT_EQ(d.sxyData.tables[SXY_OBJ].records[0].x, 2);
    // Loaded, not modified; both banks back to full.
    EXPECT_FALSE(d.fullCellsModified || d.partCellsModified || d.mapModified || d.sxyModified);
    EXPECT_EQ(d.charBank, kFullBank);
    EXPECT_EQ(d.cellBank, kFullBank);
}

TEST(ShellStartup, FirstFrameIsComposedWithTheBlueFaceOfTheFirstSecond) {
    Scenario s{"project"};
    const HeadlessDisplay& display = headlessDisplay();
    EXPECT_EQ(display.caption, "cells/town.cel — " + s.dir().string() + " — Brindlefax Ver.1.33");
    EXPECT_FALSE(display.fullScreen);
    EXPECT_EQ(display.presentedFrames, 3u);
    EXPECT_NE(shell().redrawScreen, nullptr);   // a screen was entered

    // The face is the blue one (row 3): during the first second the rate is 1.
    const Surface& faces = surfaceSet().imageAssets[AssetFaces];
    ASSERT_FALSE(faces.empty()) << "the faces bitmap is missing";
    int facePixels = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            std::uint32_t c = readPixel(faces, x, 48 + y);
            if (c == faces.colorKey) continue;
            ++facePixels;
            ASSERT_EQ(s.pixel(x, y), c) << x << "," << y;
        }
    }
    EXPECT_GT(facePixels, 0);
    s.screenshot("shell_first_frame");
}

// The cell pane's header line leaves one glyph of its black strip before the
// cell bank button, as the char pane's does before the char bank button.
TEST(ShellStartup, TheCellBankLabelEndsAGlyphBeforeItsButton) {
    Scenario s{"project"};
    int lit = 0;
    for (int y = 16; y < 32; ++y)
        for (int x = 584; x < 592; ++x) lit += s.pixel(x, y) != 0x000000u;
    EXPECT_EQ(lit, 0);
    int button = 0;
    for (int y = 16; y < 32; ++y)
        for (int x = 592; x < 608; ++x) button += s.pixel(x, y) != 0x000000u;
    EXPECT_GT(button, 64) << "the button itself is drawn";
}

TEST(ShellStartup, MinimisedWindowRunsNoFramesUntilRestored) {
    Scenario s{"project"};
    std::uint32_t frames = shell().frameRate.frameCount;
    std::uint32_t presented = headlessDisplay().presentedFrames;
    s.minimise();
    s.frames(5);
    EXPECT_EQ(shell().frameRate.frameCount, frames);
    EXPECT_EQ(headlessDisplay().presentedFrames, presented);
    EXPECT_GE(headlessDisplay().waits, 5);
    s.restore();
    EXPECT_EQ(shell().frameRate.frameCount, frames + 1);
    EXPECT_TRUE(s.running());
}

// Nothing unsaved: the window's close request ends the program.
TEST(ShellStartup, CloseRequestEndsAnUnmodifiedSession) {
    Scenario s{"project"};
    s.closeWindow();
    EXPECT_FALSE(s.running());
}

// Unsaved work: the window manager's close request asks first, like the close
// corner, and a No keeps the editor running with the work in place.
TEST(ShellStartup, CloseRequestAsksAboutUnsavedWork) {
    Scenario s{"project"};
    snapshotMap();
    s.map().squares[0][0].cell = 3;
    s.answerQuestion(false);
    s.closeWindow();
    ASSERT_TRUE(s.running());
    ASSERT_EQ(s.messages().size(), 1u);
    EXPECT_EQ(s.messages()[0].kind, MessageKind::Question);
    EXPECT_NE(s.messages()[0].text.find("マップ"), std::string::npos);
    EXPECT_EQ(s.map().squares[0][0].cell, 3);
    EXPECT_EQ(shell().quitRequested, 0);
}

void masterUser(const std::filesystem::path& dir) {
    std::ifstream in(dir / "save/system.c", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    text.replace(text.find("PUBLIC"), 6, "MASTER");
    std::ofstream(dir / "save/system.c", std::ios::binary | std::ios::trunc) << text;
}

int redPixels(const Scenario& s, int y0, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < 200; ++x)
            if (s.pixel(x, y) == 0xFF0000u) ++n;
    return n;
}

// The overlay's lines at y 20 (pointer) and 120 (full cell file) appear only for MASTER.
TEST(ShellStartup, DiagnosticsOnlyForMaster) {
    int publicRed[2], masterRed[2];
    {
        Scenario s{"project"};
        s.move(320, 240);
        publicRed[0] = redPixels(s, 20, 28);
        publicRed[1] = redPixels(s, 120, 128);
    }
    {
        Scenario s{"project", masterUser};
        s.move(320, 240);
        masterRed[0] = redPixels(s, 20, 28);
        masterRed[1] = redPixels(s, 120, 128);
    }
    EXPECT_GT(masterRed[0], publicRed[0]);
    EXPECT_GT(masterRed[1], publicRed[1]);
}

// The platform's key-down then character reach the frame as the character code;
// keys without a character as their virtual-key code.
TEST(ShellStartup, FramesSeeCharacterCodesAndKeyCodes) {
    Scenario s{"project"};
    headlessQueueChar('a');
    s.frames(1);
    EXPECT_EQ(input().keyCode, 0x61u);
    s.keyUp('A');
    s.keyDown(VK_DELETE);
    EXPECT_EQ(input().keyCode, 0x2Eu);
    s.keyUp(VK_DELETE);
    s.keyDown(VK_LEFT);
    EXPECT_EQ(input().keyCode, 0x25u);
}

// Lost surfaces are made anew and redrawn before the screen composes, so the
// frame after the loss already looks as before.
TEST(ShellStartup, LostSurfacesAreRedrawnWithinTheSameFrame) {
    Scenario s{"project"};
    s.frames(1);
    std::vector<std::uint32_t> before;
    for (int y = 16; y < 480; y += 7)
        for (int x = 0; x < 640; x += 5) before.push_back(s.pixel(x, y));
    headlessLoseSurfaces();
    s.frames(1);
    std::vector<std::uint32_t> after;
    for (int y = 16; y < 480; y += 7)
        for (int x = 0; x < 640; x += 5) after.push_back(s.pixel(x, y));
    EXPECT_TRUE(before == after);
}

}  // namespace
}  // namespace bf
