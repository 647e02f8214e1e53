// The random-input run (see monkey.h). Every action is made of one-frame steps
// of the scenario driver, so the invariants are checked after every frame.
#include "support/monkey.h"

#include <stdlib.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string_view>

#include "document/commands.h"
#include "document/documents.h"
#include "platform/headless.h"
#include "render/controls.h"
#include "render/display_list.h"
#include "screens/events/event_editor.h"
#include "screens/map/view/map_view.h"
#include "shell/mode_flags.h"
#include "shell/shell_state.h"
#include "shell/tasks.h"
#include "support/scenario.h"

namespace bf {

namespace fs = std::filesystem;

namespace {

// ---- the seeded stream ----------------------------------------------------------
// std::mt19937 gives the same numbers everywhere; the standard distributions do
// not, so the ranges are drawn here.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : engine_(seed) {}
    // 0 .. n-1, without the bias of a plain modulo.
    int below(int n) {
        const std::uint32_t range = static_cast<std::uint32_t>(n);
        const std::uint32_t limit = UINT32_MAX - UINT32_MAX % range;
        std::uint32_t v;
        do v = static_cast<std::uint32_t>(engine_()); while (v >= limit);
        return static_cast<int>(v % range);
    }
    int between(int low, int high) { return low + below(high - low + 1); }  // inclusive
    bool chance(int percent) { return below(100) < percent; }
    template <typename T, std::size_t N>
    const T& pick(const std::array<T, N>& items) { return items[static_cast<std::size_t>(below(N))]; }

private:
    std::mt19937 engine_;
};

// ---- what the documents were when last loaded, saved or cleared ---------------------

struct Reference {
    CellSet cells;
    MapData map;
    SxyData sxy;
    std::uint16_t fullCharSize, fullCellSize;
    std::uint8_t fullPalSize;
    int loads, saves, clears;
};
Reference* gRef = nullptr;   // the hooks below take no context

void takeCells(int first, int end) {
    for (int n = first; n < end; ++n) gRef->cells.cells[n] = documents().cellSet.cells[n];
}
void takeCellBank() {
    const BankRange bank = bankRange(BankKind::Cells, documents().cellBank);
    takeCells(bank.first, bank.end);
}
void takeMap() { std::memcpy(&gRef->map, &documents().mapData, sizeof(MapData)); }
void takeSxy() { std::memcpy(&gRef->sxy, &documents().sxyData, sizeof(SxyData)); }
void takeSizes() {
    const SystemConfig& c = systemConfig();
    gRef->fullCharSize = c.fullCharSize;
    gRef->fullCellSize = c.fullCellSize;
    gRef->fullPalSize = c.fullPalSize;
}
void takeAll() {
    takeCells(0, kCellCount);
    takeMap();
    takeSxy();
    takeSizes();
}

void onCellsLoaded() { takeCellBank(); ++gRef->loads; }
void onCellsSaved() { takeCellBank(); ++gRef->saves; }
void onMapLoaded() { takeMap(); ++gRef->loads; }
void onMapSaved() { takeMap(); ++gRef->saves; }
void onSxyLoaded() { takeSxy(); ++gRef->loads; }
void onSxySaved() { takeSxy(); ++gRef->saves; }
void onCellScreenCleared(bool) { takeCells(0, kCellCount); takeMap(); ++gRef->clears; }
void onMapCleared() { takeMap(); ++gRef->clears; }
void onSxyCleared() { takeSxy(); ++gRef->clears; }

template <typename... Args>
bool addHook(HookList<Args...>& list, typename HookList<Args...>::Function f, std::string& why, const char* name) {
    if (list.size() >= HookList<Args...>::kEntries) {
        why = std::string("the wiring leaves no room in the hook list ") + name;
        return false;
    }
    list.add(f);
    return true;
}

bool hookDocuments(std::string& why) {
    DocumentHooks& d = documentHooks();
    CommandHooks& c = commandHooks();
    return addHook(d.cellsLoaded, onCellsLoaded, why, "cellsLoaded") &&
           addHook(d.cellsSaved, onCellsSaved, why, "cellsSaved") &&
           addHook(d.mapLoaded, onMapLoaded, why, "mapLoaded") &&
           addHook(d.mapSaved, onMapSaved, why, "mapSaved") &&
           addHook(d.sxyLoaded, onSxyLoaded, why, "sxyLoaded") &&
           addHook(d.sxySaved, onSxySaved, why, "sxySaved") &&
           addHook(c.cellScreenCleared, onCellScreenCleared, why, "cellScreenCleared") &&
           addHook(c.mapCleared, onMapCleared, why, "mapCleared") &&
           addHook(c.sxyCleared, onSxyCleared, why, "sxyCleared");
}

// The first cell of [first, end) that differs, or -1.
int cellDifference(int first, int end) {
    if (end <= first) return -1;
    const std::size_t bytes = static_cast<std::size_t>(end - first) * sizeof(Cell);
    if (std::memcmp(&documents().cellSet.cells[first], &gRef->cells.cells[first], bytes) == 0) return -1;
    for (int n = first; n < end; ++n)
        if (!sameCellContent(documents().cellSet.cells[n], gRef->cells.cells[n])) return n;
    return -1;
}

// What a map file keeps: the grid, the out-range cells, the markers and the
// area. The area fields' edit buffers are the panel's, not the map's.
const char* mapDifference() {
    const MapData& m = documents().mapData;
    const MapData& r = gRef->map;
    if (m.areaX != r.areaX || m.areaY != r.areaY || m.areaWidth != r.areaWidth || m.areaHeight != r.areaHeight)
        return "the map area";
    if (std::memcmp(m.outRangeCells, r.outRangeCells, sizeof m.outRangeCells) != 0) return "the out-range cells";
    if (std::memcmp(m.markers, r.markers, sizeof m.markers) != 0) return "the markers";
    if (std::memcmp(m.squares, r.squares, sizeof m.squares) != 0) return "the grid";
    return nullptr;
}

constexpr SxyKind kKinds[kSxyKindCount] = {SXY_OBJ, SXY_EXIT, SXY_POS, SXY_BG};
constexpr const char* kKindNames[kSxyKindCount] = {"OBJ", "EXIT", "POS", "BG"};

// What an event file keeps: the records in use, whole. A record out of use is
// not saved, so what it holds is nobody's work.
std::string sxyDifference() {
    for (int k = 0; k < kSxyKindCount; ++k) {
        const SxyTable& live = documents().sxyData.tables[k];
        const SxyTable& ref = gRef->sxy.tables[k];
        if (std::memcmp(&live, &ref, sizeof live) == 0) continue;
        for (int i = 0; i < kSxyRecordCount; ++i) {
            const bool a = sxyRecordUsed(kKinds[k], live.records[i]);
            const bool b = sxyRecordUsed(kKinds[k], ref.records[i]);
            if (!a && !b) continue;
            if (a != b || std::memcmp(&live.records[i], &ref.records[i], kSxyRecordSize) != 0)
                return std::string(kKindNames[k]) + " record " + std::to_string(i);
        }
    }
    return {};
}

// ---- the controls --------------------------------------------------------------

// Open: the fixture's files, the ones the run saves, damaged and missing ones.
constexpr std::array<const char*, 17> kOpenNames = {
    "cells/town.cel", "cells/town_part.cel", "cells/new.cel", "cells/short.cel",
    "map/town.map", "map/town.map", "map/new.map", "map/short.map", "map/town.MAP",
    "events/town.evt", "events/town.evt", "events/new.evt", "events/short.evt",
    "chars/town.sch", "chars/missing.sch", "town.bmp", "cells/town.cel"};
constexpr std::array<const char*, 12> kSaveNames = {
    "cells/town.cel", "cells/town_part.cel", "cells/new.cel", "cells/new.cell",
    "map/town.map", "map/new.map", "map/new2.map",
    "events/town.evt", "events/new.evt", "events/new2.evt",
    "town.bmp", "notes.txt"};

// Keys the fields, the walk preview and the tools take.
constexpr std::array<std::uint32_t, 14> kKeys = {
    VK_RETURN, VK_BACK, VK_DELETE, VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN,
    VK_ESCAPE, VK_TAB, VK_SPACE, VK_HOME, VK_END, VK_INSERT, VK_SHIFT};
constexpr std::string_view kTyped = "0123456789012345abcdefxyzABCDEF .-_#";

struct RingEntry {
    int frame = -1;
    std::string text;
};
constexpr int kRingSize = 40;

class Monkey {
public:
    Monkey(const MonkeyOptions& options, MonkeyResult& result)
        : options_(options), result_(result), dice_(options.seed), ref_(std::make_unique<Reference>()) {}
    ~Monkey() {
        scenario_.reset();
        gRef = nullptr;
        std::error_code ec;
        if (!restartCopy_.empty()) fs::remove_all(restartCopy_, ec);
    }

