// Folders watched with the kernel's inotify, for the real platform: one
// non-blocking descriptor, read only when the editor asks for the next notice
// (once a frame), so watching costs a single read() that finds nothing while
// no file changes. The headless twin scripts the same notices instead.
#pragma once
#include "platform/platform.h"

namespace bf {

// The folder's watch id (the kernel gives one folder the same id under any
// name), -1 when it cannot be watched. Opens the descriptor on first use.
int folderWatchAdd(const char* folder);
// The next notice of a watched folder; false when none is waiting.
bool folderWatchTake(FileNotice& notice);
// Closes the descriptor: every watch ends.
void folderWatchClose();

}  // namespace bf
