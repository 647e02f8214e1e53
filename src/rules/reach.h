// Where a player can go on a map: every square reachable under the walk rules
// (blocked squares, the height rule, ledge jumps) from a set of start squares,
// inside a window of squares (the map area). A player enters a map through
// its exits, so the starts are the exits' squares, each at its own height.
//
// Besides the squares reached at all, the walk remembers for each square up
// to two of the starts that reach it, which is enough to tell whether a start
// is reached from some other start: that is what "this exit can be reached"
// means, since the player standing on an exit has just come through it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "rules/walk_rules.h"

namespace bf {

struct ReachStart {
    int x, y;
};

struct Reach {
    WalkBounds bounds{};
    // Per square of the window, row by row: 1 when some start reaches it.
    std::vector<std::uint8_t> reached;
    // Per start: reached from another start (at any height).
    std::vector<std::uint8_t> reachedByOther;
    // Per start: a first step or jump is possible from it.
    std::vector<std::uint8_t> canLeave;

    bool inside(int x, int y) const {
        return x >= bounds.left && x < bounds.left + bounds.columns && y >= bounds.top &&
               y < bounds.top + bounds.rows;
    }
    bool squareReached(int x, int y) const {
        return inside(x, y) &&
               reached[static_cast<std::size_t>(y - bounds.top) * bounds.columns + (x - bounds.left)] != 0;
    }
};

// Starts outside the window are left out (they reach nothing and count as
// neither reached nor able to leave). At most 65535 starts.
Reach walkFromStarts(const WalkGround& ground, const WalkBounds& bounds, const std::vector<ReachStart>& starts);

}  // namespace bf
