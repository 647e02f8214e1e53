// The cell pane: 13 rows of 8 cells of one bank, each cell 32x32 (its BG0
// chars on the BG0 plane, its BG1 chars on the BG1 plane in front); the brush
// preview follows the pointer over it and a drag stamps the brush as a
// pattern anchored at the press.
#pragma once
#include <cstdint>

#include "render/controls.h"

namespace bf {

struct Surface;

// The cells the pane's bank holds: first .. limit - 1.
struct CellBankView {
    int base;
    int limit;
};
CellBankView cellBankView();

// Largest first row of the pane; <= 0 when the bank fits.
int cellScrollMax();
// The cell at the pane's top-left.
int firstVisibleCell();

void drawCellPane();
// One cell with its top-left at (x, y), each char drawn charSize x charSize, on
// the BG0 and BG1 planes, dimmed as isDimmed says.
void drawCell(int cell, int x, int y, int charSize);
// The same with the lower layer drawn into `lower` and the upper one into
// `upper` (the map screen's cell window draws both into its own picture).
void drawCellOn(Surface& lower, Surface& upper, int cell, int x, int y, int charSize);
// Whether entry 0..7 of the cell is drawn at a third of its brightness.
bool isDimmed(int cell, int entry);

const FrameDescriptor& cellPaneFrame();

// The hover preview and status line, every frame, with the pointer's hot spot.
void hoverCellPane(std::uint8_t code);

// A press on the cell pane with no tool on: anchor the stamp; the task follows
// the pointer and stamps on release.
void startStamp(int slot);
void stampTask(int slot);

// Writes the brush over the rectangle of the cell-pane frame, repeated from
// the selection's anchor.
void stampBrush();

}  // namespace bf
