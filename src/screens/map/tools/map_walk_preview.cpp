// The walk preview's mode: switching it on and off, the keys of each frame
// (a move under way, Enter's jump, Space's scroll, an arrow's step), the
// presses it handles and putting the figure down with the mouse. The figure's
// and the frame's pixels are map_walk_figure.cpp.
#include "screens/map/tools/map_walk_preview.h"

#include "platform/platform.h"
#include "render/display_list.h"
#include "screens/map/cell_window/cell_window.h"
#include "screens/map/cell_window/map_brush.h"
#include "screens/map/layout/map_hot_spots.h"
#include "screens/map/layout/map_objects.h"
#include "screens/map/map_screen.h"
#include "screens/map/tools/map_tools.h"
#include "screens/map/view/map_view.h"
#include "shell/mode_flags.h"
#include "shell/shell_state.h"

namespace bf {
namespace {

WalkState freshWalkState() {
    WalkState st{};
    st.facing = WalkDirection::Down;
    st.figure = st.frame = kNoObject;
    return st;
}

WalkState gWalk = freshWalkState();

// Switched on, the figure stands on this view square.
constexpr int kStartColumn = 7;
constexpr int kStartRow = 5;

constexpr WalkGround kMapGround = kDocumentGround;

void switchOn(int);
void cleanUp() { freeWalkObjects(); }

const ScreenTool kMapWalkTool{
    .screen = &mapToolScreen(),
    .modeBit = mode::kMapWalk,
    .slot = 8,
    .icon = 11,
    .click = mapWalkClick,
    .task = mapWalkTask,
    .prepare = switchOn,
    .cleanUp = cleanUp,
    .keepsOn = kMapSharedControls,
    .ownArea = hotSpotSet({kMapHotView}),
};

bool held(HeldKey key) { return platform().keyHeld(key); }

// The first arrow held, in the order Up, Down, Left, Right.
WalkDirection heldArrow() {
    if (held(HeldKey::Up)) return WalkDirection::Up;
    if (held(HeldKey::Down)) return WalkDirection::Down;
    if (held(HeldKey::Left)) return WalkDirection::Left;
    if (held(HeldKey::Right)) return WalkDirection::Right;
    return WalkDirection::None;
}

WalkBounds viewBounds() {
    const MapViewState& view = mapView();
    return {view.scrollX, view.scrollY, mapVisibleColumns(view.zoomShift), mapVisibleRows(view.zoomShift)};
}

void switchOn(int) {
    WalkState& st = gWalk;
    const MapViewState& view = mapView();
    hideMapWindows();
    updateMapCursor(kMapHotNone);   // the brush's cursor is not the walker's
    st.playerX = static_cast<std::uint16_t>(view.scrollX + kStartColumn);
    st.playerY = static_cast<std::uint16_t>(view.scrollY + kStartRow);
    st.height = mapHeightAt(st.playerX, st.playerY);
    st.moveKind = 0;
    st.jumpPhase = 0;
    createWalkObjects();
    placeWalkFigure();
}

// An arrow's step: the figure turns, and when the rules let it go the move
// starts with its first frame.
bool tryWalk(WalkDirection d) {
    WalkState& st = gWalk;
    const int zoom = mapView().zoomShift;
    st.speed = zoom != 0 ? 1 : held(HeldKey::Shift) ? 4 : 2;
    faceWalkFigure(d);
    const WalkStep step = tryWalkStep(kMapGround, viewBounds(), st.playerX, st.playerY, st.height, d);
    if (!step.allowed) return false;
    st.height = step.height;
    st.moveKind = static_cast<std::uint8_t>(d);
    layWalkFigureAtHeight();
    continueWalkMove();
    return true;
}

// Enter: a jump over the ledge the figure faces. It starts moving in the
// next frame.
bool tryJump() {
    WalkState& st = gWalk;
    if (!mayJump(kMapGround, viewBounds(), st.playerX, st.playerY, st.facing)) return false;
    st.moveKind = static_cast<std::uint8_t>(static_cast<int>(st.facing) + kJumpMoveOffset);
    st.speed = static_cast<std::uint8_t>(8 >> mapView().zoomShift);
    st.jumpPhase = 0;
    return true;
}

// Space with an arrow: the view moves one square that way while the figure
// keeps its square, as long as the figure stays in view and the view on the
// grid.
void scrollUnderFigure(WalkDirection d) {
    MapViewState& view = mapView();
    const int zoom = view.zoomShift;
    const WalkOffset o = walkOffset(d);
    const int step = o.dx + o.dy;
    const bool vertical = o.dy != 0;
    std::uint16_t& scroll = vertical ? view.scrollY : view.scrollX;
    const int place = (vertical ? gWalk.playerY : gWalk.playerX) - scroll;   // the figure's view row or column
    const int visible = vertical ? mapVisibleRows(zoom) : mapVisibleColumns(zoom);
    const int largest = vertical ? mapMaxScrollY(zoom) : mapMaxScrollX(zoom);
    if (step == 0) return;
    if (step < 0 && (scroll == 0 || place >= visible - 1)) return;
    if (step > 0 && (scroll >= largest || place <= 0)) return;
    scroll = static_cast<std::uint16_t>(scroll + step);
    // The thumbs stay where they are; the view, the tools' overlays and the
    // figure follow.
    refreshMapView();
}

// The frame's key action, in the order a move under way, Enter, Space, an
// arrow; true when one applied.
bool walkKeys() {
    if (gWalk.moveKind != 0) {
        continueWalkMove();
        return true;
    }
    if (held(HeldKey::Enter)) return tryJump();
    if (held(HeldKey::Space)) {
        const WalkDirection d = heldArrow();
        scrollUnderFigure(d);
        return d != WalkDirection::None;
    }
    const WalkDirection d = heldArrow();
    return d != WalkDirection::None && tryWalk(d);
}

// The square under the pointer on the view.
void playerUnderPointer() {
    const MapViewState& view = mapView();
    const InputState& in = input();
    const int p = mapCellSize(view.zoomShift);
    gWalk.playerX = static_cast<std::uint16_t>(view.scrollX + (in.mouseX - kMapViewX) / p);
    gWalk.playerY = static_cast<std::uint16_t>(view.scrollY + (in.mouseY - kMapViewY) / p);
}

// Putting the figure down: it follows the pointer over the view and goes back
// to where it stood while the pointer is off the view; released on the view
// it takes the height of its new square.
void putDownTask(int slot) {
    WalkState& st = gWalk;
    const bool onView = mapHotSpot() == kMapHotView;
    if (onView) {
        playerUnderPointer();
        setWalkFigureAtPlayer(true);
    } else {
        st.playerX = st.heldX;
        st.playerY = st.heldY;
        st.height = st.heldHeight;
        setWalkFigureAtPlayer(st.heldShown != 0);
    }
    placeScreenFrame();
    if (input().leftHeld) return;
    if (onView) {
        st.height = mapHeightAt(st.playerX, st.playerY);
        layWalkFigureAtHeight();
    }
    taskTable().slots[slot].callback = mapWalkTask;
}

void startPutDown(int slot) {
    WalkState& st = gWalk;
    const DisplayObject* figure = objectById(st.figure);
    st.heldX = st.playerX;
    st.heldY = st.playerY;
    st.heldHeight = st.height;
    st.heldShown = figure && !figure->hidden ? 1 : 0;
    taskTable().slots[slot].callback = putDownTask;
    putDownTask(slot);
}

}  // namespace

WalkState& walkState() { return gWalk; }

void resetWalkState() { gWalk = freshWalkState(); }

const ScreenTool& mapWalkTool() { return kMapWalkTool; }

void mapWalkClick(int slot) { runToolClick(slot, kMapWalkTool); }

void mapWalkTask(int slot) {
    if (walkKeys()) {
        placeScreenFrame();
        return;
    }
    if (routeToolPress(slot, kMapWalkTool, mapHotSpot()) == ToolPress::Own) startPutDown(slot);
}

void wireWalkPreview() {
    addMapOverlay(placeWalkFigure);
    editorWiring().resetScreens.add(resetWalkState);
}

}  // namespace bf
