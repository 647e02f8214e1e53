// The display list: 256 objects, five layer lists kept sorted by order key and
// the hit test by id. The composition of a frame is in display_list_compose.cpp.
#include "render/display_list.h"

#include <utility>

#include "render/controls.h"
#include "render/draw.h"
#include "render/history_surface.h"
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
    if (ref == kHistoryWindowSurface) return &historyWindowSurface();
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
// The two changes the list sees (an id added at the end of a sorted list, an
// id taken out of one) leave the same order through two shortcuts that the
// whole sort would reach too; a test holds the shortcuts to it:
//   * entries past the last non-empty one stay empty through every exchange
//     (an exchange needs a non-empty entry j), so the loops stop there;
//   * where the non-empty entries already stand in descending order, no two
//     of them are ever exchanged: the empty ones are only closed up;
//   * where all but the last entry stand sorted and without a gap, the last
//     is the only one any entry is exchanged with, once per entry.
// So the event markers, added and taken out one by one over two hundred
// times, cost a pass over the list each rather than the list squared.
namespace {
int orderOf(std::uint16_t id) { return gDisplayList.objects[id].order; }

// The non-empty entries of list[0, end) never rise in order.
bool descending(const std::uint16_t* list, int end, bool gapsAllowed) {
    int previous = -1;
    for (int i = 0; i < end; ++i) {
        if (list[i] == kEmptyEntry) {
            if (!gapsAllowed) return false;
            continue;
        }
        if (previous >= 0 && orderOf(list[previous]) < orderOf(list[i])) return false;
        previous = i;
    }
    return true;
}

void closeGaps(std::uint16_t* list, int end) {
    int to = 0;
    for (int i = 0; i < end; ++i)
        if (list[i] != kEmptyEntry) list[to++] = list[i];
    for (; to < end; ++to) list[to] = kEmptyEntry;
}
}  // namespace

void sortLayer(int layer) {
    if (!validLayer(layer)) return;
    std::uint16_t* list = gDisplayList.layerLists[layer];
    int end = kObjectCount;
    while (end > 0 && list[end - 1] == kEmptyEntry) --end;
    if (descending(list, end, true)) {
        closeGaps(list, end);
        return;
    }
    if (descending(list, end - 1, false)) {
        for (int i = 0; i < end - 1; ++i)
            if (orderOf(list[i]) < orderOf(list[end - 1])) std::swap(list[i], list[end - 1]);
        return;
    }
    for (int i = 0; i < end - 1; ++i) {
        for (int j = i + 1; j < end; ++j) {
            if (list[j] == kEmptyEntry) continue;
            if (list[i] == kEmptyEntry || orderOf(list[i]) < orderOf(list[j])) std::swap(list[i], list[j]);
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
