// Map files: the stored extent and round trip, version 0 and the headerless
// format, oversized extents, and refusal before the old map is cleared.
#include <sys/stat.h>

#include <cstring>
#include <memory>

#include "doc_test_util.h"
#include "document/map_file.h"

namespace bf::test {
namespace {

class MapFile : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        documents().cellSet.cells[1].entries[0].charNo = 1;  // a cell is defined
    }
};

TEST_F(MapFile, FreshMapSavesAs159BytesAndLoadsBackTheStartArea)
{
    ASSERT_TRUE(saveMapFile(pathOf("fresh.map").c_str()));
    const Bytes bytes = readBytes(dir / "fresh.map");
    ASSERT_EQ(bytes.size(), 159u);
    EXPECT_EQ(bytes[16], 1);
    EXPECT_EQ(readU16(&bytes[17]), 512);  // fullCellSize
    EXPECT_EQ(readU16(&bytes[23]), 10);
    EXPECT_EQ(readU16(&bytes[27]), 0);
    EXPECT_EQ(readU16(&bytes[29]), 0);
    documents().mapData.areaX = 4;
    ASSERT_TRUE(loadMapFile(pathOf("fresh.map").c_str()));
    EXPECT_EQ(documents().mapData.areaX, 0);
    EXPECT_EQ(documents().mapData.areaWidth, 10);
    EXPECT_EQ(documents().mapData.pendingArea[2], 0xFFFF);
}

TEST_F(MapFile, ExtentCoversEverySquareThatHoldsAnythingAndEverythingRoundTrips)
{
    Documents& d = documents();
    MapData& m = d.mapData;
    m.squares[1000][5] = {7, 3, 1};
    m.squares[2][1] = {0, 3, 1};     // an empty cell with a height and a move flag
    m.squares[1010][0] = {0, 5, 1};  // the same past the last cell: it widens the extent
    m.areaX = 1;
    m.areaY = 2;
    m.areaWidth = 30;
    m.areaHeight = 40;
    for (int i = 0; i < 16; ++i) m.outRangeCells[i / 4][i % 4] = static_cast<std::uint16_t>(100 + i);
    m.markers[15] = {1023, 17, 3, 1};
    d.mapModified = true;
    ASSERT_TRUE(saveMapFile(pathOf("m.map").c_str()));
    EXPECT_FALSE(d.mapModified);
    EXPECT_STREQ(systemConfig().mapFile, pathOf("m.map").c_str());
    EXPECT_EQ(readBytes(dir / "m.map").size(), 159u + 2 * 6 * 1011);

    clearMap(m);
    m.squares[500][500].cell = 9;
    ASSERT_TRUE(loadMapFile(pathOf("m.map").c_str()));
    EXPECT_EQ(m.squares[1000][5].cell, 7);
    EXPECT_EQ(m.squares[1000][5].height, 3);
    EXPECT_EQ(m.squares[1000][5].move, 1);
    EXPECT_EQ(m.squares[2][1].height, 3);
    EXPECT_EQ(m.squares[2][1].move, 1);
    EXPECT_EQ(m.squares[1010][0].height, 5);
    EXPECT_EQ(m.squares[1010][0].move, 1);
    EXPECT_EQ(m.squares[500][500].cell, 0);
    EXPECT_EQ(m.areaX, 1);
    EXPECT_EQ(m.areaHeight, 40);
    EXPECT_EQ(m.outRangeCells[3][3], 115);
    EXPECT_EQ(m.markers[15].x, 1023);
    EXPECT_EQ(m.markers[15].kind, 3);
    EXPECT_EQ(m.markers[15].used, 1);
    EXPECT_EQ(mapUndo().squares[1000][5].cell, 7);
    EXPECT_FALSE(d.mapModified);
}

