// The part of the Open and Save dialogs that is the same on every backend:
// the rules the desktop's dialog does not apply itself. Open asks again for a
// file that does not exist; Save gives a name without an extension the
// default one and, when that names an existing file, asks before
// overwriting; a path longer than the editor's path buffer is refused.
#pragma once
#include <cstddef>

#include "platform/platform.h"

namespace bf {

// Room for whatever a desktop dialog returns, before the length check.
constexpr std::size_t kPathScratchSize = 4096;

// One showing of the desktop's dialog: on OK writes the chosen path (at most
// kPathScratchSize bytes with its terminator) and returns true; false is cancel.
using ShowFileDialog = bool (*)(const FileDialogRequest& request, char* path, void* context);

FileDialogResult runFileDialog(const FileDialogRequest& request, ShowFileDialog show,
                               void* context);

// Index of the first character after the last '.' of the path's file name
// (after its last '/' or '\\'), or 0 when the file name has none.
int pathExtensionOffset(const char* path);

// The extension a pattern like "*.cel" stands for ("cel"), or "" for "*.*".
const char* patternExtension(const char* pattern);

}  // namespace bf
