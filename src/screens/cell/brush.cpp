// The brush records and the operations on them that need no drawing.
#include "screens/cell/brush.h"

#include <cstring>
#include <utility>

namespace bf {
namespace {
// The one brush that brush() hands out; every function in this file edits it in place.
Brush gBrush{};

// Reverses each row of w records, then toggles bit 0 of every record's flips so each char is also
// drawn mirrored. Example with w = 3: records 0 and 2 swap, and record 1 stays put but still gets
// its flip toggled.
void mirrorLayerH(BrushRecord* layer, int w, int h) {
    for (int i = 0; i < h; ++i) {
        for (int a = 0, b = w - 1; a < b; ++a, --b) std::swap(layer[a + i * w], layer[b + i * w]);
        for (int j = 0; j < w; ++j) layer[j + i * w].flips ^= 0x01;
    }
}

// Swaps whole rows end to end, then toggles the vertical-flip bit 0x10 of every record.
void mirrorLayerV(BrushRecord* layer, int w, int h) {
    for (int a = 0, b = h - 1; a < b; ++a, --b) {
        for (int j = 0; j < w; ++j) std::swap(layer[j + a * w], layer[j + b * w]);
    }
    for (int k = 0; k < w * h; ++k) layer[k].flips ^= 0x10;
}

// Keeps w * h within one layer's array, so the index j + i * w never runs past kBrushRecords.
bool fitsBrush(int w, int h) { return w > 0 && h > 0 && w * h <= kBrushRecords; }
}  // namespace

Brush& brush() { return gBrush; }

void clearBrushRecords() {
    std::memset(gBrush.bg0, 0, sizeof gBrush.bg0);
    std::memset(gBrush.bg1, 0, sizeof gBrush.bg1);
    gBrush.width = 16;
    gBrush.height = 16;
}

void mirrorBrushH(int w, int h) {
    if (!fitsBrush(w, h)) return;
    mirrorLayerH(gBrush.bg0, w, h);
    mirrorLayerH(gBrush.bg1, w, h);
}

void mirrorBrushV(int w, int h) {
    if (!fitsBrush(w, h)) return;
    mirrorLayerV(gBrush.bg0, w, h);
    mirrorLayerV(gBrush.bg1, w, h);
}

int brushColumns() { return gBrush.width < 16 ? 1 : gBrush.width / 16; }
int brushRows() { return gBrush.height < 16 ? 1 : gBrush.height / 16; }

}  // namespace bf
