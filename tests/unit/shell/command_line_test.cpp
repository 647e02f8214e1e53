// The editor's start-up arguments, and the user's settings file that keeps
// the window scale and the last project folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/messages.h"
#include "shell/command_line.h"
#include "shell/user_settings.h"

namespace bf {
namespace {

// One row of the argument table. When ok is false, only error is checked, and only as a substring
// of the parser's message.
struct ArgumentCase {
    std::vector<std::string> argv;   // without the program name
    bool ok;
    std::string directory;
    int scale;
    bool automaticScale, help, version;
    std::string error;               // part of the message when !ok
};

// The errors are read in English: the catalogue of the build tree is loaded
// for this test alone.
TEST(EditorCommandLine, ArgumentsAsATable) {
    // The guard loads the English catalogue and resets the messages in its destructor. An
    // assertion that leaves the test early still restores them for the tests that follow.
    struct English {
        English() { useLanguage(Language::English); }
        ~English() { resetMessages(); }
    } english;
    // If the catalogue did not load, the test stops here instead of failing every error row with
    // unrelated text.
    ASSERT_EQ(currentLanguage(), Language::English);
    // A scale of 0 with automaticScale false means no scale was asked for. "--scale auto" also
    // leaves 0 but sets automaticScale, and it replaces an earlier number given in the same line.
    const ArgumentCase cases[] = {
        {{}, true, "", 0, false, false, false, ""},
        {{"-C", "/games/town"}, true, "/games/town", 0, false, false, false, ""},
        {{"-C", "my town"}, true, "my town", 0, false, false, false, ""},
        {{"--scale", "2"}, true, "", 2, false, false, false, ""},
        {{"--scale=8"}, true, "", 8, false, false, false, ""},
        {{"--scale", "auto"}, true, "", 0, true, false, false, ""},
        {{"--scale", "3", "-C", "p"}, true, "p", 3, false, false, false, ""},
        {{"--scale", "2", "--scale", "auto"}, true, "", 0, true, false, false, ""},   // the last one counts
        {{"--help"}, true, "", 0, false, true, false, ""},
        {{"-h"}, true, "", 0, false, true, false, ""},
        {{"--version"}, true, "", 0, false, false, true, ""},
        {{"-C"}, false, "", 0, false, false, false, "-C needs a value"},
        {{"-C", ""}, false, "", 0, false, false, false, "-C needs a folder"},
        {{"--scale"}, false, "", 0, false, false, false, "--scale needs a value"},
        {{"--scale", "0"}, false, "", 0, false, false, false, "1 to 8"},
        {{"--scale", "9"}, false, "", 0, false, false, false, "1 to 8"},
        {{"--scale", "2x"}, false, "", 0, false, false, false, "not '2x'"},
        {{"--scale="}, false, "", 0, false, false, false, "not ''"},
        {{"--fullscreen"}, false, "", 0, false, false, false, "unknown option '--fullscreen'"},
        {{"/games/town"}, false, "", 0, false, false, false, "unexpected argument '/games/town'"},
    };
    for (const ArgumentCase& c : cases) {
        // The program name goes back in as argv[0] because the parser takes the whole count and
        // array, as main receives them.
        std::vector<std::string> words = {"brindlefax"};
        words.insert(words.end(), c.argv.begin(), c.argv.end());
        std::vector<char*> argv;
        // The char pointers point into the strings held in words. They stay valid because words is
        // not resized after this loop.
        for (std::string& w : words) argv.push_back(w.data());
        std::string trace;
        // Each argument is shown in brackets, so an empty argument such as the one after "-C" is
        // still visible in a failure message.
        for (const std::string& w : c.argv) trace += "[" + w + "]";
        SCOPED_TRACE(trace);
        EditorArguments args;
        std::string error;
        // A wrong success result ends the test at once and prints whatever error text the parser
        // left.
        ASSERT_EQ(parseEditorArguments(static_cast<int>(argv.size()), argv.data(), args, error), c.ok) << error;
        if (!c.ok) {
            // The message only needs to contain the fragment. For example, "1 to 8" may sit inside
            // a longer sentence about the allowed range.
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
            continue;
        }
        EXPECT_EQ(args.directory, c.directory);
        EXPECT_EQ(args.scale, c.scale);
        EXPECT_EQ(args.automaticScale, c.automaticScale);
        EXPECT_EQ(args.help, c.help);
        EXPECT_EQ(args.version, c.version);
    }
}

TEST(EditorCommandLine, TheRendererVariableAsksForTheAcceleratedRendererByName) {
    // A null pointer, which getenv gives for an unset variable, counts as not asking. So do an
    // empty value and any name other than the two accepted ones.
    EXPECT_FALSE(acceleratedRendererAsked(nullptr));
    EXPECT_FALSE(acceleratedRendererAsked(""));
    EXPECT_FALSE(acceleratedRendererAsked("software"));
    EXPECT_TRUE(acceleratedRendererAsked("accelerated"));
    EXPECT_TRUE(acceleratedRendererAsked("opengl"));
}

// The whole start-up step on a project folder named with -C: the scale given
// is remembered for the user, taken again next time (shrunk to the desktop
// when need be), and forgotten with --scale auto; the project's own files
// are not touched.
TEST(EditorCommandLine, AGivenScaleIsRememberedForTheUserOutsideTheProject) {
    // The process id keeps the folders of test runs that happen at the same time apart.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("bf_start_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "project" / "save");
    // The project gets a system file with known content, so the end of the test can prove it was
    // left unchanged.
    std::ofstream(root / "project" / "save" / "system.c") << ".end\n";
    const std::string config = (root / "config").string();
    // The old value is kept, and so is whether the variable was set at all, so both cases can be
    // restored at the end.
    const char* savedConfig = std::getenv("XDG_CONFIG_HOME");
    const std::string savedConfigValue = savedConfig ? savedConfig : "";
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    // takeCommandLine changes the working directory to the -C folder. start checks that and then
    // returns to this folder, so every call begins from the same place.
    const std::filesystem::path before = std::filesystem::current_path();

    auto start = [&](std::vector<std::string> words) {
        // The program name and "-C" with the project folder go in front, so each call only lists
        // its extra words.
        words.insert(words.begin(), {"brindlefax", "-C", (root / "project").string()});
        std::vector<char*> argv;
        for (std::string& w : words) argv.push_back(w.data());
        DisplayOptions display;
        EXPECT_EQ(takeCommandLine(static_cast<int>(argv.size()), argv.data(), display), kStartEditor);
        EXPECT_EQ(std::filesystem::current_path(), root / "project");
        std::filesystem::current_path(before);
        return display;
    };
    DisplayOptions d = start({"--scale", "3"});
    EXPECT_EQ(d.windowScale, 3);
    EXPECT_TRUE(d.fitToDesktop);    // given now: shrinks too, and says so
    EXPECT_TRUE(d.scaleGiven);
    // The given scale is written to the settings file under XDG_CONFIG_HOME, not into the project.
    EXPECT_EQ(readUserSettings(userSettingsPath()).windowScale, 3);
    // With no --scale, the remembered 3 comes back from the settings file, and scaleGiven stays
    // false.
    d = start({});
    EXPECT_EQ(d.windowScale, 3);
    EXPECT_TRUE(d.fitToDesktop);    // remembered: shrinks on a smaller desktop, silently
    EXPECT_FALSE(d.scaleGiven);
    // auto clears the scale for this start and in the stored settings too.
    d = start({"--scale", "auto"});
    EXPECT_EQ(d.windowScale, 0);
    EXPECT_EQ(readUserSettings(userSettingsPath()).windowScale, 0);

    std::ifstream system(root / "project" / "save" / "system.c");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(system), {}), ".end\n");
    // No folder named after the program appears inside the project, so the settings never land
    // there.
    EXPECT_FALSE(std::filesystem::exists(root / "project" / "brindlefax"));
    if (savedConfig) ::setenv("XDG_CONFIG_HOME", savedConfigValue.c_str(), 1);
    else ::unsetenv("XDG_CONFIG_HOME");
    std::filesystem::remove_all(root);
}

