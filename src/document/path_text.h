// Small helpers for the 256-byte path slots.
#pragma once
#include <cstddef>
#include <cstring>

#include "document/system_file.h"

namespace bf {

inline std::size_t slotLength(const char* slot) { return strnlen(slot, kPathSize - 1); }

// Copies a path into a slot, cut to 255 bytes and terminated.
inline void copySlot(char* slot, const char* path)
{
    const std::size_t n = slotLength(path);
    std::memmove(slot, path, n);
    slot[n] = '\0';
}

inline void emptySlot(char* slot) { std::memset(slot, 0, kPathSize); }

// Where the file name of a path begins: after the last "/" or "\\".
inline std::size_t fileNameStart(const char* path, std::size_t length)
{
    std::size_t start = 0;
    for (std::size_t i = 0; i < length; ++i)
        if (path[i] == '/' || path[i] == '\\') start = i + 1;
    return start;
}

// A path read from one of the project's own text files (save/system.c, the
// definitions, obj_char/char_file.c), which the Windows edition may have
// written with backslashes: they become "/". Only these paths: a path from a
// dialog, the command line or the file system keeps its backslashes, which are
// ordinary characters of a file name here.
inline void fromProjectText(char* path)
{
    for (; *path != '\0'; ++path)
        if (*path == '\\') *path = '/';
}

}  // namespace bf
