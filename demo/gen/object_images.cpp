// Reading the object art and writing it as 8-bit bitmaps.
#include "object_images.h"

#include <cstdio>
#include <cstdlib>

namespace bf::demo {

namespace {

// letters[k] names colours[k], so a pixel's letter becomes index k in the bitmap's colour table.
struct ColourTable {
    std::string name;
    std::vector<Rgb> colours;
    std::string letters;
};

// Numbers are written little-endian, low byte first.
void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

}  // namespace

// Reads colour tables and images in file order, and an image may use only a table defined above
// it. The first bad line fails with "path:line: reason".
bool readObjectImages(const std::string& path, std::vector<ObjectImage>& out, std::string& error) {
    std::vector<std::string> lines;
    if (!readTextLines(path, lines, error)) return false;
    std::vector<ColourTable> tables;
    auto fail = [&](std::size_t i, const std::string& what) {
        error = path + ":" + std::to_string(i + 1) + ": " + what;
        return false;
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::vector<std::string> w = splitWords(lines[i]);
        if (w.empty()) continue;
        if (w[0] == "colours" && w.size() == 2) {
            ColourTable t{w[1], {}, {}};
            // Reads the block's lines up to end and skips blank lines. A table holds at most 256
            // colours, one per index of an 8-bit bitmap.
            for (++i; i < lines.size(); ++i) {
                std::vector<std::string> c = splitWords(lines[i]);
                if (c.empty()) continue;
                if (c[0] == "end") break;
                if (c.size() < 2 || c[0].size() != 1 || c[1].size() != 6 || t.colours.size() == 256)
                    return fail(i, "expected: <letter> <RRGGBB>");
                // RRGGBB is read as hex: "FF8000" gives red 255, green 128, blue 0.
                unsigned long v = std::strtoul(c[1].c_str(), nullptr, 16);
                t.colours.push_back({static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
                                     static_cast<std::uint8_t>(v)});
                t.letters += c[0][0];
            }
            tables.push_back(std::move(t));
        } else if (w[0] == "image" && w.size() == 4) {
            ObjectImage img;
            img.file = w[1];
            if (std::sscanf(w[2].c_str(), "%dx%d", &img.width, &img.height) != 2 || img.width < 2 ||
                img.width % 2 != 0 || img.height < 1)
                return fail(i, "an image is <w>x<h> with an even width (two frames)");
            const ColourTable* table = nullptr;
            for (const ColourTable& t : tables)
                if (t.name == w[3]) table = &t;
            if (!table) return fail(i, "unknown colours " + w[3]);
            img.colours = table->colours;
            // Rows are read raw, not split into words, so each character counts and anything past
            // width is ignored.
            for (int y = 0; y < img.height; ++y) {
                ++i;
                if (i >= lines.size() || static_cast<int>(lines[i].size()) < img.width)
                    return fail(i, "image row too short or missing");
                for (int x = 0; x < img.width; ++x) {
                    std::size_t k = table->letters.find(lines[i][static_cast<std::size_t>(x)]);
                    if (k == std::string::npos) return fail(i, "letter not in the colours");
                    img.pixels.push_back(static_cast<std::uint8_t>(k));
                }
            }
            // i moves to the closing end line, and the outer loop's increment then steps past it.
            ++i;
            if (i >= lines.size() || splitWords(lines[i]) != std::vector<std::string>{"end"})
                return fail(i, "expected end");
            out.push_back(std::move(img));
        } else {
            return fail(i, "expected colours or image");
        }
    }
    return true;
}

std::vector<std::uint8_t> bmp8Bytes(const ObjectImage& image) {
    // Each pixel row is padded to a multiple of 4 bytes, so width 6 gives 8.
    std::uint32_t rowBytes = (static_cast<std::uint32_t>(image.width) + 3u) & ~3u;
    std::uint32_t tableBytes = 4u * static_cast<std::uint32_t>(image.colours.size());
    // Pixels start after the 14-byte file header, the 40-byte info header and 4 bytes per colour,
    // so 3 colours give 66.
    std::uint32_t dataAt = 54u + tableBytes;
    std::uint32_t size = dataAt + rowBytes * static_cast<std::uint32_t>(image.height);
    std::vector<std::uint8_t> out;
    out.reserve(size);
    out.push_back('B');
    out.push_back('M');
    put32(out, size);
    put32(out, 0);
    put32(out, dataAt);
    put32(out, 40);
    put32(out, static_cast<std::uint32_t>(image.width));
    // A positive height marks the rows as stored bottom-up.
    put32(out, static_cast<std::uint32_t>(image.height));
    put16(out, 1);
    put16(out, 8);
    put32(out, 0);                     // no compression
    put32(out, rowBytes * static_cast<std::uint32_t>(image.height));
    put32(out, 2835);                  // 72 dots per inch
    put32(out, 2835);
    put32(out, static_cast<std::uint32_t>(image.colours.size()));
    put32(out, 0);
    // Each table entry is blue, green, red, then a zero byte.
    for (const Rgb& c : image.colours) {
        out.push_back(c.b);
        out.push_back(c.g);
        out.push_back(c.r);
        out.push_back(0);
    }
    // The bottom row goes first, to match the positive height.
    for (int y = image.height - 1; y >= 0; --y) {
        for (int x = 0; x < image.width; ++x)
            out.push_back(image.pixels[static_cast<std::size_t>(y * image.width + x)]);
        for (std::uint32_t pad = static_cast<std::uint32_t>(image.width); pad < rowBytes; ++pad) out.push_back(0);
    }
    return out;
}

}  // namespace bf::demo
