// The view unit's own redraws of the squares, without the overlays. Only the
// view unit draws through these (refreshMapView and refreshMapRegion run the
// overlays after them); the view's pixel tests and benchmarks include this
// header to hold the fast redraw to the plain one and to time them.
#pragma once

namespace bf {

// Redraws the squares of view columns vx .. vx+w-1 and rows vy .. vy+h-1 on
// the BG0 and BG1 planes. The rectangle is cut to the view; squares past the
// grid's last row or column are left empty.
void redrawMapRegion(int vx, int vy, int w, int h);
// The same through the plain drawing (every char through the scratch surface
// and a scaled blit): the reference the fast redraw is held to.
void redrawMapRegionPlain(int vx, int vy, int w, int h);
// The whole view.
void redrawMapView();

}  // namespace bf
