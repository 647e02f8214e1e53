// The two surface operations every picture is made of, and the interface
// pieces cut from the bitmaps: chrome cells, check boxes, toolbar icons,
// arrow buttons, scroll tracks and sunken panel frames.
#include "render/draw.h"

#include "render/surface_set.h"

namespace bf {
namespace {

const Surface& asset(int index) { return surfaceSet().imageAssets[index]; }

// An unscaled 16x16 cell (column, row) of a bitmap of 16x16 cells.
void blitCell16(int assetIndex, int column, int row, Surface& dest, int x, int y) {
    blit(asset(assetIndex), 16 * column, 16 * row, 16, 16, dest, x, y, 16, 16);
}

// Pieces of the sunken frame: 8x8 cells of the frame bitmap's top-left 24x24,
// repeated over columns x rows cells from cell (cx, cy).
void blitFramePieces(int column, int row, int cx, int cy, int columns, int rows) {
    blitRepeated(asset(AssetFramePieces), 8 * column, 8 * row, 8, 8, surfaceSet().layerSurfaces[LayerUi],
                 8 * cx, 8 * cy, columns, rows);
}

}  // namespace

void blit(const Surface& source, int sx, int sy, int sw, int sh, Surface& dest, int dx, int dy,
          int dw, int dh, int mirror) {
    blitSurface(source, {sx, sy, sw, sh}, dest, {dx, dy, dw, dh}, mirror & 3);
}

void fillRect(Surface& dest, std::uint32_t colour, int x, int y, int width, int height) {
    fillSurfaceRect(dest, colour, x, y, width, height);
}

void blitRepeated(const Surface& source, int sx, int sy, int sw, int sh, Surface& dest, int dx, int dy,
                  int columns, int rows) {
    if (columns <= 0 || rows <= 0) return;
    if (rectInsideSurface(dest, dx, dy, sw * columns, sh * rows)) {
        blitSurfaceTiled(source, {sx, sy, sw, sh}, dest, {dx, dy, sw * columns, sh * rows});
        return;
    }
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i) blit(source, sx, sy, sw, sh, dest, dx + sw * i, dy + sh * j, sw, sh);
}

void drawChromeCell(Surface& dest, int row, int column, int x, int y) {
    blitCell16(AssetChrome, column, row, dest, x, y);
}

void drawCheckBox(Surface& dest, int x, int y, std::uint32_t colour) {
    if (colour != 0) {
        fillRect(dest, colour, x + 1, y + 1, 14, 14);
        return;
    }
    // The 8x8 black dot of the control pieces, over what is there.
    blit(asset(AssetControls), 40, 16, 8, 8, dest, x + 4, y + 4, 8, 8);
}

void drawToolbarIcon(int icon, int pressed, int layer, int slot) {
    if (icon < 0 || layer < 0 || layer >= kLayerCount) return;
    // Icon i lies in column pair i / 14, row i % 14; left normal, right pressed.
    const int sx = 64 * (icon / 14) + (pressed != 0 ? 32 : 0);
    const int sy = 32 * (icon % 14);
    blit(asset(AssetToolbarIcons), sx, sy, 32, 32, surfaceSet().layerSurfaces[layer], 0,
         32 + 32 * slot, 32, 32);
}

void drawArrowButton(Surface& dest, int x, int y, int state) {
    if (state < 0 || state > 7) return;
    blitCell16(AssetArrows, state % 2, state / 2, dest, x, y);
}

void drawScrollTrack(Surface& dest, int cx, int cy, int n, bool horizontal) {
    const int x = 8 * cx;
    const int y = 8 * cy;
    const Surface& arrows = asset(AssetArrows);
    if (horizontal) {
        blitCell16(AssetArrows, 0, 4, dest, x, y);
        blitRepeated(arrows, 16, 64, 16, 16, dest, x + 16, y, n - 1, 1);
        blitCell16(AssetArrows, 2, 4, dest, x + 16 * n, y);
    } else {
        blitCell16(AssetArrows, 2, 0, dest, x, y);
        blitRepeated(arrows, 32, 16, 16, 16, dest, x, y + 16, 1, n - 1);
        blitCell16(AssetArrows, 2, 2, dest, x, y + 16 * n);
    }
}

void drawPanelFrame(int cx, int cy, int w, int h) {
    blitFramePieces(1, 1, cx, cy, w, h);
    blitFramePieces(1, 0, cx, cy - 1, w, 1);
    blitFramePieces(1, 2, cx, cy + h, w, 1);
    blitFramePieces(0, 1, cx - 1, cy, 1, h);
    blitFramePieces(2, 1, cx + w, cy, 1, h);
    blitFramePieces(0, 0, cx - 1, cy - 1, 1, 1);
    blitFramePieces(2, 0, cx + w, cy - 1, 1, 1);
    blitFramePieces(0, 2, cx - 1, cy + h, 1, 1);
    blitFramePieces(2, 2, cx + w, cy + h, 1, 1);
}

void drawPanelTopEdge(Surface& dest, int cx, int cy, int w) {
    blitRepeated(asset(AssetFramePieces), 8, 0, 8, 8, dest, 8 * cx, 8 * cy, w, 1);
}

}  // namespace bf
