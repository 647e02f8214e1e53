// How a document's path is kept in its slot of save/system.c. A game project
// is a folder that teammates check out, copy and move, so a file inside the
// project folder (the folder the editor started in) is recorded relative to it,
// with "/" separators; a file outside it keeps the path it was given.
#pragma once
#include <cstddef>

namespace bf {

// `path` as the slot keeps it, for the project folder `projectDir` (an absolute
// path without a trailing "/"). Writes at most `size` bytes with the
// terminator; a path that does not fit is cut, as a slot cuts it.
void projectRelativePath(const char* path, const char* projectDir, char* out, std::size_t size);

// Stores `path` in a document slot of SystemConfig, relative to startDirectory
// when it lies inside it. `path` may be the slot itself.
void storeDocumentPath(char* slot, const char* path);

}  // namespace bf
