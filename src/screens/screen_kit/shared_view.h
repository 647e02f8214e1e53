// The view settings both screens share for the whole run: which layers of a
// cell are shown bright (the layer mode of the three layer buttons). The grid
// flag, shared the same way, lives with the grid patterns (render/grid.h);
// the cell bank selector is the documents' cellBank.
#pragma once
#include <cstdint>

namespace bf {

enum LayerMode : std::uint8_t { kLayerModeAll = 0, kLayerModeBg0 = 1, kLayerModeBg1 = 2 };

// 0 ALL, 1 BG0, 2 BG1; kept when the screen is left.
std::uint8_t& layerMode();
void resetSharedView();

}  // namespace bf
