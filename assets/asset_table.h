// The table of the interface pictures: every bitmap and cursor the editor loads,
// with the size and colour key it must have. The generator checks each picture
// it makes against this table (and fails the build on a mismatch); the editor's
// surface set and the asset tests read the same rows.
#pragma once
#include <cstdint>

namespace bf {

struct AssetRow {
    int index;             // imageAssets slot 0..19, or cursor number 1..4
    int id;                // resource number
    int width, height;
    std::uint32_t key;     // 0xRRGGBB colour key (colour-table entry 0 of the bitmap)
};

// The twenty interface bitmaps in the order the editor loads them.
inline constexpr AssetRow kImageAssetTable[20] = {
    {0, 102, 576, 64, 0x808080},    // bitmap font, five styles in bands
    {1, 103, 48, 32, 0xC0DCC0},     // sunken frame pieces and text box caps
    {2, 105, 128, 448, 0x000008},   // toolbar icons, 32x32, normal and pressed
    {3, 106, 48, 96, 0xC0DCC0},     // small control pieces: grids, dots, edges, cross
    {4, 107, 64, 192, 0x000008},    // text buttons, normal and pressed
    {5, 108, 32, 64, 0x000008},     // frame-rate faces
    {6, 109, 48, 80, 0xC0C0C0},     // arrow buttons, scroll tracks, thumb
    {7, 110, 48, 160, 0x000008},    // 16x16 window-chrome cells
    {8, 112, 256, 256, 0x000008},   // palette chart with hexadecimal headings
    {9, 113, 160, 344, 0x000008},   // cell window
    {10, 114, 72, 56, 0x000008},    // Height/Move panel
    {11, 115, 248, 312, 0x000008},  // event window
    {12, 116, 136, 136, 0xC0DCC0},  // cell change window, shapes, SXY buttons
    {13, 117, 248, 296, 0xA6CAF0},  // option list window
    {14, 122, 16, 16, 0xAA9DF4},    // BG event marker
    {15, 119, 16, 16, 0xAA9DF4},    // POS event marker
    {16, 120, 16, 16, 0xAA9DF4},    // EXIT event marker
    {17, 127, 200, 112, 0x000008},  // settings window (shown at twice its size)
    {18, 128, 64, 96, 0xD7A8DD},    // walking figure, 16x24 frames
    {19, 131, 272, 224, 0x000008},  // walk preview screen frame
};

// The colour that stays see-through in the cursor pictures.
inline constexpr std::uint32_t kCursorKey = 0xFF00FF;

struct CursorRow {
    int index;             // cursor slot 1..4 (0 is the system arrow)
    int id;                // resource number 123..126
    int hotX, hotY;        // the pixel that points
};

inline constexpr int kCursorSize = 32;

inline constexpr CursorRow kCursorTable[4] = {
    {1, 123, 15, 15},   // frame with red corners (walk preview)
    {2, 124, 8, 22},    // eraser
    {3, 125, 15, 15},   // cross-hair (copy tools)
    {4, 126, 14, 14},   // magnifier (zoom tool)
};

}  // namespace bf
