// The settings window. Its task words hold the settings as they were when the
// window opened and as they are being edited, so that cancel drops the edits
// and confirm can tell which values changed. The changing parts (boxes, marks,
// numbers, buttons) are drawn into the window's own picture, which the display
// object shows at twice its size.
#include "shell/settings_window.h"

#include "document/documents.h"
#include "document/edit_history.h"
#include "document/error_sink.h"
#include "document/system_file.h"
#include "platform/messages.h"
#include "platform/platform.h"
#include "render/controls.h"
#include "render/display_list.h"
#include "render/display_list_templates.h"
#include "render/draw.h"
#include "render/hot_spot_table.h"
#include "render/surface_set.h"
#include "shell/frame_loop.h"
#include "shell/mode_flags.h"
#include "shell/shell_state.h"
#include "shell/tasks.h"

namespace bf {

namespace {

// Task words of the window's slot.
enum : int {
    // Words 0 to 4 hold the opening values and words 5 to 9 the edited ones, in the same order, so
    // word n and word n + 5 describe the same setting.
    kWordFullScreenWas = 0,
    kWordClassicWas = 1,
    kWordCharSizeWas = 2,
    kWordCellSizeWas = 3,
    kWordPalSizeWas = 4,
    kWordFullScreen = 5,
    kWordClassic = 6,
    kWordCharSize = 7,
    kWordCellSize = 8,
    kWordPalSize = 9,
    // An index into namedObjects, not the object id itself; it is chosen from the current screen
    // when the window opens.
    kWordObjectSlot = 10,
    kWordSelected = 11,
};

// Selected size field (word 11).
enum : std::int16_t { kFieldChar = 0, kFieldPalette = 1, kFieldCell = 2, kFieldNone = 3 };

// namedObjects slot of the window on each screen.
constexpr std::int16_t kCellScreenObjectSlot = 12;
constexpr std::int16_t kMapScreenObjectSlot = 19;

// The SYS button is toolbar slot 13, so it covers x 0..31 and y from 32 + 32 × 13 = 448 up to 479.
constexpr int kSysSlot = 13;
constexpr int kSysIcon = 15;

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;

constexpr const char* kCharSizeMessage = N_("常駐キャラは16～1008を設定して下さい。");
constexpr const char* kCellSizeMessage = N_("常駐セルは8～1016を設定して下さい。");
constexpr const char* kPalSizeMessage = N_("常駐パレットは1-11を設定して下さい。");
constexpr const char* kSizeChangeTitle = N_("サイズ変更");
constexpr const char* kSizeChangeQuestion =
    N_("キャラ、セル、パレットのサイズを変更する場合、SXYデータ以外のすべてのデータが初期化されます。\n"
    "変更してもよろしいですか？");

// Hot spots relative to the window object; the first match wins.
constexpr HotSpotRow kHotSpots[] = {
    {16, 16, 47, 47, kSetFullScreen},     // FullScreenMode box
    {16, 56, 47, 87, kSetClassicMode},    // ClassicMode box
    {272, 96, 303, 127, kSetCharSize},    // FullCharSize selector
    {272, 136, 303, 167, kSetPaletteSize},  // FullPaletteSize selector
    {272, 176, 303, 207, kSetCellSize},   // FullCellSize selector
    {320, 16, 351, 47, kSetConfirm},      // confirm button
    {352, 16, 383, 47, kSetCancel},       // cancel button
};
// The table needs one row for each code up to kSetCancel, so a new control needs both a code and a
// row.
static_assert(sizeof kHotSpots / sizeof kHotSpots[0] == kSetCancel + 1);

// Where the elements stand in the window's picture.
struct BoxPlace {
    std::int16_t x, y;
};
// Places are in the window's picture, which is shown at twice its size. The box at (8, 8) answers
// to the hot spot starting at 16, and the selector at (136, 48) to the one starting at (272, 96).
constexpr BoxPlace kFullScreenBox{8, 8};
constexpr BoxPlace kClassicBox{8, 28};
// Size fields in the order of word 11: char, palette, cell.
struct SizeField {
    BoxPlace box;
    BoxPlace value;
    int word;
};
// Indexed by word 11. Each value is drawn 21 pixels right of its selector box, and word names the
// task word it edits.
constexpr SizeField kSizeFields[3] = {
    {{136, 48}, {157, 48}, kWordCharSize},
    {{136, 68}, {157, 68}, kWordPalSize},
    {{136, 88}, {157, 88}, kWordCellSize},
};
constexpr BoxPlace kConfirmButton{160, 8};
constexpr BoxPlace kCancelButton{176, 8};
// Rows of the chrome cells for the two buttons; drawButton takes column 0 for released and 1 for
// pressed.
constexpr int kConfirmRow = 8, kCancelRow = 9;

// All hooks start unset; documentsReinitialised is called only once it has been set.
SettingsHooks gHooks{};

Surface& picture() { return surfaceSet().imageAssets[AssetSettings]; }
std::int16_t* words(int slot) { return taskTable().slots[slot].words; }

// The box is always drawn white first, covering any earlier mark, and drawn again in colour 0 only
// when set, so drawing it with false clears the mark.
void drawBox(BoxPlace place, bool set) {
    drawCheckBox(picture(), place.x, place.y, kWhite);
    if (set) drawCheckBox(picture(), place.x, place.y, 0);
}

void drawSelectors(const std::int16_t* w) {
    for (int f = 0; f < 3; ++f) drawBox(kSizeFields[f].box, w[kWordSelected] == f);
}

void drawSizeValue(const std::int16_t* w, int field) {
    const SizeField& s = kSizeFields[field];
    // The field is blacked out before up to four digits are drawn, so a shorter value leaves no
    // digits of a longer one behind.
    fillRect(picture(), kBlack, s.value.x, s.value.y, 36, 16);
    drawNumber(picture(), static_cast<std::uint16_t>(w[s.word]), 4, s.value.x + 2, s.value.y + 2,
               StylePlain, NumberBlanks);
}

void drawButton(BoxPlace place, int row, bool pressed) {
    drawChromeCell(picture(), row, pressed ? 1 : 0, place.x, place.y);
}

// Draws every changing part from the words alone, with both buttons released; opening and a redraw
// give the same picture.
void drawWindow(const std::int16_t* w) {
    drawBox(kFullScreenBox, w[kWordFullScreen] != 0);
    drawBox(kClassicBox, w[kWordClassic] != 0);
    drawSelectors(w);
    for (int f = 0; f < 3; ++f) drawSizeValue(w, f);
    drawButton(kConfirmButton, kConfirmRow, false);
    drawButton(kCancelButton, kCancelRow, false);
}

// The SYS icon released, its slot cleared first as the screens draw their
// toolbar slots, so no keyed pixel of the icon keeps the pressed picture.
void drawSysIconReleased() {
    fillRect(surfaceSet().layerSurfaces[LayerUi], transparentKey, 0, 32 + 32 * kSysSlot, 32, 32);
    drawToolbarIcon(kSysIcon, 0, LayerUi, kSysSlot);
}

bool pointerOnSysButton() {
    const InputState& in = input();
    return in.mouseX < 32 && in.mouseY >= 32 + 32 * kSysSlot && in.mouseY < 64 + 32 * kSysSlot;
}

void closeWindow(int slot) {
    // The named slot is reset to kNoObject after removal, so settingsHotSpot finds no window from
    // then on. The owner's callback is restored last.
    std::uint16_t& named = displayList().namedObjects[words(slot)[kWordObjectSlot]];
    removeObject(named);
    named = kNoObject;
    drawSysIconReleased();
    clearModeFlags(mode::kSettings);
    restoreCallback(slot);
}

bool inRange(int value, int low, int high) { return value >= low && value <= high; }

// The push-button states of confirm and cancel share this frame.
PushStep followWindowButton(int slot, std::uint8_t code, BoxPlace place, int row) {
    // Held keeps the pressed picture. Otherwise the button is drawn released, and when the pointer
    // left it the window goes back to idle with its edits kept. On Released the caller picks the
    // next state.
    const PushStep step = followPushButton(settingsHotSpot(slot) == code);
    if (step == PushStep::Held) return step;
    drawButton(place, row, false);
    if (step == PushStep::Left) taskTable().slots[slot].callback = settingsIdleTask;
    return step;
}

}  // namespace

SettingsHooks& settingsHooks() { return gHooks; }

std::uint8_t settingsHotSpotAt(int x, int y) {
    return findHotSpot(kHotSpots, x, y);
}

std::uint8_t settingsHotSpot(int slot) {
    // The pointer is made relative to the window object's top-left corner; once the object is gone
    // there is no hot spot.
    const DisplayObject* window = objectById(displayList().namedObjects[words(slot)[kWordObjectSlot]]);
    if (!window) return kSetNone;
    return settingsHotSpotAt(input().mouseX - window->x, input().mouseY - window->y);
}

void settingsOpenTask(int slot) {
    // This state runs while the SYS button is held. Leaving the button cancels the opening and
    // clears leftHeld, so the press is used up. The window opens only on release over the button.
    if (!pointerOnSysButton()) {
        input().leftHeld = 0;
        drawSysIconReleased();
        restoreCallback(slot);
        return;
    }
    if (input().leftHeld) return;
    const SystemConfig& cfg = systemConfig();
    std::int16_t* w = words(slot);
    w[kWordFullScreenWas] = w[kWordFullScreen] = cfg.fullScreen ? 1 : 0;
    w[kWordClassicWas] = w[kWordClassic] = cfg.classicMode ? 1 : 0;
    w[kWordCharSizeWas] = w[kWordCharSize] = static_cast<std::int16_t>(cfg.fullCharSize);
    w[kWordCellSizeWas] = w[kWordCellSize] = static_cast<std::int16_t>(cfg.fullCellSize);
    w[kWordPalSizeWas] = w[kWordPalSize] = static_cast<std::int16_t>(cfg.fullPalSize);
    // No size field is selected at first, so keys are ignored until a selector is clicked.
    w[kWordSelected] = kFieldNone;
    w[kWordObjectSlot] =
        shell().currentScreen == kCellScreen ? kCellScreenObjectSlot : kMapScreenObjectSlot;
    const std::uint16_t id = addObject(templates::kSettingsWindow, kSettingsX, kSettingsY, false);
    if (id == kNoObject) {
        // No room for the window: it cannot be shown, so it is not opened.
        drawSysIconReleased();
        restoreCallback(slot);
        return;
    }
    setModeFlags(mode::kSettings);
    displayList().namedObjects[w[kWordObjectSlot]] = id;
    drawWindow(w);
    taskTable().slots[slot].callback = settingsIdleTask;
}

void settingsIdleTask(int slot) {
    InputState& in = input();
    std::int16_t* w = words(slot);
    // A key goes only to the selected size field but is used up in every case. No range is checked
    // here; applySettings checks the value at confirm.
    if (in.keyDown) {
        in.keyDown = 0;
        const std::int16_t field = w[kWordSelected];
        if (field >= kFieldChar && field <= kFieldCell) {
            std::int16_t& word = w[kSizeFields[field].word];
            std::uint16_t value = static_cast<std::uint16_t>(word);
            enterDecimalKey(value, in.keyCode, 4);
            word = static_cast<std::int16_t>(value);
            drawSizeValue(w, field);
        }
        return;
    }
    if (!in.leftHeld) return;
    switch (const std::uint8_t code = settingsHotSpot(slot)) {
    case kSetFullScreen:
    case kSetClassicMode: {
        w[kWordSelected] = kFieldNone;
        // leftHeld is cleared so that one press toggles once, not again on each frame it stays
        // held.
        in.leftHeld = 0;
        drawSelectors(w);
        const int word = code == kSetFullScreen ? kWordFullScreen : kWordClassic;
        w[word] = w[word] ? 0 : 1;
        drawBox(code == kSetFullScreen ? kFullScreenBox : kClassicBox, w[word] != 0);
        break;
    }
    case kSetCharSize:
    case kSetPaletteSize:
    case kSetCellSize:
        // The subtraction turns the selector's code into word 11's field, which needs the three
        // codes to follow in the order char, palette, cell.
        w[kWordSelected] = static_cast<std::int16_t>(code - kSetCharSize);
        in.leftHeld = 0;
        drawSelectors(w);
        break;
    case kSetConfirm:
        drawButton(kConfirmButton, kConfirmRow, true);
        taskTable().slots[slot].callback = settingsConfirmTask;
        break;
    case kSetCancel:
        drawButton(kCancelButton, kCancelRow, true);
        taskTable().slots[slot].callback = settingsCancelTask;
        break;
    default:
        break;  // outside the controls: the press is left alone
    }
}

void settingsConfirmTask(int slot) {
    if (followWindowButton(slot, kSetConfirm, kConfirmButton, kConfirmRow) != PushStep::Released)
        return;
    // A rejected value keeps the window open in idle with every edit kept, so it can be corrected.
    if (applySettings(slot))
        closeWindow(slot);
    else
        taskTable().slots[slot].callback = settingsIdleTask;
}

void settingsCancelTask(int slot) {
    if (followWindowButton(slot, kSetCancel, kCancelButton, kCancelRow) == PushStep::Released)
        closeWindow(slot);
}

void redrawSettingsWindow() {
    // The window is in one of these three states. The first slot found is redrawn with its state's
    // pressed button, and the search stops.
    for (TaskCallback state : {settingsIdleTask, settingsConfirmTask, settingsCancelTask}) {
        const std::uint8_t slot = findTask(state);
        if (slot == kNoTask) continue;
        drawWindow(words(slot));
        if (state == settingsConfirmTask) drawButton(kConfirmButton, kConfirmRow, true);
        if (state == settingsCancelTask) drawButton(kCancelButton, kCancelRow, true);
        return;
    }
}

bool applySettings(int slot) {
    std::int16_t* w = words(slot);
    // The sizes are checked in the order char, cell, palette; the first one out of range shows its
    // message and nothing is applied.
    if (!inRange(w[kWordCharSize], kMinFullCharSize, kMaxFullCharSize)) {
        showError(kCharSizeMessage);
        return false;
    }
    if (!inRange(w[kWordCellSize], kMinFullCellSize, kMaxFullCellSize)) {
        showError(kCellSizeMessage);
        return false;
    }
    if (!inRange(w[kWordPalSize], kMinFullPalSize, kMaxFullPalSize)) {
        showError(kPalSizeMessage);
        return false;
    }
    SystemConfig& cfg = systemConfig();
    // Any changed size brings the question. For example, a char size opened as 512 and edited to
    // 600 differs from word 2. No keeps the old sizes, but the switches below are still applied
    // and the window closes.
    if (w[kWordCharSize] != w[kWordCharSizeWas] || w[kWordCellSize] != w[kWordCellSizeWas] ||
        w[kWordPalSize] != w[kWordPalSizeWas]) {
        if (platform().messageBox(tr(kSizeChangeTitle), tr(kSizeChangeQuestion), MessageKind::Question)) {
            cfg.fullCharSize = static_cast<std::uint16_t>(w[kWordCharSize]);
            cfg.fullCellSize = static_cast<std::uint16_t>(w[kWordCellSize]);
            cfg.fullPalSize = static_cast<std::uint8_t>(w[kWordPalSize]);
            reinitialiseDocuments();
        }
    }
    // toggleFullScreen flips cfg.fullScreen itself, so it is called only when the edited value
    // differs; when neither mode can be set up, it ends the program.
    if (w[kWordFullScreen] != w[kWordFullScreenWas]) toggleFullScreen();
    cfg.classicMode = w[kWordClassic] != 0;
    return true;
}

void reinitialiseDocuments() {
    Documents& docs = documents();
    // Characters, both cell buffers and both map buffers are cleared, the file names emptied and
    // the modified flags reset, so nothing cleared counts as modified.
    clearChars(0, kCharCount);
    clearCells(docs.cellSet, 0, kCellCount);
    clearCells(docs.cellUndo, 0, kCellCount);
    clearMap(docs.mapData);
    clearMap(mapUndoToReplace());
    SystemConfig& cfg = systemConfig();
    for (char* path : {cfg.fullCharFile, cfg.partCharFile, cfg.fullCellFile, cfg.partCellFile,
                       cfg.mapFile})
        path[0] = '\0';
    docs.fullCellsModified = false;
    docs.partCellsModified = false;
    docs.mapModified = false;
    // Both edit histories restart after the buffers are cleared; the hook runs last, once
    // everything is reset.
    historyStartAfresh(HistoryDoc::Cells);
    historyStartAfresh(HistoryDoc::Map);
    if (gHooks.documentsReinitialised) gHooks.documentsReinitialised();
}

}  // namespace bf
