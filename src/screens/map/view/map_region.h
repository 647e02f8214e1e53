// A region redraw of the map view, clipped once: the view squares it covers,
// the part of them that lies inside the grid, where it lands on the planes and
// what dims a square. The plain and the fast redraw both walk one of these.
#pragma once
#include "document/documents.h"

namespace bf {

struct MapRegionPlan {
    int zoomShift;
    int cellSize;                  // pixels per square
    int left, top;                 // pixel top-left of the region on the planes
    int width, height;             // in pixels; the area cleared on both planes
    int firstColumn, firstRow;     // the map square at the region's top-left
    int columns, rows;             // squares of the region inside the grid
    int areaLeft, areaTop, areaRight, areaBottom;   // the map area, right and bottom exclusive
    bool lowerAlwaysDim;           // layer mode BG1
    bool upperShown;               // not layer mode BG0
};

// False when nothing of the region lies in the view.
bool planMapRegion(int vx, int vy, int w, int h, MapRegionPlan& plan);

// Clears the region on the BG0 and BG1 planes to the transparent key.
void clearMapRegion(const MapRegionPlan& plan);

// A square outside the map area, or one the dim filter marks.
bool mapSquareDimmed(const MapRegionPlan& plan, int column, int row);

// A square with a cell to draw: not empty, and a number the cell table has.
inline bool mapCellDrawn(int cellNo) { return cellNo != 0 && cellNo < kCellCount; }

// The fast redraw of a planned region (map_cell_pictures.cpp): the region is
// already cleared.
void drawMapRegionFast(const MapRegionPlan& plan);

}  // namespace bf
