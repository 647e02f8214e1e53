// End-to-end: the real editor binary in a real window on the demo project,
// driven like a person would, with the desktop's own dialogs. What it writes
// is checked against the scenario driver's result for the same actions, so the
// window shows what the headless tests prove.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>

#include "demo_project.h"
#include "document/documents.h"
#include "document/system_file.h"
#include "support/scenario.h"
#include "x_session.h"

namespace fs = std::filesystem;
using namespace bf;
using namespace bf::e2e;

namespace {

XDesktop* g_desktop = nullptr;
bool g_desktopUp = false;
std::string g_desktopError;

class DesktopEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        g_desktop = new XDesktop;
        g_desktopUp = g_desktop->start(g_desktopError);
    }
    void TearDown() override {
        delete g_desktop;
        g_desktop = nullptr;
    }
};
const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new DesktopEnvironment);

// A missing display server is an installation fault: the tests fail, never skip.
#define REQUIRE_DESKTOP() \
    ASSERT_TRUE(g_desktopUp) << g_desktopError << " (scripts/setup-deps.sh installs it)"

// Layout of the cell edit screen, in the editor's 640x480 coordinates.
constexpr int kCharPaneX = 48, kCharPaneY = 40;    // chars at double size, 16 to a row
constexpr int kCellPaneX = 352, kCellPaneY = 40;   // cells 32x32, 8 to a row
constexpr int kSaveButtonX = 16, kSaveButtonY = 80;
constexpr int kCloseCornerX = 631, kCloseCornerY = 7;
// The end of the window's title (it begins with the document and the project folder).
const std::string kPlainTitle = " — Brindlefax Ver.1.33";
const std::string kMarkedTitle = " — Brindlefax Ver.1.33 *";
bool titleEndsWith(const std::string& title, const std::string& end) {
    return title.size() >= end.size() && title.compare(title.size() - end.size(), end.size(), end) == 0;
}

std::vector<std::uint8_t> readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::string readText(const fs::path& p) {
    std::vector<std::uint8_t> b = readAll(p);
    return {b.begin(), b.end()};
}

// A fresh copy of the generated demo project for one test.
fs::path freshProject(const std::string& name) {
    fs::path dir = fs::temp_directory_path() / ("bf_e2e_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::copy(BF_DEMO_TEMPLATE, dir, fs::copy_options::recursive);
    return dir;
}

// The first empty cell of the full bank that the cell pane shows, found in the
// demo's own cells: the target of the stamps below.
int firstEmptyCell(int after) {
    std::string error;
    if (!demo::loadDemoProject(BF_DEMO_TEMPLATE, error)) return -1;
    for (int n = after + 1; n < 104 && n < demo::kDemoFullCellSize; ++n)
        if (cellIsEmpty(documents().cellSet.cells[n])) return n;
    return -1;
}
Point cellPoint(int n) { return {kCellPaneX + 32 * (n % 8) + 4, kCellPaneY + 32 * (n / 8) + 4}; }

// The grass tile: chars 2, 3, 18, 19 of the full bank, a 2x2 block.
const Point kGrassFrom{kCharPaneX + 2 * 16 + 4, kCharPaneY + 4};
const Point kGrassTo{kCharPaneX + 3 * 16 + 4, kCharPaneY + 16 + 4};

}  // namespace

// The first screen shows the demo's chars and cells, pixel for pixel as the
// scenario driver composes them for the same project.
TEST(EditorInAWindow, FirstScreenShowsTheDemoChars) {
    REQUIRE_DESKTOP();
    fs::path dir = freshProject("first");
    Editor editor(g_desktop->display(), BF_EDITOR_BINARY, dir.string());
    ASSERT_TRUE(editor.waitForWindow());
    editor.moveAway();   // no brush preview over the panes: the scenario's pointer hovers nothing either
    Screenshot shot = editor.screenshot();
    saveScreenshot(shot, "01_first_screen");
    ASSERT_EQ(shot.width, 640);

    Scenario s{BF_DEMO_TEMPLATE};
    std::set<std::uint32_t> colours;
    int differing = 0;
    for (int y = kCharPaneY; y < kCharPaneY + 416; ++y)
        for (int x = kCharPaneX; x < kCellPaneX + 256; ++x) {
            if (x >= kCharPaneX + 256 && x < kCellPaneX) continue;   // the scroll bar between the panes
            colours.insert(shot.at(x, y));
            differing += shot.at(x, y) != s.pixel(x, y);
        }
    EXPECT_GT(colours.size(), 40u) << "a blank frame, not the demo's art";
    EXPECT_EQ(differing, 0) << "pixels of the panes differ from the scenario driver's frame";
    // The grass of the first tile, as palettes.txt gives it (58a848).
    EXPECT_EQ(shot.at(kGrassFrom.x, kGrassFrom.y + 6), 0x58A848u);
    fs::remove_all(dir);
}

