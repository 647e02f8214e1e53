// ModeFlags: one byte recording which tools and windows of the current screen are
// switched on. Each bit belongs to one toolbar button; the bit meanings differ
// between the cell edit screen and the map edit screen.
#pragma once
#include <cstdint>

namespace bf {

// Every bit under the name of what it switches on, for each screen that uses it.
namespace mode {
inline constexpr std::uint8_t kEraser = 0x01;            // both screens
inline constexpr std::uint8_t kCopy = 0x02;              // both screens
inline constexpr std::uint8_t kCellMirrorH = 0x04;       // cell screen: brush mirrored left-right
inline constexpr std::uint8_t kCellMirrorV = 0x08;       // cell screen: brush mirrored upside down
inline constexpr std::uint8_t kCellAttribute = 0x10;     // cell screen: attribute tool
inline constexpr std::uint8_t kCellPalette = 0x20;       // cell screen: palette tool
inline constexpr std::uint8_t kCellExtAttribute = 0x40;  // cell screen: extended attribute tool
inline constexpr std::uint8_t kMapZoom = 0x04;           // map screen: zoom tool
inline constexpr std::uint8_t kMapCellChange = 0x08;     // map screen: cell change window
inline constexpr std::uint8_t kMapHeightMove = 0x10;     // map screen: height and move window
inline constexpr std::uint8_t kMapEvents = 0x20;         // map screen: event windows
inline constexpr std::uint8_t kMapWalk = 0x40;           // map screen: walk preview
inline constexpr std::uint8_t kSettings = 0x80;          // both screens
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
