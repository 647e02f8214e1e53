// Pictures of the demo project for a person to look at: both char banks as the
// char pane shows them, both cell banks as the cell pane shows them, and the
// town with its woods. Drawn from the live documents, so whatever the loaders
// made of the generated files is what the pictures show.
#pragma once
#include <string>

namespace bf::demo {

// Writes chars.png, cells.png and town.png into `directory`.
bool writePreviews(const std::string& directory, std::string& error);

}  // namespace bf::demo
