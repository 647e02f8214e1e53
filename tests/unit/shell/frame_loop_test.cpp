// The window procedure's mapping of events to InputState, and the frame-rate
// measurement with its face.
#include <gtest/gtest.h>

#include "platform/headless.h"
#include "document/system_file.h"
#include "render/surface_set.h"
#include "shell/frame_loop.h"
#include "shell/shell_state.h"
#include "shell/window_procedure.h"

namespace bf {
namespace {

// The coordinates are narrowed to int16_t, so test values must fit that range. -5 and 900 both do.
PlatformEvent ev(EventKind kind, std::uint32_t code = 0, int x = 0, int y = 0) {
    return PlatformEvent{kind, code, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
}

// Each test starts with no key or button held and a fresh ShellState.
class WindowProcedureTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetInput();
        shell() = ShellState{};
    }
};

TEST_F(WindowProcedureTest, CharacterKeysShowTheirCharacterOthersTheirKeyCode) {
    windowProcedure(ev(EventKind::KeyDown, 0x41));   // the A key
    windowProcedure(ev(EventKind::Char, 0x61));      // then its character
    // keyCode takes the character from the Char event, not the code of the KeyDown before it.
    EXPECT_EQ(input().keyCode, 0x61u);
    EXPECT_EQ(input().keyDown, 1);
    windowProcedure(ev(EventKind::KeyUp, 0x41));
    EXPECT_EQ(input().keyDown, 0);
    EXPECT_EQ(input().keyCode, 0x61u);               // the code stays for whoever reads it
    // These keys are sent without a following Char event, so keyCode keeps each one's own key
    // code.
    for (std::uint32_t vk : {0x2Eu, 0x08u, 0x25u, 0x28u}) {
        windowProcedure(ev(EventKind::KeyDown, vk));
        EXPECT_EQ(input().keyCode, vk);
        EXPECT_EQ(input().keyDown, 1);
    }
}

TEST_F(WindowProcedureTest, PointerAndButtons) {
    windowProcedure(ev(EventKind::PointerMove, 0, 100, 200));
    windowProcedure(ev(EventKind::LeftDown, 0, 300, 400));
    // The press records where it happened without moving the pointer.
    EXPECT_EQ(input().mouseX, 100);
    EXPECT_EQ(input().mouseY, 200);
    EXPECT_EQ(input().leftPressX, 300);
    EXPECT_EQ(input().leftPressY, 400);
    EXPECT_EQ(input().leftHeld, 1);
    windowProcedure(ev(EventKind::RightDown));
    EXPECT_EQ(input().rightHeld, 1);
    windowProcedure(ev(EventKind::LeftUp));
    windowProcedure(ev(EventKind::RightUp));
    EXPECT_EQ(input().leftHeld, 0);
    EXPECT_EQ(input().rightHeld, 0);
    // Coordinates outside the screen are clamped: -5 becomes 0 and 900 becomes 479, the last row
    // of a 480-pixel-high screen.
    windowProcedure(ev(EventKind::PointerMove, 0, -5, 900));   // letterboxed full screen
    EXPECT_EQ(input().mouseX, 0);
    EXPECT_EQ(input().mouseY, 479);
}

TEST_F(WindowProcedureTest, MinimiseStopsFramesFocusDoesNot) {
    shell().windowActive = 1;
    // An Activate event with code 0 leaves windowActive alone. Only Minimise clears it and Restore
    // sets it again.
    windowProcedure(ev(EventKind::Activate, 0));
    EXPECT_EQ(shell().windowActive, 1);
    windowProcedure(ev(EventKind::Minimise));
    EXPECT_EQ(shell().windowActive, 0);
    windowProcedure(ev(EventKind::Restore));
    EXPECT_EQ(shell().windowActive, 1);
}

TEST_F(WindowProcedureTest, CloseRequestAsksForTheExitCheck) {
    // A close request only sets quitRequested. ended stays 0 so the exit check can still decide.
    windowProcedure(ev(EventKind::CloseRequest));
    EXPECT_EQ(shell().quitRequested, 1);
    EXPECT_EQ(shell().ended, 0);
}

// The headless platform supplies the clock that headlessSetClock moves.
class FrameRateTest : public ::testing::Test {
protected:
    void SetUp() override {
        installHeadlessPlatform();
        shell() = ShellState{};
    }
};

TEST_F(FrameRateTest, OneUntilTheFirstSecondHasPassedThenFramesOfThatSecond) {
    headlessSetClock(5000);   // the clock's origin does not matter
    // The first sample starts a one-second window. Until more than 1000 ms have passed, the rate
    // reads 1.
    EXPECT_EQ(measureFrameRate(), 1);
    for (int i = 1; i <= 59; ++i) {
        headlessSetClock(5000 + static_cast<std::uint32_t>(i * 16));
        EXPECT_EQ(measureFrameRate(), 1) << i;
    }
    headlessSetClock(6001);   // more than 1000 ms after the first sample
    // The calls at 5000 and at the 59 later times are 60 samples in the window that began at 5000,
    // so 60 is reported.
    EXPECT_EQ(measureFrameRate(), 60);
    headlessSetClock(6500);
    // 6500 falls inside the new window that began at 6001, so the last full count of 60 is still
    // reported.
    EXPECT_EQ(measureFrameRate(), 60);
}

// The faces bitmap: a distinct colour in each 16x16 cell (column phase, row level).
std::uint32_t faceColour(int phase, int level) {
    // Level steps by 0x100000 and phase by 0x10, so every cell differs. For example, phase 1 and
    // level 2 give 0x300020.
    return 0x100000u * static_cast<std::uint32_t>(level + 1) + 0x10u * static_cast<std::uint32_t>(phase + 1);
}

TEST_F(FrameRateTest, FaceRowByRateColumnByCounter) {
    resetSurfaceSet();
    Surface& faces = surfaceSet().imageAssets[AssetFaces];
    // The faces surface is 32 wide and 64 high: two 16-pixel columns for the phases and four
    // 16-pixel rows for the levels.
    ASSERT_TRUE(createSurface(faces, 32, 64, 4));
    ASSERT_TRUE(createSurface(surfaceSet().backBuffer, 640, 480, 4));
    for (int level = 0; level < 4; ++level)
        for (int phase = 0; phase < 2; ++phase)
            fillSurfaceRect(faces, faceColour(phase, level), phase * 16, level * 16, 16, 16);
    // The rows show the thresholds: 60 and above is level 0, 50 to 59 is level 1, 30 to 49 is
    // level 2, and below 30 is level 3.
    struct Case {
        std::uint16_t fps;
        int level;
    } cases[] = {{60, 0}, {75, 0}, {59, 1}, {50, 1}, {49, 2}, {30, 2}, {29, 3}, {1, 3}};
    for (const Case& c : cases) {
        shell().frameRate.faceCounter = 0;
        drawFrameRateFace(c.fps);
        // Pixel (8,8) lies inside the first 16x16 cell of the back buffer. With the counter at 0
        // the column is phase 0.
        EXPECT_EQ(readPixel(surfaceSet().backBuffer, 8, 8), faceColour(0, c.level)) << c.fps;
    }
    // The expression changes after 32 frames and back after 64.
    shell().frameRate.faceCounter = 0;
    for (int frame = 0; frame < 64; ++frame) {
        drawFrameRateFace(60);
        // Frames 0 to 31 show phase 0 and frames 32 to 63 show phase 1. After the 64th frame the
        // counter wraps to 0.
        ASSERT_EQ(readPixel(surfaceSet().backBuffer, 15, 15), faceColour(frame >= 32, 0)) << frame;
    }
    EXPECT_EQ(shell().frameRate.faceCounter, 0);
    resetSurfaceSet();
}

}  // namespace
}  // namespace bf

