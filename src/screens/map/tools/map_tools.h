// The tools of the map edit screen's toolbar, named explicitly:
//   slot 5  mapCopyTool()       screens/map/tools/map_copy_tool.h
//   slot 6  mapEraserTool()     screens/map/tools/map_eraser_tool.h
//   slot 7  mapZoomTool()       screens/map/tools/map_zoom_tool.h (in a child)
//   slot 8  mapWalkTool()       screens/map/tools/map_walk_preview.h
//   slot 9  mapHeightMoveTool() screens/map/tools/map_height_move.h
//   slot 13 mapSettingsTool()   (the settings window, opened in a child)
//   slot 10 mapEventsTool()     screens/events/event_window.cpp
//   slot 11 mapCellChangeTool() screens/map/cell_change/map_cell_change.h
// While a mode is on, its row may name another tool for a slot (the event
// editor's delete tool and the cell change tool's marker eraser in slot 6).
#pragma once
#include <cstdint>

#include "screens/map/layout/map_hot_spots.h"
#include "screens/screen_kit/tool_engine.h"

namespace bf {

const ToolScreen& mapToolScreen();

// The tool of a toolbar slot, or nullptr.
const ScreenTool* mapToolForSlot(int slot);

const ScreenTool& mapSettingsTool();
// The event editor's switch, slot 10; the event editor (screens/events) defines
// it, so a build without the editor does not link.
const ScreenTool& mapEventsTool();
// The mode that is on and gives the shared controls (UNDO, Clear, the window
// toggle, a slot that is another tool) its own meaning, or null.
const ScreenTool* activeMapMode();

// The controls every map tool that accepts them handles alike: the layer
// buttons, the scrolling, the grid.
inline constexpr HotSpotSet kMapSharedControls =
    hotSpotSet({kMapHotLayerAll, kMapHotLayerBg0, kMapHotLayerBg1, kMapHotScrollUp, kMapHotScrollDown,
                kMapHotVerticalTrack, kMapHotScrollLeft, kMapHotScrollRight, kMapHotHorizontalTrack,
                kMapHotGrid});

// Shared press handling for the tools' tasks.
bool startMapThumbPress(int slot);                     // in a child of `slot`
bool startMapToolChild(int slot, std::uint8_t code);   // a button, drawn pressed, in a child

// The cell window's part of a tool's press: true when the press was on the
// shown window. A press on its list, its area fields or its apply button
// switches `tool` off (the press stays for the dispatcher); any other part of
// the window is handled by the window.
bool routeCellWindowPress(int slot, const ScreenTool& tool);

// The tools that take the whole view (zoom, walk preview) hide the floating
// windows and draw the window toggle button released: the cell window group,
// the height and move window and, while the event editor is open, its three
// objects. They stay hidden until the toggle button shows them.
void hideMapWindows();

// The cell window frame's edges follow the window's shown state again (a
// tool that hid them is off).
void showCellFrameWithWindow(bool shown);

}  // namespace bf
