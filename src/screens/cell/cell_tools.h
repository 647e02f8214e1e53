// How a tool plugs into the cell edit screen's toolbar.
//
// A tool is a mode. Its toolbar button is a push button like any other: on a
// left press the dispatcher draws the icon pressed and swapCallback's its own
// slot to the tool's `click` handler (so savedCallback names the dispatcher).
// That handler waits for the release, as every push button does:
//
//   * released over the button, tool off -> switchCellToolOn(slot, tool,
//     toolTask): ModeFlags bit set, icon pressed, char-pane frame hidden, and
//     the tool's own task written straight into the slot (no swapCallback, so
//     savedCallback still names the dispatcher). The tool then prepares itself.
//   * released over the button, tool on -> the tool cleans up, then
//     switchCellToolOff(slot, tool): bit cleared, icon released, char-pane
//     frame shown, restoreCallback (the dispatcher is back).
//   * pointer left the button -> leftHeld = 0, icon redrawn as the mode is,
//     restoreCallback (or the tool task again when the tool is on).
//
// The tool's task runs every frame in the dispatcher's place. Each frame it
// does its hover (hoverCellPane / drawStatusLine), runCellClassicUndo, its
// keys, and on a left press (leftHeld):
//   * startCellThumbDrag(slot) when the cell pane thumb is under the pointer;
//   * startCellToolChild(slot, code) for the shared buttons it accepts
//     (cell scroll 3/4/5, undo 10, grid 18, cell bank 21, layers 22..24; the
//     cell copy tool also save 7, open 8, mirroring 13/14): the button is drawn
//     pressed and its handler runs in a child task while the tool waits;
//   * its own hot spot -> swap in its `click` handler again (switching off);
//   * the cell pane (26) -> its own action;
//   * anything else -> the tool cleans up and switchCellToolOff(slot, tool)
//     WITHOUT consuming the press: next frame the dispatcher sees leftHeld and
//     handles the press as an ordinary click.
// So only one tool is on at a time. The mirroring toggles (0x04, 0x08) are not
// tools; they belong to the brush.
//
// Tools are found at compile time: when a tool unit's header exists (see the
// names below), the toolbar picks it up; until then its button shows its icon
// and does nothing.
//   screens/cell/tool_copy.h    const CellTool& cellCopyTool();      slot 5
//   screens/cell/tool_eraser.h  const CellTool& eraserTool();        slot 6
//   screens/cell/tool_values.h  const CellTool& attributeTool();     slot 9
//                               const CellTool& paletteTool();       slot 10
//                               const CellTool& extAttributeTool();  slot 11
//   shell/settings_window.h     const CellTool& cellSettingsTool();  slot 13
//                               (click = the opening handler, run as a child
//                               of the dispatcher: see below)
//   shell/exit_check.h          void closeCornerHandler(int slot);  (the close
//                               corner handler, swapCallback'ed by the dispatcher)
#pragma once
#include <cstdint>

#include "shell/tasks.h"

namespace bf {

// ModeFlags bits as the cell edit screen uses them.
namespace cellmode {
inline constexpr std::uint8_t kEraser = 0x01;
inline constexpr std::uint8_t kCellCopy = 0x02;
inline constexpr std::uint8_t kMirrorH = 0x04;
inline constexpr std::uint8_t kMirrorV = 0x08;
inline constexpr std::uint8_t kAttribute = 0x10;
inline constexpr std::uint8_t kPalette = 0x20;
inline constexpr std::uint8_t kExtAttribute = 0x40;
inline constexpr std::uint8_t kSettings = 0x80;
}  // namespace cellmode

// A toolbar tool as its unit describes it. Every function may be null.
struct CellTool {
    std::uint8_t modeBit;      // its ModeFlags bit
    std::uint8_t slot;         // toolbar slot 0..13
    std::uint8_t icon;         // icon of the toolbar strip
    bool asChild;              // true: the click handler runs in a child task of
                               // the dispatcher (the settings window); false: in
                               // the dispatcher's own slot
    TaskCallback click;        // the switching click handler (icon already pressed)
    void (*redraw)();          // redrawCellScreen while the tool is on: controls and overlay
                               // (the pressed icon is drawn by the screen)
    void (*drawOverlay)();     // after the cell pane's contents or scroll changed;
                               // draws only while the tool is on
    bool (*dims)(int cellNo, int entry);  // the tool's filter test for isDimmed
};

// The tool-mode switches of the pattern above.
void switchCellToolOn(int slot, const CellTool& tool, TaskCallback toolTask);
void switchCellToolOff(int slot, const CellTool& tool);

// Shared press handling for tool tasks; each returns true when it took the press.
bool startCellThumbDrag(int slot);
bool startCellToolChild(int slot, std::uint8_t code);
// The cell undo of the UNDO button: exchanges the cells with their undo copy,
// marks the banks that changed as modified and redraws the tools' overlays.
void undoCells();
// The classic right-button undo; true when it acted (the frame's work is done).
bool runCellClassicUndo();

// The tools' overlays after anything changed the cell pane (each draws only
// while its tool is on), and the filters for isDimmed.
void drawCellToolOverlays();
bool cellToolsDim(int cellNo, int entry);

// The tools' own state back to start-up (part of the screen's reset).
void resetCellTools();

// The registered tool of a toolbar slot, or nullptr.
const CellTool* cellToolForSlot(int slot);

}  // namespace bf
