// The history window: the steps of the edit history of the document the
// screen edits, newest at the top, each with its tool's name and what it
// changed, the state last saved or loaded marked with a star and the
// current state in red. A press on a row goes back or forward to it. Ctrl+H
// shows and hides it (history_keys.h); it floats at the top right of the
// view on the cell and map screens alike.
#pragma once
#include "document/edit_history.h"

namespace bf {

void toggleHistoryWindow(HistoryDoc doc);
bool historyWindowShown();

// Each frame, before the screen's tasks: keeps the window's object on the
// screen (a screen's entry empties the display list), brings the list up to
// date and takes a press on it. True when the press was the window's.
bool runHistoryWindow(HistoryDoc doc);

// The rows shown: row 0 is the top. The position each row stands for, or -1.
int historyWindowRowPosition(int row);
constexpr int kHistoryWindowRows = 17;
// Where the window's row `row` lies on screen (its left, top), for a press.
int historyWindowRowX();
int historyWindowRowY(int row);

void resetHistoryWindow();

}  // namespace bf
