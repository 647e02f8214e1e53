// The icon files. Sizes that are whole multiples of the 32-pixel picture
// repeat each pixel; 48 takes the nearest pixel; 16 averages each 2x2 block,
// so the thin lines of the symbol stay visible instead of half of them
// dropping out. The key colour is transparent.
#include "app_icon.h"

#include <cstdio>
#include <vector>

#include "bmp_writer.h"
#include "png_writer.h"

namespace bf::art {

namespace {

constexpr int kIconPicture = 32;

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
};

Rgba colourAt(const Canvas& c, const Palette& p, int x, int y) {
    const std::uint8_t e = c.at(x, y);
    if (e == kKey) return {};
    const std::uint32_t rgb = p.rgb(e);
    return {static_cast<int>(rgb >> 16 & 0xFF), static_cast<int>(rgb >> 8 & 0xFF), static_cast<int>(rgb & 0xFF), 255};
}

// One output pixel: the source pixels it covers, averaged (colours weighted by
// their alpha, so the transparent corners do not darken the edge).
Rgba sample(const Canvas& c, const Palette& p, int x, int y, int size) {
    const int x0 = x * kIconPicture / size, y0 = y * kIconPicture / size;
    const int span = size < kIconPicture ? kIconPicture / size : 1;
    Rgba sum;
    for (int dy = 0; dy < span; ++dy)
        for (int dx = 0; dx < span; ++dx) {
            const Rgba one = colourAt(c, p, x0 + dx, y0 + dy);
            sum.r += one.r * one.a;
            sum.g += one.g * one.a;
            sum.b += one.b * one.a;
            sum.a += one.a;
        }
    if (sum.a == 0) return {};
    return {sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a / (span * span)};
}

void writePng(const Canvas& c, const Palette& p, int size, const std::string& path) {
    std::vector<std::uint8_t> rgba;
    rgba.reserve(static_cast<std::size_t>(size * size * 4));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const Rgba px = sample(c, p, x, y, size);
            for (int v : {px.r, px.g, px.b, px.a}) rgba.push_back(static_cast<std::uint8_t>(v));
        }
    writeFile(path, encodePng(size, size, rgba));
}

// One rectangle per run of same-coloured pixels in a row.
void writeSvg(const Canvas& c, const Palette& p, const std::string& path) {
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 32 32\" "
                      "shape-rendering=\"crispEdges\">\n";
    char rect[128];
    for (int y = 0; y < kIconPicture; ++y)
        for (int x = 0; x < kIconPicture;) {
            const std::uint8_t e = c.at(x, y);
            int run = 1;
            while (x + run < kIconPicture && c.at(x + run, y) == e) ++run;
            if (e != kKey) {
                std::snprintf(rect, sizeof rect, "<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"1\" fill=\"#%06X\"/>\n", x,
                              y, run, p.rgb(e));
                svg += rect;
            }
            x += run;
        }
    svg += "</svg>\n";
    writeFile(path, std::vector<std::uint8_t>(svg.begin(), svg.end()));
}

}  // namespace

Canvas makeAppIcon(const Art& a) { return makeToolbarIcons(a).crop(0, 0, kIconPicture, kIconPicture); }

void writeAppIcons(const Art& a, const Palette& p, const std::string& folder) {
    const Canvas icon = makeAppIcon(a);
    writeSvg(icon, p, folder + "/brindlefax.svg");
    for (int size : kAppIconSizes) writePng(icon, p, size, folder + "/brindlefax-" + std::to_string(size) + ".png");
}

}  // namespace bf::art
