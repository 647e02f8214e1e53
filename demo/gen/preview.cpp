// The preview pictures, composed with the documents' own cell composition.
#include "preview.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "document/documents.h"
#include "document/system_file.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wcast-align"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wpedantic"
#endif
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace bf::demo {

namespace {

// An RGB canvas held row by row from the top; the constructor fills every pixel with `fill`, and
// `put` drops writes that fall off the canvas, so callers can draw near the edges without
// clipping.
struct Picture {
    int width, height;
    std::vector<std::uint32_t> pixels;   // 0xRRGGBB
    Picture(int w, int h, std::uint32_t fill)
        : width(w), height(h), pixels(static_cast<std::size_t>(w * h), fill) {}
    void put(int x, int y, std::uint32_t c) {
        if (x >= 0 && y >= 0 && x < width && y < height) pixels[static_cast<std::size_t>(y * width + x)] = c;
    }
    // Each 0xRRGGBB pixel is unpacked into red, green and blue bytes in that order, and the PNG is
    // written with a stride of width * 3. The result is false when stbi_write_png returns 0.
    bool save(const std::string& path) const {
        std::vector<std::uint8_t> rgb;
        rgb.reserve(pixels.size() * 3);
        for (std::uint32_t p : pixels) {
            rgb.push_back(static_cast<std::uint8_t>(p >> 16));
            rgb.push_back(static_cast<std::uint8_t>(p >> 8));
            rgb.push_back(static_cast<std::uint8_t>(p));
        }
        return stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3) != 0;
    }
};

// The colour of every pixel no char or cell covers: the gaps between the banks, the chars'
// colour-0 pixels and the squares beyond the grid.
constexpr std::uint32_t kBackdrop = 0x303038;

// A 16x16 cell drawn `scale` times over at (x, y).
void drawCellAt(Picture& pic, int cellNo, int x, int y, int scale) {
    // composeCell fills 256 pixels, 16 to a row, and each becomes a scale x scale block. For
    // example, with scale 2, pixel 17 (column 1, row 1) covers x+2..x+3 and y+2..y+3.
    std::uint32_t px[256];
    const Documents& d = documents();
    composeCell(d.cellSet.cells[cellNo], d.charSet, d.paletteSet, px);
    for (int i = 0; i < 256; ++i)
        for (int sy = 0; sy < scale; ++sy)
            for (int sx = 0; sx < scale; ++sx) pic.put(x + (i % 16) * scale + sx, y + (i / 16) * scale + sy, px[i]);
}

// One bank of chars, sixteen to a row, each with its default palette and
// colour 0 left out, as the char pane shows them.
void drawCharBank(Picture& pic, int first, int end, int x0) {
    // Chars are 8x8 and drawn at double size, so each takes 16x16 and a row of sixteen is 256
    // pixels wide. Every bank starts at the top of the picture.
    const Documents& d = documents();
    for (int c = first; c < end; ++c) {
        const Char& ch = d.charSet.chars[c];
        // For example, the 18th char of a bank (c - first = 17) goes to column 1, row 1: cx = x0 +
        // 16, cy = 16.
        int cx = x0 + ((c - first) % 16) * 16, cy = ((c - first) / 16) * 16;
        for (int i = 0; i < 64; ++i) {
            std::uint8_t v = ch.pixels[i];
            if (v == 0) continue;
            // Each palette has 16 entries, so value v of a char with default palette p is entry p
            // * 16 + v.
            std::uint32_t rgb = paletteRgb(d.paletteSet.colors[ch.defaultPalette * 16 + v]);
            // s runs over the 2x2 block: s % 2 is the x offset and s / 2 the y offset.
            for (int s = 0; s < 4; ++s) pic.put(cx + (i % 8) * 2 + s % 2, cy + (i / 8) * 2 + s / 2, rgb);
        }
    }
}

}  // namespace

bool writePreviews(const std::string& directory, std::string& error) {
    const SystemConfig& cfg = systemConfig();
    const Documents& d = documents();

    // Both char banks side by side, as tall as the longer of them.
    int fullRows = (cfg.fullCharSize + 15) / 16, partRows = 0;
    // partRows reaches only to the last non-blank char of the part bank, so trailing blank chars
    // add no rows. For example, if the full bank has 256 chars and the last non-blank part char is
    // 290, partRows = 34 / 16 + 1 = 3.
    for (int c = cfg.fullCharSize; c < kCharCount; ++c) {
        bool blank = true;
        for (std::uint8_t v : d.charSet.chars[c].pixels) blank = blank && v == 0;
        if (!blank) partRows = (c - cfg.fullCharSize) / 16 + 1;
    }
    // The picture is two 256-pixel banks with a 16-pixel gap between them, 528 pixels wide.
    Picture chars(16 * 16 * 2 + 16, 16 * std::max(fullRows, partRows), kBackdrop);
    drawCharBank(chars, 0, cfg.fullCharSize, 0);
    // The part bank starts at x 272. With partRows 0, the range is empty and nothing is drawn.
    drawCharBank(chars, cfg.fullCharSize, cfg.fullCharSize + 16 * partRows, 16 * 16 + 16);

    // Both cell banks, eight to a row at double size, up to their last cell.
    int lastFull = 0, lastPart = cfg.fullCellSize;
    // lastFull starts at 0 and lastPart at fullCellSize, so each bank shows at least one cell even
    // when all its cells are empty. The conditional picks which of the two a non-empty cell
    // updates.
    for (int c = 0; c < kCellCount; ++c)
        if (!cellIsEmpty(d.cellSet.cells[c])) (c < cfg.fullCellSize ? lastFull : lastPart) = c;
    // For example, a last full cell of 19 gives 19 / 8 + 1 = 3 rows.
    int rowsFull = lastFull / 8 + 1, rowsPart = (lastPart - cfg.fullCellSize) / 8 + 1;
    // A cell at scale 2 is 32 pixels, so eight of them make 256 per bank; with a 32-pixel gap the
    // picture is 544 wide.
    Picture cells(2 * 8 * 32 + 32, 32 * std::max(rowsFull, rowsPart), kBackdrop);
    for (int c = 0; c <= lastFull; ++c) drawCellAt(cells, c, (c % 8) * 32, (c / 8) * 32, 2);
    for (int c = cfg.fullCellSize; c <= lastPart; ++c) {
        int i = c - cfg.fullCellSize;
        drawCellAt(cells, c, 8 * 32 + 32 + (i % 8) * 32, (i / 8) * 32, 2);
    }

    // The map area with two squares of its surroundings.
    const MapData& m = d.mapData;
    // The map area is drawn with two squares more on each side, one 16-pixel cell per square.
    // Squares whose grid coordinates would be negative are skipped and keep the backdrop.
    int x0 = m.areaX - 2, y0 = m.areaY - 2, w = m.areaWidth + 4, h = m.areaHeight + 4;
    Picture town(16 * w, 16 * h, kBackdrop);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (x0 + x >= 0 && y0 + y >= 0) drawCellAt(town, m.squares[y0 + y][x0 + x].cell, 16 * x, 16 * y, 1);

    // The || stops at the first failed save, so the pictures after it are not written.
    if (!chars.save(directory + "/chars.png") || !cells.save(directory + "/cells.png") ||
        !town.save(directory + "/town.png")) {
        error = "cannot write the previews into " + directory;
        return false;
    }
    return true;
}

}  // namespace bf::demo
