/*
 * Builds the font canvas from source pictures named "big-<glyph>" and "small-<glyph>" and draws
 * text from either one; glyph codes tie them together, and each code owns the 8-pixel column at x
 * = code * 8 of the font.
 */
#include "art_font.h"

#include <string>

namespace bf::art {

namespace {

constexpr const char* kSignNames[10] = {"underscore", "lbracket", "rbracket", "stop",  "asterisk",
                                        "colon",      "plus",     "minus",    "plusminus", "slash"};

// Codes 0..25 are capitals, 26..51 small letters, 52..61 digits and 62 on the sign names; e.g. 66
// gives "asterisk", so its pictures are "big-asterisk" and "small-asterisk".
std::string glyphName(int code) {
    if (code < 26) return std::string(1, static_cast<char>('A' + code));
    if (code < 52) return std::string(1, static_cast<char>('a' + code - 26));
    if (code < 62) return std::string(1, static_cast<char>('0' + code - 52));
    return kSignNames[code - 62];
}

const Picture* findGlyph(const Sources& s, const char* size, int code) {
    auto it = s.pictures.find(std::string(size) + "-" + glyphName(code));
    return it == s.pictures.end() ? nullptr : &it->second;
}

// The outline of a shape: every key pixel that touches a shape pixel, also
// diagonally, inside the glyph's own cell.
void outlined(Canvas& c, const Picture& g, int x, int y, std::uint8_t body, std::uint8_t edge) {
    for (int j = 0; j < g.height; ++j)
        for (int i = 0; i < g.width; ++i) {
            if (g.at(i, j) != kKey) { c.set(x + i, y + j, body); continue; }
            bool touches = false;
            for (int dj = -1; dj <= 1; ++dj)
                for (int di = -1; di <= 1; ++di) {
                    int u = i + di, v = j + dj;
                    // Neighbours outside the picture are not looked at, so pixels on the cell's
                    // border get no outline beyond it.
                    if (u >= 0 && v >= 0 && u < g.width && v < g.height && g.at(u, v) != kKey) touches = true;
                }
            if (touches) c.set(x + i, y + j, edge);
        }
}

void shape(Canvas& c, const Picture& g, int x, int y, std::uint8_t colour) {
    for (int j = 0; j < g.height; ++j)
        for (int i = 0; i < g.width; ++i)
            if (g.at(i, j) != kKey) c.set(x + i, y + j, colour);
}

}  // namespace

// 254 marks a space, which fontText advances over without drawing; 255 marks a character with no
// glyph.
int glyphOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return 26 + c - 'a';
    if (c >= '0' && c <= '9') return 52 + c - '0';
    switch (c) {
        case '_': return 62;
        case '[': return 63;
        case ']': return 64;
        case '.': return 65;
        case '*': return 66;
        case ':': return 67;
        case '+': return 68;
        case '-': return 69;
        case '/': return 71;
        case ' ': return 254;
        default: return 255;
    }
}

Canvas makeFont(const Sources& s) {
    const Ink& k = ink();
    Canvas font(kGlyphCount * 8, 64);
    for (int code = 0; code < kGlyphCount; ++code) {
        int x = code * 8;
        const Picture* big = findGlyph(s, "big", code);
        // An 8x16 big glyph is required for every code; a missing small glyph just leaves those
        // two bands undrawn.
        if (!big) fail("the font has no 16-high glyph '" + glyphName(code) + "'");
        if (big->width != 8 || big->height != 16) fail("16-high glyphs are 8x16");
        shape(font, *big, x, 0, k.white);
        outlined(font, *big, x, 16, k.white, k.black);
        outlined(font, *big, x, 32, k.red, k.black);
        if (const Picture* small = findGlyph(s, "small", code)) {
            if (small->width != 8 || small->height != 8) fail("small glyphs are 8x8");
            outlined(font, *small, x, 48, k.white, k.black);
            outlined(font, *small, x, 56, k.red, k.black);
        }
    }
    return font;
}

void fontText(Canvas& c, const Canvas& font, int x, int y, std::string_view text, int style) {
    // Styles 0..2 are the 16-high bands, 3 and 4 the 8-high ones; e.g. "A1" in style 1 copies code
    // 0 from (0,16) and code 53 from (424,16), placing them 8 pixels apart.
    static constexpr int kBandTop[5] = {0, 16, 32, 48, 56};
    int h = style < 3 ? 16 : 8;
    for (char ch : text) {
        int code = glyphOf(ch);
        if (code == 255) continue;
        if (code != 254) c.draw(font.crop(code * 8, kBandTop[style], 8, h), x, y);
        x += 8;
    }
}

// The width of a caption's 6-pixel advances without the last gap; "ALL" gives 17, which
// makeTextButtons centres in 32 pixels at an offset of 7.
int captionWidth(std::string_view text) { return static_cast<int>(text.size()) * 6 - 1; }

void caption(Canvas& c, const Sources& s, int x, int y, std::string_view text, std::uint8_t colour) {
    for (char ch : text) {
        int code = glyphOf(ch);
        if (code < kGlyphCount)
            if (const Picture* g = findGlyph(s, "big", code)) shape(c, *g, x - 1, y, colour);
        x += 6;
    }
}

void smallCaption(Canvas& c, const Sources& s, int x, int y, std::string_view text, std::uint8_t colour) {
    for (char ch : text) {
        int code = glyphOf(ch);
        if (code < kGlyphCount)
            if (const Picture* g = findGlyph(s, "small", code)) shape(c, *g, x - 1, y, colour);
        // Wide capitals take 6 pixels, all other characters 5.
        x += (ch == 'M' || ch == 'W' || ch == 'T' || ch == 'V' || ch == 'Y') ? 6 : 5;
    }
}

}  // namespace bf::art
