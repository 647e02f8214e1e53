// Scrolling of a pane by rows: the arrow buttons with their repeat, the track
// that pages, and the thumb drag that springs back when the pointer strays
// from the strip. The panes share the code; a PaneScroll row says which pane.
#pragma once
#include <cstdint>

namespace bf {

struct PaneScroll {
    std::uint8_t upCode, downCode, trackCode;  // hot spots
    std::uint8_t (*hotSpot)();                 // the screen's hot spot under the pointer
    std::int16_t stripX;                       // x of the arrows, track and thumb
    std::uint8_t thumbSlot;                    // namedObjects slot of the thumb
    std::int16_t page;                         // rows moved by a track press
    std::uint16_t* (*scroll)();                // first visible row
    int (*maxRow)();                           // largest first row; <= 0: no scrolling
    void (*redraw)();                          // the pane after its row changed
};

// Thumb y for the pane's present row (56 at row 0); unchanged when max <= 0.
void placeThumb(const PaneScroll& pane);
// Back to row 0 with the thumb at the top (bank switch).
void resetPaneScroll(const PaneScroll& pane);

// One frame of a held scroll arrow of any screen or window; word
// `counterWord` of the slot counts its frames from 0. Step on the press's
// frame and on every 16th frame after while the button is held over the
// arrow, Wait between; Ended once it is released or the pointer left it: the
// press is used up and the slot restored, and the caller draws the arrow
// released.
enum class ArrowFrame : std::uint8_t { Step, Wait, Ended };
ArrowFrame followScrollArrow(int slot, int counterWord, bool pointerOnArrow);
// Where one arrow step goes from `row`: up while above 0, down while below
// `max` (and only when max is above 0); else it stays.
int arrowStepRow(int row, int max, bool up);

// One frame of each handler, for the task callbacks of a pane, which run in
// the dispatcher's slot or in a child; word 0 holds the hot spot that started
// them.
void paneScrollButtonFrame(int slot, const PaneScroll& pane);
void paneTrackFrame(int slot, const PaneScroll& pane);
void paneThumbDragFrame(int slot, const PaneScroll& pane);
// Prepares the words of a thumb drag in `slot` (thumb y, press y, row).
void beginThumbDrag(int slot, const PaneScroll& pane);

}  // namespace bf
