// The demo game project, generated from the readable sources under demo/:
//
//   save/system.c              the settings, naming the files below
//   chars/field.sch, .scl      full bank of chars and its palettes
//   chars/town.sch, .scl       the town's part bank
//   cells/field.cel            full bank of cells
//   cells/town.cel             the town's part bank of cells
//   maps/town.map, town.evt    the town and its events
//   sxy/                       event field definitions and option lists (copied)
//   obj_char/                  object image list (copied) and its bitmaps
//
// Cell, map, event and system files go through the editor's own savers, so
// they are exactly what the editor itself would write.
#pragma once
#include <string>

namespace bf::demo {

// The bank boundaries the demo project is drawn for.
constexpr int kDemoFullCharSize = 256;
constexpr int kDemoFullCellSize = 128;
constexpr int kDemoFullPalSize = 8;

// Paths inside the project, as save/system.c names them.
inline constexpr const char* kFullCharPath = "chars/field.sch";
inline constexpr const char* kPartCharPath = "chars/town.sch";
inline constexpr const char* kFullCellPath = "cells/field.cel";
inline constexpr const char* kPartCellPath = "cells/town.cel";
inline constexpr const char* kMapPath = "maps/town.map";
inline constexpr const char* kEventPath = "maps/town.evt";

// Builds the project from `sourceDir` (the demo/ folder) into `outDir`, which
// is emptied first. Changes the working directory while it runs and restores
// it. False with `error` set on the first fault of a source or a write.
bool generateDemoProject(const std::string& sourceDir, const std::string& outDir, std::string& error);

// Loads the generated project's documents the way the editor's start scene
// does (system file, definitions, both banks, map, events), in `projectDir`.
// False when a loader reported a failure.
bool loadDemoProject(const std::string& projectDir, std::string& error);

}  // namespace bf::demo
