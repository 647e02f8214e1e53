// The map view on the headless platform without the screen around it: the
// surface set in the colour mode asked for, fresh documents, the two thumbs in
// their namedObjects slots, an empty task table and the view at its start.
// Palettes get sixteen distinct colours each, chars a mix of every index.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>

#include "document/documents.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "render/controls.h"
#include "render/display_list.h"
#include "render/display_list_templates.h"
#include "render/grid.h"
#include "render/surface_set.h"
#include "screens/map/layout/map_objects.h"
#include "screens/map/view/map_view.h"
#include "screens/screen_kit/shared_view.h"
#include "shell/tasks.h"

namespace bf::maptest {

inline void fillPalettes() {
    for (int i = 0; i < kPaletteColorCount; ++i) {
        PaletteColor& c = documents().paletteSet.colors[i];
        c.red = static_cast<std::uint8_t>((i * 8) & 0xF8);
        c.green = static_cast<std::uint8_t>((i * 24 + 64) & 0xF8);
        c.blue = static_cast<std::uint8_t>((i * 56 + 128) & 0xF8);
    }
}

// Char n: pixel i has index (n * 7 + i * 5 + i / 8) % 16, so every char is
// lopsided (flips show) and holds some index 0 (the plane shows through).
inline void fillChars() {
    for (int n = 0; n < kCharCount; ++n)
        for (int i = 0; i < 64; ++i)
            documents().charSet.chars[n].pixels[i] = static_cast<std::uint8_t>((n * 7 + i * 5 + i / 8) % 16);
}

inline void setEntry(Cell& cell, int e, int charNo, int hFlip, int vFlip, int palette) {
    cell.entries[e] = CharEntry{static_cast<std::uint16_t>(charNo), static_cast<std::uint8_t>(hFlip),
                                static_cast<std::uint8_t>(vFlip), static_cast<std::uint8_t>(palette), 0};
}

class MapViewFixture : public ::testing::Test {
protected:
    void startView(int colorMode) {
        installHeadlessPlatform();
        releaseAll();
        resetSurfaceSet();
        platform().openDisplay(false, "map view test");
        ASSERT_TRUE(createSurfaces(kScreenWidth, kScreenHeight, colorMode, false));
        ASSERT_FALSE(surfaceSet().imageAssets[AssetControls].empty());
        clearAllLayers();
        resetDocuments();
        resetInput();
        resetAllTasks();
        resetDisplayList();
        resetSharedView();
        resetGrid();
        resetMapViewState();
        resetMapOverlays();
        setMapDimFilter(nullptr);
        DisplayList& list = displayList();
        list.namedObjects[kMapObjVerticalThumb] = addObject(templates::kScrollThumb, 600, 56, false);
        list.namedObjects[kMapObjHorizontalThumb] = addObject(templates::kScrollThumb, 64, 464, false);
    }
    void SetUp() override { startView(32); }
    void TearDown() override {
        setMapDimFilter(nullptr);
        resetMapOverlays();
        releaseAll();
        platform().closeDisplay();
    }

    static Surface& plane(int layer) { return surfaceSet().layerSurfaces[layer]; }
    static DisplayObject& thumb(int slot) { return *objectById(displayList().namedObjects[slot]); }
    static MapSquare& square(int column, int row) { return documents().mapData.squares[row][column]; }
};

}  // namespace bf::maptest
