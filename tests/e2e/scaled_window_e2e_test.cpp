// End-to-end: the editor in a window twice the picture's size, on a screen
// larger than 1280 x 960, started from another folder with -C. The window
// shows the same frame as the scenario driver, each pixel a 2 x 2 square, and
// a click lands on the button under the pointer.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/scenario.h"
#include "x_session.h"

namespace fs = std::filesystem;
using namespace bf;
using namespace bf::e2e;

namespace {

constexpr int kScale = 2;
constexpr int kFaceSize = 16;   // the frame-rate face in the corner changes by itself

// Compares the window with the scenario driver's frame: every square must be
// one colour, the picture pixel's. The frame-rate face is left out.
int differingSquares(const Screenshot& shot, const Scenario& s) {
    int differing = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            if (x < kFaceSize && y < kFaceSize) continue;
            const std::uint32_t want = s.pixel(x, y);
            bool same = true;
            for (int dy = 0; dy < kScale; ++dy)
                for (int dx = 0; dx < kScale; ++dx) same = same && shot.at(x * kScale + dx, y * kScale + dy) == want;
            differing += !same;
        }
    return differing;
}

}  // namespace

TEST(ScaledWindow, AtScaleTwoTheWindowShowsTheSameFrameAndClicksLandOnTheirButtons) {
    XDesktop desktop;
    std::string error;
    ASSERT_TRUE(desktop.start(error, "1600x1200x24")) << error << " (scripts/setup-deps.sh installs it)";
    const fs::path dir = fs::temp_directory_path() / ("bf_e2e_scaled_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::copy(BF_DEMO_TEMPLATE, dir, fs::copy_options::recursive);

    // Started elsewhere, pointed at the project by -C.
    Editor editor(desktop.display(), BF_EDITOR_BINARY, fs::temp_directory_path().string(), "",
                  {"-C", dir.string(), "--scale", "2"}, kScale);
    ASSERT_TRUE(editor.waitForWindow());
    int width = 0, height = 0;
    ASSERT_TRUE(editor.clientSize(width, height));
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 960);

    Scenario s{BF_DEMO_TEMPLATE};
    editor.moveAway();
    Screenshot shot = editor.screenshot();
    saveScreenshot(shot, "scaled_01_cell_screen");
    ASSERT_EQ(shot.width, 1280);
    EXPECT_EQ(differingSquares(shot, s), 0) << "the window is not the scenario's frame, doubled";

    // The map-screen button, the toolbar's first: the screen changes as in the scenario.
    editor.click(16, 48);
    s.click(16, 48);
    s.frames(2);
    shot = editor.screenshot();
    saveScreenshot(shot, "scaled_02_map_screen");
    EXPECT_EQ(differingSquares(shot, s), 0) << "the click did not land on the map-screen button";
    fs::remove_all(dir);
}
