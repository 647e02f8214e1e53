// The SurfaceSet on the headless platform: set-up for a mode, blank planes,
// loss and restore, the release order being harmless twice, object images
// and cursors.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "bmp_builder.h"
#include "document/definitions.h"
#include "embedded_assets.h"
#include "platform/headless.h"
#include "render/draw.h"
#include "render/surface_set.h"

namespace bf {
namespace {

// Every test starts and ends with the headless platform installed and both the surface set and the
// object-char table reset, so surfaces or table entries from one test cannot reach the next.
class SurfaceSetTest : public testing::Test {
protected:
    void SetUp() override {
        installHeadlessPlatform();
        resetSurfaceSet();
        resetObjCharTable();
    }
    void TearDown() override {
        resetSurfaceSet();
        resetObjCharTable();
    }
};

// Checks each pixel through readPixel. A surface with zero width or height passes, because neither
// loop runs.
bool allPixels(const Surface& s, std::uint32_t colour) {
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
            if (readPixel(s, x, y) != colour) return false;
    return true;
}

// createSurfaces fails until a display is open. With full screen refused, a full-screen request
// fails. Once the refusal is lifted, the same call succeeds and the display reports full screen.
TEST_F(SurfaceSetTest, SetUpNeedsADisplayThatTakesTheMode) {
    EXPECT_FALSE(createSurfaces(640, 480, 32, false));   // no display open
    ASSERT_TRUE(platform().openDisplay(false, "Brindlefax Ver.1.33"));
    headlessRefuseFullScreen(true);
    EXPECT_FALSE(createSurfaces(640, 480, 32, true));
    headlessRefuseFullScreen(false);
    EXPECT_TRUE(createSurfaces(640, 480, 32, true));
    EXPECT_TRUE(headlessDisplay().fullScreen);
}

// Runs once for mode 32 and once for mode 24, expecting 4 and 3 bytes per pixel. Every layer must
// carry transparentKey both as its key and in each pixel.
TEST_F(SurfaceSetTest, SurfacesTakeTheColourModesFormatAndThePlanesAreBlank) {
    platform().openDisplay(false, "");
    for (int mode : {32, 24}) {
        ASSERT_TRUE(createSurfaces(640, 480, mode, false));
        const SurfaceSet& s = surfaceSet();
        const int bpp = mode == 32 ? 4 : 3;
        EXPECT_EQ(s.backBuffer.bytesPerPixel, bpp);
        EXPECT_EQ(s.backBuffer.width, 640);
        for (const Surface& layer : s.layerSurfaces) {
            EXPECT_EQ(layer.bytesPerPixel, bpp);
            EXPECT_TRUE(layer.hasKey);
            EXPECT_EQ(layer.colorKey, transparentKey);
            EXPECT_TRUE(allPixels(layer, transparentKey));
        }
        EXPECT_EQ(s.brushPlane.width, 544);
        EXPECT_EQ(s.brushPlane.height, 416);
        EXPECT_TRUE(allPixels(s.brushPlane, transparentKey));
        EXPECT_EQ(s.charScratch.width, 8);
        // Each interface bitmap that exists is loaded with its size and key.
        for (int i = 0; i < kImageAssetCount; ++i) {
            const AssetRow& row = kImageAssetTable[i];
            // A bitmap with no embedded resource must stay empty, so the test holds for whichever
            // resources are built in.
            if (findEmbeddedResource(row.id, false) == nullptr) {
                EXPECT_TRUE(s.imageAssets[i].empty()) << row.id;
                continue;
            }
            EXPECT_EQ(s.imageAssets[i].width, row.width) << row.id;
            EXPECT_EQ(s.imageAssets[i].height, row.height) << row.id;
            EXPECT_EQ(s.imageAssets[i].colorKey, row.key) << row.id;
        }
        EXPECT_EQ(s.videoMemoryTotal, kVideoMemoryBudget);
        // The free figure is the fixed budget less what surfaceSetBytes counts for the surfaces
        // just made.
        EXPECT_EQ(s.videoMemoryFree, kVideoMemoryBudget - surfaceSetBytes());
        // Releasing at the end of each pass makes the 24-bit pass build its surfaces anew.
        releaseSurfaces();
    }
}

// With nothing lost, restoreLostSurfaces returns false and keeps the green square. After a
// simulated loss it returns true once and leaves the layer blank. A third call returns false
// again.
TEST_F(SurfaceSetTest, ALossBringsBackBlankPlanesOnce) {
    platform().openDisplay(false, "");
    ASSERT_TRUE(createSurfaces(640, 480, 32, false));
    fillRect(surfaceSet().layerSurfaces[LayerBg0], 0x00FF00, 0, 0, 10, 10);
    EXPECT_FALSE(restoreLostSurfaces());
    EXPECT_EQ(readPixel(surfaceSet().layerSurfaces[LayerBg0], 5, 5), 0x00FF00u);
    headlessLoseSurfaces();
    EXPECT_TRUE(restoreLostSurfaces());
    EXPECT_TRUE(allPixels(surfaceSet().layerSurfaces[LayerBg0], transparentKey));
    EXPECT_FALSE(restoreLostSurfaces());
}

// A second releaseSurfaces must do nothing harmful. Object images survive it, no cursor stays
// made, and only releaseAll empties the object images.
TEST_F(SurfaceSetTest, ReleasingTwiceIsHarmlessAndKeepsTheObjectImages) {
    platform().openDisplay(false, "");
    ASSERT_TRUE(createSurfaces(640, 480, 32, false));
    createPlainSurface(surfaceSet().objectImages[3], 4, 4);
    releaseSurfaces();
    releaseSurfaces();
    const SurfaceSet& s = surfaceSet();
    EXPECT_TRUE(s.backBuffer.empty());
    EXPECT_TRUE(s.layerSurfaces[0].empty());
    EXPECT_TRUE(s.imageAssets[0].empty());
    EXPECT_FALSE(s.objectImages[3].empty());
    for (bool made : headlessDisplay().cursorMade) EXPECT_FALSE(made);
    releaseAll();
    EXPECT_TRUE(s.objectImages[3].empty());
}

// Builds a 32x24 file whose pixels are all index 1. Entry 5 is in use and loads with
// objectImageKey, frame width 16 and frame height 24. Entry 6 names the same file but is not in
// use. Entry 7 is in use but names a missing file.
TEST_F(SurfaceSetTest, ObjectImagesAreLoadedWithKeyAndFrameSize) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("bf_obj_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const std::string path = (folder / "hero.bmp").string();
    const auto file = testbmp::make(32, 24, false, {0xD7A8DD, 0x112233},
                                    std::vector<std::uint8_t>(32 * 24, 1));
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(file.data(), 1, file.size(), f);
    std::fclose(f);

    ObjCharTable& table = objCharTable();
    std::snprintf(table.entries[5].path, sizeof table.entries[5].path, "%s", path.c_str());
    table.entries[5].used = 1;
    std::snprintf(table.entries[6].path, sizeof table.entries[6].path, "%s", path.c_str());
    table.entries[6].used = 0;   // not in use: not loaded
    std::snprintf(table.entries[7].path, sizeof table.entries[7].path, "%s/none.bmp",
                  folder.string().c_str());
    table.entries[7].used = 1;   // missing file: stays empty

    platform().openDisplay(false, "");
    ASSERT_TRUE(createSurfaces(640, 480, 24, false));
    const SurfaceSet& s = surfaceSet();
    EXPECT_EQ(s.objectImages[5].width, 32);
    EXPECT_EQ(s.objectImages[5].colorKey, objectImageKey);
    EXPECT_EQ(table.entries[5].frameWidth, 16);
    EXPECT_EQ(table.entries[5].frameHeight, 24);
    EXPECT_TRUE(s.objectImages[6].empty());
    EXPECT_TRUE(s.objectImages[7].empty());
    fs::remove_all(folder);
}

// A cursor slot must be made exactly when its embedded picture is found, whether or not that
// picture exists in this build.
TEST_F(SurfaceSetTest, CursorsAreMadeFromTheEmbeddedPictures) {
    platform().openDisplay(false, "");
    ASSERT_TRUE(createSurfaces(640, 480, 32, false));
    for (const CursorRow& row : kCursorTable)
        EXPECT_EQ(headlessDisplay().cursorMade[row.index], findEmbeddedResource(row.id, true) != nullptr)
            << row.id;
}

}  // namespace
}  // namespace bf
