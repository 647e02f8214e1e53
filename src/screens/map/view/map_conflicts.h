// The conflicts a merge left in the map: when a map is loaded with a list
// PATH.conflicts beside it (written by brindlefax-export merge), the listed
// squares are framed in red over the view (an overlay of every redraw), the
// title row says how many are left, F3 scrolls the view to the next one, and
// a square is resolved once it is edited (it no longer holds what it held at
// the load). When the last is resolved, or on F4, the list file is removed.
// An event file loaded with such a list names its conflicting records in a
// message.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/messages.h"

namespace bf {

struct MapConflictSquare {
    std::uint16_t x, y;
    std::uint16_t word;  // the square's packed word at the load
    bool resolved;
};

struct MapConflictState {
    std::string listPath;                   // empty: no list
    std::vector<MapConflictSquare> squares;
    int left = 0;                           // unresolved squares
    int current = -1;                       // the square F3 went to last
};

MapConflictState& mapConflicts();
void resetMapConflicts();

inline constexpr std::uint32_t kConflictFrameColour = 0xFF0000;
inline constexpr std::uint32_t kNextConflictKey = 0x72;   // F3
inline constexpr std::uint32_t kDropConflictsKey = 0x73;  // F4

// The resident task of the map screen: resolution, F3 and F4.
void mapConflictTask(int slot);
// The count on the title row (nothing without a list).
void drawMapConflictStatus();

// Wires the overlay, the loaders' hooks and the reset (wireMapScreen calls it).
void wireMapConflicts();

inline constexpr const char* kEventConflictTitle = N_("マージの衝突");
inline constexpr const char* kEventConflictIntro = N_("このイベントファイルにはマージで衝突したレコードがあります（こちら側を残しています）:");

}  // namespace bf
