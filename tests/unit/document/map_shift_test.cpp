// The cell change tool's edits against a plain square-by-square reference:
// shifts in every direction and past the whole grid, markers and events
// leaving the grid and coming back, and the undo link of the two documents.
#include <gtest/gtest.h>

#include <memory>

#include "document/documents.h"
#include "document/map_shift.h"

namespace bf {
namespace {

// The cell stays in 1..1023 and is never 0, so an emptied square is told apart from a moved one;
// column 2, row 1 gives cell 14, height 1, move 0.
MapSquare patterned(int column, int row) {
    return MapSquare{static_cast<std::uint16_t>(1 + (column * 3 + row * 7) % 1023),
                     static_cast<std::uint8_t>(row % 16), static_cast<std::uint8_t>(column & 1)};
}

bool same(const MapSquare& a, const MapSquare& b) { return a.cell == b.cell && a.height == b.height && a.move == b.move; }

TEST(MapShift, MovesTheGridSquareBySquareAsTheReferenceDoes) {
    auto map = std::make_unique<MapData>();
    struct Case {
        int dx, dy;
    };
    // The last two cases are the shifts past the whole grid, after which the reference expects
    // every square empty.
    for (const Case c : {Case{1, 0}, Case{-1, 0}, Case{0, 1}, Case{0, -1}, Case{2, -3}, Case{1030, 0}, Case{0, -1024}}) {
        SCOPED_TRACE(testing::Message() << "dx " << c.dx << " dy " << c.dy);
        clearMap(*map);
        for (int r = 0; r < kMapSize; ++r)
            for (int col = 0; col < kMapSize; ++col) map->squares[r][col] = patterned(col, r);
        shiftMapData(*map, c.dx, c.dy);
        int wrong = 0;
        for (int r = 0; r < kMapSize; ++r)
            for (int col = 0; col < kMapSize; ++col) {
                // The reference works backwards: with dx 2, dy -3 the square at column 5, row 0
                // must hold what column 3, row 3 held.
                const int fromColumn = col - c.dx, fromRow = r - c.dy;
                const bool inside = fromColumn >= 0 && fromColumn < kMapSize && fromRow >= 0 && fromRow < kMapSize;
                const MapSquare expected = inside ? patterned(fromColumn, fromRow) : MapSquare{};
                // Counting mismatches keeps a wrong shift to one failure instead of one per
                // square.
                wrong += !same(map->squares[r][col], expected);
            }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(MapShift, AreaMarkersAndEventsMoveWithoutLimitsAndComeBack) {
    auto map = std::make_unique<MapData>();
    auto sxy = std::make_unique<SxyData>();
    clearMap(*map);
    map->areaX = 0;
    map->areaY = 3;
    map->markers[0] = MapMarker{0, 1023, 2, 1};
    map->markers[1] = MapMarker{5, 5, 1, 0};   // free: stays
    SxyRecord& exit = sxy->tables[SXY_EXIT].records[255];
    setSxyRecordUsed(SXY_EXIT, exit, true);
    exit.x = 0;
    exit.y = 1023;
    // Never marked used, so the shift must leave its x alone.
    SxyRecord& idle = sxy->tables[SXY_BG].records[0];
    idle.x = 0;

    shiftMapData(*map, -1, 1);
    shiftSxyData(*sxy, -1, 1);
    EXPECT_EQ(map->areaX, 0);
    EXPECT_EQ(map->areaY, 4);
    // Marker coordinates are 16-bit and not held to the grid: 0 - 1 wraps to 65535, and 1023 + 1
    // gives 1024.
    EXPECT_EQ(map->markers[0].x, 65535);
    EXPECT_EQ(map->markers[0].y, 1024);
    EXPECT_EQ(map->markers[1].x, 5);
    EXPECT_EQ(exit.x, 65535);
    EXPECT_EQ(exit.y, 1024);
    EXPECT_EQ(idle.x, 0);

    shiftMapData(*map, 1, -1);
    shiftSxyData(*sxy, 1, -1);
    EXPECT_EQ(map->markers[0].x, 0);
    EXPECT_EQ(map->markers[0].y, 1023);
    EXPECT_EQ(exit.x, 0);
    EXPECT_EQ(exit.y, 1023);
    // The area was held at 0 by the first shift, so shifting back moves it to 1: unlike markers
    // and events, it does not return.
    EXPECT_EQ(map->areaX, 1);
}

TEST(MapShift, ReplaceTakesOnlyCellNumbers) {
    auto map = std::make_unique<MapData>();
    clearMap(*map);
    map->squares[7][9] = MapSquare{5, 12, 1};
    // 1024 is refused and changes nothing; 1023 is taken.
    replaceCellNumber(*map, 5, 1024);
    EXPECT_EQ(map->squares[7][9].cell, 5);
    replaceCellNumber(*map, 5, 1023);
    EXPECT_EQ(map->squares[7][9].cell, 1023);
    EXPECT_EQ(map->squares[7][9].height, 12);
    EXPECT_EQ(map->squares[7][9].move, 1);
    EXPECT_EQ(map->squares[0][0].cell, 0);
}

// swapAllEventTables exchanges the current and undo events, so the edited 44 moves into the undo
// copy; snapshotting the map alone, or the events alone afterwards, ends the link.
TEST(MapShift, TheEventsFollowTheMapsUndoOnlyWhileSnapshottedTogether) {
    resetDocuments();
    snapshotMapAndSxy();
    EXPECT_TRUE(undoCoversEvents());
    Documents& docs = documents();
    docs.sxyData.tables[SXY_POS].records[3].x = 44;
    EXPECT_TRUE(sxyDiffersFromUndo());
    swapAllEventTables();
    EXPECT_EQ(docs.sxyData.tables[SXY_POS].records[3].x, 0);
    EXPECT_EQ(sxyUndo().tables[SXY_POS].records[3].x, 44);
    EXPECT_TRUE(undoCoversEvents());
    snapshotMap();
    EXPECT_FALSE(undoCoversEvents());
    snapshotMapAndSxy();
    snapshotSxy();
    EXPECT_FALSE(undoCoversEvents());
    resetDocuments();
}

}  // namespace
}  // namespace bf
