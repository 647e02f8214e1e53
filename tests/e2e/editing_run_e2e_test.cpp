// End-to-end: a complete editing run on the demo project, as a game team does
// it, in a real window with the desktop's own dialogs. Every step goes to the
// real editor and, in the same order, to the scenario driver on another copy
// of the project; the window is compared with the driver's frame at the main
// steps, and every saved file and export with the driver's.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>

#include "screens/map/view/map_view.h"
#include "support/scenario.h"
#include "x_session.h"

namespace fs = std::filesystem;
using namespace bf;
using namespace bf::e2e;

namespace {

// Toolbar slot k, the shared controls, and the event window where it opens.
constexpr Point slot(int k) { return {16, 48 + 32 * k}; }
constexpr Point kMapScreen = slot(0), kSave = slot(1), kUndo = slot(4), kWalk = slot(8), kHeights = slot(9),
                kEvents = slot(10), kCellChange = slot(11);
constexpr Point kWindowToggle{584, 24};
constexpr Point kCloseCorner{631, 7};
constexpr Point eventButton(int x) { return {344 + x + 16, 40 + 292 + 8}; }
constexpr Point kNew = eventButton(4), kExitKind = eventButton(116), kObjKind = eventButton(212);
constexpr Point checkBox(int row) { return {344 + 6, 40 + 20 + 18 * row + 8}; }
// The cell change window where it opens.
constexpr Point kFromBox{456 + 10, 40 + 42}, kToBox{456 + 82, 40 + 42}, kShiftRight{456 + 48, 40 + 78};
// Cell n in the cell window's list, and the middle of view square (column, row).
constexpr Point listCell(int n) { return {436 + 16 * (n % 8) + 8, 60 + 16 * (n / 8) + 8}; }
constexpr Point square(int column, int row) { return {48 + 16 * column + 8, 40 + 16 * row + 8}; }

// The demo's bank: 3 is grass with stones, 2 grass with a tuft.
constexpr int kStones = 3, kTuft = 2;

struct Key {
    std::uint32_t virtualKey;
    const char* name;   // xdotool's
};
constexpr Key kReturn{VK_RETURN, "Return"}, kDown{VK_DOWN, "Down"}, kRight{VK_RIGHT, "Right"},
              kBackspace{VK_BACK, "BackSpace"};

fs::path freshProject(const std::string& name) {
    fs::path dir = fs::temp_directory_path() / ("bf_e2e_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::copy(BF_DEMO_TEMPLATE, dir, fs::copy_options::recursive);
    return dir;
}

std::vector<std::uint8_t> readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Pixels where the window's frame differs from the driver's, the frame-rate
// face in the corner (which changes by itself) left out.
int differingPixels(const Screenshot& shot, const Scenario& s) {
    int differing = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) differing += (x >= 16 || y >= 16) && shot.at(x, y) != s.pixel(x, y);
    return differing;
}

// One person's hands on two editors at once: the real one in the window and
// the scenario driver's. A click is held for a few frames, as a hand holds it,
// so that a press that leaves a tool reaches the next frame's toolbar.
class Hands {
public:
    Hands(Editor& window, Scenario& driver, const fs::path& windowDir) : w_(window), s_(driver), dir_(windowDir) {}

