// The cell edit screen's buttons as the dispatcher and the tool tasks start
// them (internal to the screen).
#pragma once
#include <cstdint>

namespace bf {

// Draws the button of `code` pressed and runs its handler: in `slot` itself
// (the dispatcher) or, with asChild, in a child task of `slot` (a tool task).
// False when `code` names no button that can be started this way.
bool startCellButton(int slot, std::uint8_t code, bool asChild);

// Draws toolbar slot k as the modes say (pressed while its tool or toggle is on).
void drawToolbarSlotAsMode(int slot);

}  // namespace bf
