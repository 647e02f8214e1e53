// Reading cells.txt and turning its lines into cell records.
#include "cell_defs.h"

#include <cstdio>
#include <cstdlib>

namespace bf::demo {

// Linear search by exact name that returns the first match or null. Pointers it returns stay valid
// only until cells grows, since push_back may reallocate.
const CellDef* CellBook::find(const std::string& name) const {
    for (const CellDef& c : cells)
        if (c.name == name) return &c;
    return nullptr;
}
CellDef* CellBook::find(const std::string& name) {
    for (CellDef& c : cells)
        if (c.name == name) return &c;
    return nullptr;
}

namespace {

// strtoul with base 0 takes decimal, 0x-prefixed hex or 0-prefixed octal. The whole text must be
// used up, so "12a" fails, and an empty text fails before strtoul runs.
bool parseNumber(const std::string& text, std::uint32_t& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    unsigned long v = std::strtoul(text.c_str(), &end, 0);
    if (*end != '\0') return false;
    // Callers that need a smaller range check the result themselves, as attr ≤ 0xFFFF and move ≤
    // 255.
    out = static_cast<std::uint32_t>(v);
    return true;
}

// "auto" is the ext that a file without one would get from the attribute word;
// "auto|0x.." adds bits to it.
bool parseExt(const std::string& text, std::uint16_t attr, std::uint32_t& out) {
    if (text.rfind("auto", 0) == 0) {
        // The top nibble of attr moves up 17 bits and its low byte stays in place: attr 0x3012
        // gives 0x60000012.
        out = (static_cast<std::uint32_t>(attr & 0xF000) << 17) | (attr & 0xFFu);
        // Plain "auto" stops here. Otherwise the fifth character must be '|' and the rest a
        // number, so "auto|0x100" with the attr above gives 0x60000112.
        if (text.size() == 4) return true;
        std::uint32_t extra = 0;
        if (text[4] != '|' || !parseNumber(text.substr(5), extra)) return false;
        out |= extra;
        return true;
    }
    return parseNumber(text, out);
}

// tile[@col,row][!h|!v|!hv][/palette], or "-".
bool parseLayer(const std::string& text, const ArtBook& art, LayerRef& out, std::string& error) {
    // The reset means "-" and every missing suffix leave the defaults: block 0,0, no flips and
    // palette -1.
    out = LayerRef{};
    if (text == "-") return true;
    std::string rest = text;
    // Suffixes come off from the right, palette then flips then block, so each find sees only what
    // is left: "tree@1,0!h/dusk" loses "/dusk", then "!h", then "@1,0", which leaves "tree".
    std::size_t slash = rest.find('/');
    if (slash != std::string::npos) {
        const DemoPalette* p = art.paletteByName(rest.substr(slash + 1));
        if (!p) {
            error = "unknown palette in " + text;
            return false;
        }
        out.palette = p->number;
        rest.resize(slash);
    }
    std::size_t bang = rest.find('!');
    if (bang != std::string::npos) {
        std::string flips = rest.substr(bang + 1);
        if (flips != "h" && flips != "v" && flips != "hv") {
            error = "flips are !h, !v or !hv in " + text;
            return false;
        }
        out.hFlip = flips.find('h') != std::string::npos;
        out.vFlip = flips.find('v') != std::string::npos;
        rest.resize(bang);
    }
    std::size_t at = rest.find('@');
    if (at != std::string::npos) {
        // sscanf must find both numbers.
        if (std::sscanf(rest.c_str() + at + 1, "%d,%d", &out.blockX, &out.blockY) != 2) {
            error = "a block is tile@col,row in " + text;
            return false;
        }
        rest.resize(at);
    }
    const Tile* tile = art.tileByName(rest);
    if (!tile) {
        error = "unknown tile " + rest;
        return false;
    }
    // This check waits until the tile is known, and it also refuses negative numbers.
    if (out.blockX < 0 || out.blockY < 0 || out.blockX >= tile->blocksWide || out.blockY >= tile->blocksHigh) {
        error = "block outside tile " + rest;
        return false;
    }
    out.tile = rest;
    return true;
}

// The layer of block (bx, by) of a group: a one-block tile repeats, a tile of
// the group's size is cut.
bool groupLayer(const LayerRef& base, const ArtBook& art, int w, int h, int bx, int by, LayerRef& out,
                std::string& error) {
    // The layer starts as a copy, so an empty layer or a one-block tile is used unchanged by every
    // block of the group.
    out = base;
    if (base.tile.empty()) return true;
    // This is never null, because a non-empty tile name only arrives here after parseLayer has
    // refused unknown tiles.
    const Tile* t = art.tileByName(base.tile);
    if (t->blocksWide == 1 && t->blocksHigh == 1) return true;
    // A group-sized tile is cut block by block, and block (bx, by) of the group takes block (bx,
    // by) of the tile. Flips are refused, and any @col,row given is overwritten.
    if (t->blocksWide != w || t->blocksHigh != h || base.hFlip || base.vFlip) {
        error = "group layer " + base.tile + " must be one block or the group's size, unflipped";
        return false;
    }
    out.blockX = bx;
    out.blockY = by;
    return true;
}

}  // namespace

// Lines are commands in file order: bank sets the bank of the cell and group lines that follow,
// cell and group append, and set changes an earlier cell. The first bad line stops reading with
// "path:line: reason", and cells already appended stay in book.
bool readCellDefs(const std::string& path, const ArtBook& art, CellBook& book, std::string& error) {
    std::vector<std::string> lines;
    if (!readTextLines(path, lines, error)) return false;
    std::uint8_t bank = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::vector<std::string> w = splitWords(lines[i]);
        // Built before the blank-line test so that every error of this line carries its 1-based
        // line number.
        std::string at = path + ":" + std::to_string(i + 1) + ": ";
        if (w.empty()) continue;
        std::uint32_t attr = 0, move = 0;
        // "bank part" gives 1 and "bank full" gives 0. Cells go to bank 0 until the first bank
        // line.
        if (w[0] == "bank" && w.size() == 2 && (w[1] == "full" || w[1] == "part")) {
            bank = w[1] == "part" ? 1 : 0;
        } else if (w[0] == "cell" && w.size() == 7) {
            CellDef d;
            d.name = w[1];
            d.bank = bank;
            if (!parseLayer(w[2], art, d.lower, error) || !parseLayer(w[3], art, d.upper, error)) {
                error = at + error;
                return false;
            }
            // attr is checked to 16 bits before parseExt sees it, so "auto" derives ext from the
            // same value stored in d.attr.
            if (!parseNumber(w[4], attr) || attr > 0xFFFF || !parseNumber(w[5], move) || move > 255 ||
                !parseExt(w[6], static_cast<std::uint16_t>(attr), d.ext)) {
                error = at + "bad attr, move or ext";
                return false;
            }
            d.attr = static_cast<std::uint16_t>(attr);
            d.move = static_cast<std::uint8_t>(move);
            // Names must be unique, so find always meets the cell a later set line means.
            if (book.find(d.name)) {
                error = at + "cell " + d.name + " defined twice";
                return false;
            }
            book.cells.push_back(d);
        } else if (w[0] == "group" && w.size() == 8) {
            int gw = 0, gh = 0;
            LayerRef lower, upper;
            // Width is capped at 8 because numberCells uses an eight-column grid, and placeOnGrid
            // never finds a place for a piece wider than its columns.
            if (std::sscanf(w[2].c_str(), "%dx%d", &gw, &gh) != 2 || gw < 1 || gh < 1 || gw > 8) {
                error = at + "a group is <w>x<h>, at most 8 wide";
                return false;
            }
            if (!parseLayer(w[3], art, lower, error) || !parseLayer(w[4], art, upper, error) ||
                !parseNumber(w[5], attr) || attr > 0xFFFF || !parseNumber(w[6], move) || move > 255) {
                // Only parseLayer writes error, so it is still empty when a number failed. This
                // relies on error being empty on entry.
                error = at + (error.empty() ? "bad attr or move" : error);
                return false;
            }
            // Blocks go row by row, left to right: a 2x1 group "gate" gives gate@0,0 then
            // gate@1,0, all with the same attr, move and ext.
            for (int by = 0; by < gh; ++by)
                for (int bx = 0; bx < gw; ++bx) {
                    CellDef d;
                    d.name = w[1] + "@" + std::to_string(bx) + "," + std::to_string(by);
                    d.bank = bank;
                    d.groupW = gw;
                    d.groupH = gh;
                    d.groupX = bx;
                    d.groupY = by;
                    d.attr = static_cast<std::uint16_t>(attr);
                    d.move = static_cast<std::uint8_t>(move);
                    if (!groupLayer(lower, art, gw, gh, bx, by, d.lower, error) ||
                        !groupLayer(upper, art, gw, gh, bx, by, d.upper, error) ||
                        !parseExt(w[7], d.attr, d.ext)) {
                        error = at + (error.empty() ? "bad ext" : error);
                        return false;
                    }
                    // A generated name can clash with an earlier cell, and such a clash is refused
                    // like a duplicate cell line.
                    if (book.find(d.name)) {
                        error = at + "cell " + d.name + " defined twice";
                        return false;
                    }
                    book.cells.push_back(d);
                }
        } else if (w[0] == "set" && w.size() == 5) {
            // set reaches only cells defined on earlier lines. A group block is named in full, as
            // name@col,row.
            CellDef* d = book.find(w[1]);
            if (!d) {
                error = at + "no cell " + w[1];
                return false;
            }
            if (!parseNumber(w[2], attr) || attr > 0xFFFF || !parseNumber(w[3], move) || move > 255 ||
                !parseExt(w[4], static_cast<std::uint16_t>(attr), d->ext)) {
                error = at + "bad attr, move or ext";
                return false;
            }
            d->attr = static_cast<std::uint16_t>(attr);
            d->move = static_cast<std::uint8_t>(move);
        } else {
            error = at + "expected bank, cell, group or set";
            return false;
        }
    }
    return true;
}