// Take a block of chars, stamp it into a cell, save through the Save dialog,
// then leave through the close corner, answering its questions.
TEST(EditorInAWindow, StampSaveAndLeave) {
    REQUIRE_DESKTOP();
    const int target = firstEmptyCell(0);
    const int second = firstEmptyCell(target);
    ASSERT_GT(target, 0);
    ASSERT_GT(second, target);
    const Point t = cellPoint(target), t2 = cellPoint(second);
    fs::path dir = freshProject("stamp");
    const fs::path saved = dir / "cells" / "mine.cel";

    // The same actions through the scenario driver, on the same project.
    Scenario s{BF_DEMO_TEMPLATE};
    s.drag(kGrassFrom, kGrassTo);
    s.click(t.x, t.y);
    s.answerSaveDialog("cells/mine.cel");
    s.click(kSaveButtonX, kSaveButtonY);
    ASSERT_TRUE(s.fileExists("cells/mine.cel"));
    s.click(t2.x, t2.y);
    s.answerQuestion(false);
    s.click(kCloseCornerX, kCloseCornerY);
    ASSERT_TRUE(s.running());
    s.answerQuestion(true);
    s.click(kCloseCornerX, kCloseCornerY);
    s.frames(3);
    ASSERT_FALSE(s.running());

    Editor editor(g_desktop->display(), BF_EDITOR_BINARY, dir.string());
    ASSERT_TRUE(editor.waitForWindow());

    editor.drag(kGrassFrom.x, kGrassFrom.y, kGrassTo.x, kGrassTo.y);
    saveScreenshot(editor.screenshot(), "02_chars_taken");
    editor.click(t.x, t.y);
    Screenshot stamped = editor.screenshot();
    saveScreenshot(stamped, "03_cell_stamped");
    // The cell now shows the grass where the empty cross was, and the title
    // says that there is unsaved work.
    EXPECT_EQ(stamped.at(t.x + 2, t.y + 10), 0x58A848u);
    EXPECT_TRUE(titleEndsWith(editor.title(), kMarkedTitle)) << editor.title();
    saveScreenshot(editor.screenshotDesktop(), "03_title_marked");

    editor.click(kSaveButtonX, kSaveButtonY);
    std::string dialog = editor.waitForDialog("名前を付けて保存");
    ASSERT_NE(dialog, "") << "no Save dialog";
    editor.focus(dialog);
    editor.key("ctrl+a");   // the dialog opens on the screen's document: its name goes
    editor.type(saved.string());
    saveScreenshot(editor.screenshotDesktop(), "04_save_dialog");
    editor.key("Return");
    ASSERT_TRUE(editor.waitForDialogGone("名前を付けて保存"));
    for (int i = 0; i < 40 && !fs::exists(saved); ++i) editor.move(600, 470);
    saveScreenshot(editor.screenshot(), "05_saved");
    ASSERT_TRUE(fs::exists(saved));
    EXPECT_EQ(readAll(saved), s.readFile("cells/mine.cel")) << "the window's save differs from the scenario's";
    EXPECT_TRUE(titleEndsWith(editor.title(), kPlainTitle)) << editor.title();

    // A change after the save, so that leaving asks first.
    editor.click(t2.x, t2.y);
    EXPECT_TRUE(titleEndsWith(editor.title(), kMarkedTitle)) << editor.title();
    const std::string systemBefore = readText(dir / "save" / "system.c");
    editor.click(kCloseCornerX, kCloseCornerY);
    std::string question = editor.waitForDialog("^終了$");
    ASSERT_NE(question, "") << "no question about the changed cells";
    saveScreenshot(editor.screenshotDesktop(), "06_question");
    editor.focus(question);
    editor.key("Escape");   // いいえ: stay
    ASSERT_TRUE(editor.waitForDialogGone("^終了$"));
    EXPECT_TRUE(editor.running());
    EXPECT_EQ(readText(dir / "save" / "system.c"), systemBefore) << "a No must not write the system file";

    editor.click(kCloseCornerX, kCloseCornerY);
    question = editor.waitForDialog("^終了$");
    ASSERT_NE(question, "");
    editor.focus(question);
    editor.key("Return");   // はい: quit anyway
    std::string farewell = editor.waitForDialog("^終了$");
    ASSERT_NE(farewell, "") << "no farewell";
    saveScreenshot(editor.screenshotDesktop(), "07_farewell");
    editor.focus(farewell);
    editor.key("Return");
    EXPECT_EQ(editor.waitForExit(), 0);

    // The system file names the saved cells by their place in the project, so
    // it says the same as the scenario driver's in a folder of another name.
    EXPECT_EQ(readText(dir / "save" / "system.c"), readText(s.path("save/system.c")));
    resetSystemConfig();
    readSystemFileAt((dir / "save" / "system.c").c_str());
    EXPECT_STREQ(systemConfig().fullCellFile, "cells/mine.cel");
    EXPECT_EQ(systemConfig().fullCharSize, demo::kDemoFullCharSize);
    fs::remove_all(dir);
}

