// Picking an event on the map view and dragging it (pickEventAtPointer is in
// event_editor.h); the pieces the delete tool shares.
#pragma once

namespace bf {

// The map square under the pointer when the pointer is on the map view and
// the square lies on the grid (a scroll past the grid's edge shows squares
// that do not exist).
bool squareUnderPointer(int& column, int& row);
// A press on the square under the pointer picks among the events of the
// current section standing there (cycling); true when one became current.
// Takes no snapshot and redraws nothing.
bool pickEventUnderPointer();

}  // namespace bf
