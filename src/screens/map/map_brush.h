// The map brush: a rectangle of whole map entries (cell number, height, move
// flag) that painting tiles over the map, taken from the cell window's list or
// copied from the map, and its picture on the brush plane.
#pragma once
#include <cstdint>

#include "document/documents.h"

namespace bf {

inline constexpr int kMapBrushEntries = 8192;
// What the brush plane can show: 34 x 26 entries of 16x16.
inline constexpr int kMapBrushMaxColumns = 34;
inline constexpr int kMapBrushMaxRows = 26;

struct MapBrush {
    MapSquare entries[kMapBrushEntries];  // entry (j, i) at j + i * columns
    std::uint16_t width;                  // 16 per column, in pixels at zoom shift 0
    std::uint16_t height;                 // 16 per row
};

MapBrush& mapBrush();
int mapBrushColumns();   // width / 16, at least 1
int mapBrushRows();

// All entries zero and the picture cleared, one entry (cell 0) in size.
void clearMapBrush();
// clearMapBrush, and the cell window's frame back on the first cell of its
// list with its readout at cell 0.
void resetMapBrush();
// Draws the entry's cell on the brush plane at (16j, 16i): its eight chars,
// lower layer then upper layer, 8x8 each with their palettes and flips,
// undimmed; char 0 drawn like any char.
void drawBrushEntry(const MapSquare& entry, int j, int i);

}  // namespace bf
