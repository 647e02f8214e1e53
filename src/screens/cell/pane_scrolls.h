// The scroll rows of the cell edit screen's two panes and their handlers.
#pragma once
#include "screens/screen_kit/pane_scroll.h"

namespace bf {

const PaneScroll& charPaneScroll();
const PaneScroll& cellPaneScroll();

// Task callbacks run in the dispatcher's slot or in a child; word 0 holds the
// hot spot that started them.
void charScrollButtonTask(int slot);
void cellScrollButtonTask(int slot);
void charTrackTask(int slot);
void cellTrackTask(int slot);
void charThumbDragTask(int slot);
void cellThumbDragTask(int slot);

}  // namespace bf
