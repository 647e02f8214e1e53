// Drawing the chars of a cell at any size: the pieces that the cell pane, the
// map view, the map screen's cell window and the brushes put cells together
// from.
#pragma once
#include "document/documents.h"

namespace bf {

struct Surface;

// One char entry, its top-left at (x, y), drawn size x size (nearest
// neighbour from the 8x8 char), mirrored as its flips say, colour 0 left out;
// dimmed, each colour component is a third.
void drawCharEntry(Surface& dest, const CharEntry& entry, int x, int y, int size, bool dim);

// The grey cross quarter that marks an empty lower-layer char: quarter 0..3
// (top-left, top-right, bottom-left, bottom-right) of the 16x16 cross.
void drawEmptyCharMark(Surface& dest, int quarter, int x, int y, int size, bool dim);

}  // namespace bf
