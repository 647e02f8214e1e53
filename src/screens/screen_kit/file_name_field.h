// The file name fields of the screens: the loaded file's name, from the last
// separator before its first full stop, in square brackets.
#pragma once

namespace bf {

struct Surface;

// `column`, `row` in 8-pixel cells; `length` in characters.
void drawFileNameField(Surface& dest, const char* path, int column, int row, int length);

}  // namespace bf
