#include "bmp_writer.h"

#include <cstdio>
#include <fstream>

namespace bf::art {

namespace {
void put16(std::vector<std::uint8_t>& b, unsigned v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    put16(b, v & 0xFFFFu);
    put16(b, v >> 16);
}
}  // namespace

std::vector<std::uint8_t> encodeBmp(const Canvas& c, const Palette& p, std::uint32_t key) {
    const std::uint32_t stride = (static_cast<std::uint32_t>(c.width) + 3u) & ~3u;
    const std::uint32_t offset = 14 + 40 + 256 * 4;
    const std::uint32_t imageSize = stride * static_cast<std::uint32_t>(c.height);
    std::vector<std::uint8_t> b;
    b.reserve(offset + imageSize);
    b.push_back('B');
    b.push_back('M');
    put32(b, offset + imageSize);
    put32(b, 0);
    put32(b, offset);
    put32(b, 40);
    put32(b, static_cast<std::uint32_t>(c.width));
    put32(b, static_cast<std::uint32_t>(c.height));  // positive: bottom-up rows
    put16(b, 1);
    put16(b, 8);
    put32(b, 0);  // no compression
    put32(b, imageSize);
    put32(b, 2835);  // 72 dpi
    put32(b, 2835);
    put32(b, 256);
    put32(b, 0);
    for (int i = 0; i < 256; ++i) {
        std::uint32_t rgb = i == 0 ? key : (static_cast<std::size_t>(i) <= p.colours.size() ? p.rgb(static_cast<std::uint8_t>(i)) : 0);
        b.push_back(static_cast<std::uint8_t>(rgb));        // blue
        b.push_back(static_cast<std::uint8_t>(rgb >> 8));   // green
        b.push_back(static_cast<std::uint8_t>(rgb >> 16));  // red
        b.push_back(0);
    }
    for (int y = c.height - 1; y >= 0; --y) {
        for (int x = 0; x < c.width; ++x) b.push_back(c.at(x, y));
        for (std::uint32_t pad = static_cast<std::uint32_t>(c.width); pad < stride; ++pad) b.push_back(0);
    }
    return b;
}

void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) fail("cannot write " + path);
}

void writeEmbeddedSource(const std::string& path, const std::vector<Encoded>& all) {
    std::string src =
        "// Made by the asset generator from the text sources under assets/art; do not edit.\n"
        "#include <cstdint>\n\n#include \"embedded_assets_data.h\"\n\nnamespace bf {\nnamespace {\n";
    char buf[16];
    for (const Encoded& e : all) {
        src += "const std::uint8_t k";
        src += e.isCursor ? "Cursor" : "Bitmap";
        src += std::to_string(e.id) + "[] = {";
        for (std::size_t i = 0; i < e.bytes.size(); ++i) {
            if (i % 24 == 0) src += "\n";
            std::snprintf(buf, sizeof buf, "%u,", static_cast<unsigned>(e.bytes[i]));
            src += buf;
        }
        src += "\n};\n";
    }
    src += "const EmbeddedResource kResources[] = {\n";
    for (const Encoded& e : all) {
        std::string name = std::string("k") + (e.isCursor ? "Cursor" : "Bitmap") + std::to_string(e.id);
        src += "    {" + std::to_string(e.id) + ", " + (e.isCursor ? "true" : "false") + ", " + name + ", sizeof " +
               name + "},\n";
    }
    src += "};\n}  // namespace\n\nstd::span<const EmbeddedResource> generatedResources() { return kResources; }\n\n"
           "}  // namespace bf\n";
    std::vector<std::uint8_t> bytes(src.begin(), src.end());
    writeFile(path, bytes);
}

}  // namespace bf::art
