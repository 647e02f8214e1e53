// An 8-bit picture under construction: colour-table entries, entry 0 the key.
// The drawing helpers are the house style of the interface: one light source at
// the top left, raised controls with a white top-left and a dark bottom-right
// edge, pressed ones with the edges swapped and their content one pixel down-right.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "art_source.h"

namespace bf::art {

struct Canvas {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;

    Canvas() = default;
    Canvas(int w, int h, std::uint8_t fill = kKey)
        : width(w), height(h), pixels(static_cast<std::size_t>(w * h), fill) {}

    std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
    void set(int x, int y, std::uint8_t c) {
        if (x >= 0 && y >= 0 && x < width && y < height) pixels[static_cast<std::size_t>(y * width + x)] = c;
    }
    void fill(int x, int y, int w, int h, std::uint8_t c);
    void hline(int x, int y, int w, std::uint8_t c) { fill(x, y, w, 1, c); }
    void vline(int x, int y, int h, std::uint8_t c) { fill(x, y, 1, h, c); }
    void frame(int x, int y, int w, int h, std::uint8_t c);  // one-pixel outline
    void line(int x0, int y0, int x1, int y1, std::uint8_t c);
    // Copies the picture, skipping key pixels; mirror bit 0 left-right, bit 1 up-down.
    void draw(const Picture& p, int x, int y, int mirror = 0);
    void draw(const Canvas& c, int x, int y);
    // Copies a part of another canvas, key pixels included.
    void copy(const Canvas& from, int sx, int sy, int w, int h, int dx, int dy);
    Canvas crop(int x, int y, int w, int h) const;
    // Replaces every pixel of one entry by another inside a rectangle.
    void recolour(int x, int y, int w, int h, std::uint8_t from, std::uint8_t to);
    bool emptyAt(int x, int y, int w, int h) const;  // only key pixels there
};

// Colour roles of the interface, looked up once from the named colour table.
struct Ink {
    std::uint8_t white, light, face, shadow, dark, black;
    std::uint8_t disabledInk, disabledLight;
    std::uint8_t title, titleText, field, red, darkRed, green, yellow, blue, panel;
};
const Ink& ink();
void setInk(const Palette& p);

// A raised (pressed = false) or pressed control face with a two-pixel bevel
// and a black outline on its shadow side.
void button(Canvas& c, int x, int y, int w, int h, bool pressed);
// A sunken well (fields, list areas): dark top-left, white bottom-right.
void sunken(Canvas& c, int x, int y, int w, int h, std::uint8_t inside);
// A window body: raised outer bevel over the panel colour.
void windowBody(Canvas& c, int x, int y, int w, int h);
// A 16x16 check box: black outline, white inside (drawCheckBox fills 14x14 at +1,+1).
void checkBox(Canvas& c, int x, int y);

}  // namespace bf::art
