// The map area fields of the cell window's lower panel. The map area is the
// rectangle of the grid that belongs to the map; its origin and size are typed
// into four fields as pending values (shown white) and take effect together
// when the apply button is clicked (shown red). Pending values live in the map
// document, so they survive folding, hiding and leaving the screen.
//
// The area must lie on the grid: an origin of 0..1023 and origin plus size at
// most 1024. An apply that would break this is refused as a whole, with a
// message that says why: the edits stay pending and white, and neither the map
// nor its undo copy changes.
#include "document/documents.h"
#include "document/edit_history.h"
#include "document/error_sink.h"
#include "platform/messages.h"
#include "render/controls.h"
#include "render/draw.h"
#include "render/surface_set.h"
#include "screens/map/cell_window/cell_window.h"
#include "screens/map/cell_window/cell_window_parts.h"
#include "screens/map/view/map_view.h"
#include "shell/tasks.h"

namespace bf {

using namespace cellwin;

namespace {

// Field k's box and value field lie on row kFieldY[k] of the window picture.
constexpr int kFieldY[kAreaFieldCount] = {280, 288, 304, 312};
constexpr int kBoxFieldX = 104, kValueFieldX = 120, kValueFieldWidth = 32;
constexpr int kFieldDigits = 4;
constexpr const char* kAreaOffGrid = N_("マップエリアは1024×1024の範囲内に設定して下さい。");
// The field-box mark of the control pieces: a black dot on white.
constexpr int kMarkPieceX = 32, kMarkPieceY = 16;

constexpr std::uint16_t MapData::*kAreaValues[kAreaFieldCount] = {
    &MapData::areaX, &MapData::areaY, &MapData::areaWidth, &MapData::areaHeight};

bool hasPending(const MapData& map, int field) { return map.pendingArea[field] != kAreaNotEdited; }

// What the field shows: its pending value, else the applied one.
std::uint16_t shownValue(const MapData& map, int field) {
    return hasPending(map, field) ? map.pendingArea[field] : map.*kAreaValues[field];
}

// Whether the area the fields show would lie on the grid.
bool shownAreaFitsGrid(const MapData& map) {
    for (int axis = 0; axis < 2; ++axis) {
        const int origin = shownValue(map, axis), size = shownValue(map, axis + 2);
        if (origin >= kMapSize || origin + size > kMapSize) return false;
    }
    return true;
}

void selectField(int slot, int field) {
    InputState& in = input();
    in.keyDown = 0;
    // The press that selects is used up: a later press ends the edit or moves it.
    in.leftHeld = 0;
    MapData& map = documents().mapData;
    map.pendingArea[field] = map.*kAreaValues[field];
    cellWindowState().editedField = static_cast<std::uint8_t>(field);
    taskTable().slots[slot].words[kWordA] = static_cast<std::int16_t>(field);
    drawAreaField(field, map.pendingArea[field], true);
    markAreaField(field);
}

bool onAreaField(std::uint8_t code) {
    return pointerOnCellWindow() && code >= kCellWinOriginX && code <= kCellWinHeight;
}

}  // namespace

void drawAreaField(int field, std::uint16_t value, bool pending) {
    if (field < 0 || field >= kAreaFieldCount) return;
    Surface& image = windowImage();
    fillRect(image, 0x000000, kValueFieldX, kFieldY[field], kValueFieldWidth, 8);
    drawNumber(image, value, kFieldDigits, kValueFieldX, kFieldY[field], pending ? StyleSmall : StyleSmallRed,
               NumberBlanks);
}

void markAreaField(int field) {
    Surface& image = windowImage();
    for (int k = 0; k < kAreaFieldCount; ++k) {
        if (k == field) {
            blit(surfaceSet().imageAssets[AssetControls], kMarkPieceX, kMarkPieceY, 8, 8, image, kBoxFieldX,
                 kFieldY[k], 8, 8);
        } else {
            fillRect(image, 0xFFFFFF, kBoxFieldX + 1, kFieldY[k] + 1, 6, 6);
        }
    }
}

namespace cellwin {

void drawAreaPanel() {
    const MapData& map = documents().mapData;
    for (int k = 0; k < kAreaFieldCount; ++k) drawAreaField(k, shownValue(map, k), hasPending(map, k));
    markAreaField(cellWindowState().editedField);
    drawApplyButton(false);
}

void beginAreaEdit(int slot, int field) { selectField(slot, field); }

void areaEditTask(int slot) {
    InputState& in = input();
    const int field = taskTable().slots[slot].words[kWordA];
    MapData& map = documents().mapData;
    if (in.keyDown) {
        in.keyDown = 0;
        enterDecimalKey(map.pendingArea[field], in.keyCode, kFieldDigits);
        drawAreaField(field, map.pendingArea[field], true);
    }
    if (!in.leftHeld) return;
    const std::uint8_t code = cellWindowHotSpot();
    if (onAreaField(code)) {
        selectField(slot, code - kCellWinOriginX);
        return;
    }
    // Anywhere else: the edit ends and the press is left for the dispatcher.
    cellWindowState().editedField = kNoAreaField;
    markAreaField(kNoAreaField);
    restoreCallback(slot);
}

void applyAreaFields() {
    MapData& map = documents().mapData;
    if (!shownAreaFitsGrid(map)) {
        showError(kAreaOffGrid);
        return;
    }
    snapshotMap(EditKind::MapArea);
    for (int k = 0; k < kAreaFieldCount; ++k) {
        if (!hasPending(map, k)) continue;
        map.*kAreaValues[k] = map.pendingArea[k];
        map.pendingArea[k] = kAreaNotEdited;
        drawAreaField(k, map.*kAreaValues[k], false);
    }
    refreshMapView();
}

}  // namespace cellwin
}  // namespace bf
