// The asset generator: reads the text sources under assets/art, makes the
// twenty interface bitmaps and the four cursors, checks each against the asset
// table and writes them as 8-bit BMPs plus the C++ source that embeds them.
// and, given a fourth folder, the application's icon files there.
// Usage: bf_assetgen <art folder> <output folder> <embedded source path> [<icon folder>]
#include <cstdio>
#include <string>

#include "app_icon.h"
#include "art.h"
#include "art_font.h"
#include "asset_table.h"
#include "bmp_writer.h"

using namespace bf::art;

namespace {

Canvas makeBitmap(const Art& a, int id) {
    switch (id) {
        case 102: return a.font;
        case 103: return makeFramePieces(a);
        case 105: return makeToolbarIcons(a);
        case 106: return a.pieces;
        case 107: return a.textButtons;
        case 108: return makeFaces(a);
        case 109: return a.arrows;
        case 110: return a.chrome;
        case 112: return makePaletteChart(a);
        case 113: return makeCellWindow(a);
        case 114: return makeHeightMovePanel(a);
        case 115: return makeEventWindow(a);
        case 116: return makeCellChangeWindow(a);
        case 117: return makeListWindow(a);
        case 119: case 120: case 122: return makeMarker(a, id);
        case 127: return makeSettingsWindow(a);
        case 128: return makeWalkingFigure(a);
        case 131: return makeScreenFrame(a);
        default: fail("no maker for bitmap " + std::to_string(id));
    }
}

// A picture must have its table size, and no drawn pixel may have the key's
// colour (it would turn see-through) or the planes' see-through value 1.
void check(const Canvas& c, const Palette& p, const std::string& what, int w, int h, std::uint32_t key) {
    if (c.width != w || c.height != h)
        fail(what + " is " + std::to_string(c.width) + "x" + std::to_string(c.height) + ", the table says " +
             std::to_string(w) + "x" + std::to_string(h));
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            std::uint8_t e = c.at(x, y);
            if (e == kKey) continue;
            if (p.rgb(e) == key)
                fail(what + ": pixel (" + std::to_string(x) + "," + std::to_string(y) + ") is drawn in its key colour");
            if (p.rgb(e) == 0x000001) fail(what + " uses the planes' see-through value 0x000001");
        }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5)
        fail("usage: bf_assetgen <art folder> <output folder> <embedded source path> [<icon folder>]");
    const std::string out = argv[2];
    Sources s = readSources(argv[1]);
    setInk(s.palette);
    Art a{s, makeFont(s), Canvas(), Canvas(), Canvas(), Canvas()};
    a.chrome = makeChrome(a);
    a.arrows = makeArrows(a);
    a.pieces = makeControlPieces(a);
    a.textButtons = makeTextButtons(a);

    std::vector<Encoded> all;
    for (const bf::AssetRow& row : bf::kImageAssetTable) {
        Canvas c = makeBitmap(a, row.id);
        std::string what = "bitmap " + std::to_string(row.id);
        check(c, s.palette, what, row.width, row.height, row.key);
        std::vector<std::uint8_t> bmp = encodeBmp(c, s.palette, row.key);
        writeFile(out + "/bitmap_" + std::to_string(row.id) + ".bmp", bmp);
        all.push_back({row.id, false, std::move(bmp)});
    }
    for (const bf::CursorRow& row : bf::kCursorTable) {
        Canvas c = makeCursor(a, row.id);
        std::string what = "cursor " + std::to_string(row.id);
        check(c, s.palette, what, bf::kCursorSize, bf::kCursorSize, bf::kCursorKey);
        if (c.at(row.hotX, row.hotY) == kKey) fail(what + ": its hot spot lies on a see-through pixel");
        std::vector<std::uint8_t> bmp = encodeBmp(c, s.palette, bf::kCursorKey);
        writeFile(out + "/cursor_" + std::to_string(row.id) + ".bmp", bmp);
        all.push_back({row.id, true, std::move(bmp)});
    }
    writeEmbeddedSource(argv[3], all);
    if (argc == 5) writeAppIcons(a, s.palette, argv[4]);
    return 0;
}
