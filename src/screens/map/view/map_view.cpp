// The map view: its state, the square queries, the region redraw (plain and
// fast), the grid, the thumbs and the overlays that follow a scroll.
#include "screens/map/view/map_view.h"

#include <algorithm>

#include "document/documents.h"
#include "render/display_list.h"
#include "render/draw.h"
#include "render/grid.h"
#include "render/surface_set.h"
#include "screens/map/view/map_cell_pictures.h"
#include "screens/map/layout/map_objects.h"
#include "screens/map/view/map_region.h"
#include "screens/screen_kit/cell_drawing.h"
#include "screens/screen_kit/shared_view.h"

namespace bf {
namespace {

// Zero-initialised, which means zoom 0 and scroll (0, 0).
MapViewState gView{};
// The overlays that refreshMapView and redrawMapOverlays run, in the order they were added.
HookList<> gOverlays;
// Null dims nothing beyond the map-area test in mapSquareDimmed.
MapDimFilter gDimFilter = nullptr;

// The grid's toolbar icon, 13, is drawn into toolbar slot 12.
constexpr int kGridIcon = 13;
constexpr int kGridSlot = 12;

// Null when the named slot holds no object. Every caller checks for that.
DisplayObject* thumb(int slot) { return objectById(displayList().namedObjects[slot]); }

// The thumb's place on its track for a scroll position; a position beyond the
// largest (a zoom step leaves it there) keeps the thumb at the track's end.
int thumbPlace(int scroll, int maxScroll, int first, int last) {
    // Maps the scroll position linearly onto first..last. For example, scroll 499 with a largest
    // scroll of 998 on 56..424 gives 499*368/998+56 = 240. maxScroll must be positive, and both
    // callers return early otherwise.
    const double travel = last - first;
    const int place = static_cast<int>(scroll * (travel / maxScroll) + first);
    return std::clamp(place, first, last);
}

}  // namespace

MapViewState& mapView() { return gView; }

void resetMapViewState() {
    gView = MapViewState{};
    invalidateMapCellPictures();
}

// --- the region -------------------------------------------------------------

bool planMapRegion(int vx, int vy, int w, int h, MapRegionPlan& plan) {
    // Caps the zoom at 3, so a larger zoomShift cannot shrink the cell size or grow the visible
    // counts any further.
    const int zoom = std::min<int>(gView.zoomShift, kMapZoomSteps - 1);
    // Cuts the rectangle to the view. For example, at zoom 0 with vx 30 and w 10, x1 is min(40,
    // 34) = 34, so 4 columns are planned.
    const int x0 = std::max(vx, 0);
    const int y0 = std::max(vy, 0);
    const int x1 = std::min(vx + w, mapVisibleColumns(zoom));
    const int y1 = std::min(vy + h, mapVisibleRows(zoom));
    if (x0 >= x1 || y0 >= y1) return false;
    const int p = mapCellSize(zoom);
    const MapData& map = documents().mapData;
    plan.zoomShift = zoom;
    plan.cellSize = p;
    // Pixel coordinates on the planes: the view's origin plus the cut rectangle's offset in
    // squares times the cell size.
    plan.left = kMapViewX + x0 * p;
    plan.top = kMapViewY + y0 * p;
    plan.width = (x1 - x0) * p;
    plan.height = (y1 - y0) * p;
    plan.firstColumn = gView.scrollX + x0;
    plan.firstRow = gView.scrollY + y0;
    // Squares past the grid's last column or row are cut off here, while width and height still
    // cover them, so they are cleared but not drawn. For example, firstColumn 1010 with 34 view
    // columns leaves 14 columns to draw.
    plan.columns = std::clamp(kMapSize - plan.firstColumn, 0, x1 - x0);
    plan.rows = std::clamp(kMapSize - plan.firstRow, 0, y1 - y0);
    plan.areaLeft = map.areaX;
    plan.areaTop = map.areaY;
    plan.areaRight = map.areaX + map.areaWidth;
    plan.areaBottom = map.areaY + map.areaHeight;
    // In layer mode BG1 the lower layer is always dimmed. In BG0 the upper layer is not drawn.
    plan.lowerAlwaysDim = layerMode() == kLayerModeBg1;
    plan.upperShown = layerMode() != kLayerModeBg0;
    return true;
}

// Both planes are cleared over the whole region, including any part beyond the grid. Empty
// squares, which no one draws, therefore show nothing left over from earlier.
void clearMapRegion(const MapRegionPlan& plan) {
    SurfaceSet& set = surfaceSet();
    fillRect(set.layerSurfaces[LayerBg0], transparentKey, plan.left, plan.top, plan.width, plan.height);
    fillRect(set.layerSurfaces[LayerBg1], transparentKey, plan.left, plan.top, plan.width, plan.height);
}

bool mapSquareDimmed(const MapRegionPlan& plan, int column, int row) {
    const bool outside = column < plan.areaLeft || column >= plan.areaRight || row < plan.areaTop ||
                         row >= plan.areaBottom;
    return outside || (gDimFilter != nullptr && gDimFilter(column, row));
}

// Empty cells and cell numbers outside the table are skipped, so those squares stay cleared.
void redrawMapRegionPlain(int vx, int vy, int w, int h) {
    MapRegionPlan plan;
    if (!planMapRegion(vx, vy, w, h, plan)) return;
    clearMapRegion(plan);
    SurfaceSet& set = surfaceSet();
    const int p = plan.cellSize;
    for (int r = 0; r < plan.rows; ++r) {
        const int row = plan.firstRow + r;
        for (int c = 0; c < plan.columns; ++c) {
            const int column = plan.firstColumn + c;
            const int cellNo = documents().mapData.squares[row][column].cell;
            if (!mapCellDrawn(cellNo)) continue;
            // The map's look: the layer mode's, and the plane bits.
            CellLook look = layerModeLook(mapSquareDimmed(plan, column, row));
            // Set so that cells with attribute bits 12 or 13 put their upper layer on the BG0
            // plane as well.
            look.planeBits = true;
            // Each square is 2x2 chars, so a char is half the cell size. At zoom 3 that is a
            // single pixel.
            drawCellChars(set.layerSurfaces[LayerBg0], set.layerSurfaces[LayerBg1], cellNo, plan.left + c * p,
                          plan.top + r * p, p / 2, look);
        }
    }
}

// The same plan and clear as the plain redraw, with drawMapRegionFast doing the drawing.
void redrawMapRegion(int vx, int vy, int w, int h) {
    MapRegionPlan plan;
    if (!planMapRegion(vx, vy, w, h, plan)) return;
    clearMapRegion(plan);
    drawMapRegionFast(plan);
}

void redrawMapView() {
    const int zoom = gView.zoomShift;
    redrawMapRegion(0, 0, mapVisibleColumns(zoom), mapVisibleRows(zoom));
}

// Scroll 0 puts both thumbs at their first place, so they are set directly instead of through
// placeThumbs.
void resetMapView() {
    gView.scrollX = 0;
    gView.scrollY = 0;
    if (DisplayObject* vertical = thumb(kMapObjVerticalThumb)) vertical->y = kMapVerticalThumbFirst;
    if (DisplayObject* horizontal = thumb(kMapObjHorizontalThumb)) horizontal->x = kMapHorizontalThumbFirst;
    redrawMapView();
}

// The overlay plane over the view is cleared even when the grid is hidden or the zoom is 3, so an
// earlier grid never stays on screen.
void drawMapGrid() {
    Surface& overlay = surfaceSet().layerSurfaces[LayerOverlay];
    fillRect(overlay, transparentKey, kMapViewX, kMapViewY, kMapViewWidth, kMapViewHeight);
    // Grid kinds 2, 3, 4: a line per 16-pixel square, dotted per 8, dotted per 4.
    if (gridHidden() == 0 && gView.zoomShift < 3)
        drawGridPattern(overlay, 2 + gView.zoomShift, kMapViewX, kMapViewY, 34, 26);
    // The icon is drawn in state 1 while the grid shows and in state 0 while it is hidden.
    drawToolbarIcon(kGridIcon, gridHidden() == 0 ? 1 : 0, LayerUi, kGridSlot);
}

// --- thumbs -----------------------------------------------------------------

void placeVerticalThumb() {
    // Returns early when the largest scroll is not positive, which keeps thumbPlace from dividing
    // by zero or by a negative number.
    DisplayObject* vertical = thumb(kMapObjVerticalThumb);
    const int maxY = mapMaxScrollY(gView.zoomShift);
    if (!vertical || maxY <= 0) return;
    vertical->y = static_cast<std::int16_t>(thumbPlace(gView.scrollY, maxY, kMapVerticalThumbFirst, kMapVerticalThumbLast));
}

void placeHorizontalThumb() {
    DisplayObject* horizontal = thumb(kMapObjHorizontalThumb);
    const int maxX = mapMaxScrollX(gView.zoomShift);
    if (!horizontal || maxX <= 0) return;
    horizontal->x =
        static_cast<std::int16_t>(thumbPlace(gView.scrollX, maxX, kMapHorizontalThumbFirst, kMapHorizontalThumbLast));
}

void placeThumbs() {
    placeVerticalThumb();
    placeHorizontalThumb();
}

// --- overlays ---------------------------------------------------------------

void refreshMapView() {
    redrawMapView();
    gOverlays();
}

void redrawMapOverlays() { gOverlays(); }

HookList<>& mapOverlays() { return gOverlays; }
// Drops every overlay. They must be added again before the next redraw shows them.
void resetMapOverlays() { gOverlays = HookList<>{}; }

// Takes effect on the next redraw, because mapSquareDimmed reads the filter for each square.
void setMapDimFilter(MapDimFilter filter) { gDimFilter = filter; }
MapDimFilter mapDimFilter() { return gDimFilter; }

}  // namespace bf
