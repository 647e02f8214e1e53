// The constant templates from which the screens make their display objects:
// one per kind of object. The asset indices are those of the surface set's
// interface bitmaps (3 = control pieces, 6 = arrows and thumb, 8 = hex grid, ...).
#pragma once
#include "render/display_list.h"

namespace bf {

constexpr DisplayObject makeTemplate(SurfaceRef surface, std::int16_t srcX, std::int16_t srcY,
                                     std::int16_t srcW, std::int16_t srcH, std::uint16_t w,
                                     std::uint16_t h, std::uint8_t layer, std::uint16_t order) {
    DisplayObject o{};
    o.surface = surface;
    o.srcX = srcX;
    o.srcY = srcY;
    o.srcWidth = srcW;
    o.srcHeight = srcH;
    o.width = w;
    o.height = h;
    o.layer = layer;
    o.order = order;
    return o;
}

namespace templates {
// square scroll thumb of the arrow-button bitmap
inline constexpr DisplayObject kScrollThumb = makeTemplate(assetSurface(6), 32, 48, 16, 16, 16, 16, 0, 0);
// red edge pieces of the selection rectangle: top two rows / left two columns red
inline constexpr DisplayObject kEdgeHorizontal = makeTemplate(assetSurface(3), 16, 48, 8, 8, 16, 8, 0, 0);
inline constexpr DisplayObject kEdgeVertical = makeTemplate(assetSurface(3), 24, 48, 8, 8, 8, 16, 0, 0);
// a pane of the brush plane (char pane / cell pane brush)
inline constexpr DisplayObject kBrushPane = makeTemplate(SurfaceRef::BrushPlane, 0, 0, 256, 416, 256, 416, 1, 0);
// the hexadecimal grid
inline constexpr DisplayObject kHexGrid = makeTemplate(assetSurface(8), 0, 0, 256, 256, 256, 256, 0, 0);
// the map screen's cell window frame
inline constexpr DisplayObject kCellWindow = makeTemplate(assetSurface(9), 0, 0, 160, 272, 160, 272, 0, 8);
// the Height/Move panel
inline constexpr DisplayObject kHeightMovePanel = makeTemplate(assetSurface(10), 0, 0, 72, 56, 72, 56, 0, 8);
// the cell-change window
inline constexpr DisplayObject kCellChangeWindow = makeTemplate(assetSurface(12), 0, 0, 136, 104, 136, 104, 0, 4);
// one frame of the walking figure
inline constexpr DisplayObject kWalkFigure = makeTemplate(assetSurface(18), 0, 0, 16, 24, 16, 24, 2, 0);
// the walk preview's trapezoid outline
inline constexpr DisplayObject kTrapezoid = makeTemplate(assetSurface(19), 0, 0, 272, 224, 272, 224, 0, 0);
// the event window frame
inline constexpr DisplayObject kEventWindow = makeTemplate(assetSurface(11), 0, 0, 248, 312, 248, 312, 0, 1);
// the list window
inline constexpr DisplayObject kListWindow = makeTemplate(assetSurface(13), 0, 0, 248, 296, 248, 296, 0, 0);
// a strip of the brush plane
inline constexpr DisplayObject kBrushStrip = makeTemplate(SurfaceRef::BrushPlane, 0, 0, 528, 32, 528, 32, 0, 0);
// the settings window, its 200x112 bitmap shown at twice its size
inline constexpr DisplayObject kSettingsWindow = makeTemplate(assetSurface(17), 0, 0, 200, 112, 400, 224, 0, 0);
}  // namespace templates

}  // namespace bf
