// The controls every screen and window shares: the pointer and key state they
// poll, the push-button protocol, the grid-snapped selection rectangle, and the
// entry of numbers and names from single key codes.
#pragma once
#include <cstdint>

namespace bf {

// What the window procedure recorded of the pointer and keys. Tasks poll it once
// per frame; they clear leftHeld to use up a click and keyDown to use up a key.
struct InputState {
    std::uint16_t mouseX, mouseY;          // 0..639, 0..479
    std::uint16_t leftPressX, leftPressY;  // where the left button last went down
    std::uint8_t leftHeld;
    std::uint8_t rightHeld;
    std::uint8_t keyDown;
    std::uint32_t keyCode;                 // virtual-key code, or the character code that followed it
};

InputState& input();
void resetInput();

// Key codes that the controls and screens test. Virtual-key codes and character
// codes share the field: 0x2E is both the delete key and the full stop.
namespace key {
inline constexpr std::uint32_t kBackspace = 0x08;
inline constexpr std::uint32_t kEnter = 0x0D;
inline constexpr std::uint32_t kLeft = 0x25;
inline constexpr std::uint32_t kUp = 0x26;
inline constexpr std::uint32_t kRight = 0x27;
inline constexpr std::uint32_t kDown = 0x28;
inline constexpr std::uint32_t kDelete = 0x2E;
}  // namespace key

// --- Push buttons ---------------------------------------------------------
// A held button's handler asks this once per frame with whether the pointer is
// still over the button. Held: wait. Released: act, draw released, end. Left: the
// click is used up (leftHeld cleared); draw released and end without acting.
enum class PushStep : std::uint8_t { Held, Released, Left };
PushStep followPushButton(bool pointerOver);

// --- Selection rectangle ----------------------------------------------------
// One use of a selection rectangle: the area it follows the pointer in (right
// and bottom exclusive; all zero = never follows), the grid step, and the
// namedObjects slots holding its four edge objects.
struct FrameDescriptor {
    std::uint16_t left, top, right, bottom;
    std::uint8_t step;
    std::uint8_t topEdge, bottomEdge, leftEdge, rightEdge;
};

struct SelectionRect {
    std::uint16_t x, y, width, height;
};

struct SelectionState {
    FrameDescriptor frame;
    SelectionRect anchor;
};

SelectionState& selection();
void resetSelection();

void startSelection(const FrameDescriptor& frame, std::uint16_t x, std::uint16_t y,
                    std::uint16_t width, std::uint16_t height);
void followSelection();
// Keeps the outline at most maxWidth x maxHeight pixels: it stops growing,
// staying against the anchor.
void limitSelection(int maxWidth, int maxHeight);
// The block the edges outline now, read back from the edge objects.
SelectionRect selectionOutline();

// --- Key entry ----------------------------------------------------------------
void enterDecimalKey(std::uint16_t& value, std::uint32_t keyCode, int digits);
void enterHexKey(std::uint16_t& value, std::uint32_t keyCode, int digits);
bool isNameKey(std::uint32_t keyCode);

}  // namespace bf
