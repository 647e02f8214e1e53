// Three-way merges of the editor's own files, for a version control system
// that keeps a game project: a base and two changed copies (ours, theirs)
// give one result, which is left in the documents for the saver to write.
//
//   map     square by square (cell, height and move as one), the map area's
//           four fields, each out-range cell and each marker field by field
//   events  each kind's records as a sequence (the file keeps the used
//           records in table order), merged as a text merge merges lines: a
//           record changed, added or deleted on one side is taken; two
//           different changes of one stretch of records, or two different
//           additions at one place, conflict
//   cells   cell by cell, and the bank byte
//
// A conflict keeps our side and is listed; nothing else is lost. The inputs
// are whole files in memory; a damaged one is refused before any document is
// touched.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace bf {

enum class MergeKind : std::uint8_t { Unknown, Map, Events, Cells };

// The kind a file name's extension gives: .map, .evt, .cel or .cell.
MergeKind mergeKindOfName(const std::string& path);

// One conflict, as the line that names it after the file: "12,7: ...",
// "OBJ 3: ...", "cell 5: ...", "area x: ...". A conflict of a map square
// also carries the square.
struct MergeConflict {
    std::string text;
    int x = -1, y = -1;
};

struct MergeInput {
    const std::vector<std::uint8_t>* base;
    const std::vector<std::uint8_t>* ours;
    const std::vector<std::uint8_t>* theirs;
};

// Each returns false, with the damaged file's role in `damaged` ("base",
// "ours" or "theirs") and no document changed, when an input is not a file
// of that kind. On success the result is in documents().mapData,
// .sxyData or .cellSet (with .cellBank) and `conflicts` lists what kept ours.
bool mergeMapFiles(const MergeInput& in, std::vector<MergeConflict>& conflicts, const char*& damaged);
bool mergeEventFiles(const MergeInput& in, std::vector<MergeConflict>& conflicts, const char*& damaged);
bool mergeCellFiles(const MergeInput& in, std::vector<MergeConflict>& conflicts, const char*& damaged);

// The name of the conflict list kept beside a merged file.
std::string conflictListPath(const std::string& path);

// The squares named in a conflict list's lines ("PATH: x,y: ..."), in the
// order of the list; lines of records, cells and header fields are skipped.
struct ConflictSquare {
    int x, y;
};
std::vector<ConflictSquare> conflictSquaresOfList(const std::string& listText);

}  // namespace bf
