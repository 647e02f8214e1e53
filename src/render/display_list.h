// Display objects: rectangles that show part of a surface at a screen position,
// in five object layers interleaved with the four planes when a frame is composed.
// Windows, panes, thumbs, selection edges and markers are display objects; moving
// or hiding one is a write to its fields, since every frame is composed anew.
#pragma once
#include <cstdint>

namespace bf {

// Which member of the surface set an object shows. Kept as a small number rather
// than a pointer so that templates are constants and objects survive the surfaces
// being re-created (mode switch, lost display).
enum class SurfaceRef : std::uint16_t {
    None = 0,
    Layer0 = 1,        // UI plane
    Layer1 = 2,        // BG0 plane
    Layer2 = 3,        // BG1 plane
    Layer3 = 4,        // overlay plane
    BrushPlane = 5,
    CharScratch = 6,
    BackBuffer = 7,
    Asset0 = 32,       // + index 0..19 of the interface bitmaps
    Object0 = 64,      // + index 0..255 of the object images
};

constexpr SurfaceRef assetSurface(int index) {
    return static_cast<SurfaceRef>(static_cast<int>(SurfaceRef::Asset0) + index);
}
constexpr SurfaceRef objectSurface(int index) {
    return static_cast<SurfaceRef>(static_cast<int>(SurfaceRef::Object0) + index);
}
constexpr SurfaceRef layerSurface(int layer) {
    return static_cast<SurfaceRef>(static_cast<int>(SurfaceRef::Layer0) + layer);
}

struct DisplayObject {
    SurfaceRef surface;          // None marks a free object
    std::int16_t srcWidth, srcHeight;
    std::int16_t srcX, srcY;
    std::uint16_t width, height; // on screen; differs from the source size when scaled
    std::int16_t x, y;
    std::uint16_t order;         // larger keys are drawn first, so smaller keys lie in front
    std::uint8_t layer;          // 0..4, 0 frontmost
    std::uint8_t hidden;
    std::int16_t state[16];      // for the object's owner
};

inline constexpr int kObjectCount = 256;
inline constexpr int kObjectLayers = 5;
inline constexpr std::uint16_t kNoObject = 256;        // addObject / hitTest: none
inline constexpr std::uint16_t kEmptyEntry = 0xFFFF;   // empty layer-list entry

struct DisplayList {
    DisplayObject objects[kObjectCount];
    std::uint16_t layerLists[kObjectLayers][kObjectCount];
    std::uint16_t namedObjects[kObjectCount];
};

DisplayList& displayList();

struct Surface;
// The surface set member a reference names; nullptr for None and unknown numbers.
Surface* resolveSurface(SurfaceRef ref);

// The object with this id, or nullptr for 256 and other ids that name no object
// (a failed addObject hands back 256, which callers store without checking).
DisplayObject* objectById(unsigned id);

void resetDisplayList();
void clearObject(unsigned id);
std::uint16_t addObject(const DisplayObject& templ, std::int16_t x, std::int16_t y, bool hidden);
void removeObject(unsigned id);
void sortLayer(int layer);
void moveToLayer(unsigned id, int newLayer);
void drawLayer(int layer);
std::uint16_t hitTest();
bool pointerInObject(unsigned id, bool respectHidden);
// Back to front: grey, object layer 4, the UI plane, layer 3, the BG0 plane,
// layer 2, the BG1 plane, layer 1, the overlay plane, layer 0.
void composeScreen();

}  // namespace bf
