// Shared controls: push-button steps, the selection rectangle's geometry and the
// number and name key entries.
#include "render/controls.h"

#include "render/display_list.h"
#include "render/modifier_keys.h"

namespace bf {

namespace {
// The pointer and key state every control polls; resetInput zeroes all of it, and followPushButton
// clears leftHeld to use up a click.
InputState gInput{};
SelectionState gSelection{};

// Edges are found through the namedObjects slot; a slot naming no object (such as 256 from a
// failed addObject) changes nothing. A horizontal edge takes only the width and a vertical one
// only the height, so each keeps its template's thickness.
void placeEdge(std::uint8_t slot, int x, int y, int width, int height, bool horizontal) {
    DisplayObject* o = objectById(displayList().namedObjects[slot]);
    if (!o) return;
    o->x = static_cast<std::int16_t>(x);
    o->y = static_cast<std::int16_t>(y);
    if (horizontal)
        o->width = static_cast<std::uint16_t>(width);
    else
        o->height = static_cast<std::uint16_t>(height);
}

// The edges of a rectangle from (x0, y0) to (x1, y1), exclusive; the right and
// bottom edges sit inside it, two pixels thick.
void placeOutline(int x0, int y0, int x1, int y1) {
    const FrameDescriptor& f = gSelection.frame;
    placeEdge(f.topEdge, x0, y0, x1 - x0, 0, true);
    placeEdge(f.bottomEdge, x0, y1 - 2, x1 - x0, 0, true);
    placeEdge(f.leftEdge, x0, y0, 0, y1 - y0, false);
    placeEdge(f.rightEdge, x1 - 2, y0, 0, y1 - y0, false);
}

// One axis of the drag: the outline is the union of the anchor and the grid cell
// under the pointer, snapped to the grid of the bounds' origin.
void followAxis(int origin, int step, int pointer, int anchor, int anchorSize, int& from, int& to) {
    // Callers pass a pointer already inside the frame, so the division rounds down. For example,
    // origin 16, step 8 and pointer 35 give cell 32.
    int cell = origin + step * ((pointer - origin) / step);
    // Before the anchor, the outline runs from the cell to the anchor's far end. Otherwise it runs
    // from the anchor to whichever reaches further. For example, with the anchor at 40, width 16,
    // pointer 44 and cell 40, cell + 8 = 48 is less than 56, so the outline ends at 56.
    if (pointer < anchor) {
        from = cell;
        to = anchor + anchorSize;
    } else {
        from = anchor;
        to = cell + step > anchor + anchorSize ? cell + step : anchor + anchorSize;
    }
}
}  // namespace

InputState& input() { return gInput; }
void resetInput() {
    gInput = InputState{};
    resetModifierKeys();
}

// Leaving the button clears leftHeld, so releasing later elsewhere cannot trigger it.
PushStep followPushButton(bool pointerOver) {
    if (!pointerOver) {
        gInput.leftHeld = 0;
        return PushStep::Left;
    }
    return gInput.leftHeld ? PushStep::Held : PushStep::Released;
}

SelectionState& selection() { return gSelection; }
void resetSelection() { gSelection = SelectionState{}; }

// Must run before followSelection or limitSelection, which read the frame stored here; the outline
// starts as the anchor.
void startSelection(const FrameDescriptor& frame, std::uint16_t x, std::uint16_t y,
                    std::uint16_t width, std::uint16_t height) {
    gSelection.frame = frame;
    gSelection.anchor = SelectionRect{x, y, width, height};
    placeOutline(x, y, x + width, y + height);
}

void followSelection() {
    const FrameDescriptor& f = gSelection.frame;
    const SelectionRect& a = gSelection.anchor;
    int mx = gInput.mouseX, my = gInput.mouseY;
    // The step test also keeps followAxis from dividing by zero. An all-zero frame fails the
    // bounds test for every pointer, so the outline stays on the anchor.
    if (mx < f.left || mx >= f.right || my < f.top || my >= f.bottom || f.step == 0) {
        placeOutline(a.x, a.y, a.x + a.width, a.y + a.height);
        return;
    }
    int x0, x1, y0, y1;
    followAxis(f.left, f.step, mx, a.x, a.width, x0, x1);
    followAxis(f.top, f.step, my, a.y, a.height, y0, y1);
    placeOutline(x0, y0, x1, y1);
}

// The side away from the anchor is trimmed. For example, an outline from 0 to 96 with the anchor
// at 80 and maxWidth 64 begins left of the anchor, so x1 stays at 96 and x0 becomes 32.
void limitSelection(int maxWidth, int maxHeight) {
    const SelectionRect r = selectionOutline();
    const SelectionRect& a = gSelection.anchor;
    int x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
    if (x1 - x0 > maxWidth) {
        if (x0 < a.x) x0 = x1 - maxWidth;
        else x1 = x0 + maxWidth;
    }
    if (y1 - y0 > maxHeight) {
        if (y0 < a.y) y0 = y1 - maxHeight;
        else y1 = y0 + maxHeight;
    }
    placeOutline(x0, y0, x1, y1);
}

// The width comes from the top edge and the height from the left edge. If either edge object is
// missing, the anchor is returned.
SelectionRect selectionOutline() {
    const FrameDescriptor& f = gSelection.frame;
    const DisplayObject* top = objectById(displayList().namedObjects[f.topEdge]);
    const DisplayObject* left = objectById(displayList().namedObjects[f.leftEdge]);
    if (!top || !left) return gSelection.anchor;
    return SelectionRect{static_cast<std::uint16_t>(top->x), static_cast<std::uint16_t>(top->y),
                         top->width, left->height};
}

// The limit is 10^(digits-1), and a digit is appended only below it. With digits 3, 99 can take a
// third digit, but 100 cannot.
void enterDecimalKey(std::uint16_t& value, std::uint32_t keyCode, int digits) {
    unsigned limit = 1;
    for (int i = 1; i < digits; ++i) limit *= 10;
    if (keyCode == key::kBackspace) {
        value = static_cast<std::uint16_t>(value / 10);
    } else if (keyCode == key::kDelete) {
        value = 0;
    } else if (keyCode >= '0' && keyCode <= '9') {
        if (value < limit) value = static_cast<std::uint16_t>(value * 10 + (keyCode - '0'));
    }
}

// This works like enterDecimalKey in base 16. With digits 4 the limit is 4096, so 0xFFF still
// accepts a fourth digit. Only lowercase a–f count.
void enterHexKey(std::uint16_t& value, std::uint32_t keyCode, int digits) {
    unsigned limit = 1;
    for (int i = 1; i < digits; ++i) limit *= 16;
    unsigned digit;
    if (keyCode == key::kBackspace) {
        value = static_cast<std::uint16_t>(value >> 4);
        return;
    }
    if (keyCode == key::kDelete) {
        value = 0;
        return;
    }
    if (keyCode >= '0' && keyCode <= '9')
        digit = keyCode - '0';
    else if (keyCode >= 'a' && keyCode <= 'f')
        digit = keyCode - 'a' + 10;
    else
        return;   // capitals and everything else change nothing
    if (value < limit) value = static_cast<std::uint16_t>(value * 16 + digit);
}

// Because kDelete is 0x2E, a full stop is accepted too.
bool isNameKey(std::uint32_t keyCode) {
    return (keyCode >= '0' && keyCode <= '9') || (keyCode >= 'a' && keyCode <= 'z') ||
           (keyCode >= 'A' && keyCode <= 'Z') || keyCode == '_' || keyCode == key::kDelete ||
           keyCode == key::kBackspace || keyCode == '#';
}

}  // namespace bf
