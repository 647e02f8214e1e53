// The display list: ordering within a layer, compaction, the hit test by id, the
// hidden flag and the composition of planes and objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/headless.h"
#include "render/controls.h"
#include "render/display_list.h"
#include "render/display_list_templates.h"
#include "render/surface_set.h"

namespace bf {
namespace {

// A 16x16 object on the brush plane in layer 2 with the given order key.
DisplayObject square(std::uint16_t order, std::uint8_t layer = 2) {
    return makeTemplate(SurfaceRef::BrushPlane, 0, 0, 16, 16, 16, 16, layer, order);
}

std::vector<int> layerOrder(int layer) {
    std::vector<int> ids;
    for (std::uint16_t id : displayList().layerLists[layer]) {
        if (id == kEmptyEntry) break;
        ids.push_back(id);
    }
    return ids;
}

class DisplayListTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetDisplayList();
        resetInput();
    }
    void pointer(int x, int y) {
        input().mouseX = static_cast<std::uint16_t>(x);
        input().mouseY = static_cast<std::uint16_t>(y);
    }
};

TEST_F(DisplayListTest, LargerOrderKeysAreDrawnFirst) {
    std::uint16_t a = addObject(square(0), 0, 0, false);
    std::uint16_t b = addObject(square(8), 0, 0, false);
    std::uint16_t c = addObject(square(4), 0, 0, false);
    EXPECT_EQ(layerOrder(2), (std::vector<int>{b, c, a}));
}

TEST_F(DisplayListTest, RemovingFromTheMiddleCompactsTheList) {
    std::uint16_t a = addObject(square(9), 0, 0, false);
    std::uint16_t b = addObject(square(5), 0, 0, false);
    std::uint16_t c = addObject(square(1), 0, 0, false);
    removeObject(b);
    EXPECT_EQ(layerOrder(2), (std::vector<int>{a, c}));
    EXPECT_EQ(displayList().objects[b].surface, SurfaceRef::None);
    // The freed id is the lowest free one and is taken again.
    EXPECT_EQ(addObject(square(3), 0, 0, false), b);
    EXPECT_EQ(layerOrder(2), (std::vector<int>{a, b, c}));
}

// The sort's shortcuts leave the order, ties included, that the exchange
// sort over all 256 places leaves: on lists in no order, on sorted lists with
// entries taken out, and on sorted lists with one entry added at the end.
TEST_F(DisplayListTest, SortLeavesTheOrderOfTheWholeListsExchangeSort) {
    std::uint32_t seed = 12345;
    auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    auto orderOf = [](std::uint16_t id) { return displayList().objects[id].order; };
    enum Shape { kAnyOrder, kSortedWithGaps, kSortedPlusOne, kShapes };
    for (int round = 0; round < 150; ++round) {
        const int shape = round % kShapes;
        resetDisplayList();
        std::uint16_t* list = displayList().layerLists[1];
        const int used = static_cast<int>(next() % 240) + 2;
        for (int id = 0; id < used; ++id) {
            displayList().objects[id] = square(static_cast<std::uint16_t>(next() % 4), 1);
            list[id] = static_cast<std::uint16_t>(id);
        }
        if (shape != kAnyOrder)  // sorted by descending order; the last one added after
            std::stable_sort(list, list + used - (shape == kSortedPlusOne ? 1 : 0),
                             [&](std::uint16_t a, std::uint16_t b) { return orderOf(a) > orderOf(b); });
        if (shape != kSortedPlusOne)
            for (int gap = 0; gap < 5; ++gap) list[next() % used] = kEmptyEntry;  // taken out, not yet sorted
        std::uint16_t expected[kObjectCount];
        std::copy(list, list + kObjectCount, expected);
        for (int i = 0; i < kObjectCount - 1; ++i)
            for (int j = i + 1; j < kObjectCount; ++j) {
                if (expected[j] == kEmptyEntry) continue;
                if (expected[i] == kEmptyEntry || orderOf(expected[i]) < orderOf(expected[j]))
                    std::swap(expected[i], expected[j]);
            }
        sortLayer(1);
        EXPECT_TRUE(std::equal(expected, expected + kObjectCount, list)) << "round " << round;
    }
}

TEST_F(DisplayListTest, MoveToLayerTakesTheIdAcross) {
    std::uint16_t a = addObject(square(0, 2), 0, 0, false);
    std::uint16_t b = addObject(square(0, 2), 0, 0, false);
    moveToLayer(a, 4);
    EXPECT_EQ(layerOrder(2), (std::vector<int>{b}));
    EXPECT_EQ(layerOrder(4), (std::vector<int>{a}));
    EXPECT_EQ(displayList().objects[a].layer, 4);
}

