// The project checks: what a playtest would otherwise find in a map and its
// events. They read the map and the cells of the editor's documents (the walk
// rules walk them through the ground queries), an event table set as the file
// stores it (text fields possibly without their terminator, letter case as
// written) and the definitions, and list their findings, each tied to a file
// and a square of the grid.
//
//   reachability  the squares a player reaches from the exits inside the map
//                 area; an exit that no other exit leads to, a position event
//                 off the reached squares, a background event or a field
//                 object with no reached square beside it, an exit from
//                 which no first step can be taken;
//   placement     events outside the map area (alias objects excepted) or the
//                 grid, two events of one kind on one square, events on a
//                 square without a cell;
//   definitions   SELECT values past their option list, number fields that
//                 are not numbers of their type, text without its terminating
//                 zero, CHAR fields naming no object picture, alias values
//                 other than 0 and 1, HEIGHT fields that differ from the
//                 height of the ground under the event;
//   the map       an area that passes the grid's edge, cells the area uses
//                 that are empty in the cell files, full-bank cells that use
//                 chars past the full char bank.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "document/documents.h"
#include "rules/reach.h"

namespace bf {

enum class FindingKind : std::uint8_t {
    Unreachable,
    CannotLeave,
    OutsideArea,
    OutsideGrid,
    SameSquare,
    NoCell,
    OptionPastList,
    NotANumber,
    Unterminated,
    MissingPicture,
    BadAlias,
    AreaPastGrid,
    EmptyCell,
    CharPastBank,
    MergeConflict,  // a merge's conflict list lies beside the file: not found by checkProject
    HeightMismatch,
};
inline constexpr int kFindingKindCount = 16;
// A short stable name for tools: "unreachable", "outside-area", ...
const char* findingKindName(FindingKind kind);

enum class FindingFile : std::uint8_t { Map, Events };

struct Finding {
    FindingKind kind;
    FindingFile file;
    int x, y;          // the square of the grid the finding concerns
    std::string what;  // plain words
};

struct ProjectCheckInput {
    const SxyData* events = nullptr;     // null: no event file
    std::uint16_t fullCellSize = 0;      // the bank boundaries in force
    std::uint16_t fullCharSize = 0;
    // Whether object picture `entry` of the ObjCharTable exists (is listed and
    // can be read); null: listed is enough.
    bool (*pictureExists)(int entry) = nullptr;
};

struct ProjectCheckResult {
    std::vector<Finding> findings;
    Reach reach;  // the walk over the map area from its exits
};

// The map and cells are documents().mapData and documents().cellSet.
ProjectCheckResult checkProject(const ProjectCheckInput& input);

}  // namespace bf
