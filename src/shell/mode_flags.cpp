// ModeFlags and the cursor rule that reads them every frame.
#include "shell/mode_flags.h"

namespace bf {

namespace {
std::uint8_t gModeFlags = 0;
}

std::uint8_t& modeFlags() { return gModeFlags; }

bool testModeFlags(std::uint8_t mask) { return (gModeFlags & mask) == mask; }
void setModeFlags(std::uint8_t mask) { gModeFlags = static_cast<std::uint8_t>(gModeFlags | mask); }
void clearModeFlags(std::uint8_t mask) { gModeFlags = static_cast<std::uint8_t>(gModeFlags & ~mask); }
void toggleModeFlags(std::uint8_t mask) { gModeFlags = static_cast<std::uint8_t>(gModeFlags ^ mask); }
void resetModeFlags() { gModeFlags = 0; }

// First match wins: the copy and eraser tools show their cursors on both screens;
// the cell edit screen has no other tool cursor, so its remaining bits (mirrors,
// value tools) keep the arrow.
CursorId cursorForModeFlags(std::uint8_t flags, std::uint8_t screen) {
    if (flags & mode::kCopy) return kCursorCrossHair;
    if (flags & mode::kEraser) return kCursorEraser;
    if (screen == 0) return kCursorArrow;
    if (flags & mode::kMapWalk) return kCursorFrame;
    if (flags & mode::kMapZoom) return kCursorMagnifier;
    return kCursorArrow;
}

}  // namespace bf
