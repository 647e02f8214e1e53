// The height and move tool of the map screen (toolbar slot 9, ModeFlags
// 0x10). Besides its cell every square carries a height (0..15) and a move
// flag (0 or 1) that rule where a figure may walk. While the tool is on, a
// small window chooses which of the two is edited and holds the value to
// write, every square of the map area in view shows its height or move flag
// as a digit, a press on the view outlines a rectangle of squares and a press
// inside that rectangle writes the value into all of them.
//
// The window is the display object in namedObjects slot
// kMapObjHeightMoveWindow showing AssetHeightMove, into which the tool draws
// its filter box, its kind marks and its value, so they move with it.
#pragma once
#include <cstdint>

#include "document/documents.h"
#include "screens/screen_kit/floating_window.h"
#include "screens/screen_kit/tool_engine.h"

namespace bf {

enum HeightMoveKind : std::uint8_t { kEditHeight = 0, kEditMove = 1 };

// Switching the tool on and off sets all three to 0.
struct HeightMoveState {
    std::uint8_t kind;     // kEditHeight or kEditMove
    std::uint16_t value;   // what a press writes: 0..15 for heights, 0..1 for move flags
    std::uint8_t filter;   // 1: the view dims every square whose value differs
};
HeightMoveState& heightMoveState();
void resetHeightMoveState();

const ScreenTool& mapHeightMoveTool();
void mapHeightMoveClick(int slot);
void mapHeightMoveTask(int slot);

// Registers the numbers as an overlay of the view (they follow every scroll),
// the dimming rule as the view's dim filter and the state's reset with the
// screens' reset. Called once by the map screen's wiring.
void wireHeightMoveTool();

// --- the rules, without drawing ----------------------------------------------

// One key of the value entry: one hexadecimal digit for heights, one decimal
// digit for move flags; a digit is taken only into a cleared value, and a
// move flag above 1 gives the previous value back.
void enterHeightMoveKey(HeightMoveState& state, std::uint32_t keyCode);
// The value written into one square. A height goes only on a square that can
// be walked on: a square with the move flag gets height 0.
void writeHeightMove(MapSquare& square, const HeightMoveState& state);
// Without the filter a square with the move flag is dimmed while heights are
// edited; with it every square whose height or move flag differs from value.
bool heightMoveDims(const MapSquare& square, const HeightMoveState& state);

// --- what the view and the screen call -----------------------------------------

// The view's dim test for the square at (column, row); false while the tool is off.
bool heightMoveFilter(int column, int row);
// The overlay over the view cleared and the grid laid again, then each square
// of the map area in view shows its value as one hexadecimal digit in its
// lower-right quarter. Nothing while the tool is off.
void drawHeightMoveNumbers();
// The window's filter box, kind marks and value.
void drawHeightMoveControls();

// --- the window ------------------------------------------------------------------

enum HeightMoveWindowHotSpot : std::uint8_t {
    kHeightMoveTitle = 0,
    kHeightMoveFilterBox = 1,
    kHeightMoveHeightBox = 2,
    kHeightMoveMoveBox = 3,
    kHeightMoveNone = 255,
};

inline constexpr int kHeightMoveWindowWidth = 72;
inline constexpr int kHeightMoveWindowHeight = 56;
// Where the window opens: against the view's right edge, at its top.
inline constexpr int kHeightMoveWindowX = 592 - kHeightMoveWindowWidth;
inline constexpr int kHeightMoveWindowY = 40;

// The window's row: one object and its hot-spot table.
const FloatingWindow& heightMoveWindow();

inline bool heightMoveWindowShown() { return floatingWindowShown(heightMoveWindow()); }
inline void showHeightMoveWindow(bool shown) { showFloatingWindow(heightMoveWindow(), shown); }
inline void placeHeightMoveWindow(int x, int y) { moveFloatingWindow(heightMoveWindow(), x, y); }
// The part of the window under the pointer; kHeightMoveNone off the window.
inline std::uint8_t heightMoveWindowHotSpot() { return floatingWindowHotSpot(heightMoveWindow()); }
// The press began on the shown window (wherever the pointer is now).
inline bool pressBeganOnHeightMoveWindow() { return pressBeganOnFloatingWindow(heightMoveWindow()); }
// A left press on the shown window: the title drag, the filter box's click or
// a kind chosen. False when the pointer is not on the window.
bool routeHeightMoveWindowPress(int slot);
// The value in the title bar.
void drawHeightMoveValue();

}  // namespace bf
