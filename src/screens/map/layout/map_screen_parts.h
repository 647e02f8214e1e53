// The pieces of the map edit screen that its tools, windows and modes redraw.
// The screen (map_screen.cpp) draws them; everything inside the screen's
// rooms may call them without reaching up to the screen itself.
#pragma once

namespace bf {

void drawMapToolbarSlot(int slot, bool pressed);
void drawMapToolbarSlotAsMode(int slot);
void drawMapLayerButtons();
// The window toggle button at (576,16), pressed or released.
void drawWindowToggleButton(bool pressed);
void drawMapFileNameField();

}  // namespace bf
