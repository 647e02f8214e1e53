// The editor's start where its surroundings are wrong: a settings file that is
// not a regular file, and no display at all.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "shell/user_settings.h"

namespace bf {
namespace {

namespace fs = std::filesystem;

fs::path scratch(const char* name) {
    const fs::path dir = fs::temp_directory_path() / (std::string("bf_start_") + name + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// A FIFO would wait for a writer forever and a link to /dev/zero never ends:
// both give the defaults at once, as a missing file does.
TEST(EditorStart, ASettingsFileThatIsNotARegularFileGivesTheDefaults) {
    const fs::path dir = scratch("conf");
    ASSERT_EQ(::mkfifo((dir / "fifo.conf").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", dir / "zero.conf");
    std::ofstream(dir / "huge.conf") << "WINDOW_SCALE\t3\n" << std::string(1 << 20, '#') << "\n";
    for (const char* name : {"fifo.conf", "zero.conf", "huge.conf"}) {
        const UserSettings settings = readUserSettings((dir / name).string());
        EXPECT_EQ(settings.windowScale, 0) << name;
        EXPECT_TRUE(settings.lastProject.empty()) << name;
    }
    std::ofstream(dir / "plain.conf") << "WINDOW_SCALE\t3\n";
    EXPECT_EQ(readUserSettings((dir / "plain.conf").string()).windowScale, 3);
    fs::remove_all(dir);
}

// Without a display the editor says so and ends with status 1, instead of
// running where nobody sees it or ending without a word.
TEST(EditorStart, WithoutADisplayItSaysSoAndFails) {
    const fs::path editor = fs::path(BF_BINARY_DIR) / "src" / "brindlefax";
    ASSERT_TRUE(fs::exists(editor));
    const fs::path dir = scratch("nodisplay");
    fs::copy(fs::path(BF_FIXTURES_DIR) / "project", dir / "project", fs::copy_options::recursive);
    const std::string command = "cd '" + dir.string() +
                                "' && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_CONFIG_HOME='" +
                                dir.string() + "' timeout 20 '" + editor.string() + "' -C project 2>err";
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 1);
    std::ifstream in(dir / "err");
    const std::string err{std::istreambuf_iterator<char>(in), {}};
    EXPECT_NE(err.find("brindlefax: no display was found"), std::string::npos) << err;
    fs::remove_all(dir);
}

}  // namespace
}  // namespace bf
