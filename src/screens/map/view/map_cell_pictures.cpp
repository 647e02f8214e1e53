// The cell pictures and the fast region redraw of the map view.
//
// Pictures are 0xRRGGBB values, square by square: for zoom z a picture is
// p x p with p = 16 >> z, laid out [zoom][cell][dim][layer]. They hold exactly
// what the plain drawing leaves on a cleared plane: the transparent key where
// a char's colour 0, or the cross image's own key, lets the plane show
// through. So the lower picture is copied as it is, the upper one too on the
// BG1 plane, and only an upper layer that lies on the BG0 plane is copied with
// the key, over the lower one.
#include "screens/map/view/map_cell_pictures.h"

#include <cstddef>
#include <cstring>

#include "render/draw.h"
#include "render/surface_set.h"
#include "screens/map/view/map_region.h"
#include "screens/map/view/map_view.h"
#include "screens/screen_kit/cell_drawing.h"

namespace bf {
namespace {

constexpr int kPictureArea[kMapZoomSteps] = {256, 64, 16, 4};
constexpr int kPicturesPerCell = 4;   // two dim states of two layers
constexpr int kZoomBase[kMapZoomSteps + 1] = {
    0,
    kCellCount * kPicturesPerCell * 256,
    kCellCount * kPicturesPerCell * (256 + 64),
    kCellCount * kPicturesPerCell * (256 + 64 + 16),
    kCellCount * kPicturesPerCell * (256 + 64 + 16 + 4),
};

// The cross quarters that mark an empty lower char: 8x8 pieces of the control
// pieces, undimmed at x 16, dimmed at x 32, quarters from y 80.
constexpr int kMarkX[2] = {16, 32};
constexpr int kMarkY = 80;

// What the pictures were built from, compared at every redraw.
struct PictureSources {
    CharSet chars;
    PaletteSet palettes;
    std::uint32_t marks[2][4][64];   // [dim][quarter], as a cleared plane shows them
};

std::uint32_t gPictures[kZoomBase[kMapZoomSteps]];
std::uint32_t gBuilt[kMapZoomSteps][kCellCount][2];   // generation of each picture pair
std::uint32_t gGeneration = 1;
std::uint32_t gCellKeys[kCellCount][kCellEntryCount]; // the entries the cell's pictures show
std::uint32_t gCellChecked[kCellCount];               // the redraw that last compared them
std::uint32_t gRedrawNumber = 1;
PictureSources gSources;
std::uint32_t gMarksNow[2][4][64];

void dropAll() {
    if (++gGeneration == 0) {
        std::memset(gBuilt, 0, sizeof gBuilt);
        gGeneration = 1;
    }
}

// The cross quarters as the plain drawing would leave them on a plane of
// `planeBytes` per pixel: nothing drawn (the key) where the image is keyed,
// missing, or of another format than the plane.
void readMarks(int planeBytes, std::uint32_t out[2][4][64]) {
    const Surface& pieces = surfaceSet().imageAssets[AssetControls];
    const bool usable = !pieces.empty() && pieces.bytesPerPixel == planeBytes &&
                        rectInsideSurface(pieces, kMarkX[0], kMarkY, 32, 16);
    for (int dim = 0; dim < 2; ++dim)
        for (int q = 0; q < 4; ++q)
            for (int i = 0; i < 64; ++i) {
                std::uint32_t colour = transparentKey;
                if (usable) {
                    colour = readPixel(pieces, kMarkX[dim] + 8 * (q % 2) + i % 8, kMarkY + 8 * (q / 2) + i / 8);
                    if (pieces.hasKey && colour == pieces.colorKey) colour = transparentKey;
                }
                out[dim][q][i] = colour;
            }
}

// A change of the chars, the palettes or the cross image drops every picture.
void checkSources(int planeBytes) {
    const Documents& docs = documents();
    readMarks(planeBytes, gMarksNow);
    if (std::memcmp(&gSources.chars, &docs.charSet, sizeof(CharSet)) == 0 &&
        std::memcmp(&gSources.palettes, &docs.paletteSet, sizeof(PaletteSet)) == 0 &&
        std::memcmp(gSources.marks, gMarksNow, sizeof gMarksNow) == 0)
        return;
    std::memcpy(&gSources.chars, &docs.charSet, sizeof(CharSet));
    std::memcpy(&gSources.palettes, &docs.paletteSet, sizeof(PaletteSet));
    std::memcpy(gSources.marks, gMarksNow, sizeof gMarksNow);
    dropAll();
}

// Everything of an entry that its drawing depends on.
std::uint32_t entryKey(const CharEntry& entry) {
    return entry.charNo | static_cast<std::uint32_t>(entry.hFlip & 1) << 16 |
           static_cast<std::uint32_t>(entry.vFlip & 1) << 17 | static_cast<std::uint32_t>(entry.palette & 15) << 18;
}

// Once per redraw and cell: pictures of entries that have changed since are dropped.
void checkCell(int cellNo) {
    gCellChecked[cellNo] = gRedrawNumber;
    const Cell& cell = documents().cellSet.cells[cellNo];
    bool same = true;
    for (int e = 0; e < kCellEntryCount; ++e) {
        const std::uint32_t key = entryKey(cell.entries[e]);
        same = same && gCellKeys[cellNo][e] == key;
        gCellKeys[cellNo][e] = key;
    }
    if (!same)
        for (auto& zoom : gBuilt) zoom[cellNo][0] = zoom[cellNo][1] = 0;
}

// One char of `size` pixels into a picture of side p at (x0, y0), sampled
// from the 8x8 char the way the scaled, mirrored blit samples it.
void renderChar(std::uint32_t* picture, int p, int x0, int y0, int size, const CharEntry& entry, bool dim) {
    std::uint32_t colours[16];
    charPaletteColours(entry.palette & 0x0F, dim, colours);
    const std::uint8_t* pixels = gSources.chars.chars[entry.charNo < kCharCount ? entry.charNo : 0].pixels;
    for (int dy = 0; dy < size; ++dy) {
        const int v = (entry.vFlip & 1) ? 7 - dy * 8 / size : dy * 8 / size;
        for (int dx = 0; dx < size; ++dx) {
            const int u = (entry.hFlip & 1) ? 7 - dx * 8 / size : dx * 8 / size;
            picture[(y0 + dy) * p + x0 + dx] = colours[pixels[v * 8 + u] & 15];
        }
    }
}

void renderMark(std::uint32_t* picture, int p, int quarter, int size, bool dim) {
    const std::uint32_t* mark = gSources.marks[dim ? 1 : 0][quarter];
    const int x0 = size * (quarter % 2);
    const int y0 = size * (quarter / 2);
    for (int dy = 0; dy < size; ++dy)
        for (int dx = 0; dx < size; ++dx) picture[(y0 + dy) * p + x0 + dx] = mark[dy * 8 / size * 8 + dx * 8 / size];
}

std::uint32_t* picturePair(int zoom, int cellNo, int dim) {
    return gPictures + kZoomBase[zoom] + (cellNo * 2 + dim) * 2 * kPictureArea[zoom];
}

// The lower and upper pictures of the cell at this zoom and dim state, built
// when missing. Both layers use the same dim flag: the caller picks the pair
// of each layer.
const std::uint32_t* pictures(int zoom, int cellNo, int dim) {
    std::uint32_t* pair = picturePair(zoom, cellNo, dim);
    if (gBuilt[zoom][cellNo][dim] == gGeneration) return pair;
    const int p = mapCellSize(zoom);
    const int size = p / 2;
    const Cell& cell = documents().cellSet.cells[cellNo];
    for (int q = 0; q < 4; ++q) {
        const CharEntry& lower = cell.entries[q];
        if (lower.charNo == 0) renderMark(pair, p, q, size, dim != 0);
        else renderChar(pair, p, size * (q % 2), size * (q / 2), size, lower, dim != 0);
        renderChar(pair + p * p, p, size * (q % 2), size * (q / 2), size, cell.entries[kBg1First + q], dim != 0);
    }
    gBuilt[zoom][cellNo][dim] = gGeneration;
    return pair;
}

// --- writing pictures onto a plane ------------------------------------------

template <int Bpp>
inline void storePixel(std::uint8_t* at, std::uint32_t colour) {
    if constexpr (Bpp == 4) {
        std::memcpy(at, &colour, 4);
    } else {
        at[0] = static_cast<std::uint8_t>(colour);
        at[1] = static_cast<std::uint8_t>(colour >> 8);
        at[2] = static_cast<std::uint8_t>(colour >> 16);
    }
}

template <int P, int Bpp>
inline void copySquare(std::uint8_t* dst, int pitch, const std::uint32_t* picture) {
    for (int y = 0; y < P; ++y, dst += pitch, picture += P) {
        if constexpr (Bpp == 4) {
            std::memcpy(dst, picture, P * 4);
        } else {
            for (int x = 0; x < P; ++x) storePixel<3>(dst + 3 * x, picture[x]);
        }
    }
}

template <int P, int Bpp>
inline void keySquare(std::uint8_t* dst, int pitch, const std::uint32_t* picture) {
    for (int y = 0; y < P; ++y, dst += pitch, picture += P)
        for (int x = 0; x < P; ++x)
            if (picture[x] != transparentKey) storePixel<Bpp>(dst + Bpp * x, picture[x]);
}

struct Planes {
    std::uint8_t* bg0;   // the region's top-left pixel on each plane
    std::uint8_t* bg1;
    int pitch0, pitch1;
    bool drewBg0, drewBg1;
};

template <int P, int Bpp>
void drawSquares(const MapRegionPlan& plan, Planes& planes) {
    constexpr int zoom = P == 16 ? 0 : P == 8 ? 1 : P == 4 ? 2 : 3;
    const CellSet& cells = documents().cellSet;
    const MapDimFilter filter = mapDimFilter();
    const int lowerDimAlways = plan.lowerAlwaysDim ? 1 : 0;
    for (int r = 0; r < plan.rows; ++r) {
        const int row = plan.firstRow + r;
        const MapSquare* squares = documents().mapData.squares[row] + plan.firstColumn;
        std::uint8_t* bg0 = planes.bg0 + static_cast<std::ptrdiff_t>(r) * P * planes.pitch0;
        std::uint8_t* bg1 = planes.bg1 + static_cast<std::ptrdiff_t>(r) * P * planes.pitch1;
        const bool rowOutside = row < plan.areaTop || row >= plan.areaBottom;
        for (int c = 0; c < plan.columns; ++c, bg0 += P * Bpp, bg1 += P * Bpp) {
            const int cellNo = squares[c].cell;
            if (!mapCellDrawn(cellNo)) continue;
            const int column = plan.firstColumn + c;
            const int dim = rowOutside || column < plan.areaLeft || column >= plan.areaRight ||
                            (filter != nullptr && filter(column, row));
            if (gCellChecked[cellNo] != gRedrawNumber) checkCell(cellNo);
            copySquare<P, Bpp>(bg0, planes.pitch0, pictures(zoom, cellNo, dim | lowerDimAlways));
            planes.drewBg0 = true;
            if (!plan.upperShown) continue;
            const std::uint32_t* upper = pictures(zoom, cellNo, dim) + P * P;
            if (cells.cells[cellNo].attr & kCellPlaneBits) {
                keySquare<P, Bpp>(bg0, planes.pitch0, upper);
            } else {
                copySquare<P, Bpp>(bg1, planes.pitch1, upper);
                planes.drewBg1 = true;
            }
        }
    }
}

using SquaresFn = void (*)(const MapRegionPlan&, Planes&);
// By [4-byte pixels][zoom].
constexpr SquaresFn kSquares[2][kMapZoomSteps] = {
    {drawSquares<16, 3>, drawSquares<8, 3>, drawSquares<4, 3>, drawSquares<2, 3>},
    {drawSquares<16, 4>, drawSquares<8, 4>, drawSquares<4, 4>, drawSquares<2, 4>},
};

bool planeHoldsView(const Surface& plane) {
    return !plane.empty() && rectInsideSurface(plane, kMapViewX, kMapViewY, kMapViewWidth, kMapViewHeight);
}

std::uint8_t* pixelAt(Surface& plane, int x, int y) {
    return plane.pixels.data() + static_cast<std::ptrdiff_t>(y) * plane.pitch + x * plane.bytesPerPixel;
}

}  // namespace

void invalidateMapCellPictures() { dropAll(); }

void drawMapRegionFast(const MapRegionPlan& plan) {
    SurfaceSet& set = surfaceSet();
    Surface& bg0 = set.layerSurfaces[LayerBg0];
    Surface& bg1 = set.layerSurfaces[LayerBg1];
    if (!planeHoldsView(bg0) || !planeHoldsView(bg1) || bg0.bytesPerPixel != bg1.bytesPerPixel) return;
    if (plan.rows <= 0 || plan.columns <= 0) return;
    checkSources(bg0.bytesPerPixel);
    if (++gRedrawNumber == 0) {
        std::memset(gCellChecked, 0, sizeof gCellChecked);
        gRedrawNumber = 1;
    }
    Planes planes{pixelAt(bg0, plan.left, plan.top), pixelAt(bg1, plan.left, plan.top), bg0.pitch, bg1.pitch,
                  false, false};
    kSquares[bg0.bytesPerPixel == 4][plan.zoomShift](plan, planes);
    // The pixels were written directly: the planes' block flags learn of them here.
    const int width = plan.columns * plan.cellSize;
    const int height = plan.rows * plan.cellSize;
    if (planes.drewBg0) markSurfaceDrawn(bg0, plan.left, plan.top, width, height);
    if (planes.drewBg1) markSurfaceDrawn(bg1, plan.left, plan.top, width, height);
}

}  // namespace bf
