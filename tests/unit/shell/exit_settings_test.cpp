// The system file at the exit in a folder that never was a game project: no
// save/ there and no system file at the start, so nothing is written and the
// exit does not fail; once save/ exists the settings are written there.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/headless.h"
#include "shell/exit_check.h"
#include "shell/shell_state.h"

namespace bf {
namespace {

namespace fs = std::filesystem;

TEST(ExitSettings, AFolderWithoutSaveIsLeftAloneAndTheExitSucceeds) {
    const fs::path before = fs::current_path();
    const fs::path dir = fs::temp_directory_path() / ("bf_exit_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::current_path(dir);
    installHeadlessPlatform();
    resetShellState();   // reads the (missing) system file, notes the folder

    saveSettingsAtExit();
    EXPECT_TRUE(headlessMessages().empty());
    EXPECT_EQ(shell().exitStatus, 0);
    EXPECT_FALSE(fs::exists(dir / "save"));

    fs::create_directory(dir / "save");
    saveSettingsAtExit();
    EXPECT_TRUE(fs::exists(dir / "save/system.c"));
    EXPECT_EQ(shell().exitStatus, 0);

    fs::current_path(before);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace bf
