// Unsaved work, seen and kept: the mark in the window's title while any
// document is modified, the recovery of the modified documents when a
// termination signal ends the program, and the notice at the next start that
// says where the recovered files are.
#pragma once
#include "platform/messages.h"

namespace bf {

inline constexpr const char* kRecoveryTitle = N_("データの復旧");

// After each frame: puts the mark after the editor's name while a cell bank,
// the map or the events are modified, and takes it away when none is. Changes
// the title only when the mark comes or goes.
void updateUnsavedMark();

// A termination signal came: writes the modified documents into the recovery
// folder and names each written file (and each that could not be written) on
// standard error. No dialog is shown and the system file is not written.
void recoverUnsavedWork();

// At start-up, when the last run left recovered files: one message box that
// says where they are; the note is then removed (the files stay).
void showRecoveryNotice();

}  // namespace bf
