// The walk over a whole map area. A state is a square and the walker's height
// there (the height rule makes the same square a different place at another
// height); each state keeps up to two start labels, and a state that gains a
// label passes it on, so every state is expanded at most twice and the walk
// stays linear in the area. The labels live in one plane of the area per
// height, allocated zeroed on first use: a map that uses three heights
// touches three planes.
#include "rules/reach.h"

#include <cstdlib>
#include <memory>

namespace bf {

namespace {

constexpr int kHeights = 16;
constexpr WalkDirection kDirections[] = {WalkDirection::Up, WalkDirection::Down, WalkDirection::Right,
                                         WalkDirection::Left};

// The window's squares as the ground queries answer them, read once: the walk
// asks about each square several times, and a table lookup is cheaper than the
// queries' call each time. Only squares inside the window are ever asked
// about (the rules test the window's edges first).
class SquareTable {
public:
    SquareTable(const WalkGround& ground, const WalkBounds& bounds)
        : bounds_(bounds), squares_(static_cast<std::size_t>(bounds.columns) * bounds.rows) {
        std::size_t i = 0;
        for (int y = bounds.top; y < bounds.top + bounds.rows; ++y)
            for (int x = bounds.left; x < bounds.left + bounds.columns; ++x, ++i)
                squares_[i] = {ground.height(x, y), ground.blocked(x, y), ground.attribute(x, y)};
    }
    std::uint8_t height(int x, int y) const { return at(x, y).height; }
    std::uint8_t blocked(int x, int y) const { return at(x, y).blocked; }
    std::uint16_t attribute(int x, int y) const { return at(x, y).attribute; }

private:
    struct Square {
        std::uint8_t height, blocked;
        std::uint16_t attribute;
    };
    const Square& at(int x, int y) const {
        return squares_[static_cast<std::size_t>(y - bounds_.top) * bounds_.columns + (x - bounds_.left)];
    }
    WalkBounds bounds_;
    std::vector<Square> squares_;
};

struct FreeDeleter {
    void operator()(std::uint32_t* p) const { std::free(p); }
};

struct Pending {
    std::uint16_t x, y;
    std::uint16_t label;  // start index + 1
    std::uint8_t height;
};

class Walk {
public:
    Walk(const SquareTable& ground, const WalkBounds& bounds)
        : ground_(ground), bounds_(bounds),
          area_(static_cast<std::size_t>(bounds.columns) * static_cast<std::size_t>(bounds.rows)) {}

    // Two 16-bit labels per state: the low half is the first, the high the second.
    std::uint32_t labels(std::uint8_t height, std::size_t square) const {
        const std::uint32_t* plane = planes_[height].get();
        return plane ? plane[square] : 0;
    }

    // Every square some state of which holds a label.
    void markReached(std::vector<std::uint8_t>& reached) const {
        for (const auto& plane : planes_) {
            if (!plane) continue;
            const std::uint32_t* labels = plane.get();
            for (std::size_t square = 0; square < area_; ++square)
                reached[square] |= labels[square] != 0 ? 1 : 0;
        }
    }

    std::size_t squareOf(int x, int y) const {
        return static_cast<std::size_t>(y - bounds_.top) * bounds_.columns + (x - bounds_.left);
    }

    void offer(int x, int y, std::uint8_t height, std::uint16_t label) {
        std::uint32_t* plane = planeFor(height);
        if (!plane) return;
        const std::size_t square = squareOf(x, y);
        std::uint32_t& slot = plane[square];
        const std::uint16_t first = static_cast<std::uint16_t>(slot);
        const std::uint16_t second = static_cast<std::uint16_t>(slot >> 16);
        if (first == label || second == label || second != 0) return;
        slot = first == 0 ? label : (slot | (static_cast<std::uint32_t>(label) << 16));
        pending_.push_back({static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y), label, height});
    }

    void run() {
        while (!pending_.empty()) {
            const Pending p = pending_.back();
            pending_.pop_back();
            const std::uint8_t height = p.height;
            const int x = p.x, y = p.y;
            for (WalkDirection d : kDirections) {
                const WalkOffset o = walkOffset(d);
                const WalkStep step = walkStepOn(ground_, bounds_, x, y, height, d);
                if (step.allowed) offer(x + o.dx, y + o.dy, step.height, p.label);
                if (jumpAllowedOn(ground_, bounds_, x, y, d)) offer(x + 2 * o.dx, y + 2 * o.dy, height, p.label);
            }
        }
    }

private:
    std::uint32_t* planeFor(std::uint8_t height) {
        if (height >= kHeights) return nullptr;
        if (!planes_[height])
            planes_[height].reset(static_cast<std::uint32_t*>(std::calloc(area_, sizeof(std::uint32_t))));
        return planes_[height].get();
    }

    const SquareTable& ground_;
    WalkBounds bounds_;
    std::size_t area_;
    std::unique_ptr<std::uint32_t, FreeDeleter> planes_[kHeights];
    std::vector<Pending> pending_;
};

bool mayLeave(const SquareTable& ground, const WalkBounds& bounds, int x, int y, std::uint8_t height) {
    for (WalkDirection d : kDirections)
        if (walkStepOn(ground, bounds, x, y, height, d).allowed || jumpAllowedOn(ground, bounds, x, y, d))
            return true;
    return false;
}

}  // namespace

Reach walkFromStarts(const WalkGround& ground, const WalkBounds& bounds, const std::vector<ReachStart>& starts) {
    Reach reach;
    reach.bounds = bounds;
    reach.reachedByOther.assign(starts.size(), 0);
    reach.canLeave.assign(starts.size(), 0);
    if (bounds.columns <= 0 || bounds.rows <= 0) return reach;
    const std::size_t area = static_cast<std::size_t>(bounds.columns) * static_cast<std::size_t>(bounds.rows);
    reach.reached.assign(area, 0);

    const SquareTable table(ground, bounds);
    Walk walk(table, bounds);
    for (std::size_t i = 0; i < starts.size() && i < 0xFFFF; ++i) {
        const ReachStart& s = starts[i];
        if (!reach.inside(s.x, s.y)) continue;
        const std::uint8_t height = table.height(s.x, s.y);
        reach.canLeave[i] = mayLeave(table, bounds, s.x, s.y, height) ? 1 : 0;
        walk.offer(s.x, s.y, height, static_cast<std::uint16_t>(i + 1));
    }
    walk.run();

    walk.markReached(reach.reached);
    for (std::size_t i = 0; i < starts.size() && i < 0xFFFF; ++i) {
        if (!reach.inside(starts[i].x, starts[i].y)) continue;
        const std::size_t square = walk.squareOf(starts[i].x, starts[i].y);
        const std::uint16_t own = static_cast<std::uint16_t>(i + 1);
        for (std::uint8_t h = 0; h < kHeights; ++h) {
            const std::uint32_t l = walk.labels(h, square);
            const std::uint16_t a = static_cast<std::uint16_t>(l), b = static_cast<std::uint16_t>(l >> 16);
            if ((a != 0 && a != own) || (b != 0 && b != own)) reach.reachedByOther[i] = 1;
        }
    }
    return reach;
}

}  // namespace bf
