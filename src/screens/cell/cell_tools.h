// The tools of the cell edit screen's toolbar and what they share. Each tool
// is a ScreenTool row (screens/screen_kit/tool_engine.h explains the pattern);
// the toolbar's table (cell_tools.cpp) holds every row by its slot:
//   slot 5  kCellCopyTool      screens/cell/tool_copy.h
//   slot 6  kCellEraserTool    screens/cell/tool_eraser.h
//   slot 9  kValueTools[kAttributeTool]     screens/cell/tool_values.h
//   slot 10 kValueTools[kPaletteTool]
//   slot 11 kValueTools[kExtAttributeTool]
//   slot 13 kCellSettingsTool  screens/cell/settings_tool.h (the click opens
//                               the window in a child of the dispatcher)
// The mirroring toggles (slots 7 and 8) are not tools; they belong to the brush.
#pragma once
#include <cstdint>

#include "screens/cell/cell_hot_spots.h"
#include "screens/screen_kit/tool_engine.h"

namespace bf {

// How the engine reads and redraws the cell edit screen.
const ToolScreen& cellToolScreen();

// The shared controls that the pane tools (eraser, value tools) keep working
// while they are on: the cell pane's scrolling, undo, the grid, the cell bank
// and the layer buttons.
inline constexpr HotSpotSet kPaneToolControls =
    hotSpotSet({kHotCellScrollUp, kHotCellScrollDown, kHotCellTrack, kHotUndo, kHotGrid, kHotCellBank,
                kHotLayerAll, kHotLayerBg0, kHotLayerBg1});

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

// The toolbar's table, by slot, and the tool of a slot (or nullptr).
const ToolbarTable& cellToolbar();
const ScreenTool* cellToolForSlot(int slot);

}  // namespace bf
