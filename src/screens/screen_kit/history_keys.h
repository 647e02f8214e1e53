// The edit history's keys, read by each screen before its tasks see the key:
// Ctrl+Z steps back in the history of the document the screen edits, Ctrl+Y
// and Ctrl+Shift+Z step forward, Ctrl+H shows or hides the history window.
#pragma once
#include "document/edit_history.h"

namespace bf {

// True when the frame's key was one of them (it is then consumed). After a
// move the documents' historyMoved hook redraws what shows them.
bool runHistoryKeys(HistoryDoc doc);

// The document the map screen edits: the events while the event editor is
// open, else the map.
HistoryDoc mapScreenDocument();

}  // namespace bf
