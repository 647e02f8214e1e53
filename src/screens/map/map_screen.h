// The map edit screen: a column of fourteen toolbar buttons down the left
// edge, the 544x416 map view in the middle with its scroll bars, the status
// line and the three layer buttons above it, and the cell window floating
// over the view.
#pragma once
#include <cstdint>

#include "screens/map/tools/map_tools.h"

namespace bf {

// Installed as the frame function to enter the screen; builds it and installs
// mapScreenFrame.
void enterMapScreen();
void mapScreenFrame();
void redrawMapScreen();

// The resident tasks: the toolbar dispatcher (priority 0) and the status line
// (priority 8).
void mapToolbarTask(int slot);
void mapStatusTask(int slot);

// The pieces of the screen that the tools redraw: layout/map_screen_parts.h.

// Start-up state: zoom 0, scroll 0, the cell list at row 0, the brush empty,
// the height and move tool and the walk preview at their start.
void resetMapScreenState();

// Registers the screen's entry function (for the other screen's switch
// button), puts the modes' rows in their toolbar slots and adds the screen's
// entries to the hooks of the shell's reset, the commands and the loaders
// (the program calls it once; each mode wires its own parts).
void wireMapScreen(const MapModeRows& modes);

}  // namespace bf
