// Scrolling the map view: the four arrows (a step on the press, then one every
// 16 frames while held on the arrow), the two tracks (a page per press) and
// the two thumb drags (the view follows the thumb, and springs back to where
// the drag began while the pointer strays more than 8 pixels beside it).
//
// Each handler is a task callback run in the dispatcher's slot with
// swapCallback; word 0 holds the hot-spot code that started it (the
// dispatcher's own word 1 is left alone) and it ends with restoreCallback.
#pragma once
#include <cstdint>

namespace bf {

// Codes kMapHotScrollUp/Down/Left/Right. Needs beginMapScrollButton first.
void mapScrollButtonTask(int slot);
// Codes kMapHotVerticalTrack and kMapHotHorizontalTrack: pages once and ends.
void mapTrackTask(int slot);
// Need beginMapThumbDrag first.
void mapVerticalThumbDragTask(int slot);
void mapHorizontalThumbDragTask(int slot);

// The words a handler starts from. For the arrows word 0 must already hold
// the code: the repeat counter starts at 0 and the largest scroll of the
// arrow's axis is taken at the present zoom. For a drag: the thumb's place,
// the pointer, the scroll position and the largest scroll, as at the press.
void beginMapScrollButton(int slot);
void beginMapThumbDrag(int slot, bool vertical);

// The whole start of a press, for a dispatcher that wants it in one call:
// a scroll code (arrow or track) is stored in word 0, an arrow drawn pressed
// and prepared, and the handler swapped in. False for any other code.
bool startMapScrollPress(int slot, std::uint8_t code);
void startMapThumbDrag(int slot, bool vertical);

// An arrow (codes 4, 5, 7, 8) on the UI plane, pressed or released.
void drawMapScrollArrow(std::uint8_t code, bool pressed);

}  // namespace bf
