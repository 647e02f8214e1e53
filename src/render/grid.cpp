// Grid patterns and the cell edit screen's grid.
#include "render/grid.h"

#include "render/draw.h"
#include "render/surface_set.h"

namespace bf {

namespace {
std::uint8_t gGridHidden = 0;

struct GridTile {
    int size;
    int top;   // the tile's top in the control-pieces bitmap; its left edge is x = 0
};
constexpr GridTile kGridTiles[] = {
    {32, 0},    // 0: 32x32, the cell pane
    {16, 32},   // 1
    {16, 48},   // 2: the char pane, and the map at one zoom
    {16, 64},   // 3
    {16, 80},   // 4
};
constexpr int kGridKinds = sizeof kGridTiles / sizeof kGridTiles[0];

// The panes the cell edit screen's grid covers.
constexpr int kCharPaneX = 48, kCellPaneX = 352, kPaneY = 40, kPaneWidth = 256, kPaneHeight = 416;
constexpr int kGridIcon = 13, kGridSlot = 12;
}  // namespace

std::uint8_t& gridHidden() { return gGridHidden; }
void resetGrid() { gGridHidden = 0; }

void drawGridPattern(Surface& dest, int kind, int x, int y, int columns, int rows) {
    if (kind < 0 || kind >= kGridKinds) return;
    const GridTile& tile = kGridTiles[kind];
    const Surface& pieces = surfaceSet().imageAssets[AssetControls];
    blitRepeated(pieces, 0, tile.top, tile.size, tile.size, dest, x, y, columns, rows);
}

void drawGridPatternCell(Surface& dest, int kind, int cx, int cy, int columns, int rows) {
    drawGridPattern(dest, kind, cx * 8, cy * 8, columns, rows);
}

void drawCellScreenGrid() {
    Surface& overlay = surfaceSet().layerSurfaces[LayerOverlay];
    if (gGridHidden) {
        fillRect(overlay, transparentKey, kCharPaneX, kPaneY, kPaneWidth, kPaneHeight);
        fillRect(overlay, transparentKey, kCellPaneX, kPaneY, kPaneWidth, kPaneHeight);
        drawToolbarIcon(kGridIcon, 0, LayerUi, kGridSlot);
    } else {
        drawGridPattern(overlay, 2, kCharPaneX, kPaneY, 16, 26);
        drawGridPattern(overlay, 0, kCellPaneX, kPaneY, 8, 13);
        drawToolbarIcon(kGridIcon, 1, LayerUi, kGridSlot);
    }
}

}  // namespace bf
