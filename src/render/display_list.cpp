// The display list: 256 objects, five layer lists kept sorted by order key and
// the hit test by id. The composition of a frame is in display_list_compose.cpp.
#include "render/display_list.h"

#include "render/controls.h"
#include "render/draw.h"
#include "render/surface_set.h"

namespace bf {

namespace {
DisplayList gDisplayList = [] {
    DisplayList d{};
    for (auto& list : d.layerLists)
        for (auto& entry : list) entry = kEmptyEntry;
    return d;
}();

// Puts the id into the first empty entry of its layer's list.
void insertIntoLayer(unsigned id, int layer) {
    std::uint16_t* list = gDisplayList.layerLists[layer];
    for (int i = 0; i < kObjectCount; ++i) {
        if (list[i] == kEmptyEntry) {
            list[i] = static_cast<std::uint16_t>(id);
            break;
        }
    }
    sortLayer(layer);
}

void takeOutOfLayer(unsigned id, int layer) {
    std::uint16_t* list = gDisplayList.layerLists[layer];
    for (int i = 0; i < kObjectCount; ++i)
        if (list[i] == id) list[i] = kEmptyEntry;
    sortLayer(layer);
}

bool validLayer(int layer) { return layer >= 0 && layer < kObjectLayers; }

bool pointerIn(const DisplayObject& o) {
    int mx = input().mouseX, my = input().mouseY;
    return o.x <= mx && mx < o.x + o.width && o.y <= my && my < o.y + o.height;
}
}  // namespace

// The surface set member an object shows; nullptr for None and unknown numbers.
Surface* resolveSurface(SurfaceRef ref) {
    SurfaceSet& set = surfaceSet();
    int n = static_cast<int>(ref);
    if (n >= static_cast<int>(SurfaceRef::Layer0) && n <= static_cast<int>(SurfaceRef::Layer3))
        return &set.layerSurfaces[n - static_cast<int>(SurfaceRef::Layer0)];
    if (ref == SurfaceRef::BrushPlane) return &set.brushPlane;
    if (ref == SurfaceRef::CharScratch) return &set.charScratch;
    if (ref == SurfaceRef::BackBuffer) return &set.backBuffer;
    int asset = n - static_cast<int>(SurfaceRef::Asset0);
    if (asset >= 0 && asset < kImageAssetCount) return &set.imageAssets[asset];
    int object = n - static_cast<int>(SurfaceRef::Object0);
    if (object >= 0 && object < kObjectImageCount) return &set.objectImages[object];
    return nullptr;
}

DisplayList& displayList() { return gDisplayList; }

DisplayObject* objectById(unsigned id) {
    return id < static_cast<unsigned>(kObjectCount) ? &gDisplayList.objects[id] : nullptr;
}

void resetDisplayList() {
    for (int id = 0; id < kObjectCount; ++id) clearObject(static_cast<unsigned>(id));
    for (auto& slot : gDisplayList.namedObjects) slot = 0;
    for (auto& list : gDisplayList.layerLists)
        for (auto& entry : list) entry = kEmptyEntry;
}

void clearObject(unsigned id) {
    if (DisplayObject* o = objectById(id)) *o = DisplayObject{};
}

std::uint16_t addObject(const DisplayObject& templ, std::int16_t x, std::int16_t y, bool hidden) {
    if (templ.surface == SurfaceRef::None || !validLayer(templ.layer)) return kNoObject;
    for (int id = 0; id < kObjectCount; ++id) {
        DisplayObject& o = gDisplayList.objects[id];
        if (o.surface != SurfaceRef::None) continue;
        o = templ;
        o.x = x;
        o.y = y;
        o.hidden = hidden ? 1 : 0;
        insertIntoLayer(static_cast<unsigned>(id), o.layer);
        return static_cast<std::uint16_t>(id);
    }
    return kNoObject;
}

void removeObject(unsigned id) {
    DisplayObject* o = objectById(id);
    if (!o || o->surface == SurfaceRef::None) return;
    if (validLayer(o->layer)) takeOutOfLayer(id, o->layer);
    clearObject(id);
}

// Exchange sort: empty entries move behind all others, the rest stand in
// descending order key, so the largest key is drawn first and the smallest lies
// in front. Ties keep whatever order the exchanges leave.
//
// Entries past the last non-empty one stay empty through every exchange (an
// exchange needs a non-empty entry j), so the loops stop there: the same
// result, in time that grows with the layer's objects rather than with the
// list's 256 places (the event markers add over two hundred one by one).
void sortLayer(int layer) {
    if (!validLayer(layer)) return;
    std::uint16_t* list = gDisplayList.layerLists[layer];
    const DisplayObject* objects = gDisplayList.objects;
    int end = kObjectCount;
    while (end > 0 && list[end - 1] == kEmptyEntry) --end;
    for (int i = 0; i < end - 1; ++i) {
        for (int j = i + 1; j < end; ++j) {
            if (list[j] == kEmptyEntry) continue;
            if (list[i] == kEmptyEntry || objects[list[i]].order < objects[list[j]].order) {
                std::uint16_t t = list[i];
                list[i] = list[j];
                list[j] = t;
            }
        }
    }
}

void moveToLayer(unsigned id, int newLayer) {
    DisplayObject* o = objectById(id);
    if (!o || o->surface == SurfaceRef::None || !validLayer(newLayer)) return;
    if (validLayer(o->layer)) takeOutOfLayer(id, o->layer);
    o->layer = static_cast<std::uint8_t>(newLayer);
    insertIntoLayer(id, newLayer);
}

void drawLayer(int layer) {
    if (!validLayer(layer)) return;
    const std::uint16_t* list = gDisplayList.layerLists[layer];
    for (int i = 0; i < kObjectCount && list[i] != kEmptyEntry; ++i) {
        const DisplayObject& o = gDisplayList.objects[list[i]];
        if (o.surface == SurfaceRef::None || o.hidden) continue;
        const Surface* source = resolveSurface(o.surface);
        if (!source) continue;
        blit(*source, o.srcX, o.srcY, o.srcWidth, o.srcHeight, surfaceSet().backBuffer, o.x, o.y,
             o.width, o.height);
    }
}

// By id, not by drawing order: where objects overlap the one created earlier
// wins, whatever its layer.
std::uint16_t hitTest() {
    for (int id = 0; id < kObjectCount; ++id) {
        const DisplayObject& o = gDisplayList.objects[id];
        if (o.surface != SurfaceRef::None && !o.hidden && pointerIn(o))
            return static_cast<std::uint16_t>(id);
    }
    return kNoObject;
}

bool pointerInObject(unsigned id, bool respectHidden) {
    const DisplayObject* o = objectById(id);
    if (!o || o->surface == SurfaceRef::None) return false;
    if (respectHidden && o->hidden) return false;
    return pointerIn(*o);
}

}  // namespace bf
