// The map edit screen's hot-spot map as data: rows are tested in order and the
// first that holds the pointer gives the code. The view comes first, so the
// layer buttons and the window toggle above it and the scroll strips beside it
// are found only outside it.
#include <array>

#include "render/controls.h"
#include "render/hot_spot_table.h"
#include "screens/map/layout/map_hot_spots.h"

namespace bf {
namespace {

constexpr HotSpotRow toolbarRow(int k) { return toolbarHotSpotRow(k, kMapHotToolbarFirst); }

constexpr std::array<HotSpotRow, 25> kMapHotSpots{{
    {48, 40, 591, 455, kMapHotView},               // the map view
    {576, 16, 591, 31, kMapHotWindowToggle},       // window toggle button
    {600, 40, 615, 55, kMapHotScrollUp},           // scroll up
    {600, 440, 615, 455, kMapHotScrollDown},       // scroll down
    {600, 56, 615, 439, kMapHotVerticalTrack},     // vertical scroll track
    {48, 464, 63, 479, kMapHotScrollLeft},         // scroll left
    {576, 464, 591, 479, kMapHotScrollRight},      // scroll right
    {64, 464, 575, 479, kMapHotHorizontalTrack},   // horizontal scroll track
    {504, 16, 527, 31, kMapHotLayerAll},           // layer button All
    {528, 16, 551, 31, kMapHotLayerBg0},           // layer button BG0
    {552, 16, 575, 31, kMapHotLayerBg1},           // layer button BG1
    toolbarRow(0),  toolbarRow(1),  toolbarRow(2),  toolbarRow(3),  toolbarRow(4),
    toolbarRow(5),  toolbarRow(6),  toolbarRow(7),  toolbarRow(8),  toolbarRow(9),
    toolbarRow(10), toolbarRow(11), toolbarRow(12), toolbarRow(13),
}};

// Every code from 0 to 24 has exactly one row.
static_assert(kMapHotSpots.size() == kMapHotWindowToggle + 1);

}  // namespace

std::uint8_t mapHotSpotAt(int x, int y) { return findHotSpot(kMapHotSpots, x, y); }

std::uint8_t mapHotSpot() { return mapHotSpotAt(input().mouseX, input().mouseY); }

}  // namespace bf
