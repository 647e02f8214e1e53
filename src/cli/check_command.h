// brindlefax-export check, and what the image's --reach picture takes from it:
// the project's map, cells and events loaded as the checks need them, the
// checks run, and the findings printed one a line or as JSON.
#pragma once
#include <string>

#include "cli/export_tool.h"
#include "document/event_file.h"
#include "export/exports.h"
#include "rules/project_checks.h"

namespace bf {

// The map and events of a check: the files given, else the ones that
// save/system.c names.
struct CheckedFiles {
    std::string map, events;
};

// Loads the cell files that save/system.c names and the map into the
// documents, and the event file as it is stored; failures are printed on
// standard error against their file. False when something failed to load.
bool loadForCheck(const CheckedFiles& files, bool withMap, const SxyData*& events);

int runCheckCommand(const ToolArguments& args);

// The event file as it is stored: the records of the current format byte for
// byte (a text without its terminator stays so, letter case as written), the
// older format as the loader converts it. Null, with the failure printed on
// standard error, when the file cannot be read or is damaged.
// `counts`, when given, receives the counts the file stores, which may pass 256.
const SxyData* readStoredEvents(const std::string& path, EventFileCounts* counts = nullptr);

// After the image's documents are loaded: runs the checks over the map in
// memory and the event file that save/system.c names, and fills `overlay`
// with the walkable squares no exit reaches and the findings' squares.
bool prepareReachOverlay(MapImageOverlay& overlay);

}  // namespace bf