TEST_F(MapFile, VersionZeroAndHeaderlessFilesLoad)
{
    ByteWriter v0;
    v0.magic().u8(0).u16(3).u16(4).u16(5).u16(6).u16(2).u16(1);
    for (int i = 0; i < 16; ++i) v0.u16(static_cast<unsigned>(i));
    v0.u16(0x2523).u16(0x0001);
    for (int i = 0; i < 16; ++i) v0.u16(static_cast<unsigned>(i)).u16(2).u8(1).u8(1);
    writeBytes(dir / "v0.map", v0.bytes);
    ASSERT_TRUE(loadMapFile(pathOf("v0.map").c_str()));
    const MapData& m = documents().mapData;
    EXPECT_EQ(m.areaX, 3);
    EXPECT_EQ(m.areaHeight, 6);
    EXPECT_EQ(m.squares[0][0].cell, 0x123);
    EXPECT_EQ(m.squares[0][0].height, 2);
    EXPECT_EQ(m.squares[0][1].cell, 1);
    EXPECT_EQ(m.outRangeCells[3][3], 15);
    EXPECT_EQ(m.markers[9].x, 9);

    ByteWriter old;
    old.u16(20).u16(15).u16(1).u16(2).u16(3).u16(4);
    for (int i = 0; i < 20 * 15; ++i) old.u16(static_cast<unsigned>(i % 1024));
    writeBytes(dir / "old.map", old.bytes);
    ASSERT_TRUE(loadMapFile(pathOf("old.map").c_str()));
    EXPECT_EQ(m.areaX, 0);
    EXPECT_EQ(m.areaY, 0);
    EXPECT_EQ(m.areaWidth, 20);
    EXPECT_EQ(m.areaHeight, 15);
    EXPECT_EQ(m.squares[14][19].cell, 14 * 20 + 19);
    EXPECT_EQ(m.squares[15][0].cell, 0);
    EXPECT_EQ(m.outRangeCells[0][1], 2);
    EXPECT_EQ(m.outRangeCells[1][0], 3);
    EXPECT_EQ(m.outRangeCells[1][1], 4);
    EXPECT_EQ(m.outRangeCells[2][2], 0);
    EXPECT_EQ(m.markers[9].used, 0);
}

