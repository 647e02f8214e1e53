// The event markers on the map view; see event_markers.h.
#include "screens/events/event_markers.h"

#include <algorithm>

#include "document/definitions.h"
#include "render/display_list.h"
#include "render/surface_set.h"
#include "screens/events/event_editor.h"
#include "screens/events/event_placement.h"
#include "screens/map/view/map_view.h"

namespace bf {
namespace {

constexpr int kViewRight = kMapViewX + kMapViewWidth;    // 592, exclusive
constexpr int kViewBottom = kMapViewY + kMapViewHeight;  // 456, exclusive
constexpr std::uint8_t kMarkerLayer = 1;
constexpr std::uint16_t kCurrentKindPriority = 10;
constexpr std::uint16_t kOtherKindPriority = 15;
constexpr int kIconSize = 16;

// What a marker object keeps in its state words, so that it names its event
// and can be told from an object that took its id after the display list was
// emptied (a screen entry empties it under a table that has not been told).
enum : int { kStateGroup = 0, kStateEvent = 1, kStateImage = 2, kStateTag = 15 };
constexpr std::int16_t kMarkerTag = 0x4576;

struct Marker {
    std::uint16_t object;  // display object id; kNoObject: the entry is free
    std::uint8_t group, event;
    std::uint8_t image;    // object picture, or the icon: 0 BG, 1 POS, 2 EXIT
    std::uint8_t look;     // 1: the second frame of an object picture
    std::uint16_t frameWidth, frameHeight;
};

struct MarkerTable {
    Marker markers[kEventMarkerCount];
    std::uint8_t ofEvent[kMarkerGroupCount][kSxyRecordCount];  // marker number or kNoMarker
    int count;
    bool listFull;  // addObject failed during this pass: no use asking again
};

MarkerTable gTable = [] {
    MarkerTable t{};
    for (Marker& m : t.markers) m.object = kNoObject;
    for (auto& group : t.ofEvent)
        for (std::uint8_t& k : group) k = kNoMarker;
    return t;
}();

// The picture a record shows: an object picture of the record's own section,
// or the group's icon.
struct Picture {
    SurfaceRef surface;
    std::uint8_t image;
    std::uint16_t width, height;
};

// An OBJ or ALIAS section without a CHAR field, or a picture that did not
// load, gives nothing to show.
bool pictureOf(int group, const SxyRecord& record, Picture& out) {
    if (group != kGroupObj) {
        static constexpr int kIcons[] = {0, AssetMarkerBg, AssetMarkerPos, AssetMarkerExit};
        out = {assetSurface(kIcons[group]), static_cast<std::uint8_t>(group - 1), kIconSize, kIconSize};
        return true;
    }
    const int field = firstSpecialField(objSectionOf(record), SPECIAL_CHAR);
    if (field < 0) return false;
    const auto image = static_cast<std::uint8_t>(record.fields[field][0]);
    const ObjCharEntry& entry = objCharTable().entries[image];
    if (entry.used != 1 || entry.frameWidth == 0 || entry.frameHeight == 0) return false;
    out = {objectSurface(image), image, entry.frameWidth, entry.frameHeight};
    return true;
}

const SxyRecord& recordOf(int group, int event) {
    return documents().sxyData.tables[tableOfMarkerGroup(group)].records[event];
}

// A position past the grid (a shifted map can leave one at 65535) has no
// square to stand on.
bool standsOnGrid(const SxyRecord& record) { return record.x < kMapSize && record.y < kMapSize; }

bool showsOnMap(int group, const SxyRecord& record) {
    return sxyRecordUsed(tableOfMarkerGroup(group), record) && standsOnGrid(record);
}

MarkerView currentView() {
    const MapViewState& view = mapView();
    return {view.scrollX, view.scrollY, view.zoomShift};
}

void applyPicture(const MarkerPicture& at, DisplayObject& o) {
    o.srcX = at.srcX;
    o.srcY = at.srcY;
    o.srcWidth = at.srcWidth;
    o.srcHeight = at.srcHeight;
    o.x = at.x;
    o.y = at.y;
    o.width = at.width;
    o.height = at.height;
}

bool isOurObject(int k) {
    const Marker& m = gTable.markers[k];
    const DisplayList& list = displayList();
    if (m.object >= kObjectCount || list.namedObjects[kEventMarkerSlotFirst + k] != m.object) return false;
    const DisplayObject& o = list.objects[m.object];
    return o.surface != SurfaceRef::None && o.layer == kMarkerLayer && o.state[kStateTag] == kMarkerTag &&
           o.state[kStateGroup] == m.group && o.state[kStateEvent] == m.event;
}

void freeMarker(int k) {
    Marker& m = gTable.markers[k];
    if (m.object == kNoObject) return;
    if (isOurObject(k)) removeObject(m.object);
    displayList().namedObjects[kEventMarkerSlotFirst + k] = kEmptyEntry;
    gTable.ofEvent[m.group][m.event] = kNoMarker;
    m.object = kNoObject;
    --gTable.count;
}

int freeEntry() {
    for (int k = 0; k < kEventMarkerCount; ++k)
        if (gTable.markers[k].object == kNoObject) return k;
    return -1;
}

std::uint8_t currentGroup() { return markerGroupOfSection(eventEditor().section); }
std::uint16_t priorityOf(int group) {
    return group == currentGroup() ? kCurrentKindPriority : kOtherKindPriority;
}

// One group's markers brought up to date: made where missing, placed where
// present, freed for records no longer in use or off the grid (an undo can
// take a record back from under its marker) and remade where a field
// object's picture changed.
void refreshGroup(int group, std::uint16_t priority) {
    for (int i = 0; i < kSxyRecordCount; ++i) {
        const SxyRecord& record = recordOf(group, i);
        const std::uint8_t k = gTable.ofEvent[group][i];
        const auto event = static_cast<std::uint8_t>(i);
        if (!showsOnMap(group, record)) {
            if (k != kNoMarker) freeMarker(k);
            continue;
        }
        if (k == kNoMarker) {
            if (!gTable.listFull && gTable.count < kEventMarkerCount) createMarker(static_cast<std::uint8_t>(group), event, priority);
            continue;
        }
        if (group != kGroupObj) {
            placeMarker(k);
            continue;
        }
        Picture picture;
        if (!pictureOf(group, record, picture) || picture.image != gTable.markers[k].image) {
            freeMarker(k);
            if (!gTable.listFull) createMarker(kGroupObj, event, priority);
            continue;
        }
        setMarkerLook(k, objAltLook(record));
    }
}

void freeGroup(int group) {
    for (std::uint8_t k : gTable.ofEvent[group])
        if (k != kNoMarker) freeMarker(k);
}

// The current section's group first, so that a full table leaves the kind
// being edited with its markers.
void refreshShownGroups() {
    gTable.listFull = false;
    const int current = currentGroup();
    refreshGroup(current, kCurrentKindPriority);
    for (int group = 0; group < kMarkerGroupCount; ++group) {
        if (group == current) continue;
        if (eventEditor().allKinds) refreshGroup(group, kOtherKindPriority);
        else freeGroup(group);
    }
}

}  // namespace

SxyKind tableOfMarkerGroup(int group) {
    static constexpr SxyKind kTables[kMarkerGroupCount] = {SXY_OBJ, SXY_BG, SXY_POS, SXY_EXIT};
    return kTables[group & 3];
}

std::uint8_t markerGroupOfSection(std::uint8_t section) {
    switch (section) {
        case SECTION_EXIT: return kGroupExit;
        case SECTION_POS: return kGroupPos;
        case SECTION_BG: return kGroupBg;
        default: return kGroupObj;
    }
}

bool placeMarkerPicture(int column, int row, int frameWidth, int frameHeight, bool secondFrame,
                        const MarkerView& view, MarkerPicture& out) {
    const int z = view.zoomShift;
    // Vertically: the frame's bottom on the square's bottom; what rises above
    // the view is cut from the frame's top.
    const int bottom = (row - view.scrollY + 1) * 16;
    const int visibleHeight = std::min(frameHeight, bottom);
    int srcHeight = visibleHeight;
    int height = visibleHeight >> z;
    const int y = kMapViewY + ((bottom - visibleHeight) >> z);
    if (y + height > kViewBottom) {
        height = kViewBottom - y;
        srcHeight = height << z;
    }
    // Horizontally: centred on the square; what lies left of the view is cut
    // from the frame's left.
    int left = (column - view.scrollX) * 16 + 8 - frameWidth / 2;
    int srcX = 0;
    int visibleWidth = frameWidth;
    if (left < 0) {
        visibleWidth = frameWidth + left;
        srcX = -left;
        left = 0;
    }
    int srcWidth = visibleWidth;
    int width = visibleWidth >> z;
    const int x = kMapViewX + (left >> z);
    if (x + width > kViewRight) {
        width = kViewRight - x;
        srcWidth = width << z;
    }
    if (secondFrame) srcX += frameWidth;
    if (x < kMapViewX || x >= kViewRight || y < kMapViewY || y >= kViewBottom) return false;
    if (width <= 0 || height <= 0 || srcWidth <= 0 || srcHeight <= 0) return false;
    out = {static_cast<std::int16_t>(srcX), static_cast<std::int16_t>(frameHeight - visibleHeight),
           static_cast<std::int16_t>(srcWidth), static_cast<std::int16_t>(srcHeight),
           static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
           static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height)};
    return true;
}

