// The SurfaceSet: the fixed set of surfaces every screen draws into — the
// back buffer, the four planes (UI, BG0, BG1, overlay), the brush plane, the
// one-char scratch surface, the twenty interface bitmaps, the object images
// and the cursors — with their set-up, loss and release.
#pragma once
#include <cstddef>
#include <cstdint>

#include "asset_table.h"
#include "platform/surface.h"

namespace bf {

// The colour key of the planes, the brush plane and the char scratch surface:
// a blue of 1, practically black. Filling with it makes an area transparent.
constexpr std::uint32_t transparentKey = 1;

// Key of the field-object pictures and the walking figure.
constexpr std::uint32_t objectImageKey = 0xD7A8DD;

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
constexpr int kLayerCount = 4;
constexpr int kBrushPlaneWidth = 544;
constexpr int kBrushPlaneHeight = 416;
constexpr int kImageAssetCount = 20;
constexpr int kObjectImageCount = 256;

// Planes, back to front.
enum Layer : int { LayerUi = 0, LayerBg0 = 1, LayerBg1 = 2, LayerOverlay = 3 };

// Indices of the interface bitmaps in imageAssets.
enum ImageAsset : int {
    AssetFont = 0,            // 576x64, the bitmap font
    AssetFramePieces = 1,     // 48x32, sunken frame pieces
    AssetToolbarIcons = 2,    // 128x448, toolbar icons normal/pressed
    AssetControls = 3,        // 48x96, grid patterns, dot, selection edges, ticks ...
    AssetTextButtons = 4,     // 64x192, text buttons
    AssetFaces = 5,           // 32x64, frame-rate faces
    AssetArrows = 6,          // 48x80, arrow buttons, scroll track, thumb
    AssetChrome = 7,          // 48x160, window-chrome cells
    AssetHexGrid = 8,         // 256x256
    AssetCellWindow = 9,      // 160x344
    AssetHeightMove = 10,     // 72x56
    AssetEventWindow = 11,    // 248x312
    AssetCellChange = 12,     // 136x136
    AssetListWindow = 13,     // 248x296
    AssetMarkerBg = 14,       // 16x16
    AssetMarkerPos = 15,      // 16x16
    AssetMarkerExit = 16,     // 16x16
    AssetSettings = 17,       // 200x112
    AssetWalker = 18,         // 64x96
    AssetWalkFrame = 19,      // 272x224
};

// The rows of the twenty interface bitmaps (resource id, size, key) and of the
// four cursors (resource id, hot spot) are the art's own table, kImageAssetTable
// and kCursorTable of asset_table.h.

// The video memory figures are a fixed budget for off-screen surfaces and
// what the current surfaces leave of it.
constexpr std::uint32_t kVideoMemoryBudget = 64u * 1024u * 1024u;

struct SurfaceSet {
    bool displayReady = false;     // the display (window or full screen) is set up
    bool clipperReady = false;     // the window binding; kept for the release order
    int colorMode = 0;             // as createSurfaces was asked
    bool fullScreen = false;
    Surface backBuffer;
    Surface layerSurfaces[kLayerCount];
    Surface brushPlane;
    Surface charScratch;
    Surface imageAssets[kImageAssetCount];
    Surface objectImages[kObjectImageCount];
    bool cursorsLoaded = false;
    std::uint32_t videoMemoryTotal = 0;
    std::uint32_t videoMemoryFree = 0;
};

SurfaceSet& surfaceSet();
// Releases every surface (object images too) and returns to the start-up state.
void resetSurfaceSet();

// Sets up the display for the mode and every surface of the set. Fails only
// when the display cannot take the mode (or none is open); a bitmap or
// object image that cannot be loaded just leaves its surface empty.
bool createSurfaces(int width, int height, int colorMode, bool fullScreen);
// Releases the set in its fixed order; the object images stay. Twice is harmless.
void releaseSurfaces();
// releaseSurfaces, then the object images and the display's surfaces.
void releaseAll();
// Called first in every frame: when the display lost its surfaces, re-creates
// the planes, the char scratch and the brush plane and reloads the bitmaps and
// the object images. Returns true then; the caller calls redrawScreen.
bool restoreLostSurfaces();

// Releases what the slot holds, then makes an off-screen surface of that size
// in the set's pixel format.
bool createPlainSurface(Surface& slot, int width, int height);
// Source colour key for blits; 0 means no key.
void setColorKey(Surface& surface, std::uint32_t colour);

// Loads an 8-bit bitmap with its colour table into a new surface in the
// format of colorMode (32 or 24 convert; 8 stores the indices as pixel
// values; anything else fails). The resource form looks in the embedded
// resources; the name form reads the file. A missing, truncated or malformed
// bitmap fails and leaves the slot empty.
bool loadImageAsset(int resourceId, Surface& slot);
bool loadImageAsset(const char* fileName, Surface& slot);
// Same, from a BMP file already in memory.
bool loadImageFromMemory(const std::uint8_t* data, std::size_t size, int colorMode,
                         int bytesPerPixel, Surface& slot);

void loadImageAssets();
// For every object-list entry in use: its image (key 0xD7A8DD), and half its
// width and its height recorded in the entry.
void loadObjectImages();
// Reads object picture `index` again from its file. A picture that cannot be
// read (a file caught half-written) keeps the one shown before: false.
bool reloadObjectImage(int index);
void loadCursors();

void clearLayer(int layer);
void clearAllLayers();
void clearBrushPlane();

// Bytes held by the set's surfaces (for the video memory figures).
std::uint32_t surfaceSetBytes();

}  // namespace bf
