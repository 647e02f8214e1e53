// The 8-bit bitmap reader: both row orders, row padding, the colour modes,
// and malformed files that must leave the slot empty without reading or
// writing outside a buffer.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "bmp_builder.h"
#include "render/surface_set.h"

namespace bf {
namespace {

const std::vector<std::uint32_t> kColours = {0x000008, 0xFF9630, 0x102030, 0xFFFFFF};

// A 13x3 picture (stored rows of 16 bytes) whose pixels differ by position.
std::vector<std::uint8_t> pictureIndices() {
    std::vector<std::uint8_t> indices(13 * 3);
    for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<std::uint8_t>((i * 7 + i / 13) % 4);
    return indices;
}

TEST(BitmapReader, BothRowOrdersGiveTheSamePictureWithoutShear) {
    const auto indices = pictureIndices();
    for (int bpp : {3, 4}) {
        const int mode = bpp == 4 ? 32 : 24;
        Surface bottomUp, topDown;
        const auto a = testbmp::make(13, 3, false, kColours, indices);
        const auto b = testbmp::make(13, 3, true, kColours, indices);
        ASSERT_TRUE(loadImageFromMemory(a.data(), a.size(), mode, bpp, bottomUp));
        ASSERT_TRUE(loadImageFromMemory(b.data(), b.size(), mode, bpp, topDown));
        ASSERT_EQ(bottomUp.width, 13);
        ASSERT_EQ(bottomUp.height, 3);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 13; ++x) {
                const std::uint32_t expected = kColours[indices[static_cast<std::size_t>(y) * 13 + x]];
                ASSERT_EQ(readPixel(bottomUp, x, y), expected) << x << "," << y;
                ASSERT_EQ(readPixel(topDown, x, y), expected) << x << "," << y;
            }
    }
}

TEST(BitmapReader, ColourModeEightKeepsIndicesAndOtherModesFail) {
    const auto file = testbmp::make(13, 3, false, kColours, pictureIndices());
    Surface s;
    ASSERT_TRUE(loadImageFromMemory(file.data(), file.size(), 8, 3, s));
    EXPECT_EQ(readPixel(s, 1, 0), pictureIndices()[1]);
    for (int mode : {0, 16, 15, 31}) {
        EXPECT_FALSE(loadImageFromMemory(file.data(), file.size(), mode, 4, s)) << mode;
        EXPECT_TRUE(s.empty());
    }
}

TEST(BitmapReader, MalformedFilesLeaveTheSlotEmpty) {
    const auto good = testbmp::make(13, 3, false, kColours, pictureIndices());
    auto changed = [&](std::size_t at, std::uint32_t value, int bytes) {
        auto b = good;
        if (bytes == 2) testbmp::put16(b, at, value);
        else testbmp::put32(b, at, value);
        return b;
    };
    struct Case {
        const char* what;
        std::vector<std::uint8_t> file;
    };
    auto indexOutOfRange = good;
    indexOutOfRange[54 + 16 + 5] = 4;   // only four colours in the table
    const Case kCases[] = {
        {"24 bits per pixel", changed(28, 24, 2)},
        {"run-length compressed", changed(30, 1, 4)},
        {"zero width", changed(18, 0, 4)},
        {"absurd width", changed(18, 0x7FFFFFFF, 4)},
        {"absurd height", changed(22, 0x80000000u, 4)},
        {"zero height", changed(22, 0, 4)},
        {"too many colours", changed(46, 257, 4)},
        {"table past the end", changed(46, 255, 4)},
        {"pixels past the end", changed(10, static_cast<std::uint32_t>(good.size() - 10), 4)},
        {"header past the end", changed(14, 0xFFFFFFF0u, 4)},
        {"short header", changed(14, 12, 4)},
        {"colour index out of range", indexOutOfRange},
    };
    for (const Case& c : kCases) {
        Surface s;
        createSurface(s, 4, 4, 4);   // whatever the slot held goes
        EXPECT_FALSE(loadImageFromMemory(c.file.data(), c.file.size(), 32, 4, s)) << c.what;
        EXPECT_TRUE(s.empty()) << c.what;
    }
    // Every truncation of a good file is refused.
    for (std::size_t n = 0; n < good.size(); ++n) {
        Surface s;
        ASSERT_FALSE(loadImageFromMemory(good.data(), n, 32, 4, s)) << n;
    }
}

// The reader opens the name it is given: a backslash is part of a file name
// here (the object list's Windows-style lines are turned into "/" when that
// list is read, not by the reader).
TEST(BitmapReader, FilesAreReadByTheNameGiven) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("bf_bmp_" + std::to_string(::getpid()));
    fs::create_directories(folder / "obj_char");
    const auto file = testbmp::make(13, 3, true, kColours, pictureIndices());
    const std::string path = (folder / "obj_char" / "hero.bmp").string();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(file.data(), 1, file.size(), f);
    std::fclose(f);

    resetSurfaceSet();
    surfaceSet().colorMode = 32;
    Surface s;
    const std::string windowsPath = folder.string() + "\\obj_char\\hero.bmp";
    EXPECT_FALSE(loadImageAsset(windowsPath.c_str(), s));
    EXPECT_TRUE(loadImageAsset(path.c_str(), s));
    EXPECT_EQ(s.width, 13);
    EXPECT_FALSE(loadImageAsset((folder / "missing.bmp").string().c_str(), s));
    EXPECT_TRUE(s.empty());
    fs::remove_all(folder);
}

}  // namespace
}  // namespace bf
