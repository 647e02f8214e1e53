// The demo generator's char, palette and object bitmap writers, read back by
// the editor's own loaders: whatever the writer gets wrong, the loader shows.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "char_files.h"
#include "document/char_file.h"
#include "document/documents.h"
#include "document/error_sink.h"
#include "document/system_file.h"
#include "export/object_bitmap.h"
#include "object_images.h"

namespace fs = std::filesystem;
using namespace bf;
using namespace bf::demo;

namespace {

std::string g_errors;
void collect(std::string_view, std::string_view text) { g_errors += std::string(text) + "\n"; }

class DemoWriters : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("bf_demo_writers_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        resetSystemConfig();
        systemConfig().fullCharSize = 256;
        systemConfig().fullPalSize = 4;
        resetDocuments();
        g_errors.clear();
        setErrorSink(collect);
    }
    void TearDown() override {
        setErrorSink(nullptr);
        fs::remove_all(dir_);
    }
    std::string file(const char* name) const { return (dir_ / name).string(); }
    fs::path dir_;
};

// A char whose every pixel is distinct from its neighbours, so a swapped nibble
// or a shifted row shows.
CharImage patternChar(int seed, std::uint8_t palette) {
    CharImage c;
    for (int i = 0; i < 64; ++i) c.pixels[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((i * 7 + seed) & 15);
    c.defaultPalette = palette;
    return c;
}

}  // namespace

TEST_F(DemoWriters, CharAndPaletteFilesLoadIntoEitherBank) {
    struct Case {
        std::uint8_t bank;
        int fileChar;      // char of the file
        int loadedAs;      // its number after loading
        int palette;       // a palette of the bank
    };
    const Case cases[] = {{kFullBank, 0, 0, 1}, {kFullBank, 255, 255, 3}, {kPartBank, 0, 256, 9}, {kPartBank, 767, 1023, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loadedAs);
        std::vector<CharImage> chars(static_cast<std::size_t>(c.fileChar + 1));
        chars.back() = patternChar(c.fileChar, static_cast<std::uint8_t>(c.palette));
        std::array<PaletteEntry, 256> colours{};
        colours[static_cast<std::size_t>(c.palette * 16 + 5)] = {0xF8, 0x47, 0x08};   // 0x47 keeps 0x40
        ASSERT_TRUE(writeBytes(file("t.sch"), charFileBytes(chars)));
        ASSERT_TRUE(writeBytes(file("t.scl"), paletteFileBytes(colours)));

        documents().charBank = c.bank;
        char path[kPathSize] = {};
        std::strncpy(path, file("t.sch").c_str(), kPathSize - 1);
        ASSERT_TRUE(loadCharFile(path)) << g_errors;
        EXPECT_EQ(g_errors, "");
        const Char& loaded = documents().charSet.chars[c.loadedAs];
        EXPECT_EQ(0, std::memcmp(loaded.pixels, chars.back().pixels.data(), 64));
        EXPECT_EQ(loaded.defaultPalette, c.palette);
        const PaletteColor& col = documents().paletteSet.colors[c.palette * 16 + 5];
        EXPECT_EQ(paletteRgb(col), 0xF84008u);
    }
}

TEST_F(DemoWriters, FilesHaveTheFormatsSizes) {
    EXPECT_EQ(charFileBytes({}).size(), kCharFileSize);
    std::vector<CharImage> tooMany(1100, patternChar(1, 0));
    EXPECT_EQ(charFileBytes(tooMany).size(), kCharFileSize);   // only 1024 chars fit
    EXPECT_EQ(paletteFileBytes({}).size(), 768u);
    EXPECT_EQ(packColour(0xFF, 0xFF, 0xFF), 0x7FFF);
    EXPECT_EQ(packColour(0x08, 0x00, 0x00), 0x0001);
}

TEST_F(DemoWriters, ObjectBitmapReadsBackWithItsColourTable) {
    // Odd width: each row needs padding to four bytes.
    ObjectImage img;
    img.file = "odd.bmp";
    img.width = 6;
    img.height = 3;
    img.colours = {{0xFF, 0x00, 0xFF}, {0x10, 0x20, 0x30}, {0xAA, 0xBB, 0xCC}};
    for (int i = 0; i < 18; ++i) img.pixels.push_back(static_cast<std::uint8_t>(i % 3));
    std::vector<std::uint8_t> bytes = bmp8Bytes(img);
    EXPECT_EQ(bytes.size(), 54u + 3 * 4 + 3 * 8);

    IndexedBitmap back;
    ASSERT_TRUE(decodeIndexedBitmap(bytes.data(), bytes.size(), back));
    EXPECT_EQ(back.width, 6);
    EXPECT_EQ(back.height, 3);
    EXPECT_EQ(back.indices, img.pixels);   // top row first, as drawn
    EXPECT_EQ(back.colours[1], 0x102030u);
    EXPECT_EQ(back.colours[2], 0xAABBCCu);
}
