// The walk preview's two display objects: the figure, moved pixel by pixel
// while it walks, and the handheld's screen frame around it, cut to the map
// view so that it never covers the scroll bars.
#include "render/display_list.h"
#include "render/display_list_templates.h"
#include "screens/map/view/map_view.h"
#include "screens/map/tools/map_walk_preview.h"
#include "shell/mode_flags.h"

namespace bf {
namespace {

// The walker's sprite sheet: 16x24 pictures, a row per facing, four steps.
constexpr int kFigureWidth = 16;
constexpr int kFigureHeight = 24;
constexpr int kStepPictures = 4;
constexpr int kStepCycle = 16;

// The screen frame's picture (272 wide, 224 tall) lies with its top-left this
// far up and left of the figure's.
constexpr int kFrameWidth = 272;
constexpr int kFrameHeight = 224;
constexpr int kFrameLeftOfFigure = 128;
constexpr int kFrameAboveFigure = 104;

constexpr int kViewRight = kMapViewX + kMapViewWidth;     // first column past the view
constexpr int kViewBottom = kMapViewY + kMapViewHeight;   // first row past the view

constexpr std::int16_t kFacingRow[] = {0, 24, 0, 72, 48};   // None, Up, Down, Right, Left

DisplayObject* object(std::uint16_t id) {
    DisplayObject* o = objectById(id);
    return o && o->surface != SurfaceRef::None ? o : nullptr;
}

int cellSize() { return mapCellSize(mapView().zoomShift); }

// The figure's place on square (x, y): its feet cover the square, its head
// reaches half a square above it.
void placeFigureOn(DisplayObject& figure, int x, int y) {
    const MapViewState& view = mapView();
    const int p = cellSize();
    figure.width = static_cast<std::uint16_t>(kFigureWidth >> view.zoomShift);
    figure.height = static_cast<std::uint16_t>(kFigureHeight >> view.zoomShift);
    figure.x = static_cast<std::int16_t>(kMapViewX + (x - view.scrollX) * p);
    figure.y = static_cast<std::int16_t>(kMapViewY + (y - view.scrollY) * p - p / 2);
}

// The whole picture inside the view (48..591 x 40..455); the head may reach
// half a square above the view's top row.
bool wholeFigureInView(const DisplayObject& figure) {
    const int p = cellSize();
    return figure.x >= kMapViewX && figure.x + figure.width <= kViewRight && figure.y >= kMapViewY - p / 2 &&
           figure.y + figure.height <= kViewBottom;
}

// One axis of the frame's cut: where it starts on the screen, which part of
// the picture it shows and how much of it.
struct FrameSpan {
    int at, source, size;
};
FrameSpan cutFrameSpan(int start, int viewFirst, int viewEnd, int pictureSize) {
    FrameSpan span{start, 0, pictureSize};
    if (start < viewFirst) {
        span = {viewFirst, viewFirst - start, pictureSize - (viewFirst - start)};
    } else if (start + pictureSize > viewEnd) {
        span.size = viewEnd - start;
    }
    if (span.size < 0 || span.source >= pictureSize) span.size = 0;   // far off the view: nothing
    return span;
}

}  // namespace

void createWalkObjects() {
    WalkState& st = walkState();
    st.figure = addObject(templates::kWalkFigure, kMapViewX, kMapViewY, false);
    st.frame = addObject(templates::kTrapezoid, kMapViewX, kMapViewY, true);
    st.facing = WalkDirection::Down;
    st.stepCounter = 0;
    faceWalkFigure(WalkDirection::Down);
}

void freeWalkObjects() {
    WalkState& st = walkState();
    removeObject(st.figure);
    removeObject(st.frame);
    st.figure = st.frame = kNoObject;
}

void faceWalkFigure(WalkDirection d) {
    WalkState& st = walkState();
    st.facing = d;
    if (DisplayObject* figure = object(st.figure)) {
        figure->srcY = kFacingRow[static_cast<int>(d)];
        figure->srcX = static_cast<std::int16_t>(st.stepCounter / (kStepCycle / kStepPictures) * kFigureWidth);
    }
}

void layWalkFigureAtHeight() {
    const WalkState& st = walkState();
    DisplayObject* figure = object(st.figure);
    const int layer = st.height % 2 != 0 ? 2 : 1;
    if (figure && figure->layer != layer) moveToLayer(st.figure, layer);
}

void setWalkFigureAtPlayer(bool shown) {
    const WalkState& st = walkState();
    DisplayObject* figure = object(st.figure);
    if (!figure) return;
    placeFigureOn(*figure, st.playerX, st.playerY);
    figure->hidden = shown ? 0 : 1;
}

bool playerInView() {
    const MapViewState& view = mapView();
    const WalkState& st = walkState();
    return st.playerX >= view.scrollX && st.playerX < view.scrollX + mapVisibleColumns(view.zoomShift) &&
           st.playerY >= view.scrollY && st.playerY < view.scrollY + mapVisibleRows(view.zoomShift);
}

void continueWalkMove() {
    WalkState& st = walkState();
    DisplayObject* figure = object(st.figure);
    const WalkOffset o = walkOffset(moveDirection(st.moveKind));
    if (!figure || (o.dx == 0 && o.dy == 0)) {
        st.moveKind = 0;   // nothing to move: the move cannot go on
        return;
    }
    const int p = cellSize();
    figure->x = static_cast<std::int16_t>(figure->x + o.dx * st.speed);
    figure->y = static_cast<std::int16_t>(figure->y + o.dy * st.speed);
    const bool reached = o.dx != 0 ? (figure->x - kMapViewX) % p == 0 : (figure->y + p / 2 - kMapViewY) % p == 0;
    if (reached) {
        st.playerX = static_cast<std::uint16_t>(st.playerX + o.dx);
        st.playerY = static_cast<std::uint16_t>(st.playerY + o.dy);
        const bool jump = st.moveKind > kJumpMoveOffset;
        if (!jump || st.jumpPhase != 0) st.moveKind = 0;
        else st.jumpPhase = 1;
    }
    figure->hidden = wholeFigureInView(*figure) ? 0 : 1;
    st.stepCounter = static_cast<std::uint8_t>((st.stepCounter + st.speed) % kStepCycle);
    faceWalkFigure(st.facing);
}

void placeWalkFigure() {
    if (!testModeFlags(mode::kMapWalk)) return;
    setWalkFigureAtPlayer(playerInView());
    placeScreenFrame();
}

void placeScreenFrame() {
    const WalkState& st = walkState();
    const DisplayObject* figure = object(st.figure);
    DisplayObject* frame = object(st.frame);
    if (!figure || !frame) return;
    const FrameSpan across = cutFrameSpan(figure->x - kFrameLeftOfFigure, kMapViewX, kViewRight, kFrameWidth);
    const FrameSpan down = cutFrameSpan(figure->y - kFrameAboveFigure, kMapViewY, kViewBottom, kFrameHeight);
    frame->x = static_cast<std::int16_t>(across.at);
    frame->y = static_cast<std::int16_t>(down.at);
    frame->srcX = static_cast<std::int16_t>(across.source);
    frame->srcY = static_cast<std::int16_t>(down.source);
    frame->srcWidth = static_cast<std::int16_t>(across.size);
    frame->srcHeight = static_cast<std::int16_t>(down.size);
    frame->width = static_cast<std::uint16_t>(across.size);
    frame->height = static_cast<std::uint16_t>(down.size);
    frame->hidden = figure->hidden || across.size == 0 || down.size == 0 ? 1 : 0;
}

}  // namespace bf
