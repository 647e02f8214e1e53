// The control pictures: frame pieces (103), toolbar icons (105), small pieces
// (106), text buttons (107), arrows and tracks (109) and chrome cells (110).
#include <string>

#include "art.h"
#include "art_font.h"

namespace bf::art {

Canvas canvasOf(const Picture& p) {
    Canvas c(p.width, p.height);
    c.draw(p, 0, 0);
    return c;
}

void outlinedText(Canvas& c, const Sources& s, int x, int y, const char* text, std::uint8_t body,
                  std::uint8_t edge) {
    Canvas t(static_cast<int>(std::string(text).size()) * 8, 16);
    for (int i = 0; text[i]; ++i) caption(t, s, 1 + 8 * i, 0, std::string(1, text[i]), body);
    Canvas out = t;
    for (int j = 0; j < t.height; ++j)
        for (int i = 0; i < t.width; ++i) {
            if (t.at(i, j) != kKey) continue;
            for (int dj = -1; dj <= 1; ++dj)
                for (int di = -1; di <= 1; ++di) {
                    int u = i + di, v = j + dj;
                    if (u >= 0 && v >= 0 && u < t.width && v < t.height && t.at(u, v) == body) out.set(i, j, edge);
                }
        }
    c.draw(out, x, y);
}

namespace {

// A symbol greyed out: its dark strokes in the disabled grey over a white
// emboss one pixel down-right; its light parts are left to the face.
void greyed(Canvas& c, const Palette& p, const Canvas& symbol, int x, int y) {
    const Ink& k = ink();
    auto stroke = [&](std::uint8_t e) {
        if (e == kKey) return false;
        std::uint32_t rgb = p.rgb(e);
        unsigned luma = (30 * (rgb >> 16) + 59 * ((rgb >> 8) & 0xFF) + 11 * (rgb & 0xFF)) / 100;
        return luma < 0x90;
    };
    for (int j = 0; j < symbol.height; ++j)
        for (int i = 0; i < symbol.width; ++i)
            if (stroke(symbol.at(i, j))) c.set(x + i + 1, y + j + 1, k.white);
    for (int j = 0; j < symbol.height; ++j)
        for (int i = 0; i < symbol.width; ++i)
            if (stroke(symbol.at(i, j))) c.set(x + i, y + j, k.disabledInk);
}

// Sunken frame around the panes, 8 pixels thick: a light outer rim, the face,
// then a dark inner line on the top and left and a white one on the bottom and
// right, so the pane looks set into the panel. Mitred at the corners.
std::uint8_t bezel(int x, int y, int size) {
    const Ink& k = ink();
    int fromTop = y, fromLeft = x, fromBottom = size - 1 - y, fromRight = size - 1 - x;
    int inner = 8;  // the pane starts 8 pixels in
    int dTL = fromTop < fromLeft ? fromTop : fromLeft;
    int dBR = fromBottom < fromRight ? fromBottom : fromRight;
    bool topLeft = dTL <= dBR;
    int d = topLeft ? dTL : dBR;
    if (d >= inner) return k.black;  // interior, replaced by the caller
    if (d == 0) return topLeft ? k.white : k.black;
    if (d == 1) return topLeft ? k.light : k.shadow;
    if (d == inner - 1) return topLeft ? k.dark : k.white;
    if (d == inner - 2) return topLeft ? k.shadow : k.light;
    return k.face;
}

}  // namespace

Canvas makeFramePieces(const Art& a) {
    const Ink& k = ink();
    const std::uint8_t view = a.s.palette.index("view");
    Canvas c(48, 32);
    // 3x3 pieces: a 24x24 frame whose middle 8x8 is the pane colour
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) c.set(x, y, bezel(x, y, 24));
    c.fill(8, 8, 8, 8, view);
    // The text box: left cap, a middle piece that is stretched, right cap.
    // A raised bar with a black well in rows 8..23 where the text stands.
    for (int x = 24; x < 48; ++x) {
        c.set(x, 0, k.white);
        c.set(x, 1, k.light);
        c.fill(x, 2, 1, 28, k.face);
        c.set(x, 30, k.shadow);
        c.set(x, 31, k.black);
        c.set(x, 6, k.shadow);
        c.set(x, 7, k.dark);
        c.fill(x, 8, 1, 16, k.black);
        c.set(x, 24, k.light);
        c.set(x, 25, k.white);
    }
    // left cap: rim and the well's left wall
    c.fill(24, 0, 1, 31, k.white);
    c.fill(25, 1, 1, 29, k.light);
    c.fill(26, 2, 4, 28, k.face);
    c.fill(30, 6, 1, 20, k.shadow);
    c.fill(31, 7, 1, 18, k.dark);
    c.fill(31, 8, 1, 16, k.black);
    c.fill(31, 24, 1, 2, k.face);
    c.set(31, 24, k.light);
    c.set(31, 25, k.white);
    c.fill(26, 6, 4, 1, k.face);
    c.fill(26, 7, 4, 1, k.face);
    c.fill(26, 24, 4, 2, k.face);
    // right cap: the well's right wall and the dark rim
    c.fill(40, 6, 1, 20, k.black);
    c.fill(40, 7, 1, 17, k.black);
    c.set(40, 6, k.shadow);
    c.fill(41, 7, 1, 18, k.white);
    c.fill(42, 2, 4, 28, k.face);
    c.fill(41, 2, 1, 5, k.face);
    c.fill(41, 25, 1, 5, k.face);
    c.fill(46, 1, 1, 30, k.shadow);
    c.fill(47, 0, 1, 32, k.black);
    c.set(46, 0, k.white);
    c.set(41, 1, k.light);
    c.set(41, 0, k.white);
    return c;
}

