// The demo's cell definitions (cells.txt): for every cell the chars of its two
// layers, with flips and palettes, and its attribute word, move value and
// extended attribute word; and their numbering on the cell sheet.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "art.h"
#include "char_sheet.h"
#include "document/documents.h"

namespace bf::demo {

struct LayerRef {
    std::string tile;          // empty: the layer has no chars
    int blockX = 0, blockY = 0;
    bool hFlip = false, vFlip = false;
    int palette = -1;          // -1: the tile's own palette
};

struct CellDef {
    std::string name;          // groups name their cells name@col,row
    std::uint8_t bank = 0;     // 0 full, 1 part
    LayerRef lower, upper;
    std::uint16_t attr = 0;
    std::uint8_t move = 0;
    std::uint32_t ext = 0;
    int groupW = 1, groupH = 1;   // the group's size; its cell (0,0) places it
    int groupX = 0, groupY = 0;   // this cell's block in its group
    int number = -1;              // cell number once laid out
};

struct CellBook {
    std::vector<CellDef> cells;
    const CellDef* find(const std::string& name) const;
    CellDef* find(const std::string& name);
};

// Reads cells.txt; every tile and palette it names must be in `art`.
bool readCellDefs(const std::string& path, const ArtBook& art, CellBook& book, std::string& error);

// Numbers the cells: each bank on its own sheet eight cells wide from the
// bank's first number, groups in one piece. False when a bank overflows.
bool numberCells(CellBook& book, int fullCellSize, std::string& error);

// The charts the cells are made from: which sheet (and so which char numbers)
// holds each tile.
struct Sheets {
    const CharSheet* full = nullptr;
    const CharSheet* part = nullptr;
    int fullCharSize = 0;   // first char number of the part bank
};

// The cell record of one definition.
bool buildCell(const CellDef& def, const ArtBook& art, const Sheets& sheets, Cell& out, std::string& error);

}  // namespace bf::demo
