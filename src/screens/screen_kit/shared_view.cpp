// The view settings both screens share.
#include "screens/screen_kit/shared_view.h"

#include "document/documents.h"
#include "document/system_file.h"

namespace bf {
namespace {
std::uint8_t gLayerMode = kLayerModeAll;
}  // namespace

std::uint8_t& layerMode() { return gLayerMode; }
void resetSharedView() { gLayerMode = kLayerModeAll; }

CellBankView cellBankView() {
    const int full = systemConfig().fullCellSize;
    // The full bank covers cells 0 .. full − 1, and the part bank covers full .. kCellCount − 1.
    if (documents().cellBank == kFullBank) return {0, full};
    return {full, kCellCount};
}

int cellListMaxRow() {
    const int full = systemConfig().fullCellSize;
    constexpr int shown = kCellListColumns * kCellListRows;
    const int beyond = documents().cellBank == kFullBank ? full - shown : (kCellCount - full) - shown;
    // Overflow is rounded up to whole rows: 6 cells past the 104 shown gives 1 row. A shortfall
    // truncates toward zero, so −5 gives 0 and −10 gives −1.
    return beyond > 0 ? (beyond + kCellListColumns - 1) / kCellListColumns : beyond / kCellListColumns;
}

}  // namespace bf
