// The demo town walked under the walk rules, from the square where the map
// screen's walk preview puts the figure when the view is at the origin: the
// raised square must be reachable by its steps, and a ledge of every
// direction must carry a jump, so that the preview can be tried on the demo.
#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <vector>

#include "demo_project.h"
#include "document/documents.h"
#include "rules/ground.h"

using namespace bf;
using namespace bf::demo;

namespace {

constexpr WalkGround kGround = kDocumentGround;
constexpr WalkBounds kWholeGrid{0, 0, kMapSize, kMapSize};
constexpr WalkDirection kDirections[] = {WalkDirection::Up, WalkDirection::Down, WalkDirection::Right,
                                         WalkDirection::Left};

struct Place {
    int x, y;
    std::uint8_t height;
};

}  // namespace

TEST(DemoWalk, TheRaisedSquareAndALedgeOfEachDirectionAreReachable) {
    std::string error;
    ASSERT_TRUE(loadDemoProject(BF_DEMO_TEMPLATE, error)) << error;
    const MapData& m = documents().mapData;
    // Squares seen, per height (the same square at another height is another place).
    std::vector<std::uint16_t> seen(static_cast<std::size_t>(kMapSize * kMapSize), 0);
    std::deque<Place> todo;
    auto visit = [&](int x, int y, std::uint8_t h) {
        std::uint16_t& bits = seen[static_cast<std::size_t>(y * kMapSize + x)];
        if (bits & (1u << h)) return;
        bits = static_cast<std::uint16_t>(bits | (1u << h));
        todo.push_back({x, y, h});
    };
    const int startX = 7, startY = 5;   // view square (7, 5) with the view at the origin
    ASSERT_EQ(mapBlockedAt(startX, startY), 0);
    visit(startX, startY, mapHeightAt(startX, startY));
    std::array<int, 5> jumps{};
    int onRaisedSquare = 0, outside = 0;
    while (!todo.empty()) {
        const Place p = todo.front();
        todo.pop_front();
        if (mapHeightAt(p.x, p.y) == 3 && p.height == 3) ++onRaisedSquare;
        if (p.x < m.areaX || p.x >= m.areaX + m.areaWidth || p.y < m.areaY || p.y >= m.areaY + m.areaHeight) ++outside;
        for (WalkDirection d : kDirections) {
            const WalkOffset o = walkOffset(d);
            const WalkStep step = tryWalkStep(kGround, kWholeGrid, p.x, p.y, p.height, d);
            if (step.allowed) visit(p.x + o.dx, p.y + o.dy, step.height);
            if (mayJump(kGround, kWholeGrid, p.x, p.y, d)) {
                ++jumps[static_cast<int>(d)];
                visit(p.x + 2 * o.dx, p.y + 2 * o.dy, p.height);
            }
        }
    }
    EXPECT_GT(onRaisedSquare, 50);
    EXPECT_EQ(outside, 0) << "the woods around the town keep the walker in";
    for (WalkDirection d : kDirections) EXPECT_GT(jumps[static_cast<int>(d)], 0) << "direction " << int(d);
}