    void click(Point p) {
        w_.click(p.x, p.y);
        s_.move(p.x, p.y);
        s_.press(p.x, p.y);
        s_.frames(3);
        s_.release();
    }
    void drag(Point from, Point to) {
        w_.drag(from.x, from.y, to.x, to.y);
        s_.move(from.x, from.y);
        s_.drag(from, to);
    }
    void key(Key k) {
        w_.key(k.name);
        s_.key(k.virtualKey);
    }
    void type(const std::string& text) {
        w_.type(text);
        s_.chars(text);
    }
    // A text field's default "NULL" (the cursor stands after it) replaced by `text`.
    void replaceNull(const std::string& text) {
        for (int i = 0; i < 4; ++i) key(kBackspace);
        type(text);
    }
    void hold(Key k, int frames) {
        w_.keyDown(k.name);
        std::this_thread::sleep_for(std::chrono::milliseconds(frames * 1000 / 60));
        w_.keyUp(k.name);
        s_.keyDown(k.virtualKey);
        s_.frames(frames - 2);
        s_.keyUp(k.virtualKey);
    }
    // The Save button, the path typed into the Save dialog.
    void saveAs(const std::string& relative) {
        s_.answerSaveDialog(relative);
        s_.click(kSave.x, kSave.y);
        const fs::path target = dir_ / relative;
        w_.click(kSave.x, kSave.y);
        const std::string dialog = w_.waitForDialog("名前を付けて保存");
        ASSERT_NE(dialog, "") << "no Save dialog for " << relative;
        w_.focus(dialog);
        // The name field holds the last file's name, its stem selected: all of it goes.
        w_.key("ctrl+a");
        w_.type(target.string());
        w_.key("Return");
        ASSERT_TRUE(w_.waitForDialogGone("名前を付けて保存"));
        for (int i = 0; i < 40 && !fs::exists(target); ++i) rest();
        ASSERT_TRUE(fs::exists(target)) << relative << " not written";
        ASSERT_TRUE(s_.fileExists(relative));
    }
    // The close corner, Yes to each question about unsaved work (`questions`
    // of them), OK to the farewell.
    void leave(int questions) {
        for (int i = 0; i < questions; ++i) s_.answerQuestion(true);
        s_.click(kCloseCorner.x, kCloseCorner.y);
        s_.frames(3);
        std::string asked;
        for (const MessageRecord& m : s_.messages()) asked += m.title + ": " + m.text + "\n";
        ASSERT_FALSE(s_.running()) << asked;
        ASSERT_EQ(s_.messages().size(), static_cast<std::size_t>(questions + 1)) << asked;

        w_.click(kCloseCorner.x, kCloseCorner.y);
        // Each answer closes its dialog and the next one opens a moment later
        // (a new window may get the same id).
        for (int i = 0; i <= questions; ++i) {
            const std::string dialog = w_.waitForDialog("^終了$");
            ASSERT_NE(dialog, "") << "dialog " << i << " of the exit did not come";
            saveScreenshot(w_.screenshotDesktop(), "run_exit_" + std::to_string(i));
            w_.focus(dialog);
            w_.key("Return");   // はい, then the farewell's OK
            w_.waitForDialogGone("^終了$", 3);
        }
        EXPECT_EQ(w_.waitForExit(), 0);
    }
    // Both frames saved; the number of pixels where they differ.
    int look(const std::string& name) {
        rest();
        const Screenshot shot = w_.screenshot();
        saveScreenshot(shot, "run_" + name);
        s_.screenshot("e2e_run_" + name + "_driver");
        return differingPixels(shot, s_);
    }

private:
    // The pointer to the status line, where it hovers nothing; xdotool waits
    // for the pointer to move, so it alternates between two places there.
    void rest() {
        restX_ = restX_ == 300 ? 302 : 300;
        w_.move(restX_, 470);
        s_.move(restX_, 470);
    }

    int restX_ = 300;
    Editor& w_;
    Scenario& s_;
    fs::path dir_;
};

// The driver's map entry under view square (column, row).
const MapSquare& mapSquareOnView(Scenario& s, int column, int row) {
    return s.map().squares[mapView().scrollY + row][mapView().scrollX + column];
}

int runExporter(const std::string& display, const fs::path& dir, std::vector<std::string> args) {
    args.insert(args.begin(), {BF_EXPORT_BINARY, "-C", dir.string(), "--converter", "vex"});
    std::string out;
    return runProgram(display, args, &out, 60);
}

// The exports, compiled and linked with the C compiler as the game build
// does, against the stand-ins that the demo's export test uses.
int compileExports(const std::string& display, const fs::path& dir) {
    std::ofstream(dir / "run_build.c") << "#include \"game_build.h\"\n#include \"town_scripts.h\"\n"
                                          "#include \"field_cell.c\"\n#include \"town_cell.c\"\n"
                                          "#include \"run_map.c\"\n#include \"run.sym\"\n#include \"run.sxy\"\n"
                                          "int main(void) {\n"
                                          "    return sizeof OBJ_run / sizeof OBJ_run[0] == OBJNUM_RUN\n"
                                          "        && run_map_data.sizeX == MapSizeX_run ? 0 : 1;\n}\n";
    const std::string program = (dir / "run_build").string();
    const int built = runProgram(display,
                                 {BF_C_COMPILER, "-std=c11", "-pedantic-errors", "-Wall", "-Werror", "-I", dir.string(),
                                  "-I", BF_EXPORT_COMPILE_DIR, (dir / "run_build.c").string(), "-o", program},
                                 nullptr, 120);
    if (built != 0) return built;   // the compiler's messages are on the test's standard error
    return runProgram(display, {program});
}

}  // namespace