// Cells are taken in book order, and each single cell or whole group gets the first free spot on
// its bank's grid. Block (0,0) places the group, and all of its members are numbered from that
// spot.
bool numberCells(CellBook& book, int fullCellSize, std::string& error) {
    constexpr int kColumns = 8;   // cells per row of the cell pane
    std::vector<bool> used[2];
    for (CellDef& d : book.cells) {
        // Other blocks of a group are numbered together with their group's block (0,0).
        if (d.groupX != 0 || d.groupY != 0) continue;
        int at = placeOnGrid(used[d.bank], kColumns, d.groupW, d.groupH);
        // Full bank numbers run from 0 up to below fullCellSize, and part bank numbers run from
        // fullCellSize up to below 1024.
        int base = d.bank ? fullCellSize : 0;
        int end = d.bank ? 1024 : fullCellSize;
        std::string group = d.name.substr(0, d.name.find('@'));
        for (CellDef& member : book.cells) {
            if (member.bank != d.bank) continue;
            // A 1x1 entry matches only itself, by address. A larger group matches every cell of
            // its bank with the same text before '@'.
            bool same = d.groupW * d.groupH == 1 ? &member == &d
                                                   : member.name.substr(0, member.name.find('@')) == group;
            if (!same) continue;
            // at is the grid index of the group's top-left. With fullCellSize 128, a part-bank 2x2
            // group at index 10 (row 1, column 2) gives its block (1,1) the number 128 + 10 + 8 +
            // 1 = 147.
            member.number = base + at + member.groupY * kColumns + member.groupX;
            // The grid has no height limit, so an overflow shows only here, at the first cell past
            // the bank's end.
            if (member.number >= end) {
                error = "cell " + member.name + " does not fit into its bank";
                return false;
            }
        }
    }
    return true;
}

