// The walk rules over the queried ground (the rules themselves are in the
// header, so that a walk over a table of squares runs the same code).
#include "rules/walk_rules.h"

namespace bf {

WalkDirection moveDirection(std::uint8_t moveKind) {
    if (moveKind == 0 || moveKind > 2 * kJumpMoveOffset) return WalkDirection::None;
    return static_cast<WalkDirection>((moveKind - 1) % kJumpMoveOffset + 1);
}

WalkStep tryWalkStep(const WalkGround& ground, const WalkBounds& bounds, int x, int y, std::uint8_t height,
                     WalkDirection d) {
    return walkStepOn(ground, bounds, x, y, height, d);
}

bool mayJump(const WalkGround& ground, const WalkBounds& bounds, int x, int y, WalkDirection d) {
    return jumpAllowedOn(ground, bounds, x, y, d);
}

}  // namespace bf
