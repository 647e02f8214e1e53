// Where the 640x480 picture lies in the window, and the way back from a
// window pixel to a picture pixel. The window shows the picture enlarged by a
// whole number, nearest-neighbour, so every picture pixel is a square of
// scale x scale window pixels; full screen centres the largest whole scale that
// fits and leaves a black border. The pointer arrives in window pixels and is
// mapped back here, so the editor only ever sees 0..639 x 0..479.
#pragma once
#include <cstdint>

namespace bf {

struct Surface;

constexpr int kPictureWidth = 640;
constexpr int kPictureHeight = 480;
constexpr int kMaxWindowScale = 8;

// How the display is to be set up, chosen at start-up.
struct DisplayOptions {
    int windowScale = 0;         // 1..kMaxWindowScale; 0: the largest that fits the desktop
    bool fitToDesktop = true;    // a scale too large for the desktop shrinks to the largest that fits
    bool scaleGiven = false;     // asked for on this command line: a shrink is said on standard error
    bool accelerated = false;    // present through SDL's accelerated renderer (OpenGL)
};

struct PresentLayout {
    int scale = 1;
    int offsetX = 0, offsetY = 0;   // the picture's top-left corner in the window
};

// The layout for an output of outputWidth x outputHeight pixels. A window is
// made to the picture's size times its scale; anything larger (full screen)
// takes the largest whole scale that fits, centred. Never below scale 1.
PresentLayout presentLayout(int outputWidth, int outputHeight);

// A window position as a picture position, clamped to the picture (a
// letterboxed full screen reports positions in its border too).
int pictureX(const PresentLayout& layout, int windowX);
int pictureY(const PresentLayout& layout, int windowY);

// The largest scale whose window fits a desktop's usable area of that size,
// leaving room for the window's frame; 1 when the size is unknown (0 or less)
// or nothing larger fits.
int fittingWindowScale(int usableWidth, int usableHeight);

// Copies a 32-bit picture (0x00RRGGBB words) into a 32-bit output of the same
// pixel layout, each pixel as a scale x scale square at the layout's place.
// Whatever falls outside the output is cut off; the rest of the output is left
// as it was.
void scalePicture(const Surface& picture, std::uint8_t* output, int outputPitch, int outputWidth,
                  int outputHeight, const PresentLayout& layout);

}  // namespace bf
