// The window pictures whose contents the screens draw into at run time: the
// palette chart (112), the cell window (113), the Height/Move panel (114), the
// event window (115), the cell change window (116), the option list (117) and
// the settings window (127). Everything here stands where the screens expect
// it: title bars, boxes, fields and buttons at the positions the screens use.
#include <string>

#include "art.h"
#include "art_font.h"

namespace bf::art {

namespace {

void chromeCell(Canvas& c, const Art& a, int row, int column, int x, int y) {
    c.copy(a.chrome, column * 16, row * 16, 16, 16, x, y);
}

void arrowCell(Canvas& c, const Art& a, int column, int row, int x, int y) {
    c.copy(a.arrows, column * 16, row * 16, 16, 16, x, y);
}

// A vertical scroll bar: up arrow, n track pieces, down arrow.
void scrollBar(Canvas& c, const Art& a, int x, int y, int pieces) {
    arrowCell(c, a, 0, 0, x, y);
    for (int i = 0; i < pieces; ++i) arrowCell(c, a, 2, i == 0 ? 0 : (i == pieces - 1 ? 2 : 1), x, y + 16 + 16 * i);
    arrowCell(c, a, 0, 1, x, y + 16 + 16 * pieces);
}

// An etched line across a window, separating two groups of controls.
void groove(Canvas& c, int x, int y, int w) {
    c.hline(x, y, w, ink().shadow);
    c.hline(x, y + 1, w, ink().white);
}

void smallBox(Canvas& c, int x, int y) {
    c.frame(x, y, 8, 8, ink().black);
    c.fill(x + 1, y + 1, 6, 6, ink().white);
}

}  // namespace

Canvas makePaletteChart(const Art& a) {
    const Ink& k = ink();
    const std::uint8_t chart = a.s.palette.index("chart");
    Canvas c(256, 256, chart);
    c.fill(0, 0, 256, 15, k.panel);
    c.fill(0, 0, 15, 256, k.panel);
    c.hline(0, 14, 256, k.shadow);
    c.vline(14, 0, 256, k.shadow);
    static const char* kHex = "0123456789abcdef";
    for (int i = 0; i < 16; ++i) {
        std::string digit(1, kHex[i]);
        fontText(c, a.font, 18 + 15 * i, 3, digit, 3);   // column headings: colour j
        fontText(c, a.font, 4, 18 + 15 * i, digit, 3);   // row headings: palette i
        for (int j = 0; j < 16; ++j) {
            // the screen fills the 12x12 swatch at (16 + 15j, 16 + 15i)
            c.frame(15 + 15 * j, 15 + 15 * i, 14, 14, k.black);
            c.fill(16 + 15 * j, 16 + 15 * i, 12, 12, k.dark);
        }
    }
    c.frame(0, 0, 256, 256, k.black);
    return c;
}

Canvas makeCellWindow(const Art& a) {
    const Ink& k = ink();
    const std::uint8_t view = a.s.palette.index("view");
    const std::uint8_t mid = a.s.palette.index("mid");
    Canvas c(160, 344);
    windowBody(c, 0, 0, 160, 344);
    c.fill(2, 2, 156, 16, a.s.palette.index("title-name"));   // title: the cell file's name at (5,2)
    chromeCell(c, a, 7, 0, 126, 2);                           // bank button, F
    chromeCell(c, a, 2, 0, 142, 2);                           // close
    sunken(c, 4, 20, 128, 208, view);                         // the list, 8 x 13 cells
    scrollBar(c, a, 136, 20, 11);
    fontText(c, a.font, 4, 232, "No:", 1);
    sunken(c, 32, 232, 32, 16, mid);
    fontText(c, a.font, 72, 232, "Attr:", 1);
    sunken(c, 112, 232, 24, 16, mid);
    smallCaption(c, a.s, 40, 255, "MAP AREA DATA", k.black);
    c.copy(a.pieces, 16, 64, 24, 8, 108, 256);                // unfold button, released
    // the lower panel: out-range box, the map area fields, apply
    groove(c, 3, 268, 154);
    sunken(c, 8, 276, 64, 64, view);
    smallCaption(c, a.s, 80, 285, "POS", k.black);
    smallCaption(c, a.s, 76, 309, "SIZE", k.black);
    for (int y : {280, 288, 304, 312}) {
        smallBox(c, 104, y);
        c.fill(120, y, 32, 8, k.black);
    }
    smallCaption(c, a.s, 96, 329, "SET", k.black);
    c.copy(a.pieces, 16, 64, 24, 8, 128, 328);                // apply button, released
    return c;
}

Canvas makeHeightMovePanel(const Art& a) {
    const Ink& k = ink();
    Canvas c(72, 56);
    windowBody(c, 0, 0, 72, 56);
    chromeCell(c, a, 1, 0, 2, 2);                             // filter box, off
    c.fill(18, 2, 52, 16, k.title);                           // title: the value at (20,2)
    fontText(c, a.font, 20, 2, "0", 1);
    checkBox(c, 2, 20);
    fontText(c, a.font, 20, 20, "Height", 1);
    checkBox(c, 2, 38);
    fontText(c, a.font, 20, 38, "Move", 1);
    c.draw(a.pieces.crop(40, 16, 8, 8), 6, 24);              // Height chosen, as on opening
    return c;
}

Canvas makeEventWindow(const Art& a) {
    const Ink& k = ink();
    Canvas c(248, 312);
    windowBody(c, 0, 0, 248, 312);
    c.fill(2, 2, 212, 16, k.title);                           // title: the event file's name
    chromeCell(c, a, 2, 0, 230, 2);                           // close
    for (int row = 0; row < 15; ++row) {
        checkBox(c, 2, 20 + 18 * row);
        if (row < 14) c.fill(20, 20 + 18 * row, 226, 16, k.black);
    }
    c.fill(20, 272, 103, 16, k.black);                        // alias
    checkBox(c, 125, 272);
    c.fill(143, 272, 103, 16, k.black);                       // altLook
    groove(c, 3, 289, 242);
    struct Button { int x, row; };
    static constexpr Button kButtons[] = {{4, 0}, {36, 144}, {68, 16}, {116, 64}, {148, 128}, {180, 48}, {212, 32}};
    for (const Button& b : kButtons) c.copy(a.textButtons, 0, b.row, 32, 16, b.x, 292);
    c.vline(107, 292, 16, k.shadow);
    c.vline(108, 292, 16, k.white);
    return c;
}

Canvas makeCellChangeWindow(const Art& a) {
    const Ink& k = ink();
    Canvas c(136, 136);
    windowBody(c, 0, 0, 136, 104);
    c.fill(2, 2, 132, 16, k.title);
    fontText(c, a.font, 24, 18, "Cell Change", 1);
    checkBox(c, 3, 35);                                       // from
    c.fill(25, 35, 32, 16, k.black);
    for (int i = 0; i < 11; ++i) c.hline(61, 42, 1 + i, k.black);   // arrow from -> to
    c.fill(59, 41, 9, 3, k.black);
    for (int r = 0; r < 4; ++r) c.vline(67 + r, 39 + r, 7 - 2 * r, k.black);
    checkBox(c, 75, 35);                                      // to
    c.fill(97, 35, 32, 16, k.black);
    arrowCell(c, a, 0, 0, 24, 54);                            // shift up, down, left, right
    arrowCell(c, a, 0, 1, 24, 86);
    arrowCell(c, a, 0, 2, 8, 70);
    arrowCell(c, a, 0, 3, 40, 70);
    static const char* kShapes[4] = {"shape-circle", "shape-heart", "shape-triangle", "shape-square"};
    static const char* kDarker[4] = {"dark-red", "dark-magenta", "dark-yellow", "dark-blue"};
    static const char* kColour[4] = {"red", "magenta", "yellow", "blue"};
    sunken(c, 64, 86, 64, 16, k.light);
    for (int i = 0; i < 4; ++i) {
        const Picture& p = a.s.picture(kShapes[i]);
        c.draw(p, 64 + 16 * i, 86);                           // in the window
        c.draw(p, 16 * i, 104);                               // normal look
        c.fill(64 + 16 * i, 104, 16, 16, k.light);            // map marker: on a light square
        c.frame(64 + 16 * i, 104, 16, 16, k.shadow);
        c.draw(p, 64 + 16 * i, 104);
        c.draw(p, 16 * i, 120);                               // being dragged out: darker
        c.recolour(16 * i, 120, 16, 16, a.s.palette.index(kColour[i]), a.s.palette.index(kDarker[i]));
        c.recolour(16 * i, 120, 16, 16, k.white, k.light);
    }
    // the event lock: SXY raised while events move with the map, pressed
    // and red while they stay
    for (int lock = 0; lock < 2; ++lock) {
        int x = 64 + 32 * lock;
        button(c, x, 120, 32, 16, lock != 0);
        caption(c, a.s, x + (32 - captionWidth("SXY")) / 2 + lock, 119 + lock, "SXY", lock ? k.red : k.black);
    }
    c.copy(c, 64, 120, 32, 16, 56, 54);
    return c;
}

Canvas makeListWindow(const Art& a) {
    const std::uint8_t chart = a.s.palette.index("chart");
    Canvas c(248, 296);
    windowBody(c, 0, 0, 248, 296);
    sunken(c, 8, 6, 216, 16, chart);                          // header: field name and option
    chromeCell(c, a, 2, 0, 228, 6);                           // close
    sunken(c, 8, 28, 216, 256, chart);                        // 16 lines of options
    scrollBar(c, a, 228, 28, 14);
    return c;
}

Canvas makeSettingsWindow(const Art& a) {
    const Ink& k = ink();
    Canvas c(200, 112);
    windowBody(c, 0, 0, 200, 112);
    checkBox(c, 8, 8);
    fontText(c, a.font, 28, 8, "FullScreenMode", 1);
    checkBox(c, 8, 28);
    fontText(c, a.font, 28, 28, "ClassicMode", 1);
    chromeCell(c, a, 8, 0, 160, 8);                           // confirm
    chromeCell(c, a, 9, 0, 176, 8);                           // cancel
    groove(c, 3, 45, 194);
    struct Size { int y; const char* label; };
    static constexpr Size kSizes[3] = {{48, "FullCharSize"}, {68, "FullPaletteSize"}, {88, "FullCellSize"}};
    for (const Size& s : kSizes) {
        fontText(c, a.font, 132 - 8 * static_cast<int>(std::string(s.label).size()), s.y, s.label, 1);
        checkBox(c, 136, s.y);
        c.fill(157, s.y, 36, 16, k.black);
    }
    return c;
}

}  // namespace bf::art
