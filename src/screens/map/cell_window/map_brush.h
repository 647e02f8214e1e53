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

// All entries zero, one entry (cell 0) in size; the picture is not touched.
void clearMapBrushRecords();
// clearMapBrushRecords and the picture cleared.
void clearMapBrush();
// clearMapBrush, and the cell window's frame back on the first cell of its
// list with its readout at cell 0.
void resetMapBrush();
// Draws the entry's cell on the brush plane at (16j, 16i): its eight chars,
// lower layer then upper layer, 8x8 each with their palettes and flips,
// undimmed; char 0 drawn like any char.
void drawBrushEntry(const MapSquare& entry, int j, int i);

// --- the map cursor, painting and undo ---------------------------------------

// The per-frame cursor of the normal, eraser and copy modes: the brush-sized
// frame and the brush's picture over the view square under the pointer,
// hidden off the view and over the cell window.
void updateMapCursor(std::uint8_t code);
// The frame's descriptor over the view at the present zoom.
struct FrameDescriptor;
FrameDescriptor mapCursorFrame();

// A left press on the view: anchor on the cursor, follow the drag, and on
// release snapshot the map and fill the rectangle with the brush lined up on
// the anchor. Runs in `slot` (swapCallback) and ends with restoreCallback.
void startPainting(int slot);
// The eraser's press: the same drag with the one-square cursor; the release
// zeroes the rectangle's squares.
void startErasing(int slot);

// Exchanges the grid and the map area with the undo copy (a second undo
// redoes), takes the markers back from it, and redraws the view.
void mapUndoSwap();
// The undo button's action: mapUndoSwap; while the last snapshots took the
// map and the events together (the cell change tool's opening and shifts,
// also after its window closed), the four event tables are then exchanged
// with their undo copies as well, so that a shift is taken back together with
// the events that moved with it. After a save, an exchange that changes the
// events is unsaved work, as the map's is.
void undoMap();
// With classic mode, a right press undoes at once: true when it did (the
// caller ends its frame's work).
bool classicUndo();

}  // namespace bf
