// Leaving the program: the close corner of both screens (a small cross at the
// top right) and the exit confirmation that runs after every presented frame.
// The window's own close request ends up in the same confirmation, so a
// modified document is never dropped without the question. The settings are
// written there; a system file that the start-up could not read is kept, not
// written over, and the start-up says so.
#pragma once

namespace bf {

// The close corner lies at (624, 0), 16 x 16, on the overlay plane.
bool pointerOnCloseCorner();
void drawCloseCorner(bool pressed);

// The close corner's handler, swapCallback'ed into a screen dispatcher's slot
// on a left press over the corner. A release over it requests the quit.
void closeCornerHandler(int slot);

// After each presented frame: when a quit was requested, asks about every
// modified document in turn (any No keeps the program running), writes the
// system file and says goodbye. True when the program is to end.
bool exitCheck();

// Writes the system file at the confirmed exit and tells the user what
// happened to it when that was not the plain case (a failure, or an unusable
// file kept aside).
void saveSettingsAtExit();

// At start-up: a message naming save/system.c when it exists but could not be
// read or is not a system file; the editor then runs on the defaults.
void showSystemFileNotice();

}  // namespace bf
