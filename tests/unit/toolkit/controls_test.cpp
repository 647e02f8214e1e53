// Shared controls: the selection rectangle's geometry, the key entries and the
// push-button step.
#include <gtest/gtest.h>

#include "render/controls.h"
#include "render/display_list.h"
#include "render/display_list_templates.h"

namespace bf {
namespace {

// Bounds of the cell pane, step 32, edges in named slots 0..3.
constexpr FrameDescriptor kCellPane{352, 40, 608, 456, 32, 0, 1, 2, 3};

// The four edge objects take the named slots 0 to 3 that the frame descriptors point at: top and
// bottom are horizontal, left and right are vertical.
class SelectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetDisplayList();
        resetInput();
        resetSelection();
        auto& named = displayList().namedObjects;
        named[0] = addObject(templates::kEdgeHorizontal, 0, 0, false);
        named[1] = addObject(templates::kEdgeHorizontal, 0, 0, false);
        named[2] = addObject(templates::kEdgeVertical, 0, 0, false);
        named[3] = addObject(templates::kEdgeVertical, 0, 0, false);
    }
    // Moves the pointer, lets the selection follow it, and returns the resulting outline.
    SelectionRect dragTo(int x, int y) {
        input().mouseX = static_cast<std::uint16_t>(x);
        input().mouseY = static_cast<std::uint16_t>(y);
        followSelection();
        return selectionOutline();
    }
    static const DisplayObject& edge(int slot) {
        return displayList().objects[displayList().namedObjects[slot]];
    }
};

// Compares the right and bottom as exclusive ends (x + width and y + height) rather than as
// widths.
void expectRect(const SelectionRect& r, int x0, int y0, int x1, int y1) {
    EXPECT_EQ(r.x, x0);
    EXPECT_EQ(r.y, y0);
    EXPECT_EQ(r.x + r.width, x1);
    EXPECT_EQ(r.y + r.height, y1);
}

TEST_F(SelectionTest, EdgesSitOnTheAnchorTwoPixelsThick) {
    startSelection(kCellPane, 384, 72, 32, 32);
    EXPECT_EQ(edge(0).x, 384);   // top
    EXPECT_EQ(edge(0).y, 72);
    EXPECT_EQ(edge(0).width, 32);
    // The edges are 2 pixels thick, so the bottom edge sits at 72 + 32 - 2 = 102, inside the
    // anchor.
    EXPECT_EQ(edge(1).y, 72 + 32 - 2);   // bottom
    EXPECT_EQ(edge(2).height, 32);       // left
    EXPECT_EQ(edge(3).x, 384 + 32 - 2);  // right
    EXPECT_EQ(edge(3).y, 72);
}

TEST_F(SelectionTest, OutlineIsTheAnchorJoinedWithTheCellUnderThePointer) {
    startSelection(kCellPane, 384, 72, 32, 32);
    // Counting from the pane origin (352, 40) in steps of 32, the pointer's cell is 448..480 by
    // 136..168. Joined with the anchor 384..416 by 72..104, the outline is 384,72 to 480,168.
    expectRect(dragTo(450, 150), 384, 72, 480, 168);
    EXPECT_EQ(edge(1).y, 166);
    EXPECT_EQ(edge(3).x, 478);
    // Pointer (360, 50) lies in the cell 352..384 by 40..72, so the outline grows up and left to
    // 352,40.
    expectRect(dragTo(360, 50), 352, 40, 416, 104);
    expectRect(dragTo(700, 100), 384, 72, 416, 104);   // outside: back to the anchor
    // The pointer's cell is (607-352)/32 = 7 columns and (455-40)/32 = 12 rows from the origin.
    // That ends at 608 and 456, the bounds' own limits.
    expectRect(dragTo(607, 455), 384, 72, 608, 456);   // last pixel inside the bounds
    expectRect(dragTo(608, 455), 384, 72, 416, 104);   // right bound is exclusive
}

