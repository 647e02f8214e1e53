// The checks brindlefax-export makes before it writes anything: that it runs
// in a game project (a readable save/system.c), that the event export has its
// definitions, and which files are the run's inputs, so that no output ever
// replaces one of them.
#pragma once

#include "cli/export_tool.h"

namespace bf {

// Reads save/system.c of the working directory; false, with one line on
// standard error that names the folder or the file, when it is missing,
// cannot be read or is not a system file.
bool readProjectSystemFile();

// The event export prints every field through the definitions: false, with
// the file named on standard error, when sxy/sxy_def.c was not read or
// defines no field, or an option list it names could not be read or is past
// the eighth.
bool eventDefinitionsReady();

// Notes the files the command will read after its first output is written
// (the inputs of every export of the run, the map of --map, the object
// pictures of image --events), so that an output that is one of them is
// refused. The files read before are noted by the readers themselves.
void noteCommandInputs(const ToolArguments& args);

}  // namespace bf
