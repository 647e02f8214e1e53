// Char and palette files: bank mapping, the full-bank palette check, the
// palette file beside the char file, and refusal of damaged files.
#include <cstring>

#include "doc_test_util.h"
#include "document/char_file.h"
#include "document/palette_file.h"

namespace bf::test {
namespace {

// File char i has every pixel byte (i & 0xFF) and default palette `palette(i)`.
Bytes charFile(std::uint8_t (*palette)(int))
{
    // The layout is a 512-byte zero header, 32 bytes for each of 1024 chars (byte b of char i is
    // (i + b) & 0xFF), then one default palette byte per char. That is 512 + 32768 + 1024 = 34304
    // bytes.
    ByteWriter w;
    w.zeros(512);
    for (int i = 0; i < 1024; ++i)
        for (int b = 0; b < 32; ++b) w.u8(static_cast<unsigned>((i + b) & 0xFF));
    for (int i = 0; i < 1024; ++i) w.u8(palette(i));
    return w.bytes;
}

std::uint8_t paletteZero(int) { return 0; }

// Colour e holds red = e & 31, green = (e >> 3) & 31, blue = 31 - (e & 31).
Bytes paletteFile()
{
    // 256 zero bytes, then 256 little-endian words with red in bits 0-4, green in 5-9 and blue in
    // 10-14, 768 bytes in all.
    ByteWriter w;
    w.zeros(256);
    for (int e = 0; e < 256; ++e) w.u16((e & 31) | (((e >> 3) & 31) << 5) | ((31 - (e & 31)) << 10));
    return w.bytes;
}

// fullCharSize 256 and fullPalSize 11 move the bank boundaries. Chars 0..255 are full and
// 256..1023 part; palettes 0..10 are full and 11..15 part.
class CharFile : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        systemConfig().fullCharSize = 256;
        systemConfig().fullPalSize = 11;
    }
};

// Loads a full and then a part char file, each with its .scl beside it.
TEST_F(CharFile, FullAndPartBanksFillTheirCharsAndPalettes)
{
    writeBytes(dir / "full.sch", charFile(paletteZero));
    writeBytes(dir / "full.scl", paletteFile());
    writeBytes(dir / "part.sch", charFile([](int i) -> std::uint8_t { return static_cast<std::uint8_t>(i & 15); }));
    writeBytes(dir / "part.scl", paletteFile());
    Documents& d = documents();

    auto full = bufferOf("full.sch");
    ASSERT_TRUE(loadCharFile(full.text));
    d.charBank = kPartBank;
    auto part = bufferOf("part.sch");
    ASSERT_TRUE(loadCharFile(part.text));
    EXPECT_TRUE(errors().empty());

    // file char 0 byte 0 = 0x00, byte 1 = 0x01 ...; char 255 byte 1 = 0x00
    EXPECT_EQ(d.charSet.chars[255].pixels[0], 0xF);   // byte 0x FF: low nibble left
    EXPECT_EQ(d.charSet.chars[255].pixels[1], 0xF);
    // Each byte holds two pixels with the low nibble on the left, so pixels 2k and 2k + 1 come
    // from byte k.
    EXPECT_EQ(d.charSet.chars[1].pixels[2], 0x2);     // byte 1 of char 1 = 0x02
    EXPECT_EQ(d.charSet.chars[1].pixels[3], 0x0);
    EXPECT_EQ(d.charSet.chars[0].pixels[62], 0xF);    // byte 31 = 0x1F
    EXPECT_EQ(d.charSet.chars[0].pixels[63], 0x1);
    // the part file's char 0 became char 256; its char 767 is char 1023
    EXPECT_EQ(std::memcmp(d.charSet.chars[256].pixels, d.charSet.chars[0].pixels, 64), 0);
    EXPECT_EQ(d.charSet.chars[1023].pixels[0], 767 & 0xF);
    EXPECT_EQ(d.charSet.chars[1023].defaultPalette, 767 & 15);
    EXPECT_EQ(d.charSet.chars[256].defaultPalette, 0);

    // palettes keep their numbers: 0..175 from the full load, 176..255 the part
    for (int e : {0, 175, 176, 255}) {
        EXPECT_EQ(d.paletteSet.colors[e].red, (e & 31) * 8) << e;
        EXPECT_EQ(d.paletteSet.colors[e].green, ((e >> 3) & 31) * 8) << e;
        EXPECT_EQ(d.paletteSet.colors[e].blue, (31 - (e & 31)) * 8) << e;
    }
    EXPECT_STREQ(systemConfig().fullCharFile, pathOf("full.sch").c_str());
    EXPECT_STREQ(systemConfig().partCharFile, pathOf("part.sch").c_str());
}

