// The walk over a whole map area. A state is a square and the walker's height
// there (the height rule makes the same square a different place at another
// height); each state keeps up to two start labels, and a state that gains a
// label passes it on, so every state is expanded at most twice and the walk
// stays linear in the area.
#include "rules/reach.h"

#include <cstdlib>
#include <memory>

namespace bf {

namespace {

constexpr int kHeights = 16;
constexpr WalkDirection kDirections[] = {WalkDirection::Up, WalkDirection::Down, WalkDirection::Right,
                                         WalkDirection::Left};

// The window's squares as the ground queries answer them, read once (the walk
// asks about each square several times, and a lookup is cheaper than a query),
// each beside the labels of the walker standing on it at the square's own
// height, which is where nearly every state lies: a walker takes the height
// of every square it steps on, except on a square of height 15 and where a
// jump lands. Those other states keep their labels in planes of the window,
// one per height, allocated zeroed on first use. Only squares inside the
// window are ever asked about (the rules test the window's edges first).
class Ground {
public:
    Ground(const WalkGround& ground, const WalkBounds& bounds)
        : bounds_(bounds), area_(static_cast<std::size_t>(bounds.columns) * bounds.rows), squares_(area_) {
        std::size_t i = 0;
        for (int y = bounds.top; y < bounds.top + bounds.rows; ++y)
            for (int x = bounds.left; x < bounds.left + bounds.columns; ++x, ++i)
                squares_[i] = {ground.height(x, y), ground.blocked(x, y), ground.attribute(x, y), 0};
    }
    std::uint8_t height(int x, int y) const { return squares_[index(x, y)].height; }
    std::uint8_t blocked(int x, int y) const { return squares_[index(x, y)].blocked; }
    std::uint16_t attribute(int x, int y) const { return squares_[index(x, y)].attribute; }

    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y - bounds_.top) * bounds_.columns + (x - bounds_.left);
    }
    std::size_t area() const { return area_; }

    // Two 16-bit labels per state: the low half is the first, the high the second.
    std::uint32_t* labels(std::size_t square, std::uint8_t walkerHeight) {
        Square& s = squares_[square];
        if (walkerHeight == s.height) return &s.labels;
        if (walkerHeight >= kHeights) return nullptr;
        if (!planes_[walkerHeight])
            planes_[walkerHeight].reset(static_cast<std::uint32_t*>(std::calloc(area_, sizeof(std::uint32_t))));
        return planes_[walkerHeight] ? planes_[walkerHeight].get() + square : nullptr;
    }
    // Whether any state of the square holds a label other than `own` (0: any label).
    bool labelledOtherThan(std::size_t square, std::uint16_t own) const {
        auto other = [own](std::uint32_t l) {
            const auto a = static_cast<std::uint16_t>(l), b = static_cast<std::uint16_t>(l >> 16);
            return (a != 0 && a != own) || (b != 0 && b != own);
        };
        if (other(squares_[square].labels)) return true;
        for (const auto& plane : planes_)
            if (plane && other(plane.get()[square])) return true;
        return false;
    }

private:
    struct FreeDeleter {
        void operator()(std::uint32_t* p) const { std::free(p); }
    };
    struct Square {
        std::uint8_t height, blocked;
        std::uint16_t attribute;
        std::uint32_t labels;
    };
    WalkBounds bounds_;
    std::size_t area_;
    std::vector<Square> squares_;
    std::unique_ptr<std::uint32_t, FreeDeleter> planes_[kHeights];
};

struct Pending {
    std::uint16_t x, y;
    std::uint16_t label;  // start index + 1
    std::uint8_t height;
};

// Each state keeps up to two start labels; a state that gains a label passes
// it on, so every state is expanded at most twice.
class Walk {
public:
    Walk(Ground& ground, const WalkBounds& bounds) : ground_(ground), bounds_(bounds) {}

    void offer(int x, int y, std::uint8_t height, std::uint16_t label) {
        std::uint32_t* slot = ground_.labels(ground_.index(x, y), height);
        if (!slot) return;
        const std::uint16_t first = static_cast<std::uint16_t>(*slot);
        const std::uint16_t second = static_cast<std::uint16_t>(*slot >> 16);
        if (first == label || second == label || second != 0) return;
        *slot = first == 0 ? label : (*slot | (static_cast<std::uint32_t>(label) << 16));
        pending_.push_back({static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y), label, height});
    }

    void run() {
        while (!pending_.empty()) {
            const Pending p = pending_.back();
            pending_.pop_back();
            for (WalkDirection d : kDirections) {
                const WalkOffset o = walkOffset(d);
                const WalkStep step = walkStepOn(ground_, bounds_, p.x, p.y, p.height, d);
                if (step.allowed) offer(p.x + o.dx, p.y + o.dy, step.height, p.label);
                if (jumpAllowedOn(ground_, bounds_, p.x, p.y, d)) offer(p.x + 2 * o.dx, p.y + 2 * o.dy, p.height, p.label);
            }
        }
    }

private:
    Ground& ground_;
    WalkBounds bounds_;
    std::vector<Pending> pending_;
};

bool mayLeave(const Ground& ground, const WalkBounds& bounds, int x, int y, std::uint8_t height) {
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

    Ground table(ground, bounds);
    Walk walk(table, bounds);
    for (std::size_t i = 0; i < starts.size() && i < 0xFFFF; ++i) {
        const ReachStart& s = starts[i];
        if (!reach.inside(s.x, s.y)) continue;
        const std::uint8_t height = table.height(s.x, s.y);
        reach.canLeave[i] = mayLeave(table, bounds, s.x, s.y, height) ? 1 : 0;
        walk.offer(s.x, s.y, height, static_cast<std::uint16_t>(i + 1));
    }
    walk.run();

    reach.reached.assign(table.area(), 0);
    for (std::size_t square = 0; square < table.area(); ++square)
        reach.reached[square] = table.labelledOtherThan(square, 0) ? 1 : 0;
    for (std::size_t i = 0; i < starts.size() && i < 0xFFFF; ++i)
        if (reach.inside(starts[i].x, starts[i].y))
            reach.reachedByOther[i] =
                table.labelledOtherThan(table.index(starts[i].x, starts[i].y), static_cast<std::uint16_t>(i + 1));
    return reach;
}

}  // namespace bf
