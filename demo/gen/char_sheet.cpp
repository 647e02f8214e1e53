// Laying the tiles of one bank out on its char sheet.
#include "char_sheet.h"

namespace bf::demo {

// First-fit scan over grid indices in reading order that returns row * columns + col of the
// top-left. The loop has no other exit, so w must not exceed columns.
int placeOnGrid(std::vector<bool>& used, int columns, int w, int h) {
    for (int start = 0;; ++start) {
        int col = start % columns, row = start / columns;
        // A piece that would run past the right edge cannot start in this column.
        if (col + w > columns) continue;
        std::size_t need = static_cast<std::size_t>((row + h) * columns);
        // Rows are added as the scan reaches them, so the grid has no fixed height.
        if (used.size() < need) used.resize(need, false);
        bool free = true;
        for (int y = 0; y < h && free; ++y)
            for (int x = 0; x < w && free; ++x)
                free = !used[static_cast<std::size_t>((row + y) * columns + col + x)];
        if (!free) continue;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) used[static_cast<std::size_t>((row + y) * columns + col + x)] = true;
        return start;
    }
}

int CharSheet::charOf(const TilePlace& place, int bx, int by, int quarter) const {
    // Each block is 2x2 chars. Quarter 3 of block (1,0) of a tile placed at column 4, row 2 is
    // column 7, row 3, which is char 55.
    int col = place.column + 2 * bx + quarter % 2;
    int row = place.row + 2 * by + quarter / 2;
    return row * kSheetColumns + col;
}

const TilePlace* CharSheet::find(const std::string& tile) const {
    for (const TilePlace& p : places)
        if (p.tile == tile) return &p;
    return nullptr;
}

bool layOutSheet(const std::vector<const Tile*>& tiles, CharSheet& sheet, std::string& error) {
    std::vector<bool> used;
    sheet = CharSheet{};
    for (const Tile* t : tiles) {
        int w = 2 * t->blocksWide, h = 2 * t->blocksHigh;
        if (w > kSheetColumns) {
            error = "tile " + t->name + " is wider than the char sheet";
            return false;
        }
        int at = placeOnGrid(used, kSheetColumns, w, h);
        TilePlace place{t->name, at % kSheetColumns, at / kSheetColumns};
        // The grid itself is unbounded, so the 1024-char limit is checked after placement.
        if ((place.row + h) * kSheetColumns > kBankChars) {
            error = "the chars of tile " + t->name + " do not fit into 1024";
            return false;
        }
        std::size_t need = static_cast<std::size_t>((place.row + h) * kSheetColumns);
        if (sheet.chars.size() < need) sheet.chars.resize(need);
        for (int cy = 0; cy < h; ++cy)
            for (int cx = 0; cx < w; ++cx) {
                SheetChar& c = sheet.chars[static_cast<std::size_t>((place.row + cy) * kSheetColumns + place.column + cx)];
                c.palette = static_cast<std::uint8_t>(t->palette);
                // The char at (cx, cy) takes the 8x8 pixels that start at column 8*cx and row 8*cy
                // of the tile image, which is width() pixels wide.
                for (int y = 0; y < 8; ++y)
                    for (int x = 0; x < 8; ++x)
                        c.pixels[static_cast<std::size_t>(8 * y + x)] =
                            t->pixels[static_cast<std::size_t>((8 * cy + y) * t->width() + 8 * cx + x)];
            }
        sheet.places.push_back(place);
    }
    return true;
}

}  // namespace bf::demo
