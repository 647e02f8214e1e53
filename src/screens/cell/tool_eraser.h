// The eraser of the cell edit screen (toolbar slot 6, ModeFlags 0x01): a drag
// over the cell pane clears the chars of the outlined units in the layers the
// layer mode names.
#pragma once
#include "screens/cell/cell_tools.h"

namespace bf {

extern const ScreenTool kCellEraserTool;

void eraserClick(int slot);   // the switching click
void eraserTask(int slot);    // idle: hover, classic undo, press handling
void eraserDrag(int slot);    // the erase drag

// Clears the chars of the units outlined by the cell-pane frame. A cell left
// with no char in either layer also loses its attribute word and move value;
// its extended attribute word is kept.
void eraseUnits();

}  // namespace bf