    void run() {
        gRef = ref_.get();
        // Odd seeds start on the plain project, even ones on the project whose
        // events use every field type and kind.
        const char* fixture = options_.seed % 2 ? "project" : "events";
        if (!start(fs::path(BF_FIXTURES_DIR) / fixture, true)) return;
        while (result_.passed && result_.frames < options_.frames) {
            if (!scenario_->running() && !restart()) return;
            queueAnswers();
            act();
            ++result_.actions;
            if (options_.verbose) {
                for (const FileDialogRecord& d : headlessFileDialogs())
                    std::printf("        %s dialog: %s\n", d.save ? "Save" : "Open", d.ok ? d.path.c_str() : "cancelled");
                for (const MessageRecord& m : headlessMessages())
                    std::printf("        message %s: %s -> %s\n", m.title.c_str(), m.text.c_str(), m.answer ? "yes" : "no");
            }
            headlessClearMessages();
            headlessClearFileDialogs();
        }
        result_.loads = ref_->loads;
        result_.saves = ref_->saves;
        result_.clears = ref_->clears;
    }

private:
    Scenario& s() { return *scenario_; }

    // ---- the run's life ------------------------------------------------------

    bool start(const fs::path& fixture, bool first) {
        scenario_.emplace(fixture.string());
        if (!s().running()) return fail("the editor did not start");
        if (first) writeDamagedFiles();
        std::string why;
        if (!hookDocuments(why)) return fail(why);
        // The start scene loaded the documents of the system file, with the flags clear.
        takeAll();
        checkFrame();
        return result_.passed;
    }

