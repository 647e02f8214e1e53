// The height and move window: a 72x56 panel with the value in its blue title
// bar, the filter box beside it and two boxes that choose between heights and
// move flags. Presses on it drag it by its title, click the filter box or
// choose a kind; the rest of the tool is map_height_move.cpp.
#include <array>

#include "render/controls.h"
#include "render/draw.h"
#include "render/hot_spot_table.h"
#include "render/surface_set.h"
#include "screens/map/tools/map_height_move.h"
#include "screens/map/layout/map_objects.h"
#include "screens/map/view/map_view.h"
#include "shell/tasks.h"

namespace bf {
namespace {

// Inside the window picture, from its top-left corner.
constexpr int kFilterX = 2, kFilterY = 2;
constexpr int kValueX = 20, kValueY = 2;
constexpr int kBoxX = 2, kHeightBoxY = 20, kMoveBoxY = 38;
constexpr int kChromeFilterRow = 1;   // the patterned button: column 0 off, column 1 on
constexpr std::uint32_t kTitleBlue = 0x0000FF;
constexpr std::uint32_t kBoxWhite = 0xFFFFFF;

// The window's hot spots, relative to its top-left corner.
constexpr std::array<HotSpotRow, 4> kHotSpots{{
    {18, 2, 71, 17, kHeightMoveTitle},       // blue title bar: drags the window
    {2, 2, 17, 17, kHeightMoveFilterBox},    // filter box
    {2, 20, 17, 35, kHeightMoveHeightBox},   // the Height box
    {2, 38, 17, 53, kHeightMoveMoveBox},     // the Move box
}};
// Every code from 0 to 3 has exactly one row.
static_assert(kHotSpots.size() == kHeightMoveMoveBox + 1);

// A window of one object.
constexpr FloatingWindow kWindow{kMapObjHeightMoveWindow, kMapObjHeightMoveWindow, kHotSpots, nullptr};

Surface& windowImage() { return surfaceSet().imageAssets[AssetHeightMove]; }

void drawFilterBox(bool pressed) {
    drawChromeCell(windowImage(), kChromeFilterRow, pressed || heightMoveState().filter ? 1 : 0,
                   kFilterX, kFilterY);
}

// The chosen kind's box carries the black dot, the other is plain white.
void drawKindMarks() {
    Surface& image = windowImage();
    const bool heights = heightMoveState().kind == kEditHeight;
    drawCheckBox(image, kBoxX, kHeightBoxY, kBoxWhite);
    drawCheckBox(image, kBoxX, kMoveBoxY, kBoxWhite);
    drawCheckBox(image, kBoxX, heights ? kHeightBoxY : kMoveBoxY, 0);
}

void filterClickTask(int slot) {
    const PushStep step = followPushButton(heightMoveWindowHotSpot() == kHeightMoveFilterBox);
    if (step == PushStep::Held) return;
    if (step == PushStep::Released) {
        heightMoveState().filter ^= 1;
        refreshMapView();
    }
    drawFilterBox(false);
    taskTable().slots[slot].callback = mapHeightMoveTask;
}

// At once, and again in every frame the button is held on the box. A move
// flag is 0 or 1, so a larger height value does not carry over to it.
void chooseKind(std::uint8_t kind) {
    HeightMoveState& state = heightMoveState();
    if (state.kind == kind) return;
    state.kind = kind;
    if (kind == kEditMove && state.value > 1) {
        state.value = 0;
        drawHeightMoveValue();
    }
    drawKindMarks();
    refreshMapView();
}

}  // namespace

const FloatingWindow& heightMoveWindow() { return kWindow; }

bool routeHeightMoveWindowPress(int slot) {
    // Tested on the window itself: the map cursor frame's edges, which come
    // earlier in the display list, may lie under it.
    if (!pointerOnFloatingWindow(kWindow)) return false;
    switch (heightMoveWindowHotSpot()) {
        // After the drag the tool's task takes the slot again.
        case kHeightMoveTitle: beginFloatingWindowDrag(slot, kWindow, mapHeightMoveTask); break;
        case kHeightMoveFilterBox:
            drawFilterBox(true);
            taskTable().slots[slot].callback = filterClickTask;
            break;
        case kHeightMoveHeightBox: chooseKind(kEditHeight); break;
        case kHeightMoveMoveBox: chooseKind(kEditMove); break;
        default: break;   // the rim: nothing
    }
    return true;
}

void drawHeightMoveValue() {
    Surface& image = windowImage();
    fillRect(image, kTitleBlue, kValueX, kValueY, 8, 16);
    drawNumber(image, heightMoveState().value, 1, kValueX, kValueY, StyleOutlined, NumberHex);
}

void drawHeightMoveControls() {
    drawFilterBox(false);
    drawKindMarks();
    drawHeightMoveValue();
}

}  // namespace bf
