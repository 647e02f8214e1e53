// The char pane scrolls 26 rows a page, the cell pane 13; the cell pane's
// redraw also brings the tools' overlays back.
#include "screens/cell/pane_scrolls.h"

#include "screens/cell/cell_hot_spots.h"
#include "screens/cell/cell_pane.h"
#include "screens/cell/cell_screen.h"
#include "screens/cell/cell_tools.h"
#include "screens/cell/char_pane.h"
#include "screens/screen_kit/shared_view.h"

namespace bf {
namespace {

// These hand the shared scroll code a pointer to the screen's row field, so it reads and writes
// the pane's first row directly.
std::uint16_t* charScroll() { return &cellScreen().charScroll; }
std::uint16_t* cellScroll() { return &cellScreen().cellScroll; }
// This is the cell pane's redraw, so every scroll repaints the tools' overlays along with the
// pane.
void redrawCellPaneAndOverlays() {
    drawCellPane();
    drawCellToolOverlays();
}

// The char pane's strip stands at x 312 and a track press pages 26 rows, the pane's full height.
// The cell pane uses x 616 and 13 rows.
const PaneScroll kCharPane{kHotCharScrollUp, kHotCharScrollDown, kHotCharTrack, cellHotSpot, 312,
                           kObjCharThumb, 26, charScroll, charScrollMax, drawCharPane};
const PaneScroll kCellPane{kHotCellScrollUp, kHotCellScrollDown, kHotCellTrack, cellHotSpot, 616,
                           kObjCellThumb, 13, cellScroll, cellListMaxRow, redrawCellPaneAndOverlays};

}  // namespace

const PaneScroll& charPaneScroll() { return kCharPane; }
const PaneScroll& cellPaneScroll() { return kCellPane; }

// Each callback forwards to the shared engine with its pane's row, so both panes behave the same.
void charScrollButtonTask(int slot) { paneScrollButtonFrame(slot, kCharPane); }
void cellScrollButtonTask(int slot) { paneScrollButtonFrame(slot, kCellPane); }
void charTrackTask(int slot) { paneTrackFrame(slot, kCharPane); }
void cellTrackTask(int slot) { paneTrackFrame(slot, kCellPane); }
void charThumbDragTask(int slot) { paneThumbDragFrame(slot, kCharPane); }
void cellThumbDragTask(int slot) { paneThumbDragFrame(slot, kCellPane); }

}  // namespace bf