TEST_F(MapFile, RefusalsKeepTheOldMap)
{
    ASSERT_TRUE(saveMapFile(pathOf("good.map").c_str()));
    documents().mapData.squares[0][0].cell = 5;
    ASSERT_TRUE(saveMapFile(pathOf("one.map").c_str()));
    Bytes noMarkers = readBytes(dir / "one.map");
    noMarkers.pop_back();
    writeBytes(dir / "nomarkers.map", noMarkers);
    writeBytes(dir / "header.map", Bytes(noMarkers.begin(), noMarkers.begin() + 40));
    ByteWriter oldShort;
    oldShort.u16(2).u16(2).zeros(8).u16(1).u16(1).u16(1);
    writeBytes(dir / "oldshort.map", oldShort.bytes);
    // Stored extents past the grid, headerless and headed, each file exactly
    // as long as its header says.
    ByteWriter wide;
    wide.u16(1030).u16(2).zeros(8).zeros(2 * 1030 * 2);
    writeBytes(dir / "wide.map", wide.bytes);
    Bytes tall = readBytes(dir / "good.map");   // W = H = 0
    tall[29] = tall[30] = 0xFF;                  // H = 65535, still no square stored
    writeBytes(dir / "tall.map", tall);
    // Longer than the header says: another kind of file with the same magic.
    Bytes trailing = readBytes(dir / "one.map");
    trailing.push_back(0);
    writeBytes(dir / "trailing.map", trailing);
    // Names that are not regular files are refused at once, as missing files are.
    std::filesystem::create_directory(dir / "folder.map");
    ASSERT_EQ(::mkfifo(pathOf("fifo.map").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", dir / "zero.map");

    struct Case {
        const char* file;
        const char* message;
        bool noCells;
    } cases[] = {
        {"absent.map", kMapMissing, false},
        {"nomarkers.map", kFileDamaged, false},
        {"header.map", kFileDamaged, false},
        {"oldshort.map", kFileDamaged, false},
        {"wide.map", kFileDamaged, false},
        {"tall.map", kFileDamaged, false},
        {"trailing.map", kFileDamaged, false},
        {"folder.map", kMapMissing, false},
        {"fifo.map", kMapMissing, false},
        {"zero.map", kMapMissing, false},
        {"good.map", kNoCellData, true},
    };
    Documents& d = documents();
    for (const Case& c : cases) {
        shownErrors().clear();
        d.cellSet.cells[1].entries[0].charNo = c.noCells ? 0 : 1;
        d.mapData.squares[7][7].cell = 77;
        d.mapData.areaX = 33;
        d.mapModified = true;
        std::strcpy(systemConfig().mapFile, "/old.map");
        EXPECT_FALSE(loadMapFile(pathOf(c.file).c_str())) << c.file;
        EXPECT_EQ(errors(), std::vector<std::string>{c.message}) << c.file;
        EXPECT_EQ(d.mapData.squares[7][7].cell, 77) << c.file;
        EXPECT_EQ(d.mapData.areaX, 33) << c.file;
        EXPECT_TRUE(d.mapModified);
        EXPECT_STREQ(systemConfig().mapFile, "/old.map");
    }
}

TEST_F(MapFile, LayoutForTheExport)
{
    documents().mapData.squares[1][2] = {0x123, 2, 1};
    ASSERT_TRUE(saveMapFile(pathOf("x.map").c_str()));
    const Bytes bytes = readBytes(dir / "x.map");
    MapFileLayout layout;
    ASSERT_TRUE(readMapFileLayout(bytes.data(), bytes.size(), layout));
    EXPECT_EQ(layout.width, 3);
    EXPECT_EQ(layout.height, 2);
    EXPECT_EQ(mapFileSquareWord(bytes.data(), layout, 2, 1), 0x2523);
    EXPECT_EQ(mapFileSquareWord(bytes.data(), layout, 3, 1), 0);  // outside the stored extent
    EXPECT_EQ(mapFileSquareWord(bytes.data(), layout, 0, 5), 0);
}

// Rows convert eight squares at a time with the row's end done one by one, so
// the widths straddle those steps; every word value and stray bits in the
// squares (cell above 1023, height above 15, move above 1) are covered.
TEST_F(MapFile, EveryWordAndRowWidthConvertsAsTheSquareForms)
{
    Documents& d = documents();
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<std::uint16_t>(seed >> 8);
    };
    for (const bool wide : {true, false}) {
    for (const int width : {1, 7, 8, 9, 15, 16, 17, 256, 1023, 1024}) {
        SCOPED_TRACE(useWideMapDecode(wide) ? "wide registers" : "narrow registers");
        const int height = width == 256 ? 256 : 5;  // 256 x 256 holds every word once
        ByteWriter file;
        file.magic().u8(1).u16(512).u16(0).u16(0).u16(10).u16(10).u16(static_cast<unsigned>(width))
            .u16(static_cast<unsigned>(height)).zeros(32);
        std::vector<std::uint16_t> words;
        for (int i = 0; i < width * height; ++i) words.push_back(width == 256 ? static_cast<std::uint16_t>(i) : next());
        for (std::uint16_t w : words) file.u16(w);
        file.zeros(96);
        writeBytes(dir / "w.map", file.bytes);

        // Stale squares and undo squares on both sides of the stored extent.
        for (int r = 0; r < kMapSize; r += 97)
            for (int c = 0; c < kMapSize; c += 13) {
                d.mapData.squares[r][c] = {0x3FF, 15, 1};
                mapUndo().squares[r][c] = {5, 5, 1};
            }
        mapUndo().markers[3].used = 1;
        ASSERT_TRUE(loadMapFile(pathOf("w.map").c_str())) << width;
        bool same = true;
        for (int r = 0; r < kMapSize && same; ++r)
            for (int c = 0; c < kMapSize && same; ++c) {
                const MapSquare want = r < height && c < width
                                           ? unpackMapSquare(words[static_cast<std::size_t>(r * width + c)])
                                           : MapSquare{};
                const MapSquare got = d.mapData.squares[r][c];
                same = got.cell == want.cell && got.height == want.height && got.move == want.move;
                EXPECT_TRUE(same) << "width " << width << " row " << r << " column " << c;
            }
        EXPECT_EQ(std::memcmp(&d.mapData, &mapUndo(), sizeof(MapData)), 0) << width;

        // Saving writes each square as packSquare does, stray bits dropped.
        for (int c = 0; c < width; ++c)
            d.mapData.squares[1][c] = {static_cast<std::uint16_t>(next() | 1), static_cast<std::uint8_t>(next()),
                                       static_cast<std::uint8_t>(next())};
        d.mapData.squares[height - 1][width - 1].cell |= 1;  // keeps the stored extent
        ASSERT_TRUE(saveMapFile(pathOf("s.map").c_str()));
        const Bytes saved = readBytes(dir / "s.map");
        ASSERT_EQ(saved.size(), 159u + 2u * static_cast<std::size_t>(width) * height) << width;
        for (int r = 0; r < height; ++r)
            for (int c = 0; c < width; ++c)
                ASSERT_EQ(readU16(&saved[63 + 2 * static_cast<std::size_t>(r * width + c)]),
                          packMapSquare(d.mapData.squares[r][c]))
                    << "width " << width << " row " << r << " column " << c;
    }
    }
    useWideMapDecode(true);
}

// The loader leaves the undo copy pending and fills it on first use: it must
// still come out as the map that was loaded, whatever happened in between.
TEST_F(MapFile, UndoCopyIsTheLoadedMapWhenFirstUsed)
{
    Documents& d = documents();
    d.mapData.squares[3][4] = {9, 2, 1};
    d.mapData.squares[700][20] = {12, 0, 0};
    d.mapData.markers[1] = {5, 6, 2, 1};
    d.mapData.areaX = 3;
    ASSERT_TRUE(saveMapFile(pathOf("a.map").c_str()));
    clearMap(d.mapData);
    d.mapData.squares[0][0].cell = 77;
    ASSERT_TRUE(saveMapFile(pathOf("b.map").c_str()));
    Bytes damaged = readBytes(dir / "a.map");
    damaged.resize(damaged.size() - 1);
    writeBytes(dir / "damaged.map", damaged);

    ASSERT_TRUE(loadMapFile(pathOf("a.map").c_str()));
    const auto loaded = std::make_unique<MapData>(d.mapData);
    // Edits that take no snapshot, another file read without undo, a refused load.
    d.mapData.squares[3][4].cell = 1;
    d.mapData.markers[1].used = 0;
    d.mapData.outRangeCells[0][0] = 5;
    ASSERT_TRUE(loadMapFileForReading(pathOf("b.map").c_str()));
    EXPECT_FALSE(loadMapFile(pathOf("damaged.map").c_str()));
    EXPECT_EQ(std::memcmp(&mapUndo(), loaded.get(), sizeof(MapData)), 0);

    // A snapshot replaces the pending copy, and so does a reset.
    ASSERT_TRUE(loadMapFile(pathOf("a.map").c_str()));
    d.mapData.squares[3][4].cell = 2;
    snapshotMap();
    d.mapData.squares[3][4].cell = 3;
    EXPECT_EQ(mapUndo().squares[3][4].cell, 2);
    ASSERT_TRUE(loadMapFile(pathOf("a.map").c_str()));
    resetDocuments();
    EXPECT_EQ(mapUndo().squares[3][4].cell, 0);
    EXPECT_EQ(mapUndo().markers[1].used, 0);
    EXPECT_EQ(mapUndo().areaWidth, 10);
}

TEST_F(MapFile, LoadForReadingLeavesTheUndoCopyAlone)
{
    Documents& d = documents();
    d.mapData.squares[3][4] = {9, 2, 1};
    d.mapData.markers[1] = {5, 6, 2, 1};
    ASSERT_TRUE(saveMapFile(pathOf("r.map").c_str()));
    ASSERT_TRUE(loadMapFile(pathOf("r.map").c_str()));
    const auto loaded = std::make_unique<MapData>(d.mapData);

    clearMap(d.mapData);
    d.mapData.squares[900][900].cell = 3;
    mapUndo().squares[0][0].cell = 44;
    mapUndo().areaX = 7;
    const auto undoBefore = std::make_unique<MapData>(mapUndo());
    d.mapModified = true;
    systemConfig().mapFile[0] = '\0';
    ASSERT_TRUE(loadMapFileForReading(pathOf("r.map").c_str()));
    EXPECT_EQ(std::memcmp(&d.mapData, loaded.get(), sizeof(MapData)), 0);
    EXPECT_EQ(std::memcmp(&mapUndo(), undoBefore.get(), sizeof(MapData)), 0);
    EXPECT_FALSE(d.mapModified);
    EXPECT_STREQ(systemConfig().mapFile, pathOf("r.map").c_str());

    // A caller with a clear grid gets the same map without the clearing.
    clearMap(d.mapData);
    ASSERT_TRUE(loadMapFileForReading(pathOf("r.map").c_str(), true));
    EXPECT_EQ(std::memcmp(&d.mapData, loaded.get(), sizeof(MapData)), 0);

    // Its refusals are the loader's.
    EXPECT_FALSE(loadMapFileForReading(pathOf("absent.map").c_str()));
    EXPECT_EQ(errors(), std::vector<std::string>{kMapMissing});
    EXPECT_EQ(d.mapData.squares[3][4].cell, 9);
}

}  // namespace
}  // namespace bf::test
