// The map edit screen: a column of fourteen toolbar buttons down the left
// edge, the 544x416 map view in the middle with its scroll bars, the status
// line and the three layer buttons above it, and the cell window floating
// over the view.
#pragma once
#include <cstdint>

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

// Pieces of the screen that the tools redraw.
void drawMapToolbarSlot(int slot, bool pressed);
void drawMapToolbarSlotAsMode(int slot);
void drawMapLayerButtons();
// The window toggle button at (576,16), pressed or released.
void drawWindowToggleButton(bool pressed);
void drawMapFileNameField();

// Start-up state: zoom 0, scroll 0, the cell list at row 0, the brush empty.
void resetMapScreenState();

// Registers the screen's entry function (for the other screen's switch
// button) and adds the screen's entries to the hooks of the shell's reset,
// the commands and the loaders (the program calls it once).
void wireMapScreen();

}  // namespace bf
