// The pictures taken mostly whole from the text sources: the frame-rate faces
// (108), the event markers (119, 120, 122), the walking figure (128), the walk
// preview's screen frame (131) and the cursors.
#include <string>

#include "art.h"

namespace bf::art {

Canvas makeFaces(const Art& a) {
    // two expressions side by side, one row per frame-rate level:
    // red (60 and more), magenta (50), yellow (30), blue (below 30)
    static const char* kColours[4] = {"red", "magenta", "yellow", "blue"};
    Canvas c(32, 64);
    for (int row = 0; row < 4; ++row) {
        c.draw(a.s.picture("face-open"), 0, row * 16);
        c.draw(a.s.picture("face-blink"), 16, row * 16);
        c.recolour(0, row * 16, 32, 16, ink().yellow, a.s.palette.index(kColours[row]));
    }
    return c;
}

Canvas makeMarker(const Art& a, int id) {
    switch (id) {
        case 122: return canvasOf(a.s.picture("marker-bg"));
        case 119: return canvasOf(a.s.picture("marker-pos"));
        default: return canvasOf(a.s.picture("marker-exit"));
    }
}

Canvas makeWalkingFigure(const Art& a) {
    // rows: facing down, up, left, right; columns: the four steps of a walk
    // (standing, one foot, standing, the other foot). Left is right mirrored.
    Canvas c(64, 96);
    auto frame = [&](const char* name, int column, int row, int mirror) {
        c.draw(a.s.picture(std::string("figure-") + name), column * 16, row * 24, mirror);
    };
    for (int row = 0; row < 2; ++row) {
        const char* stand = row == 0 ? "down-stand" : "up-stand";
        const char* walk = row == 0 ? "down-walk" : "up-walk";
        frame(stand, 0, row, 0);
        frame(walk, 1, row, 0);
        frame(stand, 2, row, 0);
        frame(walk, 3, row, 1);
    }
    static const char* kRight[4] = {"right-stand", "right-walk1", "right-stand", "right-walk2"};
    for (int step = 0; step < 4; ++step) {
        frame(kRight[step], step, 3, 0);
        frame(kRight[step], step, 2, 1);
    }
    return c;
}

Canvas makeScreenFrame(const Art&) {
    // the part of the map a handheld screen shows around the figure: 272 wide
    // at the top, 240 at the bottom (x 16..255), 224 tall; two pixels of red
    Canvas c(272, 224);
    const std::uint8_t red = ink().red;
    for (int t = 0; t < 2; ++t) {
        c.hline(0, t, 272, red);
        c.hline(16, 223 - t, 240, red);
        c.line(t, 0, 16 + t, 223, red);
        c.line(271 - t, 0, 255 - t, 223, red);
    }
    return c;
}

Canvas makeCursor(const Art& a, int id) {
    switch (id) {
        case 123: return canvasOf(a.s.picture("cursor-frame"));
        case 124: return canvasOf(a.s.picture("cursor-eraser"));
        case 125: return canvasOf(a.s.picture("cursor-cross"));
        default: return canvasOf(a.s.picture("cursor-magnifier"));
    }
}

}  // namespace bf::art
