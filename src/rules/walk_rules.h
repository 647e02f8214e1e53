// The rules a walker on the map keeps: whether it may step from a square in a
// direction at its height, what its height is afterwards, and whether it may
// jump over a ledge. Nothing here draws or keeps state: the squares come in
// through three queries and the room the walker may use through a window of
// squares, so the map screen's walk preview and a check that walks a whole
// map apply the very same rules.
//
// Heights: 0 is level ground that joins every height (entered from any
// height, and from it any height may be entered); 15 passes at any height
// and leaves the walker's height as it was; any other height is entered only
// from the same height or from 0.
#pragma once
#include <cstdint>

namespace bf {

// In the order of the walk's move kinds: a walk in direction d is move kind
// d, a jump move kind d + kJumpMoveOffset.
enum class WalkDirection : std::uint8_t { None = 0, Up = 1, Down = 2, Right = 3, Left = 4 };
inline constexpr std::uint8_t kJumpMoveOffset = 4;

inline constexpr std::uint8_t kHeightJoinsAll = 0;
inline constexpr std::uint8_t kHeightPassesAll = 15;

// The cell attributes (low 12 bits) of the ledges, named by the direction in
// which a jump crosses them.
inline constexpr std::uint16_t kLedgeJumpRight = 0x38;
inline constexpr std::uint16_t kLedgeJumpLeft = 0x39;
inline constexpr std::uint16_t kLedgeJumpUp = 0x3A;
inline constexpr std::uint16_t kLedgeJumpDown = 0x3B;

// What the rules read of a square. Squares off the grid must read as blocked.
struct WalkGround {
    std::uint8_t (*height)(int column, int row);        // 0..15
    std::uint8_t (*blocked)(int column, int row);       // 1: no cell there, or the move flag set
    std::uint16_t (*attribute)(int column, int row);    // low 12 bits of the cell's attribute
};

// The squares the walker may use: columns left .. left + columns - 1 and rows
// top .. top + rows - 1 (the map view's visible squares, or the whole grid).
struct WalkBounds {
    int left, top, columns, rows;
};

struct WalkOffset {
    int dx, dy;
};
// One square in direction d; (0, 0) for None.
constexpr WalkOffset walkOffset(WalkDirection d) {
    switch (d) {
        case WalkDirection::Up: return {0, -1};
        case WalkDirection::Down: return {0, 1};
        case WalkDirection::Right: return {1, 0};
        case WalkDirection::Left: return {-1, 0};
        case WalkDirection::None: break;
    }
    return {0, 0};
}
// The direction of a move kind (1..8), None for 0 and others.
WalkDirection moveDirection(std::uint8_t moveKind);

// The height rule on its own: may a walker at `current` enter a square of
// height `target`, and at what height is it there.
constexpr bool heightAllowsStep(std::uint8_t current, std::uint8_t target) {
    return target == kHeightJoinsAll || target == kHeightPassesAll || target == current ||
           current == kHeightJoinsAll;
}
constexpr std::uint8_t heightAfterStep(std::uint8_t current, std::uint8_t target) {
    return target == kHeightPassesAll ? current : target;
}

// The walker at (x, y) stands on the window's edge on the side of d.
constexpr bool walkerOnEdge(const WalkBounds& b, int x, int y, WalkDirection d) {
    switch (d) {
        case WalkDirection::Up: return y == b.top;
        case WalkDirection::Down: return y - b.top + 1 == b.rows;
        case WalkDirection::Right: return x - b.left + 1 == b.columns;
        case WalkDirection::Left: return x == b.left;
        case WalkDirection::None: break;
    }
    return true;
}

// Room for two squares in direction d inside the window.
constexpr bool roomToJump(const WalkBounds& b, int x, int y, WalkDirection d) {
    switch (d) {
        case WalkDirection::Up: return y - b.top > 1;
        case WalkDirection::Down: return y - b.top < b.rows - 2;
        case WalkDirection::Right: return x - b.left < b.columns - 2;
        case WalkDirection::Left: return x - b.left > 1;
        case WalkDirection::None: break;
    }
    return false;
}

// The ledge attribute a jump in direction d crosses.
constexpr std::uint16_t ledgeFor(WalkDirection d) {
    switch (d) {
        case WalkDirection::Up: return kLedgeJumpUp;
        case WalkDirection::Down: return kLedgeJumpDown;
        case WalkDirection::Right: return kLedgeJumpRight;
        case WalkDirection::Left: return kLedgeJumpLeft;
        case WalkDirection::None: break;
    }
    return 0;
}

struct WalkStep {
    bool allowed;
    std::uint8_t height;   // the height afterwards; unchanged when refused
};

// The rules over any ground that answers height(x, y), blocked(x, y) and
// attribute(x, y) as WalkGround does: the walk preview passes WalkGround, a
// walk over a whole map a table of the squares it read once through the same
// queries. The squares asked about always lie inside the window.

// One step from (x, y) at `height`: refused on the window's edge, onto a
// blocked square, or by the height rule.
template <typename Ground>
constexpr WalkStep walkStepOn(const Ground& ground, const WalkBounds& bounds, int x, int y, std::uint8_t height,
                              WalkDirection d) {
    const WalkStep refused{false, height};
    if (d == WalkDirection::None || walkerOnEdge(bounds, x, y, d)) return refused;
    const WalkOffset o = walkOffset(d);
    const int tx = x + o.dx;
    const int ty = y + o.dy;
    if (ground.blocked(tx, ty) != 0) return refused;
    const std::uint8_t target = ground.height(tx, ty);
    if (!heightAllowsStep(height, target)) return refused;
    return {true, heightAfterStep(height, target)};
}

// A jump from (x, y) in direction d: the square next to it is a ledge of that
// direction, the square beyond is not blocked, and both lie inside the
// window. Heights play no part and the walker's height does not change.
template <typename Ground>
constexpr bool jumpAllowedOn(const Ground& ground, const WalkBounds& bounds, int x, int y, WalkDirection d) {
    if (!roomToJump(bounds, x, y, d)) return false;
    const WalkOffset o = walkOffset(d);
    // The ledge first: few squares are ledges, and the square next door is
    // the one a step asks about anyway.
    if (ground.attribute(x + o.dx, y + o.dy) != ledgeFor(d)) return false;
    return ground.blocked(x + 2 * o.dx, y + 2 * o.dy) == 0;
}

WalkStep tryWalkStep(const WalkGround& ground, const WalkBounds& bounds, int x, int y, std::uint8_t height,
                     WalkDirection d);
bool mayJump(const WalkGround& ground, const WalkBounds& bounds, int x, int y, WalkDirection d);

}  // namespace bf
