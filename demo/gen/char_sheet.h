// The char sheet: the tiles of one bank laid out sixteen chars wide, each tile
// in one piece (a 16x16 block takes 2 x 2 chars), so that the editor's char
// pane shows the art as it was drawn and a drag over a tile takes it whole.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "art.h"

namespace bf::demo {

constexpr int kSheetColumns = 16;   // chars per row, as in the char pane
constexpr int kBankChars = 1024;

struct SheetChar {
    std::array<std::uint8_t, 64> pixels{};   // colour indices, row by row
    std::uint8_t palette = 0;                 // the tile's palette: the char's default
};

struct TilePlace {
    std::string tile;
    int column = 0, row = 0;                  // top-left char on the sheet
};

struct CharSheet {
    std::vector<SheetChar> chars;             // sheet order: char i at row i/16, column i%16
    std::vector<TilePlace> places;
    // Sheet number of the char at (column, row) of block (bx, by) of a tile:
    // quarter q (0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right).
    int charOf(const TilePlace& place, int bx, int by, int quarter) const;
    const TilePlace* find(const std::string& tile) const;
};

// Packs the tiles in order, each at the first free place where it fits (rows
// are scanned from the top, then columns from the left). False when a tile is
// wider than the sheet or the bank's 1024 chars run out.
bool layOutSheet(const std::vector<const Tile*>& tiles, CharSheet& sheet, std::string& error);

// A generic first-fit packer on a grid `columns` wide, shared with the cell
// layout: the top-left place of a w x h piece; `used` grows as rows are needed.
int placeOnGrid(std::vector<bool>& used, int columns, int w, int h);

}  // namespace bf::demo
