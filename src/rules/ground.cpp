// The ground queries over the editor's documents.
#include "rules/ground.h"

namespace bf {

// Each short form looks up documents() on every call, so it answers from the map loaded at that
// moment; a square off the grid reads as in ground.h.
std::uint16_t mapCellAt(int column, int row) { return groundCellAt(documents().mapData, column, row); }

std::uint8_t mapHeightAt(int column, int row) { return groundHeightAt(documents().mapData, column, row); }

std::uint8_t mapBlockedAt(int column, int row) { return groundBlockedAt(documents().mapData, column, row); }

// The attribute needs both the map and the cell document, so both are taken from one documents()
// call.
std::uint16_t mapAttributeAt(int column, int row) {
    const Documents& docs = documents();
    return groundAttributeAt(docs.mapData, docs.cellSet, column, row);
}

}  // namespace bf
