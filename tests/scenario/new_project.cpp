// A team's first start: the editor in a folder without save/system.c asks
// whether to make a game project there. Yes makes one that the editor opens
// and paints in at once and the exporter exports; No opens the folder
// chooser; a chooser cancelled ends the program with status 0, and only a
// project is remembered as the last one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "document/definitions.h"
#include "document/new_project.h"
#include "platform/headless.h"
#include "scenario/cell_screen_support.h"
#include "shell/project_start.h"
#include "shell/shell_state.h"

namespace bf {
namespace {

namespace fs = std::filesystem;
using namespace cellscenario;

void emptyTheFolder(const fs::path& dir) {
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
}

// The fixture project moved into <copy>/town, the copy itself left without one.
void projectOneLevelDown(const fs::path& dir) {
    const fs::path town = dir.parent_path() / (dir.filename().string() + "-town");
    fs::rename(dir, town);
    fs::create_directory(dir);
    fs::rename(town, dir / "town");
}

int runExporter(const fs::path& project, const std::string& words) {
    const std::string command = std::string("'") + BF_EXPORT_BINARY + "' -C '" + project.string() + "' " + words +
                                " >/dev/null 2>&1";
    return std::system(command.c_str());
}

TEST(NewProject, TheDefaultAnswerMakesAProjectToPaintAndExportAtOnce) {
    Scenario s{"project", [](const fs::path& dir) {
                   emptyTheFolder(dir);
                   headlessQueueAnswer(true);
               }};
    ASSERT_TRUE(s.running());
    ASSERT_FALSE(s.messages().empty());
    const MessageRecord& question = s.messages().front();
    EXPECT_EQ(question.title, kNewProjectTitle);
    EXPECT_EQ(question.kind, MessageKind::Question);
    EXPECT_NE(question.text.find(s.dir().string()), std::string::npos) << question.text;
    EXPECT_EQ(s.messages().size(), 1u) << s.messages().back().text;   // and nothing went wrong after it
    EXPECT_EQ(s.userSettings().lastProject, s.dir().string());

    for (const char* made : {"save/system.c", "sxy/sxy_def.c", "sxy/obj_move.txt", "sxy/bg_kind.txt",
                             "obj_char/char_file.c", "chars/field.sch", "chars/field.scl", "chars/town.sch",
                             "chars/town.scl", "cells/field.cel", "maps/room1.map"})
        EXPECT_TRUE(s.fileExists(made)) << made;

    // A new user is not a programmer: no diagnostics over the toolbar.
    EXPECT_EQ(s.config().userLevel, kUserPublic);
    EXPECT_EQ(s.config().fullCharSize, kStarterFullCharSize);
    for (int section = 0; section < kSxySectionCount; ++section)
        EXPECT_GT(sxyDefinitions().fieldCounts[section], 0) << section;
    EXPECT_EQ(s.map().areaWidth, kStarterAreaWidth);
    EXPECT_EQ(s.map().areaHeight, kStarterAreaHeight);

    // The first stroke: chars from the placeholder sheet stamped into an empty cell.
    int target = 1;
    while (target < kStarterFullCellSize && !cellIsEmpty(s.cells().cells[target])) ++target;
    ASSERT_LT(target, 64);   // on the pane's first page
    s.drag(charSquare(1, 0), charSquare(2, 1));
    clickAt(s, unit(2 * (target % 8), 2 * (target / 8)));
    EXPECT_FALSE(cellIsEmpty(s.cells().cells[target]));
    s.screenshot("new_project_first_stroke");
    s.answerSaveDialog("cells/field.cel");
    clickAt(s, toolbar(1));
    ASSERT_TRUE(s.fileExists("cells/field.cel"));

    EXPECT_EQ(runExporter(s.dir(), "cell cells/field.cel"), 0);
    EXPECT_TRUE(s.fileExists("field_cell.c"));
    EXPECT_EQ(runExporter(s.dir(), "map maps/room1.map"), 0);
    EXPECT_TRUE(s.fileExists("room1_map.c"));
}

TEST(NewProject, TheOtherAnswerOpensTheChooserAndAChosenProjectIsRemembered) {
    Scenario s{"project", [](const fs::path& dir) {
                   projectOneLevelDown(dir);
                   headlessQueueAnswer(false);
                   headlessQueueFileChoice((dir / "town").string());
               }};
    ASSERT_TRUE(s.running());
    EXPECT_EQ(s.messages().size(), 1u);
    ASSERT_EQ(s.fileDialogs().size(), 1u);
    EXPECT_EQ(fs::current_path(), s.dir() / "town");
    EXPECT_EQ(s.userSettings().lastProject, (s.dir() / "town").string());
    EXPECT_FALSE(s.fileExists("save"));   // nothing was made where the question was asked
    EXPECT_EQ(s.config().fullCharSize, 512);   // the fixture's own settings, read there
}

// A folder chosen that is no project brings the question again; cancelling
// the chooser then ends with status 0, nothing made and nothing remembered.
TEST(NewProject, ANonProjectIsNeverRememberedAndACancelEndsWithZero) {
    Scenario s{"project", [](const fs::path& dir) {
                   emptyTheFolder(dir);
                   fs::create_directory(dir / "empty");
                   headlessQueueAnswer(false);
                   headlessQueueFileChoice((dir / "empty").string());
                   headlessQueueAnswer(false);
                   headlessQueueFileCancel();
               }};
    EXPECT_FALSE(s.running());
    EXPECT_EQ(s.startStatus(), 0);
    ASSERT_EQ(s.messages().size(), 2u);
    EXPECT_NE(s.messages()[1].text.find((s.dir() / "empty").string()), std::string::npos);
    EXPECT_EQ(s.userSettings().lastProject, "");
    EXPECT_FALSE(s.fileExists("save"));
    EXPECT_FALSE(s.fileExists("empty/save"));
}

// The exporter's init makes the same project, and leaves a project alone.
TEST(NewProject, TheExportersInitMakesTheSameAndRefusesAProject) {
    const fs::path root = fs::temp_directory_path() / ("bf_init_" + std::to_string(::getpid()));
    fs::remove_all(root);
    EXPECT_EQ(std::system(("'" + std::string(BF_EXPORT_BINARY) + "' init '" + (root / "game").string() +
                           "' >/dev/null")
                              .c_str()),
              0);
    for (const char* made : {"save/system.c", "sxy/sxy_def.c", "obj_char/char_file.c", "chars/town.scl",
                             "maps/room1.map"})
        EXPECT_TRUE(fs::exists(root / "game" / made)) << made;
    EXPECT_EQ(runExporter(root / "game", "check"), 0);
    EXPECT_NE(runExporter(root, "init game"), 0);   // a project already: refused
    fs::remove_all(root);
}

}  // namespace
}  // namespace bf
