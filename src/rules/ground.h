// The ground a walker reads: for a square of the map, its cell, its height,
// whether it is blocked and the attribute of its cell. A map and a cell
// document are passed in, so a check can ask about any pair; the short forms
// read the editor's documents, and documentGround() hands those to the walk
// rules (the map screen's walk preview and `brindlefax-export check` both walk
// through them).
//
// A position outside the grid reads as an empty square (cell 0, height 0,
// blocked), so a status line or a tool that computes a square from a scroll
// position beyond the grid never reads outside it.
#pragma once
#include <cstdint>

#include "document/documents.h"
#include "rules/walk_rules.h"

namespace bf {

inline bool onMapGrid(int column, int row) {
    return column >= 0 && column < kMapSize && row >= 0 && row < kMapSize;
}

inline std::uint16_t groundCellAt(const MapData& map, int column, int row) {
    return onMapGrid(column, row) ? map.squares[row][column].cell : 0;
}
inline std::uint8_t groundHeightAt(const MapData& map, int column, int row) {
    return onMapGrid(column, row) ? map.squares[row][column].height : 0;
}
// 1 for an empty square (cell 0), else the square's move flag.
inline std::uint8_t groundBlockedAt(const MapData& map, int column, int row) {
    if (!onMapGrid(column, row)) return 1;
    const MapSquare& square = map.squares[row][column];
    return square.cell == 0 ? 1 : square.move;
}
// The low 12 bits of the attribute word of the square's cell.
inline std::uint16_t groundAttributeAt(const MapData& map, const CellSet& cells, int column, int row) {
    const int cellNo = groundCellAt(map, column, row);
    return cellNo < kCellCount ? attrLow12(cells.cells[cellNo].attr) : 0;
}

// The same over the editor's documents (the map and the live cells).
std::uint16_t mapCellAt(int column, int row);
std::uint8_t mapHeightAt(int column, int row);
std::uint8_t mapBlockedAt(int column, int row);     // 1 for an empty square, else its move flag
std::uint16_t mapAttributeAt(int column, int row);  // low 12 bits of the cell's attribute

// The walk rules' view of the editor's documents.
inline constexpr WalkGround kDocumentGround{mapHeightAt, mapBlockedAt, mapAttributeAt};

}  // namespace bf
