// Whole-map edits of the cell change tool, without drawing: one cell number
// replaced everywhere, and the map shifted by whole squares with its area, its
// markers and its events.
//
// A shift moves markers and events without limits: one moved left of column 0
// holds 65535, one moved past the last column 1024 or more. They keep those
// coordinates (a later shift back brings them back); whoever draws them or
// looks up their square must leave coordinates outside the grid alone.
#pragma once
#include <cstdint>

#include "document/documents.h"
#include "platform/messages.h"

namespace bf {

// Every square whose cell number is `from` gets `to`; heights and move flags
// stay. Nothing happens unless both are cell numbers (below 1024).
void replaceCellNumber(MapData& map, std::uint16_t from, std::uint16_t to);

// The grid's squares move dx columns and dy rows; squares moved past an edge
// are lost and the squares left behind are empty. The map area's origin moves
// with them (never below 0), its size stays; every marker in use moves too.
// The out-range cells stay.
void shiftMapData(MapData& map, int dx, int dy);

// Whether the map can follow a shift of dx columns and dy rows whole: the map
// area stays on the grid, and no used square (any cell, height or move flag)
// would be pushed past an edge. A shift that cannot would leave the area and
// the squares apart (the area stops at the edge, the squares do not), and
// every export after it would be off.
bool shiftKeepsMap(const MapData& map, int dx, int dy);
inline constexpr const char* kShiftRefused = N_("これ以上ずらせません");

// Every event in use, of the four kinds, moves dx columns and dy rows.
void shiftSxyData(SxyData& sxy, int dx, int dy);

}  // namespace bf