// The map edit screen in a real window: switch to it, pick the red house from
// the cell window, paint it twice side by side, save the map through the Save
// dialog; the file equals what the scenario driver writes for the same actions.
TEST(EditorInAWindow, PaintTheHouseOnTheMapAndSave) {
    REQUIRE_DESKTOP();
    // The cell window's list starts at (436,60), 16 pixels a cell, eight cells
    // a row; the red house is the 4 x 4 block from list row 7.
    const Point houseFrom{436 + 4, 60 + 16 * 7 + 4};
    const Point houseTo{436 + 16 * 3 + 4, 60 + 16 * 10 + 4};
    // View squares at zoom 0: 16 pixels from (48,40).
    const Point paintFrom{48 + 16 * 2 + 4, 40 + 16 * 3 + 4};
    const Point paintTo{48 + 16 * 9 + 4, 40 + 16 * 6 + 4};
    fs::path dir = freshProject("map");
    const fs::path saved = dir / "maps" / "painted.map";

    Scenario s{BF_DEMO_TEMPLATE};
    s.click(16, 48);
    s.frames(2);
    s.drag(houseFrom, houseTo);
    s.move(paintFrom.x, paintFrom.y);
    s.drag(paintFrom, paintTo);
    s.answerSaveDialog("maps/painted.map");
    s.click(kSaveButtonX, kSaveButtonY);
    ASSERT_TRUE(s.fileExists("maps/painted.map"));

    Editor editor(g_desktop->display(), BF_EDITOR_BINARY, dir.string());
    ASSERT_TRUE(editor.waitForWindow());
    editor.click(16, 48);
    editor.move(300, 470);
    saveScreenshot(editor.screenshot(), "10_map_screen");
    editor.drag(houseFrom.x, houseFrom.y, houseTo.x, houseTo.y);
    editor.move(paintFrom.x, paintFrom.y);
    editor.drag(paintFrom.x, paintFrom.y, paintTo.x, paintTo.y);
    editor.move(300, 470);
    Screenshot painted = editor.screenshot();
    saveScreenshot(painted, "11_house_painted");

    editor.click(kSaveButtonX, kSaveButtonY);
    std::string dialog = editor.waitForDialog("名前を付けて保存");
    ASSERT_NE(dialog, "") << "no Save dialog";
    editor.focus(dialog);
    editor.key("ctrl+a");   // the dialog opens on the screen's document: its name goes
    editor.type(saved.string());
    editor.key("Return");
    ASSERT_TRUE(editor.waitForDialogGone("名前を付けて保存"));
    for (int i = 0; i < 40 && !fs::exists(saved); ++i) editor.move(300, 470);
    ASSERT_TRUE(fs::exists(saved));
    EXPECT_EQ(readAll(saved), s.readFile("maps/painted.map")) << "the window's map differs from the scenario's";
    saveScreenshot(editor.screenshot(), "12_map_saved");
    fs::remove_all(dir);
}