TEST_F(SelectionTest, ALargerAnchorStaysInsideTheOutline) {
    constexpr FrameDescriptor map{0, 0, 512, 448, 16, 0, 1, 2, 3};
    // The anchor is 48 by 32 at (160, 96). Every outline must contain it and keep its left and
    // right sides on the 16-pixel grid.
    startSelection(map, 160, 96, 48, 32);
    for (int y = 0; y < 448; y += 37) {
        for (int x = 0; x < 512; x += 41) {
            SelectionRect r = dragTo(x, y);
            ASSERT_LE(r.x, 160);
            ASSERT_LE(r.y, 96);
            ASSERT_GE(r.x + r.width, 208);
            ASSERT_GE(r.y + r.height, 128);
            ASSERT_EQ(r.x % 16, 0);
            ASSERT_EQ((r.x + r.width) % 16, 0);
        }
    }
}

TEST_F(SelectionTest, AllZeroBoundsNeverFollow) {
    // With all-zero bounds no pointer position lies inside, so the outline never leaves the
    // anchor.
    startSelection(FrameDescriptor{0, 0, 0, 0, 16, 0, 1, 2, 3}, 32, 32, 16, 16);
    expectRect(dragTo(100, 100), 32, 32, 48, 48);
    expectRect(dragTo(0, 0), 32, 32, 48, 48);
}

TEST_F(SelectionTest, MissingEdgeObjectsAreSkipped) {
    // The edge in slot 1 is missing, yet the outline is still worked out from the other edges as
    // usual.
    displayList().namedObjects[1] = kNoObject;   // a failed addObject stored unchecked
    startSelection(kCellPane, 384, 72, 32, 32);
    expectRect(dragTo(450, 150), 384, 72, 480, 168);
}

TEST(KeyEntryTest, DecimalFourDigits) {
    struct Case {
        std::uint16_t before;
        std::uint32_t key;
        std::uint16_t after;
    } cases[] = {
        {999, '7', 9997}, {1000, '7', 1000}, {1234, key::kBackspace, 123},
        {1234, key::kDelete, 0}, {12, 'a', 12}, {0, '0', 0}, {5, '-', 5},
    };
    for (const Case& c : cases) {
        std::uint16_t v = c.before;
        enterDecimalKey(v, c.key, 4);
        EXPECT_EQ(v, c.after) << c.before << " key " << c.key;
    }
}

TEST(KeyEntryTest, Hexadecimal) {
    struct Case {
        std::uint16_t before;
        std::uint32_t key;
        int digits;
        std::uint16_t after;
    } cases[] = {
        {0, 'b', 1, 11},     {11, 'c', 1, 11},     {0, 'B', 1, 0},
        {0x3f, 'a', 3, 0x3fa}, {0x3fa, '1', 3, 0x3fa}, {0x3fa, key::kBackspace, 3, 0x3f},
        {0x3fa, key::kDelete, 3, 0}, {0x0f, 'g', 3, 0x0f},
    };
    for (const Case& c : cases) {
        std::uint16_t v = c.before;
        enterHexKey(v, c.key, c.digits);
        EXPECT_EQ(v, c.after) << c.before << " key " << c.key;
    }
}

TEST(KeyEntryTest, NameKeys) {
    for (std::uint32_t k : std::initializer_list<std::uint32_t>{'a', 'z', 'A', 'Z', '0', '9', '_', '.', '#', 8})
        EXPECT_TRUE(isNameKey(k)) << k;
    for (std::uint32_t k : std::initializer_list<std::uint32_t>{' ', '-', '/', '\\', ':', 0x25, 0x0D, 0xE3})
        EXPECT_FALSE(isNameKey(k)) << k;
}

TEST(PushButtonTest, LeavingTheButtonUsesUpTheClick) {
    resetInput();
    input().leftHeld = 1;
    EXPECT_EQ(followPushButton(true), PushStep::Held);
    // Leaving the button while it is held reports Left and clears leftHeld. The last call shows
    // that a frame with the button up over the control reads Released on its own.
    EXPECT_EQ(followPushButton(false), PushStep::Left);
    EXPECT_EQ(input().leftHeld, 0);
    input().leftHeld = 0;
    EXPECT_EQ(followPushButton(true), PushStep::Released);
}

}  // namespace
}  // namespace bf
