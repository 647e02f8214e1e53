// The SurfaceSet: set-up for a display mode, the per-frame loss check, the
// release order, and loading the interface bitmaps, object images and cursors.
#include "render/surface_set.h"

#include <string>
#include <utility>
#include <vector>

#include "document/definitions.h"
#include "document/error_sink.h"
#include "document/file_io.h"
#include "embedded_assets.h"
#include "platform/platform.h"
#include "render/history_surface.h"

namespace bf {
namespace {

constexpr std::size_t kMaxImageFileBytes = 64u * 1024u * 1024u;

Surface gHistoryWindow;

SurfaceSet& theSet() {
    static SurfaceSet set;
    return set;
}

int setBytesPerPixel() { return bytesPerPixelForColorMode(theSet().colorMode); }

void createPlanes() {
    SurfaceSet& s = theSet();
    for (Surface& layer : s.layerSurfaces) {
        if (createPlainSurface(layer, kScreenWidth, kScreenHeight)) setColorKey(layer, transparentKey);
    }
    if (createPlainSurface(s.charScratch, 8, 8)) setColorKey(s.charScratch, transparentKey);
    createPlainSurface(gHistoryWindow, kHistoryWindowWidth, kHistoryWindowHeight);
    if (createPlainSurface(s.brushPlane, kBrushPlaneWidth, kBrushPlaneHeight)) {
        setColorKey(s.brushPlane, transparentKey);
        clearBrushPlane();
    }
    // New planes are blank: transparent until the screen draws them again.
    clearAllLayers();
    fillSurface(s.charScratch, transparentKey);
}

void readVideoMemoryFigures() {
    SurfaceSet& s = theSet();
    const std::uint32_t used = surfaceSetBytes();
    s.videoMemoryTotal = kVideoMemoryBudget;
    s.videoMemoryFree = used >= kVideoMemoryBudget ? 0 : kVideoMemoryBudget - used;
}

// An object picture larger than the editor can hold (hundreds of them at
// thousands of pixels a side would not fit in memory) is left out as an
// unreadable one is; the first loading names it.
bool objectPictureFits(const char* path, bool tell) {
    std::vector<std::uint8_t> bytes;
    if (!readWholeFile(path, bytes, kMaxImageFileBytes)) return true;   // the load itself fails
    int width = 0, height = 0;
    if (!bmpPictureSize(bytes.data(), bytes.size(), width, height)) return true;
    if (width <= kMaxObjectPictureSide && height <= kMaxObjectPictureSide) return true;
    if (tell) showFileError(path, kObjectPictureTooLarge);
    return false;
}

void loadObjectImagesTelling(bool tell) {
    SurfaceSet& s = theSet();
    ObjCharTable& table = objCharTable();
    for (int i = 0; i < kObjectImageCount && i < kObjCharCount; ++i) {
        ObjCharEntry& entry = table.entries[i];
        if (entry.used != 1) continue;
        releaseSurface(s.objectImages[i]);
        if (!objectPictureFits(entry.path, tell)) continue;
        if (!loadImageAsset(entry.path, s.objectImages[i])) continue;
        setColorKey(s.objectImages[i], objectImageKey);
        entry.frameWidth = static_cast<std::uint16_t>(s.objectImages[i].width / 2);
        entry.frameHeight = static_cast<std::uint16_t>(s.objectImages[i].height);
    }
}

}  // namespace

Surface& historyWindowSurface() { return gHistoryWindow; }

SurfaceSet& surfaceSet() { return theSet(); }

void resetSurfaceSet() {
    releaseAll();
    theSet() = SurfaceSet{};
}

bool createPlainSurface(Surface& slot, int width, int height) {
    releaseSurface(slot);
    return createSurface(slot, width, height, setBytesPerPixel());
}

void setColorKey(Surface& surface, std::uint32_t colour) { setSurfaceKey(surface, colour); }

bool createSurfaces(int width, int height, int colorMode, bool fullScreen) {
    SurfaceSet& s = theSet();
    s.colorMode = colorMode;
    s.fullScreen = fullScreen;
    // 1. The display in the mode asked for. Our display takes the set's pixel
    //    format, so the back buffer and the converted images always agree.
    if (!platform().setFullScreen(fullScreen)) return false;
    s.displayReady = true;
    if (!createPlainSurface(s.backBuffer, width, height)) {
        s.displayReady = false;
        return false;
    }
    // 2.-3. The window binding; nothing to flip to on this platform.
    s.clipperReady = true;
    // 4. Everything else; what cannot be made stays empty.
    createPlanes();
    loadImageAssets();
    loadObjectImagesTelling(true);
    loadCursors();
    // 5.
    readVideoMemoryFigures();
    return true;
}

void releaseSurfaces() {
    SurfaceSet& s = theSet();
    if (s.cursorsLoaded) platform().releaseCursors();
    s.cursorsLoaded = false;
    for (int i = kImageAssetCount - 1; i >= 0; --i) releaseSurface(s.imageAssets[i]);
    releaseSurface(gHistoryWindow);
    releaseSurface(s.brushPlane);
    releaseSurface(s.charScratch);
    for (int i = kLayerCount - 1; i >= 0; --i) releaseSurface(s.layerSurfaces[i]);
    s.clipperReady = false;
    releaseSurface(s.backBuffer);
    s.displayReady = false;
}

void releaseAll() {
    releaseSurfaces();
    SurfaceSet& s = theSet();
    for (Surface& image : s.objectImages) releaseSurface(image);
    s.videoMemoryTotal = 0;
    s.videoMemoryFree = 0;
}

bool restoreLostSurfaces() {
    if (!platform().surfacesLost()) return false;
    SurfaceSet& s = theSet();
    if (!s.displayReady) return false;
    // The software back buffer keeps its pixels and is composed afresh every
    // frame anyway; the planes come back blank for the screen's redraw.
    createPlanes();
    loadImageAssets();
    loadObjectImages();
    readVideoMemoryFigures();
    return true;
}

bool loadImageAsset(int resourceId, Surface& slot) {
    releaseSurface(slot);
    const EmbeddedResource* r = findEmbeddedResource(resourceId, false);
    if (r == nullptr) return false;
    return loadImageFromMemory(r->data, r->size, theSet().colorMode, setBytesPerPixel(), slot);
}

bool loadImageAsset(const char* fileName, Surface& slot) {
    releaseSurface(slot);
    if (fileName == nullptr || fileName[0] == '\0') return false;
    std::vector<std::uint8_t> bytes;
    // The document layer's reader: a FIFO or a device named as a picture is
    // refused at once instead of stopping the start-up.
    if (!readWholeFile(fileName, bytes, kMaxImageFileBytes)) return false;
    return loadImageFromMemory(bytes.data(), bytes.size(), theSet().colorMode, setBytesPerPixel(),
                               slot);
}

void loadImageAssets() {
    SurfaceSet& s = theSet();
    for (int i = 0; i < kImageAssetCount; ++i) {
        if (loadImageAsset(kImageAssetTable[i].id, s.imageAssets[i]))
            setColorKey(s.imageAssets[i], kImageAssetTable[i].key);
    }
}

void loadObjectImages() { loadObjectImagesTelling(false); }

bool reloadObjectImage(int index) {
    if (index < 0 || index >= kObjectImageCount || index >= kObjCharCount) return false;
    ObjCharEntry& entry = objCharTable().entries[index];
    Surface fresh;
    if (entry.used != 1 || !loadImageAsset(entry.path, fresh)) return false;
    setColorKey(fresh, objectImageKey);
    Surface& shown = theSet().objectImages[index];
    releaseSurface(shown);
    shown = std::move(fresh);
    entry.frameWidth = static_cast<std::uint16_t>(shown.width / 2);
    entry.frameHeight = static_cast<std::uint16_t>(shown.height);
    return true;
}

void loadCursors() {
    SurfaceSet& s = theSet();
    platform().releaseCursors();
    s.cursorsLoaded = true;
    for (const CursorRow& row : kCursorTable) {
        const EmbeddedResource* r = findEmbeddedResource(row.id, true);
        if (r == nullptr) continue;
        Surface picture;
        if (!loadImageFromMemory(r->data, r->size, 32, 4, picture)) continue;
        // Colour cursors take alpha: the key colour is see-through, the rest opaque.
        std::vector<std::uint32_t> argb(static_cast<std::size_t>(picture.width) * picture.height);
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x) {
                const std::uint32_t p = readPixel(picture, x, y);
                argb[static_cast<std::size_t>(y) * picture.width + x] =
                    p == kCursorKey ? 0u : (0xFF000000u | p);
            }
        // A cursor the display cannot make (a dummy video driver) just shows the arrow.
        platform().createCursor(row.index, argb.data(), picture.width, picture.height, row.hotX,
                                row.hotY);
    }
}

void clearLayer(int layer) {
    if (layer < 0 || layer >= kLayerCount) return;
    fillSurface(theSet().layerSurfaces[layer], transparentKey);
}

void clearAllLayers() {
    for (int layer = 0; layer < kLayerCount; ++layer) clearLayer(layer);
}

void clearBrushPlane() { fillSurface(theSet().brushPlane, transparentKey); }

std::uint32_t surfaceSetBytes() {
    const SurfaceSet& s = theSet();
    std::uint64_t total = 0;
    auto add = [&total](const Surface& surface) {
        total += static_cast<std::uint64_t>(surface.pitch) * static_cast<std::uint64_t>(surface.height);
    };
    add(s.backBuffer);
    for (const Surface& layer : s.layerSurfaces) add(layer);
    add(s.brushPlane);
    add(s.charScratch);
    for (const Surface& image : s.imageAssets) add(image);
    for (const Surface& image : s.objectImages) add(image);
    return total > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<std::uint32_t>(total);
}

}  // namespace bf