std::uint8_t createMarker(std::uint8_t group, std::uint8_t event, std::uint16_t priority) {
    if (group >= kMarkerGroupCount) return kNoMarker;
    if (gTable.ofEvent[group][event] != kNoMarker) return gTable.ofEvent[group][event];
    const SxyRecord& record = recordOf(group, event);
    Picture picture;
    if (!showsOnMap(group, record) || !pictureOf(group, record, picture)) return kNoMarker;
    const std::uint8_t look = group == kGroupObj && objAltLook(record) == 1 ? 1 : 0;
    MarkerPicture at;
    if (!placeMarkerPicture(record.x, record.y, picture.width, picture.height, look == 1, currentView(), at))
        return kNoMarker;
    const int k = freeEntry();
    if (k < 0) return kNoMarker;
    DisplayObject templ{};
    templ.surface = picture.surface;
    templ.layer = kMarkerLayer;
    templ.order = priority;
    applyPicture(at, templ);
    templ.state[kStateGroup] = group;
    templ.state[kStateEvent] = event;
    templ.state[kStateImage] = picture.image;
    templ.state[kStateTag] = kMarkerTag;
    const std::uint16_t id = addObject(templ, at.x, at.y, false);
    if (id == kNoObject) {
        gTable.listFull = true;
        return kNoMarker;
    }
    gTable.markers[k] = {id, group, event, picture.image, look, picture.width, picture.height};
    gTable.ofEvent[group][event] = static_cast<std::uint8_t>(k);
    displayList().namedObjects[kEventMarkerSlotFirst + k] = id;
    ++gTable.count;
    return static_cast<std::uint8_t>(k);
}

