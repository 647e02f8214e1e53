// The view settings both screens share for the whole run: which layers of a
// cell are shown bright (the layer mode of the three layer buttons), and the
// cells of the bank that the cell pane and the cell window list. The grid
// flag, shared the same way, lives with the grid patterns (render/grid.h);
// the cell bank selector is the documents' cellBank.
#pragma once
#include <cstdint>

namespace bf {

enum LayerMode : std::uint8_t { kLayerModeAll = 0, kLayerModeBg0 = 1, kLayerModeBg1 = 2 };

// 0 ALL, 1 BG0, 2 BG1; kept when the screen is left.
std::uint8_t& layerMode();
void resetSharedView();

// The cells of the shown bank: base .. limit - 1 (the full bank from 0, the
// part bank up to the end of the cell table).
struct CellBankView {
    int base;
    int limit;
};
CellBankView cellBankView();

// The cell lists of both screens show 13 rows of 8 cells of the shown bank.
inline constexpr int kCellListColumns = 8;
inline constexpr int kCellListRows = 13;
// The largest first row of such a list; <= 0 when the bank fits and nothing
// scrolls. A bank that ends inside a row can still show that row.
int cellListMaxRow();

}  // namespace bf