    // Files that are shorter than their format says, for the loaders' refusals.
    void writeDamagedFiles() {
        for (auto [from, to] : {std::pair{"cells/town.cel", "cells/short.cel"},
                                std::pair{"map/town.map", "map/short.map"},
                                std::pair{"events/town.evt", "events/short.evt"}}) {
            std::vector<std::uint8_t> bytes = s().readFile(from);
            bytes.resize(bytes.size() / 3);
            s().writeFile(to, bytes);
        }
    }

    // The editor left: start it again on the project folder it left behind
    // (its system file names the documents of this session).
    bool restart() {
        ++result_.restarts;
        note("restart on the project copy");
        std::error_code ec;
        if (restartCopy_.empty()) {
            std::string pattern = (fs::temp_directory_path() / "brindlefax-monkey-XXXXXX").string();
            if (!mkdtemp(pattern.data())) return fail("cannot make a folder for the restart");
            restartCopy_ = pattern;
        }
        const fs::path copy = restartCopy_ / "project";
        fs::remove_all(copy, ec);
        fs::copy(s().dir(), copy, fs::copy_options::recursive, ec);
        if (ec) return fail("cannot copy the project for the restart: " + ec.message());
        scenario_.reset();
        return start(copy, false);
    }

    // One question answer always waits, so whatever the next action asks
    // gets a random answer. The file dialogs get theirs from the Save and Open
    // clicks below (a dialog without one is cancelled); a name is always
    // inside the project copy.
    void queueAnswers() {
        if (headlessPendingAnswers() == 0) s().answerQuestion(dice_.chance(50));
    }

