// The pictures of cells that the map view's fast redraw copies: for every
// cell, zoom step and dim state, its lower layer and its upper layer already
// rendered (palette colours looked up, flips and scaling done, the grey cross
// in empty lower chars). A redraw then copies a square's pictures onto the
// planes instead of rendering its eight chars.
//
// A picture is built the first time a redraw needs it and kept until what it
// was built from changes. Each redraw checks that itself: the chars, the
// palettes and the cross image against copies taken at the last build, and
// each cell it draws against the entries its pictures were made from; so a
// load, a clear, an undo or an edit of any of them is seen without a call.
#pragma once

namespace bf {

// Drops every picture; the next redraw builds the ones it needs. Correctness
// does not depend on it (the redraw checks its sources), so calling it on
// screen entry and after loads is a cheap belt and braces.
void invalidateMapCellPictures();

}  // namespace bf
