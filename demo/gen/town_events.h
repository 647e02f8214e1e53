// The demo town's events (events.txt), filled into SxyData through the field
// definitions that sxy/sxy_def.c gives, so SELECT fields store the index of
// the option they name, exactly as the event window would.
#pragma once
#include <string>

#include "document/documents.h"

namespace bf::demo {

// The definitions must have been read. Positions in the file are area
// coordinates; areaX and areaY move them onto the grid.
bool buildTownEvents(const std::string& path, int areaX, int areaY, SxyData& out, std::string& error);

}  // namespace bf::demo
