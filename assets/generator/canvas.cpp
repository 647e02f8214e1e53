/*
 * Implements the Canvas drawing operations and the interface's bevel helpers. Every write goes
 * through set, which drops pixels outside the canvas, so shapes may overhang its edges; reads
 * through at are not bounds-checked, so copy sources, recolour areas and emptyAt rectangles must
 * lie inside. The helpers read their colour roles from the shared gInk, so setInk must run first,
 * or every role is entry 0, the key. draw skips key pixels while copy carries them over.
 */
#include "canvas.h"

#include <cstdlib>

namespace bf::art {

void Canvas::fill(int x, int y, int w, int h, std::uint8_t c) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) set(i, j, c);
}

void Canvas::frame(int x, int y, int w, int h, std::uint8_t c) {
    hline(x, y, w, c);
    hline(x, y + h - 1, w, c);
    vline(x, y, h, c);
    vline(x + w - 1, y, h, c);
}

// Integer line stepping on the error term. For (0,0) to (16,223): dx 16, dy -223, err -207, e2
// -414; e2 < dy leaves x alone and e2 <= dx steps y, so y advances every pixel and x about every
// fourteenth.
void Canvas::line(int x0, int y0, int x1, int y1, std::uint8_t c) {
    int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1, err = dx + dy;
    for (;;) {
        set(x0, y0, c);
        if (x0 == x1 && y0 == y1) return;
        int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x0 += sx; }
        if (e2 <= dx) { err += dx; y0 += sy; }
    }
}

// With bit 0 set, destination column i reads source column width-1-i, so a 16-wide figure's column
// 0 shows source column 15.
void Canvas::draw(const Picture& p, int x, int y, int mirror) {
    for (int j = 0; j < p.height; ++j)
        for (int i = 0; i < p.width; ++i) {
            int si = (mirror & 1) ? p.width - 1 - i : i;
            int sj = (mirror & 2) ? p.height - 1 - j : j;
            std::uint8_t v = p.at(si, sj);
            if (v != kKey) set(x + i, y + j, v);
        }
}

void Canvas::draw(const Canvas& c, int x, int y) {
    for (int j = 0; j < c.height; ++j)
        for (int i = 0; i < c.width; ++i)
            if (c.at(i, j) != kKey) set(x + i, y + j, c.at(i, j));
}

void Canvas::copy(const Canvas& from, int sx, int sy, int w, int h, int dx, int dy) {
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) set(dx + i, dy + j, from.at(sx + i, sy + j));
}

// The rectangle must lie inside this canvas, because copy reads it unchecked.
Canvas Canvas::crop(int x, int y, int w, int h) const {
    Canvas out(w, h);
    out.copy(*this, x, y, w, h, 0, 0);
    return out;
}

void Canvas::recolour(int x, int y, int w, int h, std::uint8_t from, std::uint8_t to) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            if (at(i, j) == from) set(i, j, to);
}

// A zero-sized rectangle counts as empty.
bool Canvas::emptyAt(int x, int y, int w, int h) const {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            if (at(i, j) != kKey) return false;
    return true;
}

namespace {
Ink gInk;
}

const Ink& ink() { return gInk; }

// Positional aggregate: the names must follow Ink's field order. titleText reuses the white entry
// and field the black one. index exits on a missing name, so the palette must hold every name
// listed.
void setInk(const Palette& p) {
    gInk = Ink{p.index("white"),    p.index("light"),     p.index("face"),   p.index("shadow"),
               p.index("dark"),     p.index("black"),     p.index("greyed"), p.index("greyed-light"),
               p.index("title"),    p.index("white"),     p.index("black"),  p.index("red"),
               p.index("dark-red"), p.index("green"),     p.index("yellow"), p.index("blue"),
               p.index("panel")};
}

void button(Canvas& c, int x, int y, int w, int h, bool pressed) {
    const Ink& k = ink();
    c.fill(x, y, w, h, pressed ? k.panel : k.face);
    if (!pressed) {
        c.hline(x, y, w - 1, k.white);          // outer light edge
        c.vline(x, y, h - 1, k.white);
        c.hline(x + 1, y + 1, w - 3, k.light);  // inner light edge
        c.vline(x + 1, y + 1, h - 3, k.light);
        c.hline(x, y + h - 1, w, k.black);      // outer shadow
        c.vline(x + w - 1, y, h, k.black);
        c.hline(x + 1, y + h - 2, w - 2, k.shadow);
        c.vline(x + w - 2, y + 1, h - 2, k.shadow);
    } else {
        c.hline(x, y, w, k.black);
        c.vline(x, y, h, k.black);
        c.hline(x + 1, y + 1, w - 2, k.shadow);
        c.vline(x + 1, y + 1, h - 2, k.shadow);
        c.hline(x + 1, y + h - 1, w - 1, k.white);
        c.vline(x + w - 1, y + 1, h - 1, k.white);
        // a pressed control sits in its own shadow: a shade darker face
        c.fill(x + 2, y + 2, w - 3, h - 3, k.panel);
    }
}

// The bevel lies one pixel outside the rectangle: sunken at (4,20) with size 128x208 puts shadow
// at x 3 and y 19, and white at x 132 and y 228.
void sunken(Canvas& c, int x, int y, int w, int h, std::uint8_t inside) {
    const Ink& k = ink();
    c.fill(x, y, w, h, inside);
    c.hline(x - 1, y - 1, w + 1, k.shadow);
    c.vline(x - 1, y - 1, h + 1, k.shadow);
    c.hline(x - 1, y + h, w + 2, k.white);
    c.vline(x + w, y - 1, h + 2, k.white);
}

void windowBody(Canvas& c, int x, int y, int w, int h) {
    const Ink& k = ink();
    c.fill(x, y, w, h, k.panel);
    c.frame(x, y, w, h, k.black);
    c.hline(x + 1, y + 1, w - 2, k.white);
    c.vline(x + 1, y + 1, h - 2, k.white);
    c.hline(x + 1, y + h - 2, w - 2, k.shadow);
    c.vline(x + w - 2, y + 1, h - 2, k.shadow);
}

// The caller's colour fills nothing here; the outline and inside always use black and white from
// gInk.
void checkBox(Canvas& c, int x, int y) {
    const Ink& k = ink();
    c.frame(x, y, 16, 16, k.black);
    c.fill(x + 1, y + 1, 14, 14, k.white);
}

}  // namespace bf::art
