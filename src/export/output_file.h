// Writing an export piece by piece (the map text, the map image) so that a game build never picks up half a file: the bytes
// go into a temporary file beside the target, which is flushed to disk and then
// renamed over the target. A failure removes the temporary file and leaves any
// old target as it was.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace bf {

struct OutputFile {
    int fd = -1;
    bool failed = false;
    std::string target;
    std::string temporary;
    std::size_t written = 0;        // bytes appended so far
    std::size_t writebackFrom = 0;  // start of the bytes not yet handed to the disk
    int held = -1;                  // slot of the temporary name in the signal-time clean-up
};

// Creates the temporary file beside `path`; false when that is impossible or
// when `path` must not be replaced (lastOutputRefusal() says why). A link is
// followed: the file it names is replaced.
bool openOutput(OutputFile& file, std::string_view path);
// Appends bytes; a failed write marks the file failed (checked by commitOutput).
bool writeOutput(OutputFile& file, const void* data, std::size_t size);
// Syncs and renames into place; false (and nothing left behind) on any failure.
bool commitOutput(OutputFile& file);
// Several outputs that belong together (the .sxy and .sym of one export):
// every temporary file is synced first, and only when all are whole are they
// renamed into place; otherwise none of the old files is replaced. When a
// later one cannot be renamed (an immutable target), the earlier ones get
// their old files back (or are removed where there was none).
bool commitOutputs(OutputFile* files, int count);
// Drops the temporary file; the target is untouched.
void abandonOutput(OutputFile& file);

struct ExportText;
// Writes the text built so far and empties it (keeping its memory).
void flushText(ExportText& text, OutputFile& file);

}  // namespace bf
