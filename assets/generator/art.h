// The makers of the interface pictures, one per bitmap or group of bitmaps.
// Each returns the finished picture; main checks it against the asset table.
#pragma once
#include "art_source.h"
#include "canvas.h"

namespace bf::art {

// What the later pictures borrow from the earlier ones: window pictures carry
// the font's text, the chrome buttons and the scroll arrows.
struct Art {
    const Sources& s;
    Canvas font, chrome, arrows, pieces, textButtons;
};

Canvas makeFramePieces(const Art& a);     // 103
Canvas makeToolbarIcons(const Art& a);    // 105
Canvas makeControlPieces(const Art& a);   // 106
Canvas makeTextButtons(const Art& a);     // 107
Canvas makeFaces(const Art& a);           // 108
Canvas makeArrows(const Art& a);          // 109
Canvas makeChrome(const Art& a);          // 110
Canvas makePaletteChart(const Art& a);    // 112
Canvas makeCellWindow(const Art& a);      // 113
Canvas makeHeightMovePanel(const Art& a); // 114
Canvas makeEventWindow(const Art& a);     // 115
Canvas makeCellChangeWindow(const Art& a);// 116
Canvas makeListWindow(const Art& a);      // 117
Canvas makeMarker(const Art& a, int id);  // 119, 120, 122
Canvas makeSettingsWindow(const Art& a);  // 127
Canvas makeWalkingFigure(const Art& a);   // 128
Canvas makeScreenFrame(const Art& a);     // 131
Canvas makeCursor(const Art& a, int id);  // 123..126

// Shared by the window makers: a picture as a canvas, and outlined lettering.
Canvas canvasOf(const Picture& p);
void outlinedText(Canvas& c, const Sources& s, int x, int y, const char* text, std::uint8_t body,
                  std::uint8_t edge);

}  // namespace bf::art
