// The settings window of both screens (toolbar slot 13, ModeFlags 0x80): the
// screen mode, the classic mode and the sizes of the three full banks. A
// change of a bank size empties every document but the events, so it is asked
// first. Nothing is written to disk here; the system file is written at exit.
#pragma once
#include <cstdint>

namespace bf {

// Hot-spot codes of the window's controls.
enum SettingsHotSpot : std::uint8_t {
    kSetFullScreen = 0,
    kSetClassicMode = 1,
    kSetCharSize = 2,
    kSetPaletteSize = 3,
    kSetCellSize = 4,
    kSetConfirm = 5,
    kSetCancel = 6,
    kSetNone = 255,
};

// The window's place on the screen (its picture shown at twice its size).
inline constexpr int kSettingsX = 120;
inline constexpr int kSettingsY = 128;

// The control at (x, y) relative to the window object's top-left, or kSetNone.
std::uint8_t settingsHotSpotAt(int x, int y);
// The control under the pointer for the window whose task is in `slot`.
std::uint8_t settingsHotSpot(int slot);

// The window's states. The opening handler runs in a child of the screen's
// dispatcher, which stays suspended while the window is open.
void settingsOpenTask(int slot);
void settingsIdleTask(int slot);
void settingsConfirmTask(int slot);
void settingsCancelTask(int slot);

// The screens' redraw calls this while ModeFlags 0x80 is set: boxes, selector
// marks, values and buttons drawn again into the window's picture.
void redrawSettingsWindow();

// Checks and applies the values of the window in `slot`; false when a size is
// out of range (its message shown, the window stays open).
bool applySettings(int slot);

// Empties chars, palettes, cells, the map and their undo copies and the five
// paths that name them; the events and their path are kept.
void reinitialiseDocuments();

// What the screen that opened the window does after reinitialiseDocuments:
// its layer mode back to ALL and its views of the documents redrawn.
struct SettingsHooks {
    void (*documentsReinitialised)();
};
SettingsHooks& settingsHooks();

}  // namespace bf
