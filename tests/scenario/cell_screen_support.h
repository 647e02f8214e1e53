// Helpers shared by the cell edit screen's scenarios: where things are on the
// screen, and a project copy that also holds the tiles fixture.
#pragma once
#include <filesystem>

#include "support/scenario.h"

namespace bf::cellscenario {

// Centre of toolbar slot k.
inline Point toolbar(int k) { return {16, 48 + 32 * k}; }
// Centre of char-pane square (column, row).
inline Point charSquare(int column, int row) { return {48 + 16 * column + 8, 40 + 16 * row + 8}; }
// Centre of cell-pane unit (u, v): a quarter of a cell.
inline Point unit(int u, int v) { return {352 + 16 * u + 8, 40 + 16 * v + 8}; }

inline constexpr Point kLayerAllButton{528, 472};
inline constexpr Point kLayerBg0Button{560, 472};
inline constexpr Point kLayerBg1Button{592, 472};
inline constexpr Point kCharBank{296, 24};
inline constexpr Point kCellBank{600, 24};

// The fixture project plus tiles.sch / tiles.scl at its top.
inline void addTiles(const std::filesystem::path& dir) {
    const std::filesystem::path from = std::filesystem::path(BF_FIXTURES_DIR) / "cellscreen";
    std::filesystem::copy_file(from / "tiles.sch", dir / "tiles.sch");
    std::filesystem::copy_file(from / "tiles.scl", dir / "tiles.scl");
}

inline void clickAt(Scenario& s, Point p) { s.click(p.x, p.y); }

}  // namespace bf::cellscenario