namespace bf {
namespace {

// A display that refuses full screen (or every mode), over the headless twin.
bool gRefuseWindow = false;
// Only windowed mode is accepted, and once gRefuseWindow is set, no mode is accepted at all.
bool refusingSetFullScreen(bool fullScreen) { return !fullScreen && !gRefuseWindow; }
int gRedraws = 0;
void countRedraw() { ++gRedraws; }

class ToggleFullScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        installHeadlessPlatform();
        resetSurfaceSet();
        shell() = ShellState{};
        systemConfig().colorMode = 32;
        systemConfig().fullScreen = false;
        // The table is copied and one entry replaced, so every other entry stays headless.
        Platform table = platform();
        table.setFullScreen = refusingSetFullScreen;
        installPlatform(table);
        platform().openDisplay(false, kWindowTitle);
        ASSERT_TRUE(createSurfaces(kScreenWidth, kScreenHeight, 32, false));
        gRefuseWindow = false;
        gRedraws = 0;
        // Redraw requests are counted through redrawScreen instead of drawing.
        shell().redrawScreen = countRedraw;
    }
    void TearDown() override {
        // The surfaces are released and the plain headless table is put back, so the refusing
        // setFullScreen cannot reach later tests.
        releaseAll();
        installHeadlessPlatform();
    }
};

TEST_F(ToggleFullScreenTest, RefusedFullScreenFallsBackToWindowWithNewSurfaces) {
    // The layer is filled with a colour other than transparentKey, so finding the key afterwards
    // proves the surface was made again.
    fillSurface(surfaceSet().layerSurfaces[0], 0xFF0000);
    toggleFullScreen();
    EXPECT_FALSE(systemConfig().fullScreen);
    EXPECT_FALSE(surfaceSet().backBuffer.empty());
    EXPECT_EQ(readPixel(surfaceSet().layerSurfaces[0], 5, 5), transparentKey);   // made anew
    EXPECT_EQ(gRedraws, 1);
    EXPECT_EQ(shell().ended, 0);
}

TEST_F(ToggleFullScreenTest, NoModeAtAllEndsTheProgram) {
    gRefuseWindow = true;
    // With both modes refused, the program ends without a redraw, and the loop's next step reports
    // false.
    toggleFullScreen();
    EXPECT_EQ(gRedraws, 0);
    EXPECT_EQ(shell().ended, 1);
    EXPECT_FALSE(runLoopOnce());
}

}  // namespace
}  // namespace bf
