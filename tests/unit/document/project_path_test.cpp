// Paths in the document slots: inside the project folder relative to it,
// anything else as it was given.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "document/project_path.h"
#include "document/system_file.h"

namespace bf {
namespace {

namespace fs = std::filesystem;

std::string relative(const std::string& path, const std::string& project) {
    char out[kPathSize];
    projectRelativePath(path.c_str(), project.c_str(), out, sizeof out);
    return out;
}

TEST(ProjectPath, InsideTheProjectIsRelativeAndEverythingElseStaysAsGiven) {
    struct Case {
        const char* path;
        const char* project;
        const char* stored;
    } cases[] = {
        {"/home/ann/game/cells/field.cel", "/home/ann/game", "cells/field.cel"},
        {"/home/ann/game/field.cel", "/home/ann/game", "field.cel"},
        {"/home/ann/game//cells/./field.cel", "/home/ann/game", "cells/field.cel"},
        {"/home/ann/game2/field.cel", "/home/ann/game", "/home/ann/game2/field.cel"},   // a sibling, not inside
        {"/home/ann/other/field.cel", "/home/ann/game", "/home/ann/other/field.cel"},
        {"/srv/field.cel", "/", "srv/field.cel"},
        {"cells/field.cel", "/home/ann/game", "cells/field.cel"},   // already relative
        {"cells\\field.cel", "/home/ann/game", "cells\\field.cel"},  // as the earlier edition wrote it
        {"/home/ann/game/cells/field.cel", "", "/home/ann/game/cells/field.cel"},   // no project folder known
    };
    for (const Case& c : cases) EXPECT_EQ(relative(c.path, c.project), c.stored) << c.path << " in " << c.project;
}

// The start directory is the resolved one; a dialog may name the same folder
// through a link, or step out and back in with "..".
TEST(ProjectPath, LinksAndParentStepsAreResolvedAgainstTheProject) {
    const fs::path root = fs::temp_directory_path() / ("bf_project_path_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "game" / "cells");
    fs::create_directories(root / "shared");
    fs::create_directory_symlink(root / "game", root / "link");
    fs::create_directory_symlink(root / "shared", root / "game" / "shared");
    const std::string game = fs::canonical(root / "game").string();
    const std::string base = fs::canonical(root).string();

    EXPECT_EQ(relative(base + "/link/cells/field.cel", game), "cells/field.cel");
    EXPECT_EQ(relative(base + "/game/cells/../cells/field.cel", game), "cells/field.cel");
    // A folder linked into the project is inside it, as the teammates see it.
    EXPECT_EQ(relative(base + "/game/shared/field.cel", game), "shared/field.cel");
    EXPECT_EQ(relative(base + "/game/../shared/field.cel", game), base + "/game/../shared/field.cel");
    fs::remove_all(root);
}

}  // namespace
}  // namespace bf
