// File name fields: "[town.cel]" on a black field, cut to its length.
#include "screens/screen_kit/file_name_field.h"

#include "render/draw.h"

namespace bf {

void drawFileNameField(Surface& dest, const char* path, int column, int row, int length) {
    const int x = 8 * column;
    const int y = 8 * row;
    fillRect(dest, 0x000000, x, y, 8 * length, 16);
    const int drawn = drawFileName(dest, path, x + 8, y, length, StyleOutlined);
    if (drawn == 0) return;
    drawGlyph(dest, GlyphLeftBracket, x, y, StyleOutlined);
    if (drawn < length) drawGlyph(dest, GlyphRightBracket, x + 8 + 8 * drawn, y, StyleOutlined);
}

}  // namespace bf