TEST(EditingRun, PaintHeightsWalkEventsCellChangeSaveRestartAndExport) {
    XDesktop desktop;
    std::string error;
    ASSERT_TRUE(desktop.start(error)) << error << " (scripts/setup-deps.sh installs it)";
    const fs::path dir = freshProject("run");
    auto driver = std::make_unique<Scenario>(BF_DEMO_TEMPLATE);
    Scenario& s = *driver;
    std::unique_ptr<MapData> savedMap;
    std::unique_ptr<SxyData> savedSxy;
    {
        Editor editor(desktop.display(), BF_EDITOR_BINARY, dir.string());
        ASSERT_TRUE(editor.waitForWindow());
        Hands hands(editor, s, dir);

        // The map screen; a rectangle of stony grass east of where the walk starts.
        hands.click(kMapScreen);
        hands.click(listCell(kStones));
        hands.drag(square(8, 4), square(12, 6));
        EXPECT_EQ(mapSquareOnView(s, 8, 4).cell, kStones);
        EXPECT_EQ(mapSquareOnView(s, 12, 6).cell, kStones);
        EXPECT_EQ(hands.look("1_rectangle"), 0);

        // Heights: 4 on all but its first column, which stays a step of 0.
        hands.click(kHeights);
        hands.type("4");
        hands.drag(square(9, 4), square(12, 6));
        hands.click(square(10, 5));
        EXPECT_EQ(mapSquareOnView(s, 8, 5).height, 0);
        EXPECT_EQ(mapSquareOnView(s, 12, 6).height, 4);
        EXPECT_EQ(hands.look("2_heights"), 0);
        hands.click(kHeights);

        // The walk preview: Right held until the figure stops at the
        // rectangle's far edge.
        hands.click(kWalk);
        hands.hold(kRight, 90);
        EXPECT_EQ(hands.look("3_walked"), 0);
        hands.click(kWalk);

        // The event editor: an exit and a person, typed, then moved.
        hands.click(kEvents);
        hands.click(kWindowToggle);   // the walk preview left the windows hidden
        hands.click(kExitKind);
        hands.click(kNew);
        hands.click(checkBox(0));
        hands.replaceNull("NORTH_ROAD");
        hands.key(kDown);
        hands.replaceNull("WEST");
        hands.key(kDown);
        hands.replaceNull("ROUTE_1");
        hands.key(kDown);
        hands.replaceNull("FIELD");
        EXPECT_EQ(hands.look("4_exit_typed"), 0);
        hands.drag(square(0, 0), square(6, 9));
        hands.click(kObjKind);
        hands.click(kNew);
        hands.click(checkBox(0));
        hands.replaceNull("GUARD");
        hands.click(checkBox(9));
        hands.replaceNull("script_cat");
        hands.click(checkBox(11));
        hands.type("guards_the_gate");
        hands.drag(square(0, 0), square(10, 9));
        EXPECT_EQ(hands.look("5_person_moved"), 0);
        hands.click(kUndo);
        EXPECT_EQ(hands.look("6_undone"), 0);
        hands.click(kUndo);
        EXPECT_EQ(hands.look("7_redone"), 0);

        // The cell change window: stones become tufts everywhere, then the
        // map shifts one entry right with its events.
        hands.click(kCellChange);
        hands.click(kFromBox);
        hands.type(std::to_string(kStones));
        hands.click(kToBox);
        hands.type(std::to_string(kTuft));
        hands.key(kReturn);
        hands.click(kShiftRight);
        // The step of height 0 moved from column 8 to 9, stones now tufts.
        EXPECT_EQ(mapSquareOnView(s, 9, 5).cell, kTuft);
        EXPECT_EQ(mapSquareOnView(s, 9, 5).height, 0);
        EXPECT_EQ(mapSquareOnView(s, 10, 5).height, 4);
        EXPECT_EQ(mapSquareOnView(s, 13, 6).cell, kTuft);
        EXPECT_EQ(hands.look("8_replaced_and_shifted"), 0);
        hands.click(kCellChange);

        // Saved through the dialogs: the map, then with the event editor open
        // the events and the map picture with its field objects.
        hands.saveAs("maps/run.map");
        hands.click(kEvents);
        hands.saveAs("maps/run.evt");
        hands.saveAs("maps/run.bmp");
        EXPECT_EQ(hands.look("9_saved"), 0);
        savedMap = std::make_unique<MapData>(s.map());
        savedSxy = std::make_unique<SxyData>(s.sxy());
        // An undo after the save is unsaved work: the last event snapshot
        // was the shift's, so it takes the map back too, and leaving asks
        // about both.
        hands.click(kUndo);
        hands.leave(2);
    }
    for (const char* file : {"maps/run.map", "maps/run.evt", "maps/run.bmp", "save/system.c"})
        EXPECT_EQ(readAll(dir / file), s.readFile(file)) << file << " differs from the driver's";
    // The driver's copy is kept for the second start and the exports.
    const fs::path driverDir = freshProject("run_driver");
    fs::remove_all(driverDir);
    fs::copy(s.dir(), driverDir, fs::copy_options::recursive);
    driver.reset();

    // Started again, the editor loads what was saved: the map screen shows
    // what a driver started on the saved project shows.
    Scenario again{driverDir.string()};
    ASSERT_TRUE(again.running());
    for (const MessageRecord& m : again.messages()) ADD_FAILURE() << m.title << ": " << m.text;
    again.click(kMapScreen.x, kMapScreen.y);
    again.frames(2);
    {
        Editor editor(desktop.display(), BF_EDITOR_BINARY, dir.string());
        ASSERT_TRUE(editor.waitForWindow());
        editor.click(kMapScreen.x, kMapScreen.y);
        editor.move(300, 470);
        again.move(300, 470);
        const Screenshot shot = editor.screenshot();
        saveScreenshot(shot, "run_10_started_again");
        again.screenshot("e2e_run_10_started_again_driver");
        EXPECT_EQ(differingPixels(shot, again), 0);
        EXPECT_EQ(std::memcmp(&again.map(), savedMap.get(), sizeof(MapData)), 0) << "the map did not come back";
        EXPECT_EQ(std::memcmp(&again.sxy().tables, &savedSxy->tables, sizeof savedSxy->tables), 0)
            << "the events did not come back";
    }

    // The exports of both copies, byte for byte, and the window's compiled.
    for (const fs::path& d : {dir, driverDir}) {
        EXPECT_EQ(runExporter(desktop.display(), d, {"cell", "cells/field.cel", "cells/town.cel"}), 0);
        EXPECT_EQ(runExporter(desktop.display(), d, {"map", "maps/run.map"}), 0);
        EXPECT_EQ(runExporter(desktop.display(), d, {"events", "maps/run.evt"}), 0);
        EXPECT_EQ(runExporter(desktop.display(), d, {"image", "--events", (d / "run_export.bmp").string()}), 0);
    }
    for (const char* file : {"field_cell.c", "town_cell.c", "run_map.c", "run.sxy", "run.sym", "run_export.bmp"}) {
        EXPECT_FALSE(readAll(dir / file).empty()) << file << " not exported";
        EXPECT_EQ(readAll(dir / file), readAll(driverDir / file)) << file << " differs from the driver's";
    }
    EXPECT_EQ(compileExports(desktop.display(), dir), 0) << "the exports do not compile or their checks fail";
    if (HasFailure()) return;   // both copies kept for a look
    fs::remove_all(dir);
    fs::remove_all(driverDir);
}
