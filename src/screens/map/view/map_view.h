// The map view: the 544x416 window at (48,40) onto the 1024x1024 grid of the
// map. It draws the visible squares as cells, the lower layer on the BG0 plane
// and the upper layer on the BG1 plane (or on BG0 for cells whose attribute
// has bit 12 or 13), dims what lies outside the map area, lays the grid on the
// overlay plane and keeps the two scroll thumbs in step with the scroll
// position. Scrolling itself is map_scroll.h; the cell pictures behind the
// fast redraw are map_cell_pictures.h.
#pragma once
#include <cstdint>

#include "document/hook_list.h"
#include "rules/ground.h"

namespace bf {

// The view's own state: which square is at the top-left corner, and the zoom.
// The zoom stays across screen switches; the scroll position is 0 on entry.
struct MapViewState {
    std::uint16_t scrollX, scrollY;   // map column and row at the view's top-left
    std::uint8_t zoomShift;           // 0..3: squares of 16, 8, 4 or 2 pixels
};

MapViewState& mapView();
// Zoom 0, scroll (0, 0); the cell pictures are rebuilt on the next redraw.
void resetMapViewState();

// --- geometry ---------------------------------------------------------------

inline constexpr int kMapViewX = 48;
inline constexpr int kMapViewY = 40;
inline constexpr int kMapViewWidth = 544;
inline constexpr int kMapViewHeight = 416;
inline constexpr int kMapZoomSteps = 4;

constexpr int mapCellSize(int zoomShift) { return 16 >> zoomShift; }
constexpr int mapCharSize(int zoomShift) { return 8 >> zoomShift; }
constexpr int mapVisibleColumns(int zoomShift) { return 34 << zoomShift; }
constexpr int mapVisibleRows(int zoomShift) { return 26 << zoomShift; }
// The largest scroll position that keeps the view inside the grid.
constexpr int mapMaxScrollX(int zoomShift) { return 1024 - mapVisibleColumns(zoomShift); }
constexpr int mapMaxScrollY(int zoomShift) { return 1024 - mapVisibleRows(zoomShift); }

// --- the squares ------------------------------------------------------------
// mapCellAt, mapHeightAt, mapBlockedAt and mapAttributeAt: rules/ground.h.

// --- drawing ----------------------------------------------------------------

// Redraws the squares of view columns vx .. vx+w-1 and rows vy .. vy+h-1 on
// the BG0 and BG1 planes. The rectangle is cut to the view; squares past the
// grid's last row or column are left empty.
void redrawMapRegion(int vx, int vy, int w, int h);
// The same through the plain drawing (every char through the scratch surface
// and a scaled blit): the reference the fast redraw is held to.
void redrawMapRegionPlain(int vx, int vy, int w, int h);
// The whole view.
void redrawMapView();
// Scroll (0, 0), both thumbs at the start of their tracks, the whole view.
void resetMapView();
// Clears the overlay plane over the view and lays the grid of the present
// zoom (none at zoom 3) unless the grid is hidden; toolbar slot 12 shows
// whether it is.
void drawMapGrid();

// --- thumbs -----------------------------------------------------------------
// The thumbs are the display objects in namedObjects slots kMapObjVerticalThumb
// and kMapObjHorizontalThumb; without them these do nothing. The vertical
// thumb's top edge and the horizontal thumb's left edge run over these ranges.

inline constexpr int kMapVerticalThumbFirst = 56;
inline constexpr int kMapVerticalThumbLast = 424;
inline constexpr int kMapHorizontalThumbFirst = 64;
inline constexpr int kMapHorizontalThumbLast = 560;

void placeVerticalThumb();
void placeHorizontalThumb();
void placeThumbs();

// --- every redraw of the view: the view, then the overlays of the open tools

// Redraws the whole view, then runs every overlay in the order they were
// added. Loading, clearing, undo, the grid, scrolling, zooming, the layer
// mode and the map area all redraw the view through here; the caller has
// placed the thumb of its axis.
void refreshMapView();
// The overlays alone (the view's planes are up to date).
void redrawMapOverlays();

// A tool's drawing over the view after every redraw (height and move
// numbers, the walk figure, event markers, user markers); each draws only
// while its tool is on. Wired once; a full table stops the start.
using MapOverlayHook = void (*)();
HookList<>& mapOverlays();
inline void addMapOverlay(MapOverlayHook hook) { mapOverlays().add(hook); }
void resetMapOverlays();

// Whether the square is dimmed besides lying outside the map area (the height
// and move filter); null dims nothing.
using MapDimFilter = bool (*)(int column, int row);
void setMapDimFilter(MapDimFilter filter);
MapDimFilter mapDimFilter();

}  // namespace bf
