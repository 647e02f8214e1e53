// The bitmap font (asset 102) and the text the generator writes into the
// window pictures with the same glyph shapes.
#pragma once
#include <string_view>

#include "art_source.h"
#include "canvas.h"

namespace bf::art {

inline constexpr int kGlyphCount = 72;

// 576x64: the 72 glyphs side by side in five bands: plain white, white outlined
// in black, red outlined in black (16 high each), then small white and small red
// (8 high, outlined too so that they read over map cells).
Canvas makeFont(const Sources& s);

// The glyph code of a character as the editor's glyphCode gives it, 255 for none.
int glyphOf(char c);

// Text in one of the five font styles, 8 pixels a character, exactly as the
// editor's drawText would draw it from asset 102.
void fontText(Canvas& c, const Canvas& font, int x, int y, std::string_view text, int style);

// A caption in plain ink without outline, from the 16-high shapes but packed
// 6 pixels a character (capitals then stand 9 pixels high from y + 4): for
// button labels and window captions that must fit narrow places.
void caption(Canvas& c, const Sources& s, int x, int y, std::string_view text, std::uint8_t colour);
int captionWidth(std::string_view text);

// The same with the small shapes, 5 pixels a character (5 high from y + 1).
void smallCaption(Canvas& c, const Sources& s, int x, int y, std::string_view text, std::uint8_t colour);

}  // namespace bf::art
