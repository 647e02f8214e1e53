// The cell change tool's edits of the map and the events.
#include "document/map_shift.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace bf {
namespace {

constexpr std::size_t kRowBytes = sizeof(MapSquare) * kMapSize;

// Moves the squares of one row (or the rows of the grid: `count` units of
// `unit` bytes) by `by` units; the units left behind become zero.
void shiftUnits(unsigned char* first, int count, std::size_t unit, int by)
{
    const int kept = count - std::min(std::abs(by), count);
    const std::size_t keptBytes = static_cast<std::size_t>(kept) * unit;
    const std::size_t clearedBytes = static_cast<std::size_t>(count - kept) * unit;
    if (by > 0) {
        std::memmove(first + clearedBytes, first, keptBytes);
        std::memset(first, 0, clearedBytes);
    } else if (by < 0) {
        std::memmove(first, first + clearedBytes, keptBytes);
        std::memset(first + keptBytes, 0, clearedBytes);
    }
}

std::uint16_t movedOrigin(std::uint16_t origin, int by)
{
    return static_cast<std::uint16_t>(std::clamp(origin + by, 0, 0xFFFF));
}

// Coordinates outside the grid are kept as they come: 0 - 1 is 65535.
std::uint16_t moved(std::uint16_t at, int by) { return static_cast<std::uint16_t>(at + by); }

}  // namespace

void replaceCellNumber(MapData& map, std::uint16_t from, std::uint16_t to)
{
    if (from >= kCellCount || to >= kCellCount) return;
    MapSquare* square = &map.squares[0][0];
    MapSquare* const end = square + kMapSize * kMapSize;
    // Only the squares that change are written: a pass that mostly reads
    // costs less than a copy of the grid.
    for (; square != end; ++square)
        if (square->cell == from) square->cell = to;
}

void shiftMapData(MapData& map, int dx, int dy)
{
    if (dx != 0)
        for (auto& row : map.squares)
            shiftUnits(reinterpret_cast<unsigned char*>(row), kMapSize, sizeof(MapSquare), dx);
    if (dy != 0) shiftUnits(reinterpret_cast<unsigned char*>(map.squares), kMapSize, kRowBytes, dy);
    map.areaX = movedOrigin(map.areaX, dx);
    map.areaY = movedOrigin(map.areaY, dy);
    for (MapMarker& marker : map.markers) {
        if (marker.used != 1) continue;
        marker.x = moved(marker.x, dx);
        marker.y = moved(marker.y, dy);
    }
}

namespace {
bool squareUsed(const MapSquare& square) { return square.cell != 0 || square.height != 0 || square.move != 0; }

// Whether the `by` columns (or rows) that a shift pushes off the grid are all empty.
bool edgeEmpty(const MapData& map, int by, bool columns)
{
    const int count = std::min(std::abs(by), kMapSize);
    const int first = by > 0 ? kMapSize - count : 0;
    for (int line = first; line < first + count; ++line)
        for (int along = 0; along < kMapSize; ++along)
            if (squareUsed(columns ? map.squares[along][line] : map.squares[line][along])) return false;
    return true;
}

bool originFollows(int origin, int size, int by) { return origin + by >= 0 && origin + by + size <= kMapSize; }
}  // namespace

bool shiftKeepsMap(const MapData& map, int dx, int dy)
{
    return originFollows(map.areaX, map.areaWidth, dx) && originFollows(map.areaY, map.areaHeight, dy) &&
           edgeEmpty(map, dx, true) && edgeEmpty(map, dy, false);
}

void shiftSxyData(SxyData& sxy, int dx, int dy)
{
    for (int kind = 0; kind < kSxyKindCount; ++kind) {
        for (SxyRecord& record : sxy.tables[kind].records) {
            if (!sxyRecordUsed(static_cast<SxyKind>(kind), record)) continue;
            record.x = moved(record.x, dx);
            record.y = moved(record.y, dy);
        }
    }
}

}  // namespace bf
