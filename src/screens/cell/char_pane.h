// The char pane: the chars of one bank, sixteen to a row, each at double
// size; dragging over it takes a block of chars into the brush.
#pragma once
#include <cstdint>

#include "render/controls.h"

namespace bf {

// The chars the pane shows: base .. limit - 1.
struct CharBankView {
    int base;
    int limit;
};
CharBankView charBankView();

// Largest first row of the pane; <= 0 when the bank fits.
int charScrollMax();

void drawCharPane();

// The char-pane frame (the block taken last), read from its edge objects.
SelectionRect charPaneFrameRect();
void placeCharPaneFrame(int x, int y, int width, int height);
const FrameDescriptor& charPaneFrame();

// A press on the char pane: start the block selection at the pressed square;
// the task follows the pointer and takes the block on release.
void startCharPick(int slot);
void charPickTask(int slot);

}  // namespace bf
