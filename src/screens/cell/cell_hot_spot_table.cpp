// The cell edit screen's hot-spot map as data: rows are tested in order and
// the first one that holds the pointer gives the code. The panes come first,
// so the scroll strips beside them never steal a press meant for a pane.
#include "screens/cell/cell_hot_spots.h"

#include <array>

#include "render/controls.h"
#include "render/hot_spot_table.h"

namespace bf {
namespace {

constexpr HotSpotRow toolbarRow(int k) { return toolbarHotSpotRow(k, kHotToolbarFirst); }

constexpr std::array<HotSpotRow, 27> kCellHotSpots{{
    {48, 40, 303, 455, kHotCharPane},          // char pane
    {352, 40, 607, 455, kHotCellPane},         // cell pane
    {312, 40, 327, 55, kHotCharScrollUp},      // char pane scroll up
    {312, 440, 327, 455, kHotCharScrollDown},  // char pane scroll down
    {312, 56, 327, 439, kHotCharTrack},        // char pane scroll track
    {616, 40, 631, 55, kHotCellScrollUp},      // cell pane scroll up
    {616, 440, 631, 455, kHotCellScrollDown},  // cell pane scroll down
    {616, 56, 631, 439, kHotCellTrack},        // cell pane scroll track
    {288, 16, 303, 31, kHotCharBank},          // char bank button F/P
    {592, 16, 607, 31, kHotCellBank},          // cell bank button F/P
    {512, 464, 543, 479, kHotLayerAll},        // layer button ALL
    {544, 464, 575, 479, kHotLayerBg0},        // layer button BG0
    {576, 464, 607, 479, kHotLayerBg1},        // layer button BG1
    toolbarRow(0),  toolbarRow(1),  toolbarRow(2),  toolbarRow(3),  toolbarRow(4),
    toolbarRow(5),  toolbarRow(6),  toolbarRow(7),  toolbarRow(8),  toolbarRow(9),
    toolbarRow(10), toolbarRow(11), toolbarRow(12), toolbarRow(13),
}};

// Every code from 0 to 26 has exactly one row.
static_assert(kCellHotSpots.size() == kHotCellPane + 1);

}  // namespace

std::uint8_t cellHotSpotAt(int x, int y) { return findHotSpot(kCellHotSpots, x, y); }

std::uint8_t cellHotSpot() { return cellHotSpotAt(input().mouseX, input().mouseY); }

}  // namespace bf
