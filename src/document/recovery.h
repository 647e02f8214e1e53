// Unsaved work when the program is told to end (a termination signal): each
// modified document is written, in its own file format and atomically, into
// the project's recovery folder save/recovery/, never over a file that is
// already there; a note in that folder names what was written, so that the
// next start can tell the user where to find it. When the project's folder
// cannot take a document (save/recovery is a file, read-only, the disk is
// full), it goes to the user's state folder ($XDG_STATE_HOME, by default
// ~/.local/state, then brindlefax/recovery), and failing that to the system's
// temporary folder ($TMPDIR or /tmp, then brindlefax-recovery-<user id>).
#pragma once
#include <string>

#include "document/system_file.h"

namespace bf {

inline constexpr const char* kRecoveryFolder = "save/recovery";
// The note of the files written; the next start reads it and removes it.
inline constexpr const char* kRecoveryNote = "save/recovery/recovered.txt";

// Resident cells, non-resident cells, the map, the events.
constexpr int kRecoverableCount = 4;

struct RecoveryReport {
    int writtenCount;
    std::string written[kRecoverableCount];       // absolute paths of the files written
    int failedCount;
    char failed[kRecoverableCount][kPathSize];    // the document's own path, or its untitled name
};

// Writes every modified document (cells of each modified bank, the map, the
// events) into the recovery folder under startDirectory, named as the
// document's file is named ("untitled_full.cel", "untitled_part.cel",
// "untitled.map", "untitled.evt" for one that has none), with "-2", "-3", ...
// before the extension when that name is taken. Documents, their slots and
// modified flags are left as they are; nothing is shown or printed.
void writeRecoveryFiles(RecoveryReport& report);

// The places tried after the project's recovery folder, in order.
std::string stateRecoveryFolder();
std::string temporaryRecoveryFolder();

// The files the last recovery wrote, one project-relative path a line; false
// when there is no note.
bool readRecoveryNote(std::string& files);
// Removes the note once the user has been told; the recovered files stay.
void removeRecoveryNote();

// A path relative to the project folder as an absolute one (startDirectory
// before it); as it is when no start directory was recorded.
std::string projectFilePath(const char* relative);
// The recovery folder as an absolute path.
std::string recoveryFolderPath();

}  // namespace bf
