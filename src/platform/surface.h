// Software surfaces: the pictures every screen draws into. Two pixel formats,
// as the colour mode says: 32-bit pixels 0x00RRGGBB, or 24-bit pixels stored
// as the bytes blue, green, red. Colours are always handed around as
// 0xRRGGBB numbers and stored unchanged in either format, so the same number
// is the same colour in both. Transparency is a source colour key.
#pragma once
#include <cstdint>
#include <vector>

namespace bf {

struct Surface {
    int width = 0;
    int height = 0;
    int bytesPerPixel = 0;     // 4 or 3; 0 while empty
    int pitch = 0;             // bytes from one row to the next (a multiple of 4)
    bool hasKey = false;
    std::uint32_t colorKey = 0;   // 0xRRGGBB, only when hasKey
    std::vector<std::uint8_t> pixels;

    // Which blocks of the surface may hold a pixel other than `blankColour`:
    // one flag per block of kSurfaceTileWidth x kSurfaceTileHeight pixels
    // (the last column and row of blocks may be cut short by the edges), 0
    // meaning every pixel of the block is blankColour. Fills, blits and
    // writePixel keep the flags; lockSurface and a new surface set them all.
    // A keyed blit from a plane cleared with its key then reads only the
    // blocks something was drawn into.
    std::vector<std::uint8_t> tiles;
    int tileColumns = 0;
    std::uint32_t blankColour = 0;

    bool empty() const { return bytesPerPixel == 0; }
};

constexpr int kSurfaceTileWidth = 16;
constexpr int kSurfaceTileHeight = 8;

// Pixel formats by colour mode: 32 gives 4-byte pixels, anything else 3-byte
// pixels (the same rule that chooses the char pixel packer).
int bytesPerPixelForColorMode(int colorMode);

// Makes an empty surface of the size and format (contents zero). Sizes of 0
// or below, above 16384, or a format other than 3 and 4 fail and leave it empty.
bool createSurface(Surface& surface, int width, int height, int bytesPerPixel);
void releaseSurface(Surface& surface);   // empty again; harmless when empty

// Source colour key for blits; 0 means no key.
void setSurfaceKey(Surface& surface, std::uint32_t colour);

// Direct pixel access: the first row's first byte and the row pitch, or a
// null pointer for an empty surface. Write pixels only through a lock (or
// the functions below): the lock marks every block of the surface as drawn.
struct SurfaceLock {
    std::uint8_t* pixels = nullptr;
    int pitch = 0;
};
SurfaceLock lockSurface(Surface& surface);
void unlockSurface(Surface& surface);

// Single pixels (for tests and slow paths): 0xRRGGBB; outside reads as 0.
std::uint32_t readPixel(const Surface& surface, int x, int y);
void writePixel(Surface& surface, int x, int y, std::uint32_t colour);

// Marks the blocks that the rectangle touches as possibly holding drawn
// pixels (for code that wrote into them directly). Clipped to the surface.
void markSurfaceDrawn(Surface& surface, int x, int y, int width, int height);

// The rectangle is not empty and lies wholly inside the surface.
bool rectInsideSurface(const Surface& surface, int x, int y, int width, int height);

// Fills the rectangle with the colour. A rectangle that reaches outside the
// surface, or is empty, draws nothing (the display layer refused such
// rectangles, and the screens are drawn with that in mind).
void fillSurfaceRect(Surface& surface, std::uint32_t colour, int x, int y, int width, int height);
void fillSurface(Surface& surface, std::uint32_t colour);

enum Mirror : int { MirrorNone = 0, MirrorLeftRight = 1, MirrorUpDown = 2, MirrorBoth = 3 };

struct BlitRect {
    int x, y, width, height;
};

// Copies the source rectangle into the destination rectangle, scaling with
// the nearest source pixel when the sizes differ, mirrored as asked, and
// skipping source pixels equal to the source's colour key. Nothing is drawn
// when either surface is empty, the formats differ, a rectangle is empty or
// reaches outside its surface. Source and destination may be the same surface.
// Returns whether it drew.
bool blitSurface(const Surface& source, BlitRect from, Surface& dest, BlitRect to, int mirror);

// Repeats the source rectangle over the destination rectangle, unscaled and
// keyed, from the destination's top-left corner; copies at the right and
// bottom edges are cut short. The same as one blitSurface per copy. Returns
// whether it drew (the same refusals as blitSurface).
bool blitSurfaceTiled(const Surface& source, BlitRect from, Surface& dest, BlitRect to);

// The vector kernels of the keyed rows: the best the processor has is used
// from start-up; tests step through the others to hold them to the reference.
enum class BlitKernels : int { Plain = 0, Sse = 1, Avx2 = 2 };
BlitKernels bestBlitKernels();
BlitKernels blitKernelsInUse();
// False, and nothing changes, when the processor lacks them.
bool useBlitKernels(BlitKernels kernels);

// The plain per-pixel version of blitSurface, kept as the reference the fast
// paths are tested against.
bool blitSurfaceReference(const Surface& source, BlitRect from, Surface& dest, BlitRect to,
                          int mirror);

}  // namespace bf