Canvas makeArrows(const Art&) {
    const Ink& k = ink();
    Canvas c(48, 80);
    // arrow buttons: up, down, left, right; normal in column 0, pressed in 1
    for (int dir = 0; dir < 4; ++dir)
        for (int pressed = 0; pressed < 2; ++pressed) {
            int x = pressed * 16, y = dir * 16, o = pressed;
            button(c, x, y, 16, 16, pressed != 0);
            for (int r = 0; r < 5; ++r)
                for (int t = 7 - r; t <= 8 + r; ++t) {
                    int u = 0, v = 0;
                    switch (dir) {
                        case 0: u = t, v = 5 + r; break;
                        case 1: u = t, v = 10 - r; break;
                        case 2: u = 5 + r, v = t; break;
                        default: u = 10 - r, v = t; break;
                    }
                    c.set(x + u + o, y + v + o, k.black);
                }
        }
    // scroll tracks: a dithered sunken groove; vertical pieces in column 2,
    // horizontal ones in row 4
    auto groove = [&](int x, int y, bool vertical, int end) {
        for (int j = 0; j < 16; ++j)
            for (int i = 0; i < 16; ++i) c.set(x + i, y + j, ((i + j) & 1) ? k.panel : k.light);
        if (vertical) {
            c.vline(x, y, 16, k.shadow);
            c.vline(x + 15, y, 16, k.white);
            if (end < 0) c.hline(x, y, 16, k.shadow);
            if (end > 0) c.hline(x, y + 15, 16, k.white);
        } else {
            c.hline(x, y, 16, k.shadow);
            c.hline(x, y + 15, 16, k.white);
            if (end < 0) c.vline(x, y, 16, k.shadow);
            if (end > 0) c.vline(x + 15, y, 16, k.white);
        }
    };
    groove(32, 0, true, -1);
    groove(32, 16, true, 0);
    groove(32, 32, true, 1);
    groove(0, 64, false, -1);
    groove(16, 64, false, 0);
    groove(32, 64, false, 1);
    // the square thumb: a raised block with a grip
    button(c, 32, 48, 16, 16, false);
    for (int g = 0; g < 3; ++g) {
        c.hline(36, 52 + 3 * g, 7, k.white);
        c.hline(37, 53 + 3 * g, 7, k.shadow);
    }
    return c;
}

