// The event editor's switch (toolbar slot 10 of the map screen) as a tool row,
// and its own meanings for the shared controls while it is open.
#pragma once
#include "screens/screen_kit/tool_engine.h"

namespace bf {

// Exchanges the shown kind's event table with its undo copy and shows the
// result (a second call redoes).
void eventUndoSwap();

// The editor's switch, the map screen's mode row of slot 10 (app/ hands it to
// the map screen).
extern const ScreenTool kMapEventsTool;

// Adds the editor's entries to the shell's reset, the map view's overlays and
// the event file's refreshes (the program calls it once, after wireMapScreen).
void wireEventEditor();

}  // namespace bf