TEST_F(CharFile, PaletteWordsDecodeToMultiplesOfEight)
{
    ByteWriter w;
    // Colour 0 is 0x7FFF, all three fields 31. Colour 1 is 0x801F, red 31 plus bit 15, which
    // reaches no channel and leaves spare 0. The padding brings the file to 768 bytes.
    w.zeros(256).u16(0x7FFF).u16(0x801F);
    w.zeros(768 - w.bytes.size());
    writeBytes(dir / "c.sch", charFile(paletteZero));
    writeBytes(dir / "c.scl", w.bytes);
    auto path = bufferOf("c.sch");
    ASSERT_TRUE(loadCharFile(path.text));
    const PaletteColor* c = documents().paletteSet.colors;
    // 31 * 8 = 248 = 0xF8 in each byte, and paletteRgb puts red in the top byte.
    EXPECT_EQ(paletteRgb(c[0]), 0xF8F8F8u);
    EXPECT_EQ(paletteRgb(c[1]), 0xF80000u);
    EXPECT_EQ(c[1].spare, 0);
}

// In the full bank, every char below fullCharSize must have a default palette below fullPalSize,
// 11 here.
TEST_F(CharFile, FullBankRefusesCharsWithPartPalettesButOnlyInsideTheBank)
{
    // Palette 15 at char 256 lies past the 256-char full bank and goes unchecked. Palette 11 at
    // char 255 is the first value out of range at the last checked char.
    writeBytes(dir / "first_past.sch", charFile([](int i) -> std::uint8_t { return i == 256 ? 15 : 0; }));
    writeBytes(dir / "last_in.sch", charFile([](int i) -> std::uint8_t { return i == 255 ? 11 : 0; }));
    auto ok = bufferOf("first_past.sch");
    // The load still returns true when the palette file is missing.
    EXPECT_TRUE(loadCharFile(ok.text));  // its .scl is missing: message, chars still in
    EXPECT_EQ(errors(), std::vector<std::string>{kFullPaletteMissing});

    shownErrors().clear();
    documents().charSet.chars[5].pixels[0] = 9;
    // Cleared so the checks below can show that a refused load stores no path.
    systemConfig().fullCharFile[0] = '\0';
    auto bad = bufferOf("last_in.sch");
    EXPECT_FALSE(loadCharFile(bad.text));
    EXPECT_EQ(errors(), std::vector<std::string>{kNotFullChars});
    EXPECT_EQ(documents().charSet.chars[5].pixels[0], 9);
    EXPECT_STREQ(bad.text, pathOf("last_in.sch").c_str());
    EXPECT_STREQ(systemConfig().fullCharFile, "");

    // the part bank never checks palette numbers
    shownErrors().clear();
    documents().charBank = kPartBank;
    writeBytes(dir / "last_in.scl", paletteFile());
    // last_in.sch now has a .scl beside it, so the part load succeeds with no message at all.
    EXPECT_TRUE(loadCharFile(bad.text));
    EXPECT_TRUE(errors().empty());
}

