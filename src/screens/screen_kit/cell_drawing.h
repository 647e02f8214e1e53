// Drawing the chars of a cell at any size: the pieces that the cell pane, the
// map view, the map screen's cell window and the brushes put cells together
// from.
#pragma once
#include <cstdint>

#include "document/documents.h"

namespace bf {

struct Surface;

// How one cell's eight chars are drawn.
struct CellLook {
    std::uint8_t dimmed;   // bit e: entry e at a third of its brightness
    bool emptyMarks;       // a lower char 0 shows the grey cross quarter instead of char 0
    bool upperShown;       // the upper layer (entries 4..7) is drawn
    bool planeBits;        // a cell with plane bits in its attribute draws its upper layer on `lower`
};

// Attribute bits 12 and 13: a cell with either set has its upper layer on
// the map's BG0 plane.
inline constexpr std::uint16_t kCellPlaneBits = 0x3000;

// The look of the shared layer mode: the empty-char marks, in BG1 the lower
// layer dimmed, in BG0 no upper layer; `dim` dims all eight.
CellLook layerModeLook(bool dim);

// One cell (cellNo below kCellCount; others draw nothing) with its top-left at
// (x, y), each char charSize x charSize: its lower layer into `lower`, then its
// upper layer into `upper`, as `look` says.
void drawCellChars(Surface& lower, Surface& upper, int cellNo, int x, int y, int charSize, const CellLook& look);

// One char entry, its top-left at (x, y), drawn size x size (nearest
// neighbour from the 8x8 char), mirrored as its flips say, colour 0 left out;
// dimmed, each colour component is a third.
void drawCharEntry(Surface& dest, const CharEntry& entry, int x, int y, int size, bool dim);

// The grey cross quarter that marks an empty lower-layer char: quarter 0..3
// (top-left, top-right, bottom-left, bottom-right) of the 16x16 cross.
void drawEmptyCharMark(Surface& dest, int quarter, int x, int y, int size, bool dim);

}  // namespace bf
