// Map image export: the bitmap's headers and the pixels that show the layers,
// the grid and the placement and cutting of object frames.
#include <gtest/gtest.h>

#include <cstring>

#include "document/file_io.h"
#include "export/exports.h"
#include "export_test_support.h"

namespace bf {
namespace {

using test::ExportTest;
using test::readFile;

struct Picture {
    std::string bytes;
    std::uint32_t u32(std::size_t at) const {
        return readU32(reinterpret_cast<const std::uint8_t*>(bytes.data()) + at);
    }
    int width() const { return static_cast<int>(u32(18)); }
    int height() const { return static_cast<int>(u32(22)); }
    // 0xRRGGBB of picture pixel (x, y), y = 0 the top row.
    std::uint32_t at(int x, int y) const { return u32(54 + 4 * (static_cast<std::size_t>(height() - 1 - y) * width() + x)); }
};

Picture exportPicture(MapImageOptions options) {
    EXPECT_TRUE(exportMapImage("out.bmp", options));
    return Picture{readFile("out.bmp")};
}

using MapImage = ExportTest;

TEST_F(MapImage, FreshDocumentsGiveABlackAreaWithBlueGrid) {
    Picture p = exportPicture({});
    ASSERT_EQ(p.bytes.size(), 102454u);
    test::Bytes header;
    header.u8('B').u8('M').u32(102454).u32(0).u32(54);
    header.u32(40).u32(160).u32(160).u16(1).u16(32).u32(0).u32(0).u32(30).u32(30).u32(0).u32(0);
    EXPECT_EQ(p.bytes.substr(0, 54), std::string(header.data.begin(), header.data.end()));
    int wrong = 0;
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 160; ++x) {
            bool gridLine = x % 16 == 15 || y % 16 == 15;
            wrong += p.at(x, y) != (gridLine ? 0x000080u : 0u);
        }
    EXPECT_EQ(wrong, 0);
    // Without the grid every byte of the pixels is 0.
    Picture plain = exportPicture({false, false});
    EXPECT_EQ(plain.bytes.find_first_not_of('\0', 54), std::string::npos);
}

TEST_F(MapImage, UpperLayerColourZeroShowsTheLowerLayer) {
    Documents& docs = documents();
    for (int i = 0; i < 64; ++i) {
        docs.charSet.chars[1].pixels[i] = 3;
        docs.charSet.chars[2].pixels[i] = (i == 9) ? 5 : 0;  // one pixel of colour 5 at (1, 1)
    }
    docs.paletteSet.colors[3] = {8, 16, 24, 0};
    docs.paletteSet.colors[16 + 5] = {248, 0, 0, 0};  // palette 1, colour 5
    Cell& cell = docs.cellSet.cells[7];
    for (int q = 0; q < 4; ++q) cell.entries[q].charNo = 1;
    cell.entries[4] = CharEntry{2, 1, 0, 1, 0};  // BG1 top-left, mirrored left-right, palette 1
    MapData& map = docs.mapData;
    map.areaX = 5;
    map.areaY = 3;
    map.areaWidth = 2;
    map.areaHeight = 1;
    map.squares[3][6].cell = 7;
    Picture p = exportPicture({false, false});
    ASSERT_EQ(p.width(), 32);
    ASSERT_EQ(p.height(), 16);
    EXPECT_EQ(p.at(0, 0), 0u);           // square (5, 3): cell 0, all colour 0
    EXPECT_EQ(p.at(16 + 6, 1), 0xF80000u);  // the mirrored BG1 pixel
    EXPECT_EQ(p.at(16 + 1, 1), 0x081018u);  // BG1 colour 0: BG0 shows
    EXPECT_EQ(p.at(31, 15), 0x081018u);
}

// 8-bit picture: frame 0 (left half) index 1, frame 1 index 2; top row index 3.
std::vector<std::uint8_t> objectBitmap(int width, int height) {
    test::Bytes b;
    int stride = (width + 3) & ~3;
    b.u8('B').u8('M').u32(0).u32(0).u32(54 + 16);
    b.u32(40).u32(width).u32(height).u16(1).u16(8).u32(0).u32(0).u32(0).u32(0).u32(4).u32(0);
    b.u32(0xFF00FF).u32(0x00AA00).u32(0x0000BB).u32(0xCC0000);  // B, G, R, 0 little-endian
    for (int y = height - 1; y >= 0; --y)
        for (int x = 0; x < stride; ++x) b.u8(x >= width ? 0 : y == 0 ? 3 : x < width / 2 ? 1 : 2);
    return b.data;
}

class MapImageObjects : public ExportTest {
protected:
    void SetUp() override {
        ExportTest::SetUp();
        SxyDefinitions& defs = sxyDefinitions();
        defs.sections[SECTION_OBJ][2].special = SPECIAL_CHAR;
        defs.fieldCounts[SECTION_OBJ] = 3;
        addPicture(0, 32, 16);
        addPicture(1, 64, 16);
        addPicture(2, 32, 32);
        MapData& map = documents().mapData;
        map.areaX = 10;
        map.areaY = 20;
        map.areaWidth = 3;
        map.areaHeight = 2;
    }
    void addPicture(int entry, int width, int height) {
        std::string name = "obj" + std::to_string(entry) + ".bmp";
        test::writeFile(name, objectBitmap(width, height));
        ObjCharEntry& e = objCharTable().entries[entry];
        test::setSlot(e.path, (dir() / name).string());
        e.used = 1;
    }
    void place(int record, int picture, int x, int y, int alias = 0) {
        SxyRecord& r = documents().sxyData.tables[SXY_OBJ].records[record];
        r.fields[2][0] = static_cast<char>(picture);
        r.x = static_cast<std::uint16_t>(x);
        r.y = static_cast<std::uint16_t>(y);
        setObjAlias(r, static_cast<std::uint8_t>(alias));
        setSxyRecordUsed(SXY_OBJ, r, true);
    }
};

TEST_F(MapImageObjects, FramesStandOnTheirSquaresAndAreCutAtTheEdges) {
    documents().mapData.areaWidth = 4;
    place(0, 0, 12, 21);  // 32 x 16: its 16-pixel frame covers square (2, 1) exactly
    place(1, 1, 10, 21);  // 64 wide: a 32-pixel frame from 8 left of square (0, 1)
    place(2, 2, 13, 20);  // 32 high in the top row: rises 16 above the picture
    Picture p = exportPicture({true, false});
    EXPECT_EQ(p.at(31, 16), 0u);
    EXPECT_EQ(p.at(32, 16), 0xCC0000u);  // picture 0: top row (index 3) on the square's top
    EXPECT_EQ(p.at(47, 31), 0x00AA00u);  // its frame's last column is frame 0
    EXPECT_EQ(p.at(48, 31), 0u);
    EXPECT_EQ(p.at(0, 17), 0x00AA00u);   // picture 1: its first 8 columns dropped...
    EXPECT_EQ(p.at(23, 31), 0x00AA00u);  // ...the rest reaches 8 pixels into the next square
    EXPECT_EQ(p.at(24, 31), 0u);
    EXPECT_EQ(p.at(48, 0), 0x00AA00u);   // picture 2: its top row (index 3) is cut off
    EXPECT_EQ(p.at(63, 15), 0x00AA00u);
    EXPECT_EQ(p.at(48, 16), 0u);         // and nothing of it lies below its square
}

TEST_F(MapImageObjects, OnlyEventModeDrawsAndOnlyPlainObjectsInsideTheArea) {
    place(0, 0, 11, 21, 1);  // an alias object
    place(1, 0, 13, 21);     // right of the area
    place(2, 0, 12, 19);     // above the area
    place(3, 0, 10, 20);     // drawn
    Picture p = exportPicture({true, false});
    EXPECT_EQ(p.at(0, 0), 0xCC0000u);
    EXPECT_EQ(p.at(5, 5), 0x00AA00u);
    EXPECT_EQ(p.at(20, 20), 0u);  // the alias
    EXPECT_EQ(p.at(44, 5), 0u);
    EXPECT_EQ(p.at(44, 20), 0u);

    Picture outsideEventMode = exportPicture({false, false});
    EXPECT_EQ(outsideEventMode.bytes.find_first_not_of('\0', 54), std::string::npos);
}

TEST_F(MapImageObjects, GridIsDrawnOverObjectsAndLaterRecordsOverEarlier) {
    place(0, 0, 11, 21);
    place(1, 2, 11, 21);  // same square, 32 high: covers picture 0 and rises above it
    Picture p = exportPicture({true, true});
    EXPECT_EQ(p.at(16, 0), 0xCC0000u);   // picture 2's top row
    EXPECT_EQ(p.at(16, 16), 0x00AA00u);  // picture 2 over picture 0's top row
    EXPECT_EQ(p.at(31, 20), 0x000080u);  // grid column over the object
    EXPECT_EQ(p.at(20, 31), 0x000080u);  // grid row over the object
}

TEST_F(MapImage, UnwritablePathIsReportedAndLeavesNoFile) {
    ExportReport report;
    EXPECT_FALSE(exportMapImage("no/such/folder/out.bmp", {}, &report));
    EXPECT_EQ(report.failedFile, "no/such/folder/out.bmp");
    EXPECT_EQ(test::sunkErrors(), std::vector<std::string>{kSaveFailed});
    EXPECT_TRUE(test::folderEntries(".").empty());
}

}  // namespace
}  // namespace bf