    void queueFileAnswer(int slot) {
        if (headlessPendingFileChoices() != 0) return;
        if (dice_.chance(15)) return s().cancelDialog();
        s().answerSaveDialog(slot == 1 ? dice_.pick(kSaveNames) : dice_.pick(kOpenNames));
    }

    // ---- actions ---------------------------------------------------------------

    void act() {
        // An open window that holds the screen gets most presses of its own,
        // so the run does not spend its frames waiting in front of it.
        if ((modeFlags() & 0x80) && dice_.chance(50)) return settingsPress();
        if (eventEditorOpen() && dice_.chance(35) && eventWindowPress()) return;
        const int roll = dice_.below(100);
        if (roll < 16) toolbarClick();
        else if (roll < 32) viewPress(false);
        else if (roll < 37) viewPress(true);
        else if (roll < 55) windowPress();
        else if (roll < 63) stripPress();
        else if (roll < 77) typing();
        else if (roll < 82) heldKey();
        else if (roll < 86) idle();
        else if (roll < 93) anywherePress();
        else if (roll < 96) holdButton();
        else if (roll < 99) toolbarPair();
        else if (dice_.chance(30)) closeCorner();
        else if (dice_.chance(10)) closeRequest();
        else idle();
    }

    void toolbarClick(int slot = -1) {
        // Save, Open, UNDO and the event editor a little more often than the rest.
        if (slot < 0) slot = dice_.chance(25) ? dice_.pick(std::array<int, 4>{1, 2, 4, 10}) : dice_.below(14);
        if (slot == 1 || slot == 2) queueFileAnswer(slot);
        const int x = dice_.between(2, 29), y = 48 + 32 * slot + dice_.between(-12, 12);
        note("toolbar slot " + std::to_string(slot) + " at " + at(x, y));
        press(x, y);
        // Now and then the pointer leaves the button before the release.
        if (dice_.chance(10)) move(dice_.between(40, 400), dice_.between(40, 400));
        release();
    }

    // Two toolbar slots in a row: a mode, then a control inside it.
    void toolbarPair() {
        toolbarClick(dice_.pick(std::array<int, 7>{5, 6, 7, 8, 9, 10, 11}));
        toolbarClick();
    }

    void viewPress(bool right) {
        int x = dice_.between(48, 591), y = dice_.between(40, 455);
        const int moves = dice_.chance(40) ? 0 : dice_.between(1, 12);
        note(std::string(right ? "right " : "") + "press on the view at " + at(x, y) + ", " +
             std::to_string(moves) + " moves");
        right ? rightPress(x, y) : press(x, y);
        for (int i = 0; i < moves; ++i) {
            // Mostly within the view, now and then off it.
            x = clampTo(x + dice_.between(-60, 60), dice_.chance(90) ? 48 : 0, dice_.chance(90) ? 591 : 639);
            y = clampTo(y + dice_.between(-50, 50), dice_.chance(90) ? 40 : 0, dice_.chance(90) ? 455 : 479);
            move(x, y);
        }
        right ? rightRelease() : release();
    }

    // A press on a control of the settings window at (120, 128): the two
    // boxes, the three size selectors, confirm and cancel.
    void settingsPress() {
        static constexpr std::array<Point, 7> kControls = {
            Point{16, 16}, Point{16, 56}, Point{272, 96}, Point{272, 136}, Point{272, 176}, Point{320, 16}, Point{352, 16}};
        const Point c = dice_.pick(kControls);
        const int x = 120 + c.x + dice_.below(32), y = 128 + c.y + dice_.below(32);
        note("press on the settings window at " + at(x, y));
        press(x, y);
        if (dice_.chance(10)) move(dice_.between(0, 639), dice_.between(0, 479));
        release();
    }