TEST_F(DisplayListTest, AFullListRefusesAndIdsOfNoneAreIgnored) {
    for (int i = 0; i < kObjectCount; ++i) ASSERT_EQ(addObject(square(0, 1), 0, 0, false), i);
    EXPECT_EQ(addObject(square(0, 3), 0, 0, false), kNoObject);
    EXPECT_TRUE(layerOrder(3).empty());
    // 256 stored unchecked by a caller is never a real object.
    removeObject(kNoObject);
    moveToLayer(kNoObject, 0);
    EXPECT_FALSE(pointerInObject(kNoObject, false));
    EXPECT_EQ(objectById(kNoObject), nullptr);
    EXPECT_EQ(layerOrder(1).size(), 256u);
}

TEST_F(DisplayListTest, HitTestGoesByIdAndExcludesRightAndBottomEdges) {
    std::uint16_t back = addObject(square(0, 4), 100, 100, false);    // created first, behind
    std::uint16_t front = addObject(square(0, 0), 108, 108, false);   // in front, overlapping
    pointer(110, 110);
    EXPECT_EQ(hitTest(), back);
    pointer(120, 120);
    EXPECT_EQ(hitTest(), front);
    struct Edge {
        int x, y;
        bool inside;
    } edges[] = {{100, 100, true}, {115, 115, true}, {116, 100, false}, {100, 116, false},
                 {99, 100, false}};
    for (const Edge& e : edges) {
        pointer(e.x, e.y);
        EXPECT_EQ(pointerInObject(back, true), e.inside) << e.x << "," << e.y;
    }
}

TEST_F(DisplayListTest, HiddenObjectsAreNotFoundUnlessHiddenIsIgnored) {
    std::uint16_t id = addObject(square(0), 10, 10, true);
    pointer(12, 12);
    EXPECT_EQ(hitTest(), kNoObject);
    EXPECT_FALSE(pointerInObject(id, true));
    EXPECT_TRUE(pointerInObject(id, false));
}

class ComposeTest : public DisplayListTest {
protected:
    void SetUp() override {
        DisplayListTest::SetUp();
        installHeadlessPlatform();
        resetSurfaceSet();
        platform().openDisplay(false, "test");
        ASSERT_TRUE(createSurfaces(kScreenWidth, kScreenHeight, 32, false));
        clearAllLayers();
        clearBrushPlane();
    }
    void TearDown() override {
        releaseAll();
        platform().closeDisplay();
    }
    std::uint32_t backPixel(int x, int y) { return readPixel(surfaceSet().backBuffer, x, y); }
};

TEST_F(ComposeTest, PlanesAndObjectLayersInterleaveBackToFront) {
    SurfaceSet& set = surfaceSet();
    // Object layer 4 lies behind the UI plane, object layer 0 in front of all.
    fillSurfaceRect(set.brushPlane, 0x00FF00, 0, 0, 16, 16);
    fillSurfaceRect(set.layerSurfaces[LayerUi], 0xFF0000, 0, 100, 640, 8);
    fillSurfaceRect(set.layerSurfaces[LayerOverlay], 0x0000FF, 0, 200, 640, 8);
    addObject(square(0, 4), 20, 96, false);    // covered by the UI plane at y 100..107
    addObject(square(0, 0), 40, 196, false);   // covers the overlay plane at y 200..207
    addObject(square(0, 2), 60, 300, true);    // hidden: not drawn
    composeScreen();
    EXPECT_EQ(backPixel(300, 300), 0x808080u);
    EXPECT_EQ(backPixel(24, 98), 0x00FF00u);
    EXPECT_EQ(backPixel(24, 102), 0xFF0000u);
    EXPECT_EQ(backPixel(44, 202), 0x00FF00u);
    EXPECT_EQ(backPixel(100, 202), 0x0000FFu);
    EXPECT_EQ(backPixel(64, 304), 0x808080u);
}

TEST_F(ComposeTest, SettingsWindowShowsItsBitmapAtTwiceItsSize) {
    Surface& art = surfaceSet().imageAssets[AssetSettings];
    ASSERT_TRUE(createPlainSurface(art, 200, 112));
    fillSurface(art, 0x102030);
    writePixel(art, 199, 111, 0xABCDEF);   // the bottom-right source pixel
    std::uint16_t id = addObject(templates::kSettingsWindow, 120, 128, false);
    EXPECT_EQ(displayList().objects[id].width, 400);
    EXPECT_EQ(displayList().objects[id].height, 224);
    composeScreen();
    EXPECT_EQ(backPixel(120, 128), 0x102030u);
    EXPECT_EQ(backPixel(518, 350), 0xABCDEFu);   // 2x2 block of the last source pixel
    EXPECT_EQ(backPixel(519, 351), 0xABCDEFu);
    EXPECT_EQ(backPixel(520, 352), 0x808080u);   // just outside
}

}  // namespace
}  // namespace bf
