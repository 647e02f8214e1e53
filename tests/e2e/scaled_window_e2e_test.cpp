// End-to-end start-up on a real desktop: on a screen larger than 1280 x 960
// the editor opens twice the picture's size by itself, and with --scale 2
// from another folder with -C; and started with no project at all, as a
// desktop menu starts it, the folder chooser asks for one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/scenario.h"
#include "x_session.h"

namespace fs = std::filesystem;
using namespace bf;
using namespace bf::e2e;

namespace {

constexpr int kScale = 2;
constexpr int kFaceSize = 16;   // the frame-rate face in the corner changes by itself

// Where the editors started by these tests keep the user's settings (x_session.cpp).
fs::path settingsFolder() { return fs::temp_directory_path() / ("bf_e2e_config_" + std::to_string(::getpid())); }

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

    int width = 0, height = 0;
    {
        // No scale given or remembered: the largest whose window fits this screen.
        Editor automatic(desktop.display(), BF_EDITOR_BINARY, dir.string());
        ASSERT_TRUE(automatic.waitForWindow());
        ASSERT_TRUE(automatic.clientSize(width, height));
        EXPECT_EQ(width, 1280);
        EXPECT_EQ(height, 960);
    }

    // Started elsewhere, pointed at the project by -C.
    Editor editor(desktop.display(), BF_EDITOR_BINARY, fs::temp_directory_path().string(), "",
                  {"-C", dir.string(), "--scale", "2"}, kScale);
    ASSERT_TRUE(editor.waitForWindow());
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
    fs::remove_all(settingsFolder());   // the scale given was remembered there
}

// Started from a desktop menu: no folder named and no project in the current
// folder. The desktop's folder chooser asks for the project; the choice is
// remembered for the user, and cancelling the chooser ends the program.
TEST(StartUp, WithoutAProjectTheFolderChooserAsksAndTheChoiceIsRemembered) {
    XDesktop desktop;
    std::string error;
    ASSERT_TRUE(desktop.start(error)) << error << " (scripts/setup-deps.sh installs it)";
    const std::string tag = std::to_string(::getpid());
    const fs::path project = fs::temp_directory_path() / ("bf_e2e_chosen_" + tag);
    const fs::path elsewhere = fs::temp_directory_path() / ("bf_e2e_nowhere_" + tag);
    const fs::path settings = settingsFolder() / "brindlefax" / "editor.conf";
    fs::remove_all(project);
    fs::remove_all(elsewhere);
    fs::remove(settings);
    fs::copy(BF_DEMO_TEMPLATE, project, fs::copy_options::recursive);
    fs::create_directories(elsewhere);
    {
        Editor editor(desktop.display(), BF_EDITOR_BINARY, elsewhere.string());
        const std::string chooser = editor.waitForDialog("ゲームプロジェクトのフォルダ");
        ASSERT_NE(chooser, "") << "no folder chooser";
        editor.focus(chooser);
        editor.type(project.string() + "/");
        saveScreenshot(editor.screenshotDesktop(), "startup_01_folder_chooser");
        editor.key("Return");
        ASSERT_TRUE(editor.waitForDialogGone("ゲームプロジェクトのフォルダ")) << "the chooser did not take the folder";
        ASSERT_TRUE(editor.waitForWindow()) << "the editor did not start after the choice";
        // The project's documents are open: the title field names its cell file.
        Scenario s{BF_DEMO_TEMPLATE};
        editor.moveAway();
        const Screenshot shot = editor.screenshot();
        saveScreenshot(shot, "startup_02_chosen_project");
        int differing = 0;
        for (int y = 40; y < 456; ++y)
            for (int x = 48; x < 608; ++x) differing += shot.at(x, y) != s.pixel(x, y);
        EXPECT_EQ(differing, 0) << "not the chosen project's chars and cells";
    }
    std::ifstream in(settings);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("LAST_PROJECT\t" + project.string() + "\n"), std::string::npos) << text;

    Editor again(desktop.display(), BF_EDITOR_BINARY, elsewhere.string());
    const std::string chooser = again.waitForDialog("ゲームプロジェクトのフォルダ");
    ASSERT_NE(chooser, "") << "no folder chooser the second time";
    again.focus(chooser);
    again.key("Escape");
    EXPECT_EQ(again.waitForExit(), 0) << "cancelling the chooser ends the program quietly";
    fs::remove_all(project);
    fs::remove_all(elsewhere);
    fs::remove_all(settingsFolder());
}

// A folder named with -C that is no project: the real question, with its
// three buttons. Enter takes the default and the editor opens on the new
// project; Escape ends the program with status 0 and makes nothing.
TEST(StartUp, AFolderWithoutAProjectIsAskedAboutAndEnterMakesOne) {
    XDesktop desktop;
    std::string error;
    ASSERT_TRUE(desktop.start(error)) << error << " (scripts/setup-deps.sh installs it)";
    const fs::path dir = fs::temp_directory_path() / ("bf_e2e_new_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "made");
    fs::create_directories(dir / "left");
    {
        Editor editor(desktop.display(), BF_EDITOR_BINARY, dir.string(), "", {"-C", (dir / "left").string()});
        const std::string question = editor.waitForDialog("新しいゲームプロジェクト");
        ASSERT_NE(question, "") << "no question";
        editor.focus(question);
        editor.key("Escape");
        EXPECT_EQ(editor.waitForExit(), 0);
        EXPECT_FALSE(fs::exists(dir / "left" / "save"));
    }
    Editor editor(desktop.display(), BF_EDITOR_BINARY, dir.string(), "", {"-C", (dir / "made").string()});
    const std::string question = editor.waitForDialog("新しいゲームプロジェクト");
    ASSERT_NE(question, "") << "no question";
    editor.focus(question);
    saveScreenshot(editor.screenshotDesktop(), "startup_03_new_project_question");
    editor.key("Return");
    ASSERT_TRUE(editor.waitForWindow()) << "the editor did not open on the new project";
    EXPECT_TRUE(fs::exists(dir / "made" / "save" / "system.c"));
    EXPECT_TRUE(fs::exists(dir / "made" / "cells" / "field.cel"));
    EXPECT_NE(editor.title().find("cells/field.cel — " + (dir / "made").string()), std::string::npos) << editor.title();
    saveScreenshot(editor.screenshot(), "startup_04_new_project");
    fs::remove_all(settingsFolder());
    fs::remove_all(dir);
}
