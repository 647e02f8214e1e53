// The brush of the cell edit screen: the block of char entries that stamping
// writes into cells, in two layers, and its picture on the brush plane.
// The map edit screen and the event windows borrow the same buffers.
#pragma once
#include <cstdint>

namespace bf {

// One char entry of the brush. Flips hold the horizontal flip in the low
// nibble and the vertical flip in the high nibble.
struct BrushRecord {
    std::uint16_t charNo;
    std::uint16_t attr;       // taken from a source cell by the cell copy tool, else 0
    std::uint32_t ext;        // likewise
    std::uint8_t move;        // likewise
    std::uint8_t flips;
    std::uint8_t palette;
    std::uint8_t sourceTag;   // which source cell the record came from; 0 from the char pane
};

// 16 x 26: the largest block that either pane allows.
constexpr int kBrushRecords = 416;

struct Brush {
    BrushRecord bg0[kBrushRecords];
    BrushRecord bg1[kBrushRecords];
    std::uint16_t width;   // pixels on the cell pane, 16 per char
    std::uint16_t height;
};

Brush& brush();

// Both layers emptied and the size set to one char (16 x 16). The brush plane
// is not touched; see clearBrushPicture.
void clearBrushRecords();

// Record (j, i) of a layer w records wide.
inline BrushRecord& brushAt(BrushRecord* layer, int j, int i, int w) { return layer[j + i * w]; }

// Mirror the brush in place, both layers; w, h in chars. Each is its own inverse.
void mirrorBrushH(int w, int h);
void mirrorBrushV(int w, int h);

// Brush size in chars, never less than one.
int brushColumns();
int brushRows();

// --- drawing and the screen's use of the brush (brush_view.cpp) ---

// Redraw the brush plane from the brush (the layers shown depend on the cell
// copy tool and the layer mode).
void drawBrush();
// Fill the whole brush plane with the transparent key.
void clearBrushPicture();
// The brush becomes the one char at the char pane's top-left.
void resetBrush();
// Fill the brush from the block outlined by the char-pane frame.
void takeCharBlock();
// Clear both mirroring toggles and draw their icons released.
void clearMirroring();
// After a stamp, undo each mirroring that is on so the brush is back as taken.
void unmirrorAfterStamp();
// Left half of the status line.
void showCharNumber(int n);
void showBrushSize(int w, int h);

}  // namespace bf
