/*
 * Reads a whole text file, drops each CR that sits right before an LF, then returns its lines one
 * call at a time; openTextLines resets the position that nextTextLine advances, so it must run
 * first.
 */
#include "document/text_lines.h"

#include <cstring>

#include "document/file_io.h"

namespace bf {

bool openTextLines(const char* path, TextLines& lines)
{
    lines.at = 0;
    if (!readWholeFile(path, lines.bytes, kMaxTextFileBytes)) return false;
    std::size_t kept = 0;
    const std::size_t size = lines.bytes.size();
    for (std::size_t i = 0; i < size; ++i) {
        // Compacts in place; a CR on its own or as the last byte is kept.
        if (lines.bytes[i] == '\r' && i + 1 < size && lines.bytes[i + 1] == '\n') continue;
        lines.bytes[kept++] = lines.bytes[i];
    }
    lines.bytes.resize(kept);
    return true;
}

bool nextTextLine(TextLines& lines, char line[kTextLineSize + 1])
{
    const std::size_t size = lines.bytes.size();
    if (lines.at >= size) return false;
    std::size_t length = 0;
    // A 300-byte line comes back as 256 bytes, then the remaining 44 on the next call.
    while (length < kTextLineSize && lines.at < size) {
        const std::uint8_t c = lines.bytes[lines.at++];
        if (c == '\n') break;
        line[length++] = static_cast<char>(c);
    }
    line[length] = '\0';
    return true;
}

}  // namespace bf