Canvas makeChrome(const Art& a) {
    const Ink& k = ink();
    Canvas c(48, 160);
    const char* letters = "AMLPF";
    for (int row = 0; row < 10; ++row) {
        Canvas symbol(10, 10);
        switch (row) {
            case 0: symbol = canvasOf(a.s.picture("chrome-window")); break;
            case 1: symbol = canvasOf(a.s.picture("chrome-filter")); break;
            case 2: symbol = canvasOf(a.s.picture("chrome-close")); break;
            case 8: symbol = canvasOf(a.s.picture("chrome-confirm")); break;
            case 9: symbol = canvasOf(a.s.picture("chrome-cancel")); break;
            default: caption(symbol, a.s, 2, -3, std::string(1, letters[row - 3]), k.black); break;
        }
        int y = row * 16;
        button(c, 0, y, 16, 16, false);
        c.draw(symbol, 3, y + 3);
        button(c, 16, y, 16, 16, true);
        c.draw(symbol, 20, y + 4);
        button(c, 32, y, 16, 16, false);
        greyed(c, a.s.palette, symbol, 35, y + 3);
    }
    return c;
}

Canvas makeToolbarIcons(const Art& a) {
    const Ink& k = ink();
    Canvas c(128, 448);
    for (int icon = 0; icon < 18; ++icon) {
        Canvas symbol(24, 24);
        switch (icon) {
            case 9: outlinedText(symbol, a.s, 0, 3, "999", k.white, k.black); break;
            case 15: outlinedText(symbol, a.s, 0, 3, "SYS", k.yellow, k.black); break;
            case 17:
                outlinedText(symbol, a.s, 0, -4, "NEW", k.red, k.black);
                outlinedText(symbol, a.s, 0, 8, "999", k.white, k.black);
                break;
            default:
                symbol.draw(a.s.picture("icon-" + std::to_string(icon)), 0, 0);
                if (icon == 4) smallCaption(symbol, a.s, 2, 16, "UNDO", k.black);
                break;
        }
        int x = (icon / 14) * 64, y = (icon % 14) * 32;
        button(c, x, y, 32, 32, false);
        c.draw(symbol, x + 4, y + 4);
        button(c, x + 32, y, 32, 32, true);
        c.draw(symbol, x + 37, y + 5);
    }
    return c;
}

