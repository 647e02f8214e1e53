// The bitmap font: glyph codes, code strings, text, numbers in their three
// fill rules, the file-name display, and the byte case conversions.
#include <cctype>
#include <cstring>

#include "render/draw.h"
#include "render/surface_set.h"

namespace bf {
namespace {

struct StyleBand {
    int top;
    int height;
};
// The font bitmap's five horizontal bands.
constexpr StyleBand kStyleBands[5] = {{0, 16}, {16, 16}, {32, 16}, {48, 8}, {56, 8}};

// The longest path the file-name walk looks at.
constexpr int kFileNameWalkLimit = 256;

bool isSeparator(char c) { return c == '/' || c == '\\'; }

}  // namespace

int fontStyleHeight(int style) { return style >= 0 && style < 5 ? kStyleBands[style].height : 0; }

std::uint8_t glyphCode(char character) {
    const char c = character;
    if (c >= 'A' && c <= 'Z') return static_cast<std::uint8_t>(c - 'A');
    if (c >= 'a' && c <= 'z') return static_cast<std::uint8_t>(GlyphSmallA + (c - 'a'));
    if (c >= '0' && c <= '9') return static_cast<std::uint8_t>(GlyphDigit0 + (c - '0'));
    switch (c) {
        case '_': return GlyphUnderscore;
        case '.': return GlyphFullStop;
        case ':': return GlyphColon;
        case ' ': return GlyphBlank;
        default: return GlyphEnd;
    }
}

void drawGlyph(Surface& dest, int code, int x, int y, int style) {
    if (code < 0 || code >= kGlyphCount || style < 0 || style >= 5) return;   // blanks, ends
    const StyleBand band = kStyleBands[style];
    blit(surfaceSet().imageAssets[AssetFont], 8 * code, band.top, 8, band.height, dest, x, y, 8,
         band.height);
}

void drawCodeString(Surface& dest, const std::uint8_t* codes, int x, int y, int style) {
    for (int i = 0; codes[i] != GlyphEnd; ++i) drawGlyph(dest, codes[i], x + 8 * i, y, style);
}

void drawCodeStringCell(Surface& dest, const std::uint8_t* codes, int cx, int cy, int style) {
    drawCodeString(dest, codes, 8 * cx, 8 * cy, style);
}

int drawText(Surface& dest, const char* text, int x, int y, int n, int style) {
    int drawn = 0;
    for (int i = 0; i < n && text[i] != '\0'; ++i) {
        const std::uint8_t code = glyphCode(text[i]);
        if (code == GlyphEnd) continue;   // no glyph: skipped, no gap
        drawGlyph(dest, code, x + 8 * drawn, y, style);
        ++drawn;
    }
    return drawn;
}

int drawTextCell(Surface& dest, const char* text, int cx, int cy, int n, int style) {
    return drawText(dest, text, 8 * cx, 8 * cy, n, style);
}

int formatNumber(std::uint16_t value, int digits, int mode, std::uint8_t out[kNumberBufferSize]) {
    if (digits < 1) digits = 1;
    if (digits > kNumberBufferSize - 1) digits = kNumberBufferSize - 1;
    const int rule = mode & 0x0F;
    const bool hex = (mode & NumberHex) != 0;
    int length = 0;
    if (value == 0) {
        if (rule == 0) {
            for (int i = 0; i < digits; ++i) out[length++] = GlyphDigit0;
        } else if (rule == 1) {
            for (int i = 0; i < digits - 1; ++i) out[length++] = GlyphBlank;
            out[length++] = GlyphDigit0;
        } else {
            out[length++] = GlyphDigit0;
        }
        out[length] = GlyphEnd;
        return length;
    }
    std::uint8_t digit[kNumberBufferSize];
    if (hex) {
        for (int i = 0; i < digits; ++i) digit[i] = (value >> (4 * (digits - 1 - i))) & 0xF;
    } else {
        unsigned rest = value;
        unsigned power = 1;
        for (int i = 1; i < digits; ++i) power *= 10;
        for (int i = 0; i < digits; ++i, power /= 10) {
            // A value wider than the digits leaves 10 or more in the first digit.
            digit[i] = static_cast<std::uint8_t>(rest / power);
            rest %= power;
        }
    }
    bool leading = true;
    for (int i = 0; i < digits; ++i) {
        if (digit[i] != 0) leading = false;
        if (leading && rule == 1) {
            out[length++] = GlyphBlank;
        } else if (!(leading && rule == 2)) {
            const int d = digit[i];
            // Hexadecimal 10..15 read as the small letters a..f; a decimal
            // overflow shows the glyph of that code (10 is the underscore).
            out[length++] = static_cast<std::uint8_t>(hex && d >= 10 ? GlyphSmallA + d - 10
                                                                     : GlyphDigit0 + d);
        }
    }
    out[length] = GlyphEnd;
    return length;
}

void drawNumber(Surface& dest, std::uint16_t value, int digits, int x, int y, int style, int mode) {
    std::uint8_t codes[kNumberBufferSize];
    formatNumber(value, digits, mode, codes);
    drawCodeString(dest, codes, x, y, style);
}

void drawNumberCell(Surface& dest, std::uint16_t value, int digits, int cx, int cy, int style,
                    int mode) {
    drawNumber(dest, value, digits, 8 * cx, 8 * cy, style, mode);
}

// The full stop that starts the extension is looked for in the file name
// only: folders with full stops (hidden folders, dotted user names) are
// common here and would otherwise cut the name at the wrong separator.
int fileNameStart(const char* path) {
    int length = 0;
    while (length < kFileNameWalkLimit && path[length] != '\0') ++length;
    int lastSeparator = -1;
    for (int i = 0; i < length; ++i)
        if (isSeparator(path[i])) lastSeparator = i;
    bool dot = false;
    for (int i = lastSeparator + 1; i < length; ++i)
        if (path[i] == '.') dot = true;
    // No full stop before the text ends: the whole path is the name. A walk
    // that reaches the limit without one goes back from there.
    if (!dot && length < kFileNameWalkLimit) return 0;
    return lastSeparator < 0 ? 0 : lastSeparator;
}

int drawFileName(Surface& dest, const char* path, int x, int y, int n, int style) {
    return drawText(dest, path + fileNameStart(path), x, y, n, style);
}

void upperCaseBytes(char* buffer, int n) {
    for (int i = 0; i < n; ++i)
        buffer[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(buffer[i])));
}

void lowerCaseBytes(char* buffer, int n) {
    for (int i = 0; i < n; ++i)
        buffer[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(buffer[i])));
}

}  // namespace bf
