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
WalkOffset walkOffset(WalkDirection d);
// The direction of a move kind (1..8), None for 0 and others.
WalkDirection moveDirection(std::uint8_t moveKind);

// The height rule on its own: may a walker at `current` enter a square of
// height `target`, and at what height is it there.
bool heightAllowsStep(std::uint8_t current, std::uint8_t target);
std::uint8_t heightAfterStep(std::uint8_t current, std::uint8_t target);

// The walker at (x, y) stands on the window's edge on the side of d.
bool walkerOnEdge(const WalkBounds& bounds, int x, int y, WalkDirection d);

struct WalkStep {
    bool allowed;
    std::uint8_t height;   // the height afterwards; unchanged when refused
};
// One step from (x, y) at `height`: refused on the window's edge, onto a
// blocked square, or by the height rule.
WalkStep tryWalkStep(const WalkGround& ground, const WalkBounds& bounds, int x, int y, std::uint8_t height,
                     WalkDirection d);

// The ledge attribute a jump in direction d crosses.
std::uint16_t ledgeFor(WalkDirection d);
// A jump from (x, y) in direction d: the square next to it is a ledge of that
// direction, the square beyond is not blocked, and both lie inside the
// window. Heights play no part and the walker's height does not change.
bool mayJump(const WalkGround& ground, const WalkBounds& bounds, int x, int y, WalkDirection d);

}  // namespace bf
