// Scrolling of the two panes of the cell edit screen: the arrow buttons with
// their repeat, the track that pages, and the thumb drag that springs back
// when the pointer strays from the strip. Both panes share the code; a
// PaneScroll row says which pane.
#pragma once
#include <cstdint>

namespace bf {

struct PaneScroll {
    std::uint8_t upCode, downCode, trackCode;  // hot spots
    std::int16_t stripX;                       // x of the arrows, track and thumb
    std::uint8_t thumbSlot;                    // namedObjects slot of the thumb
    std::int16_t page;                         // rows moved by a track press
    std::uint16_t* (*scroll)();                // first visible row
    int (*maxRow)();                           // largest first row; <= 0: no scrolling
    void (*redraw)();                          // the pane after its row changed
};

const PaneScroll& charPaneScroll();
const PaneScroll& cellPaneScroll();

// Thumb y for the pane's present row (56 at row 0); unchanged when max <= 0.
void placeThumb(const PaneScroll& pane);
// Back to row 0 with the thumb at the top (bank switch).
void resetPaneScroll(const PaneScroll& pane);

// Task callbacks run in the dispatcher's slot or in a child; word 0 holds the
// hot spot that started them.
void charScrollButtonTask(int slot);
void cellScrollButtonTask(int slot);
void charTrackTask(int slot);
void cellTrackTask(int slot);
void charThumbDragTask(int slot);
void cellThumbDragTask(int slot);
// Prepares the words of a thumb drag in `slot` (thumb y, press y, row).
void beginThumbDrag(int slot, const PaneScroll& pane);

}  // namespace bf
