// The project's files as the user meets them: the paths the system file keeps
// for the documents (relative inside the project folder, so that a moved or
// shared project opens the same files), and load and save failures that name
// their file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/messages.h"
#include "scenario/cell_screen_support.h"

namespace bf {
namespace {

namespace fs = std::filesystem;
using namespace cellscenario;

constexpr Point kCloseCorner{632, 6};

std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

fs::path scratch(const std::string& name) {
    return fs::temp_directory_path() / ("bf_" + name + "_" + std::to_string(::getpid()));
}

// Cell 32 gets chars 1, 2, 17, 18 of the fixture.
void stampCell32(Scenario& s) {
    s.drag(charSquare(1, 0), charSquare(2, 1));
    clickAt(s, unit(0, 8));
}

TEST(ProjectFiles, APathInsideTheProjectIsKeptRelativeAndTheMovedProjectOpensIt) {
    const fs::path outside = scratch("outside");
    const fs::path moved = scratch("moved");
    fs::remove_all(outside);
    fs::remove_all(moved);
    fs::create_directories(outside);
    Cell stamped{};
    {
        Scenario s;
        stampCell32(s);
        stamped = s.cells().cells[32];
        ASSERT_EQ(stamped.entries[0].charNo, 1);
        s.answerSaveDialog("cells/mine.cel");   // the dialog answers with the full path
        clickAt(s, toolbar(1));
        EXPECT_STREQ(s.config().fullCellFile, "cells/mine.cel");
        s.answerSaveDialog((outside / "town.map").string());
        clickAt(s, toolbar(1));
        EXPECT_EQ(std::string(s.config().mapFile), (outside / "town.map").string());

        clickAt(s, kCloseCorner);
        ASSERT_FALSE(s.running());
        const std::string system = readText(s.path("save/system.c"));
        EXPECT_NE(system.find("FULL_CELL_FILE\tcells/mine.cel\r\n"), std::string::npos) << system;
        EXPECT_NE(system.find("MAP_FILE\t\t" + (outside / "town.map").string() + "\r\n"), std::string::npos)
            << system;
        fs::copy(s.dir(), moved, fs::copy_options::recursive);
    }   // the original folder is gone now

    Scenario t{moved.string()};
    EXPECT_TRUE(t.messages().empty()) << t.messages().front().text;
    for (int e = 0; e < kCellEntryCount; ++e)
        EXPECT_EQ(t.cells().cells[32].entries[e].charNo, stamped.entries[e].charNo) << e;
    EXPECT_STREQ(t.config().fullCellFile, "cells/mine.cel");
    EXPECT_EQ(t.map().areaWidth, 6);   // the fixture's map, from outside the project
    fs::remove_all(outside);
    fs::remove_all(moved);
}

// A system file that named the project's files by their full paths (as every
// save through the dialog used to) still loads, and keeps them relative from
// then on.
void absoluteCellPath(const fs::path& dir) {
    std::string text = readText(dir / "save/system.c");
    const std::string relative = "cells/town.cel";
    text.replace(text.find(relative), relative.size(), (dir / relative).string());
    std::ofstream(dir / "save/system.c", std::ios::binary | std::ios::trunc) << text;
}

TEST(ProjectFiles, AnAbsolutePathOfAnOlderSystemFileStillLoads) {
    Scenario s{"project", absoluteCellPath};
    EXPECT_TRUE(s.messages().empty()) << s.messages().front().text;
    EXPECT_EQ(s.cells().cells[2].attr, 0x1234);
    EXPECT_STREQ(s.config().fullCellFile, "cells/town.cel");
}

void damageCells(const fs::path& dir) { fs::resize_file(dir / "cells/town.cel", 30); }

TEST(ProjectFiles, LoadAndSaveFailuresNameTheirFile) {
    Scenario s{"project", damageCells};
    ASSERT_FALSE(s.messages().empty());
    EXPECT_EQ(s.messages()[0].title, "エラー");
    EXPECT_EQ(s.messages()[0].text, "cells/town.cel\nファイルが壊れています。");

    s.clearMessages();
    s.answerOpenDialog("cells/town.cel");
    clickAt(s, toolbar(2));
    ASSERT_EQ(s.messages().size(), 1u);
    EXPECT_EQ(s.messages()[0].text, s.path("cells/town.cel").string() + "\nファイルが壊れています。");

    s.clearMessages();
    const fs::path noFolder = s.path("gone/field.cel");
    s.answerSaveDialog(noFolder.string());
    clickAt(s, toolbar(1));
    ASSERT_EQ(s.messages().size(), 1u);
    EXPECT_EQ(s.messages()[0].text, noFolder.string() + "\nセーブに失敗しました");
}

// With the English catalogue loaded, as an English desktop's settings load it
// at start-up: the error box with its file name, a question, and the Save
// dialog's filter names come in English.
TEST(ProjectFiles, MessagesComeInTheUsersLanguage) {
    Scenario s{"project", damageCells};
    ASSERT_TRUE(useLanguage(Language::English));
    s.clearMessages();
    s.answerOpenDialog("cells/town.cel");
    clickAt(s, toolbar(2));
    ASSERT_EQ(s.messages().size(), 1u);
    EXPECT_EQ(s.messages()[0].title, "Error");
    EXPECT_EQ(s.messages()[0].text, s.path("cells/town.cel").string() + "\nThe file is damaged.");

    s.clearMessages();
    s.answerQuestion(false);
    s.answerQuestion(false);
    clickAt(s, toolbar(3));
    ASSERT_EQ(s.messages().size(), 2u);
    EXPECT_EQ(s.messages()[0].title, "Clear data");
    EXPECT_EQ(s.messages()[0].text, "Clear the char data?");
    EXPECT_EQ(s.messages()[1].text, "Clear the cell data?");

    s.cancelDialog();
    clickAt(s, toolbar(1));
    ASSERT_FALSE(s.fileDialogs().empty());
    const std::vector<std::string>& filters = s.fileDialogs().back().descriptions;
    ASSERT_FALSE(filters.empty());
    EXPECT_EQ(filters[0], "Cells (*.cel)");
}

}  // namespace
}  // namespace bf
