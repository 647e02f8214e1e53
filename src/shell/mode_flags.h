// ModeFlags: one byte recording which tools and windows of the current screen are
// switched on. Each bit belongs to one toolbar button; the bit meanings differ
// between the cell edit screen and the map edit screen.
#pragma once
#include <cstdint>

namespace bf {

namespace mode {
inline constexpr std::uint8_t kEraser = 0x01;        // both screens
inline constexpr std::uint8_t kCopy = 0x02;          // both screens
inline constexpr std::uint8_t kBit04 = 0x04;         // cell: horizontal mirror; map: zoom
inline constexpr std::uint8_t kBit08 = 0x08;         // cell: vertical mirror; map: cell change
inline constexpr std::uint8_t kBit10 = 0x10;         // cell: attribute tool; map: height and move
inline constexpr std::uint8_t kBit20 = 0x20;         // cell: palette tool; map: event windows
inline constexpr std::uint8_t kBit40 = 0x40;         // cell: extended attribute; map: walk preview
inline constexpr std::uint8_t kSettings = 0x80;      // both screens
}  // namespace mode

// The cursors of the surface set: 0 the system arrow, 1..4 the cursor pictures.
enum CursorId : std::uint8_t {
    kCursorArrow = 0,
    kCursorFrame = 1,
    kCursorEraser = 2,
    kCursorCrossHair = 3,
    kCursorMagnifier = 4,
};

std::uint8_t& modeFlags();

bool testModeFlags(std::uint8_t mask);    // every bit of the mask set
void setModeFlags(std::uint8_t mask);
void clearModeFlags(std::uint8_t mask);
void toggleModeFlags(std::uint8_t mask);
void resetModeFlags();

// The cursor the current tools ask for; screen is `currentScreen` (0 cell edit screen).
CursorId cursorForModeFlags(std::uint8_t flags, std::uint8_t screen);

}  // namespace bf
