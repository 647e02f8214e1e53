// File name fields: "[town.cel]" on a plain field, cut to its length.
#include "screens/screen_kit/file_name_field.h"

#include "render/draw.h"

namespace bf {

void drawFileNameField(Surface& dest, const char* path, int column, int row, int length) {
    // Column and row are scaled by 8 pixels, and the field is drawn on black.
    drawFileNameFieldAt(dest, path, 8 * column, 8 * row, length, 0x000000);
}

void drawFileNameFieldAt(Surface& dest, const char* path, int x, int y, int length,
                         std::uint32_t background) {
    // The whole field is cleared first: length*8 pixels wide and 16 high. The name starts one
    // character in, after the left bracket.
    fillRect(dest, background, x, y, 8 * length, 16);
    const int drawn = drawFileName(dest, path, x + 8, y, length, StyleOutlined);
    // When nothing was drawn, the field is left blank with no brackets. The right bracket follows
    // the name only when there is room. For example, 8 characters drawn puts it at x+72.
    if (drawn == 0) return;
    drawGlyph(dest, GlyphLeftBracket, x, y, StyleOutlined);
    if (drawn < length) drawGlyph(dest, GlyphRightBracket, x + 8 + 8 * drawn, y, StyleOutlined);
}

}  // namespace bf
