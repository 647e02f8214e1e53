// Map files (*.map): the whole MapData, with the grid stored from square 0,0
// up to the last row and column that hold a non-zero cell. Little-endian.
//
// Headed (written as version 1):
//   0   16  magic "Brindlefax" + six zero bytes
//   16  1   version
//   17  2   version >= 1: fullCellSize when written (skipped when read)
//   19  2 x 4  areaX, areaY, areaWidth, areaHeight   (version 0: 2 earlier)
//   27  2 x 2  W, H: stored columns and rows
//   31  16 x 2 outRangeCells, row by row
//   63  H x W x 2  packed squares, row by row
//   then 16 x 6    markers: u16 x, u16 y, u8 kind, u8 used
// A written file is 159 + 2*W*H bytes.
//
// Headerless (older, read only): width, height, the out-of-range cells (0,0),
// (0,1), (1,0), (1,1), then height rows of width packed squares.
#pragma once
#include <cstddef>
#include <cstdint>

#include "document/documents.h"
#include "platform/messages.h"

namespace bf {

constexpr std::uint8_t kMapFileVersion = 1;

struct MapFileLayout {
    bool headed;
    std::uint8_t version;  // 0 for a headerless file
    std::uint16_t areaX, areaY, areaWidth, areaHeight;
    std::uint16_t width, height;  // stored extent
    std::uint16_t outRangeCells[kOutRangeSize][kOutRangeSize];
    std::size_t squaresOffset;
    std::size_t markersOffset;  // headed only
};

// Reads the header and checks it: the stored extent lies within the
// 1024 x 1024 grid, and the file holds exactly the stored squares (and, for
// a headed file, the markers) that its header says. `assumeHeaded` skips the
// magic test (the map export does). False for a damaged file, and for a file
// of another kind (an event file has the same magic but not that length).
bool readMapFileLayout(const std::uint8_t* data, std::size_t size, MapFileLayout& out,
                       bool assumeHeaded = false);
// The largest map file: the whole grid stored, with the markers.
constexpr std::size_t kMaxMapFileBytes = 63 + 2 * std::size_t{kMapSize} * kMapSize + 96;

// The part of a map area's side that lies on the grid: an area may pass
// column or row 1023 (the map screen lets it), and whatever walks its squares
// stops at the grid's edge.
std::uint16_t areaSpanInGrid(std::uint16_t origin, std::uint16_t size);

// The packed word of a grid square; 0 outside the stored extent.
std::uint16_t mapFileSquareWord(const std::uint8_t* data, const MapFileLayout& layout,
                                int column, int row);

// Never empties `path`. A successful load leaves the undo copy equal to the
// loaded map (pending: the file is kept and decoded again on the first
// mapUndo()) and the map not modified.
bool loadMapFile(const char* path);
bool loadMapFile(const char* path, LoadUndo undo);
// The same for a reader that never edits (the command-line exports): the undo
// copy is neither touched nor made pending, and the file is not kept. A caller whose grid is clear (every square
// zero: a fresh process, or just after clearMap) passes `squaresClear`, and
// the squares beyond the file's extent are not visited at all; a fresh
// process then never even maps those pages.
bool loadMapFileForReading(const char* path, bool squaresClear = false);
// Writes version 1 with the stored extent, atomically; on success the file
// becomes the map's file and the map is no longer modified.
bool saveMapFile(const char* path);
// The same file without the rest: no slot, flag, view or message changes.
bool writeMapFile(const char* path);

// The loader converts squares with 32-byte registers where the processor has
// them. Tests switch that off and on to check both ways; the result is whether
// the wide way is now in use.
bool useWideMapDecode(bool enabled);

inline constexpr const char* kNoCellData = N_("セルデータがありません");
inline constexpr const char* kMapMissing = N_("マップファイルが存在しません");
// A map area that passes the grid's edge: the area fields refuse it, and the
// map image refuses to draw it.
inline constexpr const char* kAreaOffGrid = N_("マップエリアは1024×1024の範囲内に設定して下さい。");

}  // namespace bf