    // A press on one of the event window's controls, when it is open and shown
    // (its small buttons are seldom hit by a press anywhere in the window).
    bool eventWindowPress() {
        if (!eventEditorOpen() || !eventWindowShown()) return false;
        int x, y;
        switch (dice_.below(8)) {
        case 0: x = dice_.between(4, 99); y = dice_.between(292, 307); break;     // NEW, COPY, ALL
        case 1: x = dice_.between(116, 243); y = dice_.between(292, 307); break;  // the kinds
        case 2: x = dice_.between(2, 17); y = dice_.between(20, 289); break;      // check boxes
        case 3: x = dice_.between(230, 245); y = dice_.between(20, 271); break;   // list buttons
        case 4: x = dice_.between(20, 245); y = dice_.between(20, 303); break;    // the rows
        case 5: x = dice_.between(2, 213); y = dice_.between(2, 17); break;       // the title bar
        case 6: x = dice_.between(230, 245); y = dice_.between(2, 17); break;     // close
        default: x = dice_.between(4, 35); y = dice_.between(292, 307); break;    // NEW again
        }
        x = clampTo(eventWindowX() + x, 0, 639);
        y = clampTo(eventWindowY() + y, 0, 479);
        const int moves = dice_.chance(80) ? 0 : dice_.between(1, 6);
        note("press in the event window at " + at(x, y) + ", " + std::to_string(moves) + " moves");
        press(x, y);
        for (int i = 0; i < moves; ++i) move(clampTo(x + dice_.between(-60, 60), 0, 639), clampTo(y + dice_.between(-60, 60), 0, 479));
        release();
        return true;
    }

    // A press inside one of the shown display objects: the floating windows,
    // their controls and thumbs, wherever they have been dragged.
    void windowPress() {
        if (dice_.chance(50) && eventWindowPress()) return;
        const DisplayList& list = displayList();
        std::array<int, kObjectCount> shown{};
        int count = 0;
        for (int id = 0; id < kObjectCount; ++id) {
            const DisplayObject& o = list.objects[id];
            if (o.surface == SurfaceRef::None || o.hidden || o.width < 8 || o.height < 8) continue;
            if (o.x >= 640 || o.y >= 480 || o.x + o.width <= 0 || o.y + o.height <= 0) continue;
            shown[static_cast<std::size_t>(count++)] = id;
        }
        if (count == 0) return idle();
        const DisplayObject& o = list.objects[shown[static_cast<std::size_t>(dice_.below(count))]];
        int x = clampTo(o.x + dice_.below(o.width), 0, 639);
        int y = clampTo(o.y + dice_.below(o.height), 0, 479);
        const int moves = dice_.chance(60) ? 0 : dice_.between(1, 8);
        note("press in the object at " + at(o.x, o.y) + " " + std::to_string(o.width) + "x" +
             std::to_string(o.height) + " at " + at(x, y) + ", " + std::to_string(moves) + " moves");
        const bool right = dice_.chance(10);
        right ? rightPress(x, y) : press(x, y);
        for (int i = 0; i < moves; ++i) {
            x = clampTo(x + dice_.between(-40, 40), 0, 639);
            y = clampTo(y + dice_.between(-40, 40), 0, 479);
            move(x, y);
        }
        right ? rightRelease() : release();
    }

    // The status row (layer and bank buttons, the window toggle), the scroll
    // column and the bottom row (scroll bars, the cell screen's tool controls
    // and layer buttons).
    void stripPress() {
        int x, y;
        switch (dice_.below(4)) {
        case 0: x = dice_.between(280, 607); y = dice_.between(16, 31); break;
        case 1: x = dice_.between(600, 631); y = dice_.between(40, 455); break;
        case 2: x = dice_.between(48, 607); y = dice_.between(464, 479); break;
        default: x = dice_.between(304, 351); y = dice_.between(40, 455); break;
        }
        const int hold = dice_.chance(70) ? 0 : dice_.between(1, 30);
        note("press on the strips at " + at(x, y) + ", held " + std::to_string(hold));
        press(x, y);
        for (int i = 0; i < hold; ++i) frame();
        if (dice_.chance(20)) move(clampTo(x + dice_.between(-80, 80), 0, 639), clampTo(y + dice_.between(-80, 80), 0, 479));
        release();
    }