Canvas makeControlPieces(const Art& a) {
    const Ink& k = ink();
    Canvas c(48, 96);
    const std::uint8_t line = k.disabledInk;
    // grid kind 0 (32x32): the cell pane's cells, dotted lines between the 16x16 units
    for (int i = 0; i < 32; ++i) {
        c.set(31, i, line);
        c.set(i, 31, line);
        if (i % 2 == 0) { c.set(15, i, line); c.set(i, 15, line); }
    }
    // kind 1 (16x16 at y 32): solid cell lines, dotted line at the 8-pixel middle
    // kind 2 (y 48): one solid line per 16x16 cell
    // kind 3 (y 64): dotted lines every 8 pixels; kind 4 (y 80): dotted every 4
    for (int i = 0; i < 16; ++i) {
        c.set(15, 32 + i, line);
        c.set(i, 47, line);
        if (i % 2 == 0) { c.set(7, 32 + i, line); c.set(i, 39, line); }
        c.set(15, 48 + i, line);
        c.set(i, 63, line);
        if (i % 2 == 0) {
            for (int g = 7; g < 16; g += 8) { c.set(g, 64 + i, line); c.set(i, 64 + g, line); }
            for (int g = 3; g < 16; g += 4) { c.set(g, 80 + i, line); c.set(i, 80 + g, line); }
        }
    }
    // text cursors at (32,0) and (40,0), 8x16: insert is a bar, overwrite a block
    c.fill(32, 2, 2, 12, k.yellow);
    c.fill(40, 2, 8, 12, k.blue);
    c.hline(40, 13, 8, k.yellow);
    // the 8x8 field-box mark at (32,16): white inside with a black centre,
    // its rim left see-through so the box's own outline shows
    c.fill(33, 17, 6, 6, k.white);
    c.fill(34, 18, 4, 4, k.black);
    // the 8x8 black dot at (40,16) for the 16x16 check boxes
    c.fill(41, 16, 6, 8, k.black);
    c.fill(40, 17, 8, 6, k.black);
    // a red tick at (32,24) and a small disabled cross at (40,24)
    static const char* tick[8] = {"........", ".......r", "......rr", "r....rr.", "rr..rr..", ".rrrr...", "..rr....", "........"};
    for (int j = 0; j < 8; ++j)
        for (int i = 0; i < 8; ++i) {
            if (tick[j][i] == 'r') c.set(32 + i, 24 + j, k.red);
            if (i == j || i == 7 - j) c.set(40 + i, 24 + j, k.disabledInk);
        }
    // the New label at (16,32), 24x8
    c.fill(16, 32, 24, 8, k.red);
    smallCaption(c, a.s, 18, 33, "NEW", k.white);
    // drop-down buttons 8x8 at (16,40) and pressed at (24,40); a disabled
    // check box (16x16 with a grey cross) at (32,40)... (32,48) below
    for (int p = 0; p < 2; ++p) {
        int x = 16 + 8 * p;
        c.fill(x, 40, 8, 8, k.face);
        c.hline(x, 40, 7, p ? k.black : k.white);
        c.vline(x, 40, 7, p ? k.black : k.white);
        c.hline(x, 47, 8, p ? k.white : k.black);
        c.vline(x + 7, 40, 8, p ? k.white : k.black);
        c.hline(x + 2 + p, 43 + p, 3, k.black);
        c.set(x + 3 + p, 44 + p, k.black);
    }
    // the selection rectangle's edge pieces: top two rows red, left two columns red
    c.fill(16, 48, 8, 2, k.red);
    c.fill(24, 48, 2, 8, k.red);
    // a disabled cross box at (32,48), 16x16
    c.frame(32, 48, 16, 16, k.disabledInk);
    c.fill(33, 49, 14, 14, k.light);
    for (int i = 3; i < 13; ++i) {
        c.set(32 + i, 48 + i, k.disabledInk);
        c.set(32 + 15 - i, 48 + i, k.disabledInk);
    }
    // the Map Area Data / apply button, 24x8: released at (16,64), pressed at (16,72)
    for (int p = 0; p < 2; ++p) {
        int y = 64 + 8 * p;
        c.fill(16, y, 24, 8, k.face);
        c.hline(16, y, 23, p ? k.black : k.white);
        c.vline(16, y, 7, p ? k.black : k.white);
        c.hline(16, y + 7, 24, p ? k.white : k.black);
        c.vline(39, y, 8, p ? k.white : k.black);
        for (int r = 0; r < 3; ++r) c.hline(25 + p + r, y + 2 + r + p, 5 - 2 * r, k.black);
    }
    // the empty-char mark: a grey cross at (16,80), dimmed at (32,80); quiet
    // enough that a pane of empty cells still reads as empty
    const std::uint8_t dim = a.s.palette.index("cross-dim");
    for (int i = 0; i < 16; ++i) {
        c.set(16 + i, 80 + i, k.shadow);
        c.set(31 - i, 80 + i, k.shadow);
        c.set(32 + i, 80 + i, dim);
        c.set(47 - i, 80 + i, dim);
    }
    return c;
}

Canvas makeTextButtons(const Art& a) {
    const Ink& k = ink();
    Canvas c(64, 192);
    struct Label { int y, width; const char* text; };
    static constexpr Label kLabels[] = {
        {0, 32, "NEW"},  {16, 32, "ALL"},  {32, 32, "OBJ"},  {48, 32, "BG"},   {64, 32, "EXIT"}, {80, 24, "All"},
        {96, 24, "BG0"}, {112, 24, "BG1"}, {128, 32, "POS"}, {144, 32, "COPY"}, {160, 32, "BG0"}, {176, 32, "BG1"},
    };
    for (const Label& l : kLabels)
        for (int p = 0; p < 2; ++p) {
            int x = p * l.width;
            button(c, x, l.y, l.width, 16, p != 0);
            int tx = x + (l.width - captionWidth(l.text)) / 2 + p;
            caption(c, a.s, tx, l.y - 1 + p, l.text, k.black);
        }
    // the list button of SELECT rows at (48,112): a drop-down arrow
    button(c, 48, 112, 16, 16, false);
    for (int r = 0; r < 4; ++r) c.hline(52 + r, 118 + r, 8 - 2 * r, k.black);
    c.hline(52, 116, 8, k.black);
    return c;
}

}  // namespace bf::art
