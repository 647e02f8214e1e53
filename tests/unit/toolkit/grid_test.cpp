// The cell edit screen's grid: the tiles it lays over the two panes, and the
// transparent panes and released button when the grid is hidden.
#include <gtest/gtest.h>

#include <vector>

#include "platform/headless.h"
#include "render/grid.h"
#include "render/surface_set.h"

namespace bf {
namespace {

class GridTest : public ::testing::Test {
protected:
    void SetUp() override {
        installHeadlessPlatform();
        resetSurfaceSet();
        resetGrid();
        platform().openDisplay(false, "test");
        ASSERT_TRUE(createSurfaces(kScreenWidth, kScreenHeight, 32, false));
        ASSERT_FALSE(surfaceSet().imageAssets[AssetControls].empty());
        clearAllLayers();
    }
    void TearDown() override {
        releaseAll();
        platform().closeDisplay();
    }
    // The overlay at (x, y) shows the tile of size `size` whose top in the
    // control pieces is `top`, laid from (originX, originY).
    void expectTile(int originX, int originY, int size, int top, int x, int y) {
        const Surface& pieces = surfaceSet().imageAssets[AssetControls];
        std::uint32_t src = readPixel(pieces, (x - originX) % size, top + (y - originY) % size);
        std::uint32_t shown = readPixel(surfaceSet().layerSurfaces[LayerOverlay], x, y);
        if (src == pieces.colorKey)
            EXPECT_EQ(shown, transparentKey) << x << "," << y;
        else
            EXPECT_EQ(shown, src) << x << "," << y;
    }
};

TEST_F(GridTest, ShownGridTilesBothPanes) {
    drawCellScreenGrid();
    for (int y = 40; y < 456; y += 13) {
        for (int i = 0; i < 256; i += 11) {
            expectTile(48, 40, 16, 48, 48 + i, y);    // char pane: 16x16 tiles, kind 2
            expectTile(352, 40, 32, 0, 352 + i, y);   // cell pane: 32x32 tiles, kind 0
        }
    }
    EXPECT_EQ(readPixel(surfaceSet().layerSurfaces[LayerOverlay], 320, 200), transparentKey);
}

TEST_F(GridTest, HiddenGridLeavesThePanesTransparentAndTheButtonReleased) {
    drawCellScreenGrid();
    const Surface& ui = surfaceSet().layerSurfaces[LayerUi];
    std::vector<std::uint32_t> pressed;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) pressed.push_back(readPixel(ui, x, 32 + 32 * 12 + y));
    gridHidden() = 1;
    drawCellScreenGrid();
    for (int y = 40; y < 456; y += 7)
        for (int x : {48, 100, 303, 352, 500, 607})
            ASSERT_EQ(readPixel(surfaceSet().layerSurfaces[LayerOverlay], x, y), transparentKey);
    // The button's picture changed between pressed and released.
    int differing = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            differing += readPixel(ui, x, 32 + 32 * 12 + y) != pressed[static_cast<std::size_t>(y * 32 + x)];
    EXPECT_GT(differing, 0);
}

}  // namespace
}  // namespace bf
