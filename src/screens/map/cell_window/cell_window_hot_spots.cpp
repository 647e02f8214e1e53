// The cell window as a floating window: its group of display objects and its
// hot-spot map as data, relative to the window's top-left corner. Rows are
// tested in order and the first that holds the pointer gives the code. The
// lower panel's rows lie below the folded window, so they answer only while
// it is unfolded.
#include <array>

#include "render/hot_spot_table.h"
#include "screens/map/cell_window/cell_window.h"
#include "screens/map/layout/map_objects.h"

namespace bf {
namespace {

constexpr std::array<HotSpotRow, 14> kCellWindowHotSpots{{
    {3, 2, 125, 17, kCellWinTitle},            // title bar: drags the window
    {126, 2, 141, 17, kCellWinBank},           // bank button F/P
    {142, 2, 157, 17, kCellWinClose},          // close button
    {136, 20, 151, 35, kCellWinScrollUp},      // list scroll up
    {136, 212, 151, 227, kCellWinScrollDown},  // list scroll down
    {136, 36, 151, 211, kCellWinTrack},        // list scroll track
    {4, 20, 131, 227, kCellWinList},           // the list, 8 x 13 cells
    {108, 256, 131, 263, kCellWinAreaButton},  // "Map Area Data": fold and unfold
    {8, 276, 71, 339, kCellWinOutRangeBox},    // out-range box, 4 x 4 cells
    {104, 280, 111, 287, kCellWinOriginX},     // area origin x field
    {104, 288, 111, 295, kCellWinOriginY},     // area origin y field
    {104, 304, 111, 311, kCellWinWidth},       // area width field
    {104, 312, 111, 319, kCellWinHeight},      // area height field
    {128, 328, 151, 335, kCellWinApply},       // apply button
}};

// Every code from 0 to 13 has exactly one row.
static_assert(kCellWindowHotSpots.size() == kCellWinApply + 1);

// The window, its thumb and its frame's four edges.
constexpr FloatingWindow kCellWindow{kMapCellWindowGroupFirst, kMapCellWindowGroupLast, kCellWindowHotSpots,
                                     nullptr};

}  // namespace

const FloatingWindow& cellWindow() { return kCellWindow; }

}  // namespace bf