    void typing() {
        const int n = dice_.between(1, 5);
        std::string text;
        for (int i = 0; i < n; ++i) {
            if (dice_.chance(30)) {
                const std::uint32_t k = dice_.pick(kKeys);
                text += "<" + std::to_string(k) + ">";
                keyDown(k);
                keyUp(k);
            } else {
                const char c = kTyped[static_cast<std::size_t>(dice_.below(static_cast<int>(kTyped.size())))];
                text += c;
                typeChar(c);
            }
        }
        note("keys " + text);
    }

    // An arrow (or Enter, Space) held for a while, with Shift now and then:
    // the walk preview and the held-arrow repeats.
    void heldKey() {
        const std::uint32_t k = dice_.pick(std::array<std::uint32_t, 6>{VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_RETURN, VK_SPACE});
        const bool shift = dice_.chance(25);
        const int hold = dice_.between(1, 40);
        note("key " + std::to_string(k) + (shift ? " with shift" : "") + " held " + std::to_string(hold));
        if (shift) keyDown(VK_SHIFT);
        keyDown(k);
        for (int i = 0; i < hold; ++i) frame();
        keyUp(k);
        if (shift) keyUp(VK_SHIFT);
    }

    void idle() {
        const int n = dice_.between(1, 10);
        note("idle " + std::to_string(n));
        for (int i = 0; i < n; ++i) frame();
    }

    void anywherePress() {
        const int x = dice_.below(640), y = dice_.below(480);
        const bool right = dice_.chance(25);
        note(std::string(right ? "right " : "") + "press anywhere at " + at(x, y));
        right ? rightPress(x, y) : press(x, y);
        right ? rightRelease() : release();
    }

    // A button held down for many frames: the repeats of the scroll and shift buttons.
    void holdButton() {
        int x, y;
        if (dice_.chance(50)) {
            x = dice_.between(600, 615);
            y = dice_.chance(50) ? dice_.between(40, 55) : dice_.between(440, 455);
        } else {
            x = dice_.between(0, 639);
            y = dice_.between(16, 479);
        }
        const int hold = dice_.between(5, 60);
        note("button held at " + at(x, y) + " for " + std::to_string(hold));
        press(x, y);
        for (int i = 0; i < hold; ++i) frame();
        release();
    }

    void closeCorner() {
        const int x = dice_.between(624, 639), y = dice_.between(0, 15);
        note("close corner at " + at(x, y));
        press(x, y);
        release();
    }

    void closeRequest() {
        note("the window's close request");
        s().closeWindow();
        afterFrame();
    }

    // ---- one-frame steps -----------------------------------------------------------

