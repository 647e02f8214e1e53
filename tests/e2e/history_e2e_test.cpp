// End-to-end: the edit history in a real window. Ten strokes on the demo's
// map, each state saved directly at both ends; then Ctrl+Z ten times and a
// save, Ctrl+Y ten times and a save: the files of the states reached through
// the history equal the files of the same states saved directly.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "x_session.h"

namespace fs = std::filesystem;
using namespace bf::e2e;

namespace {

constexpr int kSaveX = 16, kSaveY = 48 + 32;
// Cell n in the cell window's list, and the middle of view square (column, row).
int listCellX(int n) { return 436 + 16 * (n % 8) + 8; }
int listCellY(int n) { return 60 + 16 * (n / 8) + 8; }
int squareX(int column) { return 48 + 16 * column + 8; }
int squareY(int row) { return 40 + 16 * row + 8; }

std::vector<std::uint8_t> readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The Save button, the full path typed into the desktop's Save dialog.
void saveAs(Editor& editor, const fs::path& target) {
    editor.click(kSaveX, kSaveY);
    const std::string dialog = editor.waitForDialog("名前を付けて保存");
    ASSERT_NE(dialog, "") << "no Save dialog for " << target;
    editor.focus(dialog);
    editor.key("ctrl+a");
    editor.type(target.string());
    editor.key("Return");
    ASSERT_TRUE(editor.waitForDialogGone("名前を付けて保存"));
    for (int i = 0; i < 40 && !fs::exists(target); ++i) editor.move(300 + i % 2, 470);
    ASSERT_TRUE(fs::exists(target)) << target << " not written";
    editor.click(304, 470);   // the focus back from the dialog, on the status line where a press does nothing
}

// A key to the editor, then a few frames for it to take effect (xdotool
// waits for the pointer to move, so it goes back and forth on the status line).
void keyToEditor(Editor& editor, const std::string& key) {
    editor.key(key);
    editor.move(302, 470);
    editor.move(300, 470);
}

}  // namespace

TEST(HistoryInAWindow, TenStrokesUndoneWithCtrlZAndRedoneWithCtrlYSaveAsTheStatesSavedDirectly) {
    XDesktop desktop;
    std::string error;
    ASSERT_TRUE(desktop.start(error)) << error << " (scripts/setup-deps.sh installs it)";
    const fs::path dir = fs::temp_directory_path() / ("bf_e2e_history_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::copy(BF_DEMO_TEMPLATE, dir, fs::copy_options::recursive);
    const fs::path maps = dir / "maps";
    {
        Editor editor(desktop.display(), BF_EDITOR_BINARY, dir.string());
        ASSERT_TRUE(editor.waitForWindow());
        editor.click(16, 48);   // the map screen
        saveAs(editor, maps / "start.map");

        // Ten strokes of three cells of the bank, in a diagonal line.
        for (int i = 0; i < 10; ++i) {
            editor.click(listCellX(1 + i % 3), listCellY(1 + i % 3));
            editor.click(squareX(6 + i), squareY(4 + i));
        }
        saveAs(editor, maps / "ten.map");
        ASSERT_NE(readAll(maps / "ten.map"), readAll(maps / "start.map"));

        for (int i = 0; i < 10; ++i) keyToEditor(editor, "ctrl+z");
        saveAs(editor, maps / "undone.map");
        for (int i = 0; i < 10; ++i) keyToEditor(editor, "ctrl+y");
        saveAs(editor, maps / "redone.map");
        saveScreenshot(editor.screenshot(), "history_redone");

        EXPECT_EQ(readAll(maps / "undone.map"), readAll(maps / "start.map"));
        EXPECT_EQ(readAll(maps / "redone.map"), readAll(maps / "ten.map"));
    }
    fs::remove_all(dir);
}