void placeMarker(std::uint8_t marker) {
    if (marker >= kEventMarkerCount) return;
    const Marker& m = gTable.markers[marker];
    if (m.object == kNoObject) return;
    const SxyRecord& record = recordOf(m.group, m.event);
    MarkerPicture at;
    if (!isOurObject(marker) || !standsOnGrid(record) ||
        !placeMarkerPicture(record.x, record.y, m.frameWidth, m.frameHeight, m.look == 1, currentView(), at)) {
        freeMarker(marker);
        return;
    }
    applyPicture(at, displayList().objects[m.object]);
}

// The look is kept with the marker and the marker placed again, so that a
// picture cut at the view's left edge stays cut in its second frame too.
void setMarkerLook(std::uint8_t marker, std::uint8_t altLook) {
    if (marker >= kEventMarkerCount || gTable.markers[marker].object == kNoObject) return;
    gTable.markers[marker].look = altLook == 1 ? 1 : 0;
    placeMarker(marker);
}

std::uint8_t markerOfEvent(std::uint8_t group, std::uint8_t event) {
    return group < kMarkerGroupCount ? gTable.ofEvent[group][event] : kNoMarker;
}

int eventMarkerCount() { return gTable.count; }

void removeAllMarkers() {
    for (int k = 0; k < kEventMarkerCount; ++k) freeMarker(k);
    std::fill(displayList().namedObjects + kEventMarkerSlotFirst, displayList().namedObjects + kObjectCount,
              kEmptyEntry);
}

void createEventMarkers() {
    removeAllMarkers();
    refreshShownGroups();
}

void refreshEventMarkers() {
    if (eventEditorOpen()) refreshShownGroups();
}

void showAllKindsMarkers(bool all) {
    gTable.listFull = false;
    const int current = currentGroup();
    for (int group = 0; group < kMarkerGroupCount; ++group) {
        if (group == current) continue;
        if (all) refreshGroup(group, kOtherKindPriority);
        else freeGroup(group);
    }
}

void freeEventMarker(std::uint8_t group, std::uint8_t event) {
    const std::uint8_t k = markerOfEvent(group, event);
    if (k != kNoMarker) freeMarker(k);
}

void remakeEventMarker(std::uint8_t group, std::uint8_t event) {
    if (group >= kMarkerGroupCount) return;
    freeEventMarker(group, event);
    gTable.listFull = false;
    createMarker(group, event, priorityOf(group));
}

void setEventMarkerLook(std::uint8_t group, std::uint8_t event, std::uint8_t altLook) {
    const std::uint8_t k = markerOfEvent(group, event);
    if (k != kNoMarker) setMarkerLook(k, altLook);
}

}  // namespace bf
