// The file name fields of the screens: the loaded file's name, from the last
// separator before its first full stop, in square brackets.
#pragma once
#include <cstdint>

namespace bf {

struct Surface;

// `column`, `row` in 8-pixel cells; `length` in characters; on black.
void drawFileNameField(Surface& dest, const char* path, int column, int row, int length);
// The same at a pixel position, on a background of the caller's colour (the
// map screen's cell window shows its bank's file in its blue title bar).
void drawFileNameFieldAt(Surface& dest, const char* path, int x, int y, int length,
                         std::uint32_t background);

}  // namespace bf