namespace {

// The walking figure's trousers: a colour of its sprite sheet that the
// demo's art never uses. The bounding box of its pixels on the map view.
struct Box {
    int left = 9999, top = 9999, right = -1, bottom = -1;
    bool found() const { return right >= 0; }
    bool operator==(const Box& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};
constexpr std::uint32_t kTrousers = 0x2C64E8;

template <typename PixelAt>
Box trousersBox(PixelAt pixelAt) {
    Box b;
    for (int y = 40; y < 456; ++y)
        for (int x = 48; x < 592; ++x)
            if (pixelAt(x, y) == kTrousers) {
                b.left = std::min(b.left, x);
                b.top = std::min(b.top, y);
                b.right = std::max(b.right, x);
                b.bottom = std::max(b.bottom, y);
            }
    return b;
}

constexpr int kMapButtonX = 16, kMapButtonY = 48;
constexpr int kWalkButtonX = 16, kWalkButtonY = 32 + 32 * 8 + 16;

}  // namespace

// The walk preview in a real window: switched on, the left arrow held down,
// the figure walks left until the tree west of the red house stops it, just
// where the scenario driver's figure stops after the same walk.
TEST(EditorInAWindow, WalkPreviewFollowsAHeldArrowKey) {
    REQUIRE_DESKTOP();
    Scenario s{BF_DEMO_TEMPLATE};
    s.click(kMapButtonX, kMapButtonY);
    s.frames(2);
    s.click(kWalkButtonX, kWalkButtonY);
    const Box startExpected = trousersBox([&](int x, int y) { return s.pixel(x, y); });
    s.keyDown(VK_LEFT);
    s.frames(60);
    s.keyUp(VK_LEFT);
    const Box endExpected = trousersBox([&](int x, int y) { return s.pixel(x, y); });
    ASSERT_TRUE(startExpected.found());
    ASSERT_LT(endExpected.left, startExpected.left - 16) << "the scenario's figure did not walk";

    fs::path dir = freshProject("walk");
    Editor editor(g_desktop->display(), BF_EDITOR_BINARY, dir.string());
    ASSERT_TRUE(editor.waitForWindow());
    editor.click(kMapButtonX, kMapButtonY);
    editor.click(kWalkButtonX, kWalkButtonY);
    const Screenshot before = editor.screenshot();
    saveScreenshot(before, "08_walk_preview_on");
    const Box start = trousersBox([&](int x, int y) { return before.at(x, y); });
    EXPECT_TRUE(start == startExpected) << "the figure starts at " << start.left << "," << start.top
                                        << ", the scenario's at " << startExpected.left << "," << startExpected.top;

    editor.keyDown("Left");
    std::this_thread::sleep_for(std::chrono::seconds(1));   // more than the three squares to the tree take
    editor.keyUp("Left");
    const Screenshot after = editor.screenshot();
    saveScreenshot(after, "09_walked_left");
    const Box end = trousersBox([&](int x, int y) { return after.at(x, y); });
    ASSERT_TRUE(end.found()) << "no figure on the view";
    EXPECT_LT(end.left, start.left - 16) << "the figure did not walk left";
    EXPECT_TRUE(end == endExpected) << "the figure stands at " << end.left << "," << end.top
                                    << ", the scenario's at " << endExpected.left << "," << endExpected.top;
    fs::remove_all(dir);
}

// A logout or `kill` while the editor waits for an answer: it ends within a
// second, closes its dialog, and keeps the unsaved cells in save/recovery/,
// byte for byte what a Save writes; the next start says where they are.
TEST(EditorInAWindow, ATerminationSignalEndsTheEditorAndKeepsTheWork) {
    REQUIRE_DESKTOP();
    const int target = firstEmptyCell(0);
    ASSERT_GT(target, 0);
    const Point t = cellPoint(target);
    fs::path dir = freshProject("signal");
    const fs::path errors = fs::temp_directory_path() / ("bf_e2e_signal_stderr_" + std::to_string(::getpid()));
    const std::vector<std::uint8_t> userCells = readAll(dir / "cells" / "field.cel");

    // What a Save of the same change writes.
    Scenario s{BF_DEMO_TEMPLATE};
    s.drag(kGrassFrom, kGrassTo);
    s.click(t.x, t.y);
    s.answerSaveDialog("cells/saved.cel");
    s.click(kSaveButtonX, kSaveButtonY);
    const std::vector<std::uint8_t> expected = s.readFile("cells/saved.cel");
    ASSERT_FALSE(expected.empty());

    {
        Editor editor(g_desktop->display(), BF_EDITOR_BINARY, dir.string(), errors.string());
        ASSERT_TRUE(editor.waitForWindow());
        editor.drag(kGrassFrom.x, kGrassFrom.y, kGrassTo.x, kGrassTo.y);
        editor.click(t.x, t.y);
        editor.click(kCloseCornerX, kCloseCornerY);
        ASSERT_NE(editor.waitForDialog("^終了$"), "") << "no question about the changed cells";
        const std::vector<pid_t> dialogs = editor.children();
        ASSERT_FALSE(dialogs.empty());

        editor.signal(SIGTERM);
        editor.waitForExit(1.0);
        ASSERT_FALSE(editor.running()) << "still running a second after SIGTERM";
        EXPECT_EQ(editor.endedBySignal(), SIGTERM);
        for (pid_t dialog : dialogs) EXPECT_NE(kill(dialog, 0), 0) << "dialog " << dialog << " left open";
    }
    const fs::path recovered = dir / "save" / "recovery" / "field.cel";
    EXPECT_EQ(readAll(recovered), expected);
    EXPECT_EQ(readAll(dir / "cells" / "field.cel"), userCells) << "the user's own file was written";
    EXPECT_NE(readText(errors).find(recovered.string()), std::string::npos) << readText(errors);

    // The next start tells where the work went; a SIGHUP while minimised, with
    // nothing changed, ends it at once and writes nothing.
    Editor again(g_desktop->display(), BF_EDITOR_BINARY, dir.string(), errors.string());
    ASSERT_TRUE(again.waitForWindow());
    const std::string notice = again.waitForDialog("^データの復旧$");
    ASSERT_NE(notice, "") << "the start did not report the recovered files";
    saveScreenshot(again.screenshotDesktop(), "08_recovery_notice");
    again.focus(notice);
    again.key("Return");
    ASSERT_TRUE(again.waitForDialogGone("^データの復旧$"));
    EXPECT_TRUE(titleEndsWith(again.title(), kPlainTitle)) << again.title();
    again.minimise();
    again.signal(SIGHUP);
    again.waitForExit(1.0);
    ASSERT_FALSE(again.running()) << "still running a second after SIGHUP while minimised";
    EXPECT_EQ(again.endedBySignal(), SIGHUP);
    int files = 0;
    for (const auto& entry : fs::directory_iterator(dir / "save" / "recovery")) files += entry.is_regular_file();
    EXPECT_EQ(files, 1) << "only the recovered cells; the note was removed";
    fs::remove(errors);
    fs::remove_all(dir);
}

// An English desktop's settings, with no English locale installed: the
// editor's farewell box, title and text, comes from zenity in English.
TEST(EditorInAWindow, AnEnglishDesktopReadsEnglish) {
    REQUIRE_DESKTOP();
    fs::path dir = freshProject("english");
    Editor editor(g_desktop->display(), BF_EDITOR_BINARY, dir.string(), "", {}, 1, {"LANGUAGE=en"});
    ASSERT_TRUE(editor.waitForWindow());
    editor.click(kCloseCornerX, kCloseCornerY);
    const std::string farewell = editor.waitForDialog("^Quit$");
    ASSERT_NE(farewell, "") << "no farewell titled Quit";
    saveScreenshot(editor.screenshotDesktop(), "09_english_farewell");
    editor.focus(farewell);
    editor.key("Return");
    EXPECT_EQ(editor.waitForExit(), 0);
    fs::remove_all(dir);
}
