// The cell pane: 13 rows of 8 cells of one bank, each cell 32x32 (its BG0
// chars on the BG0 plane, its BG1 chars on the BG1 plane in front); the brush
// preview follows the pointer over it and a drag stamps the brush as a
// pattern anchored at the press.
#pragma once
#include <cstdint>

#include "render/controls.h"

namespace bf {

// The cell at the pane's top-left (the pane shows the shown bank,
// cellBankView, and scrolls as far as cellListMaxRow: screen_kit/shared_view.h).
int firstVisibleCell();

void drawCellPane();
// One cell with its top-left at (x, y), each char drawn charSize x charSize, on
// the BG0 and BG1 planes, dimmed as isDimmed says.
void drawCell(int cell, int x, int y, int charSize);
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
