// Composing a frame: grey, then the object layers interleaved with the four
// planes, back to front, into the back buffer. Pass by pass: one fill, four
// keyed whole-frame blits and the object blits.
//
// Merging the planes into one pass over the frame was tried and measured slower
// here: composition is bound by reading the four planes from memory, and one
// pass with five streams at once fares worse than five passes of two.
#include "render/display_list.h"
#include "render/draw.h"
#include "render/surface_set.h"

namespace bf {

namespace {
constexpr std::uint32_t kBackground = 0x808080;

void drawPlane(int plane) {
    SurfaceSet& set = surfaceSet();
    blit(set.layerSurfaces[plane], 0, 0, kScreenWidth, kScreenHeight, set.backBuffer, 0, 0,
         kScreenWidth, kScreenHeight);
}
}  // namespace

// Plane p lies just in front of object layer 4 - p; object layer 0 is in front
// of everything.
void composeScreen() {
    fillSurface(surfaceSet().backBuffer, kBackground);
    drawLayer(4);
    drawPlane(0);
    drawLayer(3);
    drawPlane(1);
    drawLayer(2);
    drawPlane(2);
    drawLayer(1);
    drawPlane(3);
    drawLayer(0);
}

}  // namespace bf
