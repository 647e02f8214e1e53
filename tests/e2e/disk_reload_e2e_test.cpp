// End-to-end: a palette file rewritten by another program while the real
// editor runs in a real window shows within a second, pixel for pixel as a
// fresh start on the same files shows it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "support/scenario.h"
#include "x_session.h"

namespace fs = std::filesystem;
using namespace bf;
using namespace bf::e2e;

namespace {

// A fresh start's frame on a project, 0xRRGGBB row by row. Made before the
// real editor runs: a running editor holds the project's lock.
std::vector<std::uint32_t> freshFrame(const fs::path& project) {
    const Scenario s{project.string()};
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) pixels.push_back(s.pixel(x, y));
    return pixels;
}

// The char pane and the cell pane of the first screen, without the scroll
// bar between them: everything the palettes colour.
int differingPanePixels(const Screenshot& shot, const std::vector<std::uint32_t>& frame) {
    int differing = 0;
    for (int y = 40; y < 40 + 416; ++y)
        for (int x = 48; x < 352 + 256; ++x) {
            if (x >= 48 + 256 && x < 352) continue;
            differing += shot.at(x, y) != frame[static_cast<std::size_t>(y * 640 + x)];
        }
    return differing;
}

}  // namespace

TEST(DiskReloadInAWindow, APaletteRewrittenByAnotherProgramShowsWithinASecond) {
    XDesktop desktop;
    std::string error;
    ASSERT_TRUE(desktop.start(error)) << error << " (scripts/setup-deps.sh installs it)";
    const fs::path dir = fs::temp_directory_path() / ("bf_e2e_reload_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::copy(BF_DEMO_TEMPLATE, dir, fs::copy_options::recursive);

    // The converter's new output: every colour of the full bank's palettes
    // with its red and blue exchanged.
    std::ifstream in(dir / "chars/field.scl", std::ios::binary);
    std::vector<char> palette{std::istreambuf_iterator<char>(in), {}};
    ASSERT_GE(palette.size(), 768u);
    for (std::size_t at = 256; at + 1 < 768; at += 2) {
        const unsigned word = static_cast<unsigned char>(palette[at]) | (static_cast<unsigned char>(palette[at + 1]) << 8);
        const unsigned swapped = ((word & 0x1F) << 10) | (word & 0x3E0) | ((word >> 10) & 0x1F);
        palette[at] = static_cast<char>(swapped & 0xFF);
        palette[at + 1] = static_cast<char>(swapped >> 8);
    }
    const fs::path converted = fs::temp_directory_path() / ("bf_e2e_reload_" + std::to_string(::getpid()) + ".scl");
    std::ofstream(converted, std::ios::binary).write(palette.data(), static_cast<std::streamsize>(palette.size()));

    // The frames the editor must show: the project as it is, and as a fresh
    // start shows it once the palette is replaced.
    const fs::path expectedDir = dir.string() + "_expected";
    fs::remove_all(expectedDir);
    fs::copy(dir, expectedDir, fs::copy_options::recursive);
    fs::copy_file(converted, expectedDir / "chars/field.scl", fs::copy_options::overwrite_existing);
    const std::vector<std::uint32_t> before = freshFrame(dir);
    const std::vector<std::uint32_t> after = freshFrame(expectedDir);

    Editor editor(desktop.display(), BF_EDITOR_BINARY, dir.string());
    ASSERT_TRUE(editor.waitForWindow());
    editor.moveAway();
    ASSERT_EQ(differingPanePixels(editor.screenshot(), before), 0) << "the first screen is not the project's";
    // Another program writes the palette file in place.
    ASSERT_EQ(runProgram(desktop.display(), {"cp", converted.string(), (dir / "chars/field.scl").string()}), 0);
    const auto written = std::chrono::steady_clock::now();

    int differing = -1;
    Screenshot shot;
    while (std::chrono::steady_clock::now() - written < std::chrono::seconds(1)) {
        shot = editor.screenshot();
        differing = differingPanePixels(shot, after);
        if (differing == 0) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - written).count();
    saveScreenshot(shot, "disk_reload_palette");
    EXPECT_EQ(differing, 0) << "after " << seconds << " s the panes still differ from a fresh start";
    EXPECT_LT(seconds, 1.0);
    fs::remove_all(dir);
    fs::remove_all(expectedDir);
    fs::remove(converted);
}
