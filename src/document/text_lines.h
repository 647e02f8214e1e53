// Lines of the game project's text files, read as the Windows edition read
// them in text mode: a carriage return before a line feed is dropped, a line
// is at most 256 characters (a longer one goes on as the next line), and a
// last line without a line feed still counts.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace bf {

constexpr int kTextLineSize = 256;

struct TextLines {
    std::vector<std::uint8_t> bytes;  // the file with CR LF turned into LF
    std::size_t at = 0;
};

// False when the file cannot be read.
bool openTextLines(const char* path, TextLines& lines);
// The next line without its line feed, NUL-terminated in `line`; false at the
// end of the file. A NUL byte inside a line ends its text there.
bool nextTextLine(TextLines& lines, char line[kTextLineSize + 1]);

}  // namespace bf
