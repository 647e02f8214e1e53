// The grid overlays: tiled patterns from the control-pieces bitmap, the cell
// edit screen's grid over its two panes, and the `grid hidden` flag that the
// grid buttons of both screens share.
#pragma once
#include <cstdint>

namespace bf {

struct Surface;

// 0 the grid is drawn, 1 it is not; shared by both screens for the whole run.
std::uint8_t& gridHidden();
void resetGrid();

// Kinds: 0 a 32x32 tile; 1..4 16x16 tiles (the map screen picks 2, 3 or 4 by zoom).
void drawGridPattern(Surface& dest, int kind, int x, int y, int columns, int rows);
void drawGridPatternCell(Surface& dest, int kind, int cx, int cy, int columns, int rows);

// The cell edit screen's grid on the overlay plane and its toolbar button
// (icon 13 in slot 12): pressed while the grid shows.
void drawCellScreenGrid();

}  // namespace bf
