// How a tool plugs into a screen's toolbar; one engine for both screens.
//
// A tool is a mode. Its toolbar button is a push button like any other: on a
// left press the dispatcher draws the icon pressed and swapCallback's its own
// slot to the tool's `click` handler (so savedCallback names the dispatcher).
// That handler calls runToolClick each frame until the release:
//
//   * released over the button, tool off -> switchToolOn: ModeFlags bit set,
//     icon pressed, the screen's selection frame hidden, and the tool's `task`
//     written straight into the slot (no swapCallback, so savedCallback still
//     names the dispatcher); then the tool's `prepare`.
//   * released over the button, tool on -> switchToolOff: bit cleared, icon
//     released, frame shown, restoreCallback (the dispatcher is back), then
//     the tool's `cleanUp`.
//   * pointer left the button -> leftHeld = 0, icon redrawn as the mode is,
//     restoreCallback (or the tool's task again when the tool is on).
//
// The tool's task runs every frame in the dispatcher's place. It does its
// hover, its classic undo and its keys, and hands a left press to
// routeToolPress, which applies the tool's row:
//   * a scroll thumb of the screen -> its drag, in a child task;
//   * a hot spot of `keepsOn` -> that control, drawn pressed and run in a child
//     task while the tool waits;
//   * the tool's own button -> the click handler again (switching off);
//   * a hot spot of `ownArea` -> ToolPress::Own: the tool acts itself;
//   * anything else -> switchToolOff WITHOUT consuming the press: next frame
//     the dispatcher sees leftHeld and handles it as an ordinary click.
// So only one tool is on at a time.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "shell/tasks.h"

namespace bf {

// A set of hot-spot codes (both screens' codes lie below 32).
using HotSpotSet = std::uint32_t;
constexpr HotSpotSet hotSpotSet(std::initializer_list<int> codes) {
    HotSpotSet set = 0;
    for (int code : codes) set |= HotSpotSet{1} << code;
    return set;
}
constexpr bool inHotSpotSet(HotSpotSet set, std::uint8_t code) {
    return code < 32 && (set >> code) & 1u;
}

// What the engine needs of the screen a tool belongs to.
struct ToolScreen {
    std::uint8_t (*hotSpot)();                 // the code under the pointer
    std::uint8_t toolbarFirstCode;             // the code of toolbar slot 0
    void (*drawToolbarSlot)(int slot, bool pressed);
    void (*showFrame)(bool shown);             // the selection frame a tool hides while on
    bool (*startThumbDrag)(int slot);          // true when a scroll thumb took the press
    bool (*startChild)(int slot, std::uint8_t code);  // a shared control, in a child task
};

// A toolbar tool as its unit describes it, written with designated
// initializers: every member left out is null or empty.
struct ScreenTool {
    const ToolScreen* screen = nullptr;
    std::uint8_t modeBit = 0;      // its ModeFlags bit
    std::uint8_t slot = 0;         // toolbar slot 0..13
    std::uint8_t icon = 0;         // icon of the toolbar strip
    bool asChild = false;          // the click handler runs in a child task of the
                                   // dispatcher (a window) instead of in its slot
    TaskCallback click = nullptr;  // the switching click handler (icon already pressed)
    TaskCallback task = nullptr;   // the tool's task while it is on
    void (*prepare)(int slot) = nullptr;  // once, after switching on
    void (*cleanUp)() = nullptr;   // once, after switching off (its bit already clear)
    void (*redraw)() = nullptr;    // the screen's redraw while the tool is on: its controls and
                                   // overlay (the pressed icon is drawn by the screen)
    void (*drawOverlay)() = nullptr;  // after the pane's contents or scroll changed; draws only while on
    bool (*dims)(int cellNo, int entry) = nullptr;  // the tool's filter test for the pane's dimming
    HotSpotSet keepsOn = 0;        // shared controls that keep working while the tool is on
    HotSpotSet ownArea = 0;        // hot spots the tool's task handles itself

    // The mode's own meaning for the shared controls while it is on; null
    // leaves the screen's.
    void (*undo)() = nullptr;          // the UNDO button
    void (*clear)() = nullptr;         // the Clear button
    bool (*windowShown)() = nullptr;   // the window the window toggle button belongs to
    void (*showWindow)(bool shown) = nullptr;
    // A toolbar slot that is another tool while this mode is on, or null.
    const ScreenTool* (*slotTool)(int slot) = nullptr;
};

// A screen's toolbar as data, indexed by slot: the row of the slot's tool, or
// for a plain button (the screen switch, save, open, clear, undo, the grid...)
// the icon it shows. Adding a tool to a screen is its row and its entry here.
inline constexpr int kToolbarSlots = 14;
struct ToolbarSlot {
    const ScreenTool* tool = nullptr;
    std::uint8_t buttonIcon = 0;
};
using ToolbarTable = std::array<ToolbarSlot, kToolbarSlots>;

// The icon of toolbar slot `slot` of `table`: its tool's own, else its button's.
inline std::uint8_t toolbarIcon(const ToolbarTable& table, int slot) {
    const ToolbarSlot& entry = table[static_cast<std::size_t>(slot)];
    return entry.tool ? entry.tool->icon : entry.buttonIcon;
}

// The first tool of the toolbar whose bit is set in ModeFlags and that gives
// the controls a meaning of its own, or null.
const ScreenTool* activeScreenMode(const ToolbarTable& toolbar);

// Runs a control's handler for the press: in the dispatcher's own `slot`
// (swapCallback) or, with asChild, in a child of it while the owner waits.
// Word 0 of the slot that runs it holds `code`, word 2 starts at 0. The slot
// that runs it, or -1 when there was no room for a child (the press is ignored).
int runControlHandler(int slot, std::uint8_t code, TaskCallback handler, bool asChild);

void switchToolOn(int slot, const ScreenTool& tool);
void switchToolOff(int slot, const ScreenTool& tool);

// One frame of a tool button held down (the icon already drawn pressed).
void runToolClick(int slot, const ScreenTool& tool);

enum class ToolPress : std::uint8_t {
    None,   // no left press this frame
    Taken,  // the engine handled it (or switched the tool off)
    Own,    // a press on the tool's own area: the tool acts
};
// The left press of this frame for a tool that is on, with the hot spot `code`.
ToolPress routeToolPress(int slot, const ScreenTool& tool, std::uint8_t code);

}  // namespace bf
