// The walk rules against a small ground of 8 x 8 squares, as tables of cases:
// steps (edges, blocked squares, the height rule) and ledge jumps.
#include <gtest/gtest.h>

#include <cstring>

#include "rules/walk_rules.h"

namespace bf {
namespace {

struct Square {
    std::uint8_t height, blocked;
    std::uint16_t attribute;
};

constexpr int kSide = 8;
Square gSquares[kSide][kSide];   // [row][column]

bool onGround(int c, int r) { return c >= 0 && c < kSide && r >= 0 && r < kSide; }
std::uint8_t heightAt(int c, int r) { return onGround(c, r) ? gSquares[r][c].height : 0; }
std::uint8_t blockedAt(int c, int r) { return onGround(c, r) ? gSquares[r][c].blocked : 1; }
std::uint16_t attributeAt(int c, int r) { return onGround(c, r) ? gSquares[r][c].attribute : 0; }

constexpr WalkGround kGround{heightAt, blockedAt, attributeAt};
constexpr WalkBounds kWhole{0, 0, kSide, kSide};

class WalkRules : public ::testing::Test {
protected:
    void SetUp() override { std::memset(gSquares, 0, sizeof gSquares); }
    static void set(int c, int r, Square s) { gSquares[r][c] = s; }
};

using D = WalkDirection;

TEST_F(WalkRules, HeightRuleTable) {
    struct Case {
        std::uint8_t current, target;
        bool allowed;
        std::uint8_t after;
    } const cases[] = {
        {3, 3, true, 3},     // the same height
        {3, 5, false, 3},    // another height is refused...
        {3, 0, true, 0},     // ...but level ground joins every height
        {0, 5, true, 5},     // and from it any height may be entered
        {3, 15, true, 3},    // 15 passes and keeps the height
        {0, 15, true, 0},
        {15, 15, true, 15},
        {2, 1, false, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.current) << " -> " << int(k.target));
        set(3, 2, {k.target, 0, 0});
        const WalkStep step = tryWalkStep(kGround, kWhole, 3, 3, k.current, D::Up);
        EXPECT_EQ(step.allowed, k.allowed);
        EXPECT_EQ(step.height, k.after);
        EXPECT_EQ(heightAllowsStep(k.current, k.target), k.allowed);
    }
}

TEST_F(WalkRules, StepsAreRefusedOnTheWindowsEdgeAndOntoBlockedSquares) {
    for (int r = 0; r < kSide; ++r)
        for (int c = 0; c < kSide; ++c) set(c, r, {2, 0, 0});
    set(4, 3, {2, 1, 0});   // the move flag (or no cell)
    const WalkBounds window{1, 1, 5, 4};   // columns 1..5, rows 1..4
    struct Case {
        int x, y;
        WalkDirection d;
        bool allowed;
    } const cases[] = {
        {3, 3, D::Right, false},   // onto the blocked square
        {3, 3, D::Left, true},
        {3, 1, D::Up, false},      // top row of the window
        {3, 2, D::Up, true},
        {3, 4, D::Down, false},    // bottom row: y - top + 1 == rows
        {3, 3, D::Down, true},
        {5, 2, D::Right, false},   // right column
        {1, 2, D::Left, false},    // left column
        {2, 2, D::Left, true},
        {3, 3, D::None, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.x << "," << k.y << " dir " << int(k.d));
        EXPECT_EQ(tryWalkStep(kGround, window, k.x, k.y, 2, k.d).allowed, k.allowed);
    }
    // Off the ground reads as blocked: the whole-ground window's edge is the
    // grid's, and a walker beyond a window's edge is still held by that.
    EXPECT_FALSE(tryWalkStep(kGround, {0, 0, 100, 100}, 7, 3, 2, D::Right).allowed);
}

TEST_F(WalkRules, LedgeJumpsInEachDirection) {
    // A walker at (3,3) at height 5; around it ledges of every kind, two
    // squares out the landings. Heights never matter for a jump.
    set(3, 1, {9, 0, 0});
    set(3, 5, {9, 0, 0});
    set(1, 3, {9, 0, 0});
    set(5, 3, {9, 0, 0});
    set(3, 2, {2, 1, kLedgeJumpUp});
    set(3, 4, {2, 1, kLedgeJumpDown});
    set(2, 3, {2, 1, kLedgeJumpLeft});
    set(4, 3, {2, 1, kLedgeJumpRight});
    EXPECT_EQ(kLedgeJumpRight, 0x38);
    EXPECT_EQ(kLedgeJumpLeft, 0x39);
    EXPECT_EQ(kLedgeJumpUp, 0x3A);
    EXPECT_EQ(kLedgeJumpDown, 0x3B);
    for (WalkDirection d : {D::Up, D::Down, D::Left, D::Right}) {
        SCOPED_TRACE(int(d));
        EXPECT_TRUE(mayJump(kGround, kWhole, 3, 3, d));
        EXPECT_EQ(ledgeFor(d), attributeAt(3 + walkOffset(d).dx, 3 + walkOffset(d).dy));
    }
    // The ledge must face the jump: the down ledge does not carry a jump up.
    set(3, 2, {2, 1, kLedgeJumpDown});
    EXPECT_FALSE(mayJump(kGround, kWhole, 3, 3, D::Up));
    // A blocked landing refuses the jump.
    set(3, 5, {9, 1, 0});
    EXPECT_FALSE(mayJump(kGround, kWhole, 3, 3, D::Down));
    // The landing must lie inside the window (two squares of room).
    EXPECT_TRUE(mayJump(kGround, {0, 0, 6, 8}, 3, 3, D::Right));    // 3 < 6 - 2
    EXPECT_FALSE(mayJump(kGround, {0, 0, 5, 8}, 3, 3, D::Right));   // the landing column 5 is outside
    EXPECT_FALSE(mayJump(kGround, {2, 0, 8, 8}, 3, 3, D::Left));    // x - left = 1
    EXPECT_FALSE(mayJump(kGround, {0, 2, 8, 8}, 3, 3, D::Up));
    set(3, 5, {9, 0, 0});
    EXPECT_FALSE(mayJump(kGround, {0, 0, 8, 5}, 3, 3, D::Down));    // the landing row 5 is outside
    EXPECT_TRUE(mayJump(kGround, {0, 0, 8, 6}, 3, 3, D::Down));
    EXPECT_FALSE(mayJump(kGround, kWhole, 3, 3, D::None));
}

TEST(WalkMoveKinds, DirectionsOfWalksAndJumps) {
    const WalkDirection expected[] = {D::None, D::Up, D::Down, D::Right, D::Left,
                                      D::Up,   D::Down, D::Right, D::Left, D::None};
    for (int kind = 0; kind <= 9; ++kind) EXPECT_EQ(moveDirection(static_cast<std::uint8_t>(kind)), expected[kind]);
}

}  // namespace
}  // namespace bf
