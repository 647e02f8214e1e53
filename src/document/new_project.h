// A new game project in a folder of the team's choosing: the settings, the
// event field definitions with their option lists, the empty object list, the
// folders the editor and the exporter look in, placeholder chars, palettes and
// cells and an empty map, so that the editor opens on something it can paint with
// at once. The editor makes one when it is started in a folder without
// save/system.c; `brindlefax-export init` makes the same.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace bf {

// One file of the placeholder art, a path inside the project and its bytes.
struct StarterFile {
    const char* path;
    const std::uint8_t* bytes;
    std::size_t size;
};

// The paths the new project's save/system.c names.
inline constexpr const char* kStarterFullChars = "chars/field.sch";
inline constexpr const char* kStarterPartChars = "chars/town.sch";
inline constexpr const char* kStarterFullCells = "cells/field.cel";
inline constexpr const char* kStarterMap = "maps/room1.map";
// The bank boundaries the placeholder chars are drawn for.
inline constexpr std::uint16_t kStarterFullCharSize = 256;
inline constexpr std::uint16_t kStarterFullCellSize = 128;
inline constexpr std::uint8_t kStarterFullPalSize = 8;
// The empty map's area: a room of 32 x 24 squares at the grid's corner.
inline constexpr std::uint16_t kStarterAreaWidth = 32;
inline constexpr std::uint16_t kStarterAreaHeight = 24;

struct NewProjectResult {
    bool ok = false;
    std::string failedPath;   // the file or folder that could not be made
    std::string reason;       // the system's reason, in English
};

// Makes the project in `folder` (which must exist). A folder that already
// holds save/system.c is refused and nothing is written. Any other file that
// is already there (a definition file of the team's own, say) is kept as it
// is; only what is missing is written, each file atomically. `art` is written
// under its own paths.
NewProjectResult makeGameProject(const std::string& folder, std::span<const StarterFile> art);

// True when `folder` holds save/system.c (a game project).
bool isGameProject(const std::string& folder);

}  // namespace bf