TEST(UserSettings, LiveUnderTheUsersConfigFolderNeverInTheProject) {
    // An absolute config folder is used as given, with "brindlefax/editor.conf" added after it.
    EXPECT_EQ(userSettingsPath("/home/u/.cfg", "/home/u"), "/home/u/.cfg/brindlefax/editor.conf");
    EXPECT_EQ(userSettingsPath(nullptr, "/home/u"), "/home/u/.config/brindlefax/editor.conf");
    EXPECT_EQ(userSettingsPath("relative", "/home/u"), "/home/u/.config/brindlefax/editor.conf");
    // With neither folder known, the path is empty.
    EXPECT_EQ(userSettingsPath(nullptr, nullptr), "");
}

TEST(UserSettings, WrittenSettingsReadBackAndDamagedLinesAreIgnored) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("bf_user_settings_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    const std::string path = (folder / "brindlefax" / "editor.conf").string();
    // A missing file gives the defaults, with scale 0 meaning nothing remembered.
    EXPECT_EQ(readUserSettings(path).windowScale, 0);   // no file yet: nothing remembered

    UserSettings settings;
    settings.windowScale = 3;
    settings.lastProject = "/games/my town";
    ASSERT_TRUE(writeUserSettings(path, settings));   // the folder is made on the way
    UserSettings back = readUserSettings(path);
    EXPECT_EQ(back.windowScale, 3);
    EXPECT_EQ(back.lastProject, "/games/my town");

    // A scale of 12 and a relative project path are each dropped, and the line without a key and
    // value is skipped. Only the defaults remain.
    std::ofstream(path) << "WINDOW_SCALE\t12\nLAST_PROJECT\trelative/path\nnonsense\n";
    back = readUserSettings(path);
    EXPECT_EQ(back.windowScale, 0);
    EXPECT_EQ(back.lastProject, "");
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace bf