// Rebuilds out from scratch. Each layer gets four char entries, one per 8x8 quarter of its block,
// and then attr, move and ext are copied. Both sheet pointers must be set.
bool buildCell(const CellDef& def, const ArtBook& art, const Sheets& sheets, Cell& out, std::string& error) {
    out = Cell{};
    const LayerRef* layers[2] = {&def.lower, &def.upper};
    for (int layer = 0; layer < 2; ++layer) {
        const LayerRef& ref = *layers[layer];
        if (ref.tile.empty()) continue;
        const Tile* tile = art.tileByName(ref.tile);
        const CharSheet* sheet = sheets.full;
        const TilePlace* place = sheet->find(ref.tile);
        int base = 0;
        // A tile that is not on the full sheet is looked up on the part sheet, whose chars are
        // numbered after the full bank's fullCharSize chars.
        if (!place) {
            sheet = sheets.part;
            place = sheet->find(ref.tile);
            base = sheets.fullCharSize;
        }
        if (!place) {
            error = "tile " + ref.tile + " is on no char sheet";
            return false;
        }
        for (int q = 0; q < 4; ++q) {
            // A mirrored block shows the mirrored char of the opposite quarter.
            int from = q ^ (ref.hFlip ? 1 : 0) ^ (ref.vFlip ? 2 : 0);
            // With hFlip, quarter 0 reads quarter 1 and quarter 2 reads quarter 3; with both
            // flips, quarter 0 reads quarter 3. The upper layer's entries start at kBg1First.
            CharEntry& e = out.entries[layer * kBg1First + q];
            e.charNo = static_cast<std::uint16_t>(base + sheet->charOf(*place, ref.blockX, ref.blockY, from));
            e.hFlip = ref.hFlip ? 1 : 0;
            e.vFlip = ref.vFlip ? 1 : 0;
            // A palette named with /name overrides the tile's own palette.
            e.palette = static_cast<std::uint8_t>(ref.palette >= 0 ? ref.palette : tile->palette);
        }
    }
    out.attr = def.attr;
    out.move = def.move;
    out.ext = def.ext;
    return true;
}

}  // namespace bf::demo
