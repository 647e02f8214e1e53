// Unsaved work, seen and kept: the window's title, marked while any
// document is modified, the recovery of the modified documents when a
// termination signal ends the program, and the notice at the next start that
// says where the recovered files are.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/messages.h"

namespace bf {

inline constexpr const char* kRecoveryTitle = N_("データの復旧");

// The window's title: "<document> — <project folder> — Brindlefax Ver.1.33",
// the document being the one the screen edits (its path in the project, or
// "無題" while it has no file) and the folder with the home folder as "~";
// " *" follows while a cell bank, the map or the events are modified.
inline constexpr const char* kUntitledDocument = N_("無題");
void composeWindowTitle(char* out, std::size_t size, std::uint8_t screen, bool marked);
// After each frame: sets that title when it changed.
void updateWindowTitle();

// A termination signal came: writes the modified documents into the recovery
// folder and names each written file (and each that could not be written) on
// standard error. No dialog is shown and the system file is not written.
void recoverUnsavedWork();

// At start-up, when the last run left recovered files: one message box that
// says where they are; the note is then removed (the files stay).
void showRecoveryNotice();

}  // namespace bf
