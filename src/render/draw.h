// The drawing vocabulary of the interface: the keyed blit and the fill, the
// bitmap font with its glyph codes and five styles, numbers and file names,
// toolbar icons, arrow buttons, scroll tracks, check boxes, window-chrome
// cells, sunken panel frames, the char pixel packer, palette colours, and the
// fixed system font of the diagnostics.
//
// Positions are pixels of the 640x480 picture unless the name says Cell: a
// cell is 8x8 pixels, so cell (cx, cy) is pixel (8*cx, 8*cy).
#pragma once
#include <cstdint>

#include "platform/surface.h"

namespace bf {

// --- surfaces -------------------------------------------------------------

// Keyed, scaled, mirrored blit (mirror 0 none, 1 left-right, 2 up-down,
// 3 both). Rectangles reaching outside a surface draw nothing.
void blit(const Surface& source, int sx, int sy, int sw, int sh, Surface& dest, int dx, int dy,
          int dw, int dh, int mirror = 0);
void fillRect(Surface& dest, std::uint32_t colour, int x, int y, int width, int height);
// columns x rows unscaled copies of the piece side by side from (dx, dy):
// exactly one blit per copy (a copy reaching outside draws nothing), done as
// one repeated blit when the whole block lies inside.
void blitRepeated(const Surface& source, int sx, int sy, int sw, int sh, Surface& dest, int dx, int dy,
                  int columns, int rows);

// --- glyphs and text ------------------------------------------------------

// Glyph codes of the bitmap font: 0..25 A..Z, 26..51 a..z, 52..61 0..9, then
// the signs below. 254 is a blank, 255 ends a code string or means no glyph.
enum GlyphCode : std::uint8_t {
    GlyphA = 0, GlyphSmallA = 26, GlyphDigit0 = 52,
    GlyphUnderscore = 62, GlyphLeftBracket = 63, GlyphRightBracket = 64, GlyphFullStop = 65,
    GlyphAsterisk = 66, GlyphColon = 67, GlyphPlus = 68, GlyphMinus = 69, GlyphPlusMinus = 70,
    GlyphSlash = 71,
    GlyphBlank = 254, GlyphEnd = 255,
};
constexpr int kGlyphCount = 72;

// Styles, the font's horizontal bands: 0 plain white, 1 white outlined,
// 2 red outlined (16 high); 3 small white, 4 small red (8 high).
enum FontStyle : int { StylePlain = 0, StyleOutlined = 1, StyleRed = 2, StyleSmall = 3,
                       StyleSmallRed = 4 };
int fontStyleHeight(int style);

std::uint8_t glyphCode(char character);
void drawGlyph(Surface& dest, int code, int x, int y, int style);
void drawCodeString(Surface& dest, const std::uint8_t* codes, int x, int y, int style);
void drawCodeStringCell(Surface& dest, const std::uint8_t* codes, int cx, int cy, int style);
// Draws at most n characters of text; characters without a glyph are skipped
// without advancing. Returns the glyphs drawn, blanks included.
int drawText(Surface& dest, const char* text, int x, int y, int n, int style);
int drawTextCell(Surface& dest, const char* text, int cx, int cy, int n, int style);

// Number modes: low four bits the fill rule (0 leading zeros, 1 leading
// blanks, 2 left-aligned), 0x10 hexadecimal.
enum NumberMode : int { NumberZeros = 0, NumberBlanks = 1, NumberLeft = 2, NumberHex = 0x10 };
constexpr int kNumberBufferSize = 8;
// Formats into a code string ending in 255; returns its length without the end.
int formatNumber(std::uint16_t value, int digits, int mode, std::uint8_t out[kNumberBufferSize]);
void drawNumber(Surface& dest, std::uint16_t value, int digits, int x, int y, int style, int mode);
void drawNumberCell(Surface& dest, std::uint16_t value, int digits, int cx, int cy, int style,
                    int mode);

// The position from which a path is shown as a file name: the last separator
// ('/' or '\\') before the first full stop of the file name, or 0.
int fileNameStart(const char* path);
int drawFileName(Surface& dest, const char* path, int x, int y, int n, int style);

// The diagnostics' text in our own fixed font (6x8 cells), on a transparent
// background. colorRef has red in its lowest byte (0x0000FF is red).
void drawSystemText(Surface& dest, int x, int y, const char* text, std::uint32_t colorRef);

void upperCaseBytes(char* buffer, int n);
void lowerCaseBytes(char* buffer, int n);

// --- interface pieces -----------------------------------------------------

// Cell (column, row) of the window-chrome bitmap, 16x16, unscaled.
void drawChromeCell(Surface& dest, int row, int column, int x, int y);
// colour != 0 fills the 14x14 square inside the box; 0 adds the black dot.
void drawCheckBox(Surface& dest, int x, int y, std::uint32_t colour);
// The icon's 32x32 picture, normal or pressed, to layer surface `layer` at (0, 32 + 32*slot).
void drawToolbarIcon(int icon, int pressed, int layer, int slot);
// state 0..7: up, down, left, right, each normal then pressed.
void drawArrowButton(Surface& dest, int x, int y, int state);
void drawScrollTrack(Surface& dest, int cx, int cy, int n, bool horizontal);
// A sunken frame around a block of w x h cells on the UI plane.
void drawPanelFrame(int cx, int cy, int w, int h);
// The frame's top edge pieces alone, w cells from cell (cx, cy), on `dest`.
void drawPanelTopEdge(Surface& dest, int cx, int cy, int w);

// --- chars and palettes ---------------------------------------------------

// 0xRRGGBB of palette entry 16*palette + index; darkened, each component / 3.
std::uint32_t paletteColour(int entry, bool darken);
// The pixel values of one palette's 16 indices as a char shows them: index 0
// is transparentKey, index i the colour of entry 16*palette + i.
void charPaletteColours(int palette, bool darken, std::uint32_t out[16]);

// Fills the char scratch surface with one char's 8x8 pixels (64 colour
// indices 0..15, row by row): index 0 becomes transparentKey, the others
// their palette colour. One form per pixel size, chosen by the colour mode.
using CharPixelPacker = void (*)(const std::uint8_t* indices, int palette, bool darken);
void packCharPixels32(const std::uint8_t* indices, int palette, bool darken);
void packCharPixels24(const std::uint8_t* indices, int palette, bool darken);
// The packer for the colour mode: 4-byte for 32, 3-byte for anything else.
void chooseCharPixelPacker(int colorMode);
void resetCharPixelPacker();   // no choice; packChar then follows the scratch surface
CharPixelPacker charPixelPacker();
// Packs with the chosen packer, or with the one that fits the scratch
// surface when the choice and the surface disagree.
void packChar(const std::uint8_t* indices, int palette, bool darken);

}  // namespace bf
