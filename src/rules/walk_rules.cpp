// The walk rules: steps, heights and ledge jumps over queried squares.
#include "rules/walk_rules.h"

namespace bf {

WalkOffset walkOffset(WalkDirection d) {
    switch (d) {
        case WalkDirection::Up: return {0, -1};
        case WalkDirection::Down: return {0, 1};
        case WalkDirection::Right: return {1, 0};
        case WalkDirection::Left: return {-1, 0};
        case WalkDirection::None: break;
    }
    return {0, 0};
}

WalkDirection moveDirection(std::uint8_t moveKind) {
    if (moveKind == 0 || moveKind > 2 * kJumpMoveOffset) return WalkDirection::None;
    return static_cast<WalkDirection>((moveKind - 1) % kJumpMoveOffset + 1);
}

bool heightAllowsStep(std::uint8_t current, std::uint8_t target) {
    return target == kHeightJoinsAll || target == kHeightPassesAll || target == current ||
           current == kHeightJoinsAll;
}

std::uint8_t heightAfterStep(std::uint8_t current, std::uint8_t target) {
    return target == kHeightPassesAll ? current : target;
}

bool walkerOnEdge(const WalkBounds& b, int x, int y, WalkDirection d) {
    switch (d) {
        case WalkDirection::Up: return y == b.top;
        case WalkDirection::Down: return y - b.top + 1 == b.rows;
        case WalkDirection::Right: return x - b.left + 1 == b.columns;
        case WalkDirection::Left: return x == b.left;
        case WalkDirection::None: break;
    }
    return true;
}

WalkStep tryWalkStep(const WalkGround& ground, const WalkBounds& bounds, int x, int y, std::uint8_t height,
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

std::uint16_t ledgeFor(WalkDirection d) {
    switch (d) {
        case WalkDirection::Up: return kLedgeJumpUp;
        case WalkDirection::Down: return kLedgeJumpDown;
        case WalkDirection::Right: return kLedgeJumpRight;
        case WalkDirection::Left: return kLedgeJumpLeft;
        case WalkDirection::None: break;
    }
    return 0;
}

namespace {

// Room for two squares in direction d inside the window.
bool roomToJump(const WalkBounds& b, int x, int y, WalkDirection d) {
    switch (d) {
        case WalkDirection::Up: return y - b.top > 1;
        case WalkDirection::Down: return y - b.top < b.rows - 2;
        case WalkDirection::Right: return x - b.left < b.columns - 2;
        case WalkDirection::Left: return x - b.left > 1;
        case WalkDirection::None: break;
    }
    return false;
}

}  // namespace

bool mayJump(const WalkGround& ground, const WalkBounds& bounds, int x, int y, WalkDirection d) {
    if (!roomToJump(bounds, x, y, d)) return false;
    const WalkOffset o = walkOffset(d);
    if (ground.blocked(x + 2 * o.dx, y + 2 * o.dy) != 0) return false;
    return ground.attribute(x + o.dx, y + o.dy) == ledgeFor(d);
}

}  // namespace bf
