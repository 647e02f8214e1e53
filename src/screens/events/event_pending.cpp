// PLACEHOLDERS, to be removed before the event editor is called done: the
// field rows, the option list and the markers are being written in their own
// units (event_fields.cpp, event_option_list.cpp, event_markers.cpp,
// event_placement.cpp). When one of those units defines a function below,
// delete it here.
#include "screens/events/event_editor.h"
#include "render/controls.h"

namespace bf {

void drawFieldRow(int) {}
void drawObjectRows() {}
void prepareRowInput(bool) {}
void eventKeyInput() { input().keyDown = 0; }
void goToEventRow(int) {}
void startOptionList(int) {}
void redrawOptionList() {}

}  // namespace bf