TEST_F(CharFile, MissingFilesByBank)
{
    for (std::uint8_t bank : {kFullBank, kPartBank}) {
        shownErrors().clear();
        documents().charBank = bank;
        auto path = bufferOf("absent.sch");
        EXPECT_FALSE(loadCharFile(path.text));
        EXPECT_EQ(errors(), std::vector<std::string>{bank == kFullBank ? kFullCharMissing : kPartCharMissing});
        // A missing char file empties every byte of the kPathSize buffer.
        for (char c : path.text) ASSERT_EQ(c, 0);  // all 256 bytes emptied
    }
    documents().charBank = kPartBank;
    shownErrors().clear();
    writeBytes(dir / "p.sch", charFile(paletteZero));
    auto path = bufferOf("p.sch");
    // A part char file without its .scl still loads and records its path; only the palette message
    // appears.
    EXPECT_TRUE(loadCharFile(path.text));
    EXPECT_EQ(errors(), std::vector<std::string>{kPartPaletteMissing});
    EXPECT_STREQ(systemConfig().partCharFile, pathOf("p.sch").c_str());
}

TEST_F(CharFile, ShortFilesAreRefusedWithoutChangingAnything)
{
    Bytes chars = charFile(paletteZero);
    // One byte short of the 34304 bytes the layout needs.
    chars.pop_back();
    writeBytes(dir / "short.sch", chars);
    documents().charSet.chars[0].pixels[0] = 7;
    auto path = bufferOf("short.sch");
    EXPECT_FALSE(loadCharFile(path.text));
    EXPECT_EQ(errors(), std::vector<std::string>{kFileDamaged});
    EXPECT_EQ(documents().charSet.chars[0].pixels[0], 7);
    // fullCharFile keeps its reset value, since the refused load stored nothing.
    EXPECT_STREQ(systemConfig().fullCharFile, "");
    EXPECT_STREQ(path.text, pathOf("short.sch").c_str());

    // a short palette file: chars load, palettes stay
    shownErrors().clear();
    writeBytes(dir / "ok.sch", charFile(paletteZero));
    Bytes palettes = paletteFile();
    // 767 bytes, one short of 768. The chars still load, the palette set keeps its old values, and
    // kFileDamaged is reported.
    palettes.resize(767);
    writeBytes(dir / "ok.scl", palettes);
    documents().paletteSet.colors[3].red = 200;
    auto ok = bufferOf("ok.sch");
    EXPECT_TRUE(loadCharFile(ok.text));
    EXPECT_EQ(errors(), std::vector<std::string>{kFileDamaged});
    EXPECT_EQ(documents().paletteSet.colors[3].red, 200);
    EXPECT_EQ(documents().charSet.chars[0].pixels[0], 0);
}

// The dot is looked for only after the last / or \, so dots in folder names don't count. A name
// with no dot gets ".scl" appended, and "town.s" becomes "town.scl".
TEST_F(CharFile, PalettePathLooksForTheDotInTheFileNameOnly)
{
    struct Case {
        const char* charPath;
        const char* palettePath;
    } cases[] = {
        {"/home/first.last/game/town.sch", "/home/first.last/game/town.scl"},
        {"C:\\maps\\town.sch", "C:\\maps\\town.scl"},
        {"/x/.hidden/a.b.sch", "/x/.hidden/a.b.lch"},  // the first dot of the name, as always
        {"/x/y.z/town", "/x/y.z/town.scl"},
        {"town.s", "town.scl"},
    };
    for (const Case& c : cases) {
        char out[256];
        ASSERT_TRUE(paletteFilePath(c.charPath, out)) << c.charPath;
        EXPECT_STREQ(out, c.palettePath);
    }
    // and the loader uses it
    std::filesystem::create_directories(dir / "first.last");
    // The folder name has a dot, so errors stays empty only if loadCharFile finds the .scl by the
    // same rule.
    writeBytes(dir / "first.last/town.sch", charFile(paletteZero));
    writeBytes(dir / "first.last/town.scl", paletteFile());
    auto path = bufferOf("first.last/town.sch");
    EXPECT_TRUE(loadCharFile(path.text));
    EXPECT_TRUE(errors().empty());
}

}  // namespace
}  // namespace bf::test
