// The toolbar of the map edit screen: its table (map_tools.cpp) holds the
// row of each slot's tool, by slot, and the icons of the plain buttons.
//   slot 5  kMapCopyTool       screens/map/tools/map_copy_tool.h
//   slot 6  kMapEraserTool     screens/map/tools/map_eraser_tool.h
//   slot 7  kMapZoomTool       screens/map/tools/map_zoom_tool.h (in a child)
//   slot 8  kMapWalkTool       screens/map/tools/map_walk_preview.h
//   slot 9  kMapHeightMoveTool screens/map/tools/map_height_move.h
//   slot 13 the settings window, opened in a child
// Slots 10 and 11 belong to the screen's modes (the event editor, the cell
// change tool): app/ hands their rows to the screen (MapModeRows), which
// names none of them.
// While a mode is on, its row may name another tool for a slot (the event
// editor's delete tool and the cell change tool's marker eraser in slot 6).
#pragma once
#include <array>
#include <cstdint>
#include <functional>

#include "screens/map/layout/map_hot_spots.h"
#include "screens/screen_kit/tool_engine.h"

namespace bf {

const ToolScreen& mapToolScreen();

// The toolbar's table, by slot.
const ToolbarTable& mapToolbar();
// The tool of a toolbar slot (a mode's own tool for it while the mode is on),
// or nullptr.
const ScreenTool* mapToolForSlot(int slot);
// The rows of the screen's modes, one per mode slot, each in the slot its row
// names. A mode left out is a build error (a reference has no default).
inline constexpr int kMapModeCount = 2;
using MapModeRows = std::array<std::reference_wrapper<const ScreenTool>, kMapModeCount>;
// Puts the modes' rows into their slots of the toolbar; a row whose slot is
// not a free mode slot stops the start.
void setMapModes(const MapModeRows& modes);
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