    void move(int x, int y) { if (live()) { s().move(x, y); afterFrame(); } }
    void press(int x, int y) { if (live()) { s().press(x, y); afterFrame(); } }
    void release() { if (live()) { s().release(); afterFrame(); } }
    void rightPress(int x, int y) { if (live()) { s().rightPress(x, y); afterFrame(); } }
    void rightRelease() { if (live()) { s().rightRelease(); afterFrame(); } }
    void keyDown(std::uint32_t k) { if (live()) { s().keyDown(k); afterFrame(); } }
    void keyUp(std::uint32_t k) { if (live()) { s().keyUp(k); afterFrame(); } }
    void frame() { if (live()) { s().frames(1); afterFrame(); } }
    // A typed character: the frame that sees it, then the frame of its key-up.
    void typeChar(char c) {
        if (!live()) return;
        headlessQueueChar(static_cast<unsigned char>(c));
        s().frames(1);
        afterFrame();
        const unsigned char u = static_cast<unsigned char>(c);
        std::uint32_t key = 0;
        if (u >= 'a' && u <= 'z') key = u - 'a' + 'A';
        else if ((u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9')) key = u;
        else if (c == ' ') key = VK_SPACE;
        keyUp(key);
    }

    bool live() { return result_.passed && s().running() && result_.frames < options_.frames + 200; }

    void afterFrame() {
        ++result_.frames;
        if (!s().running()) return;
        const std::uint8_t screen = shell().currentScreen;
        for (int bit = 0; bit < 8; ++bit)
            if (screen <= kMapScreenWithEvents && (modeFlags() & (1u << bit))) ++result_.modeFrames[screen][bit];
        checkFrame();
    }

    // ---- invariants -----------------------------------------------------------

    void checkFrame() {
        checkSizes();
        checkModified();
        checkTables();
        if (result_.frames % 1000 == 0) checkGrid();
        if (fs::current_path() != s().dir()) fail("the working folder left the project copy: " + fs::current_path().string());
    }

    // The bank sizes change only through the settings window, which empties
    // every document but the events and clears their flags.
    void checkSizes() {
        const SystemConfig& c = systemConfig();
        if (c.fullCharSize == ref_->fullCharSize && c.fullCellSize == ref_->fullCellSize &&
            c.fullPalSize == ref_->fullPalSize)
            return;
        takeCells(0, kCellCount);
        takeMap();
        takeSizes();
        ++ref_->clears;
    }

    void checkModified() {
        const Documents& d = documents();
        const BankRange full = bankRange(BankKind::Cells, kFullBank);
        const BankRange part = bankRange(BankKind::Cells, kPartBank);
        if (!d.fullCellsModified) {
            const int n = cellDifference(full.first, full.end);
            if (n >= 0) fail("cell " + std::to_string(n) + " of the full bank differs from the file, but the full cells are not marked modified");
        }
        if (!d.partCellsModified) {
            const int n = cellDifference(part.first, part.end);
            if (n >= 0) fail("cell " + std::to_string(n) + " of the part bank differs from the file, but the part cells are not marked modified");
        }
        if (!d.mapModified) {
            if (const char* what = mapDifference()) fail(std::string(what) + " differs from the file, but the map is not marked modified");
        }
        if (!d.sxyModified) {
            const std::string what = sxyDifference();
            if (!what.empty()) fail(what + " differs from the file, but the events are not marked modified");
        }
        const bool any = d.fullCellsModified || d.partCellsModified || d.mapModified || d.sxyModified;
        const std::string& caption = headlessDisplay().caption;
        const bool marked = caption.size() >= 2 && caption.compare(caption.size() - 2, 2, " *") == 0;
        if (any != marked) fail("the title \"" + caption + "\" does not match the modified flags");
    }

    void checkTables() {
        const TaskTable& tasks = taskTable();
        unsigned seen = 0;
        for (int i = 0; i < kTaskSlots; ++i) {
            const int slot = tasks.runList[i];
            if (slot >= kTaskSlots) return void(fail("run list entry " + std::to_string(i) + " is slot " + std::to_string(slot)));
            seen |= 1u << slot;
            const TaskSlot& t = tasks.slots[i];
            if (t.active && t.callback == nullptr) fail("task slot " + std::to_string(i) + " is active without a callback");
            if (t.parentSlot < 0 || t.parentSlot >= kTaskSlots) fail("task slot " + std::to_string(i) + " names parent " + std::to_string(t.parentSlot));
        }
        if (seen != 0xFFFFu) fail("the run list does not hold every slot once");

        const DisplayList& list = displayList();
        for (int layer = 0; layer < kObjectLayers; ++layer)
            for (int i = 0; i < kObjectCount; ++i) {
                const std::uint16_t id = list.layerLists[layer][i];
                if (id == kEmptyEntry) continue;
                if (id >= kObjectCount) fail("layer " + std::to_string(layer) + " lists object " + std::to_string(id));
                else if (list.objects[id].surface == SurfaceRef::None) fail("layer " + std::to_string(layer) + " lists the free object " + std::to_string(id));
                else if (list.objects[id].layer != layer) fail("object " + std::to_string(id) + " is listed in layer " + std::to_string(layer) + " but says layer " + std::to_string(list.objects[id].layer));
            }

        const Documents& d = documents();
        if (d.charBank > 1 || d.cellBank > 1) fail("a bank selector is out of range");
        for (int n = result_.frames % 8; n < kCellCount; n += 8)   // an eighth of the cells each frame
            for (const CharEntry& e : d.cellSet.cells[n].entries)
                if (e.charNo >= kCharCount || e.palette >= kPaletteCount || e.hFlip > 1 || e.vFlip > 1)
                    return void(fail("cell " + std::to_string(n) + " holds an entry out of range"));
        const MapData& m = d.mapData;
        for (int i = 0; i < kMarkerCount; ++i)
            if (m.markers[i].used > 1 || (m.markers[i].used && m.markers[i].kind > 3))
                fail("marker " + std::to_string(i) + " is out of range");
        for (const auto& row : m.outRangeCells)
            for (std::uint16_t cell : row)
                if (cell >= kCellCount) fail("an out-range cell is " + std::to_string(cell));
        // The map area may pass the grid's edge (its fields are not limited);
        // whatever walks it must clip, which the sanitizers watch when the run
        // saves the map picture.

        const std::uint8_t screen = shell().currentScreen;
        if (screen > kMapScreenWithEvents) fail("currentScreen is " + std::to_string(screen));
        if (screen != kCellScreen) {
            const MapViewState& v = mapView();
            if (v.zoomShift >= kMapZoomSteps || v.scrollX >= kMapSize || v.scrollY >= kMapSize)
                fail("the map view is out of range");
            if ((screen == kMapScreenWithEvents) != eventEditorOpen())
                fail("currentScreen and the event editor's mode flag disagree");
        }
        const EventEditorState& e = eventEditor();
        if (e.section > 4 || e.row >= kEventRowCount || e.cursor >= kSxyFieldSize)
            fail("the event editor's state is out of range");
        const InputState& in = input();
        if (in.mouseX >= 640 || in.mouseY >= 480) fail("the pointer is outside the picture");
    }

    // The whole grid, now and then: its numbers must fit the map file's bits.
    void checkGrid() {
        const MapData& m = documents().mapData;
        for (int y = 0; y < kMapSize; ++y)
            for (int x = 0; x < kMapSize; ++x) {
                const MapSquare& q = m.squares[y][x];
                if (q.cell >= kCellCount || q.height > 15 || q.move > 1)
                    return void(fail("map square " + std::to_string(x) + "," + std::to_string(y) + " is out of range"));
            }
    }

    // ---- the report ---------------------------------------------------------------

    void note(std::string text) {
        RingEntry& e = ring_[static_cast<std::size_t>(ringNext_++ % kRingSize)];
        e.frame = result_.frames;
        e.text = std::move(text);
        if (options_.verbose) std::printf("%7d %s\n", e.frame, e.text.c_str());
    }

    bool fail(const std::string& what) {
        if (!result_.passed) return false;
        result_.passed = false;
        std::ostringstream out;
        out << "seed " << options_.seed << ", frame " << result_.frames << ": " << what << "\n"
            << "replay: monkey_run --seed " << options_.seed << " --frames " << result_.frames << " --verbose\n"
            << "the last actions (frame they began at):\n";
        const int first = ringNext_ > kRingSize ? ringNext_ - kRingSize : 0;
        for (int i = first; i < ringNext_; ++i) {
            const RingEntry& e = ring_[static_cast<std::size_t>(i % kRingSize)];
            out << "  " << e.frame << "  " << e.text << "\n";
        }
        result_.failure = out.str();
        return false;
    }

    static int clampTo(int v, int low, int high) { return v < low ? low : v > high ? high : v; }
    static std::string at(int x, int y) { return "(" + std::to_string(x) + "," + std::to_string(y) + ")"; }

    MonkeyOptions options_;
    MonkeyResult& result_;
    Dice dice_;
    std::unique_ptr<Reference> ref_;
    std::optional<Scenario> scenario_;
    fs::path restartCopy_;
    std::array<RingEntry, kRingSize> ring_{};
    int ringNext_ = 0;
};

}  // namespace

MonkeyResult runMonkey(const MonkeyOptions& options) {
    MonkeyResult result;
    Monkey monkey(options, result);
    monkey.run();
    return result;
}

}  // namespace bf
