// The edit history against a plain model that keeps a whole copy of the
// document for every step: random edits of every kind (with and without a
// snapshot, the undo swap, saves), and steps back, forward and jumps to
// anywhere, the document equal to the model's at every point and the
// modified flags where the model says the saved state is. Then the map and
// the events moving together, the bound and what the steps hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "document/documents.h"
#include "document/edit_history.h"
#include "document/map_shift.h"
#include "document/system_file.h"

namespace bf {
namespace {

// ---- what the model compares ------------------------------------------------

struct Copy {
    std::vector<Cell> cells;
    std::vector<MapSquare> grid;
    std::vector<std::uint8_t> mapHeader;
    std::vector<std::uint8_t> events;
};

Copy copyOf(HistoryDoc doc) {
    const Documents& d = documents();
    Copy c;
    switch (doc) {
        case HistoryDoc::Cells:
            c.cells.assign(std::begin(d.cellSet.cells), std::end(d.cellSet.cells));
            for (Cell& cell : c.cells)
                for (CharEntry& e : cell.entries) e.mark = 0;
            break;
        case HistoryDoc::Map: {
            const MapData& m = d.mapData;
            c.grid.assign(&m.squares[0][0], &m.squares[0][0] + kMapSize * kMapSize);
            const auto* from = reinterpret_cast<const std::uint8_t*>(&m.outRangeCells);
            const auto* to = reinterpret_cast<const std::uint8_t*>(&m.pendingArea);
            c.mapHeader.assign(from, to);   // out-range cells, markers, area
            break;
        }
        case HistoryDoc::Events: {
            const auto* p = reinterpret_cast<const std::uint8_t*>(&d.sxyData);
            c.events.assign(p, p + sizeof(SxyData));
            break;
        }
    }
    return c;
}

bool sameCopy(const Copy& a, const Copy& b) {
    if (a.cells.size() != b.cells.size()) return false;
    for (std::size_t i = 0; i < a.cells.size(); ++i)
        if (!sameCellContent(a.cells[i], b.cells[i])) return false;
    // An empty grid has no data pointer to hand to memcmp.
    return a.grid.size() == b.grid.size() &&
           (a.grid.empty() || std::memcmp(a.grid.data(), b.grid.data(), a.grid.size() * sizeof(MapSquare)) == 0) &&
           a.mapHeader == b.mapHeader && a.events == b.events;
}

// Which banks differ between two copies of the cells (bit 0 full, 1 part).
std::uint8_t banksBetween(const Copy& a, const Copy& b) {
    std::uint8_t banks = 0;
    for (int c = 0; c < kCellCount; ++c)
        if (!sameCellContent(a.cells[static_cast<std::size_t>(c)], b.cells[static_cast<std::size_t>(c)]))
            banks |= c < systemConfig().fullCellSize ? 1 : 2;
    return banks;
}

// The model: every state the history can reach, a whole copy each.
struct Model {
    HistoryDoc doc;
    std::vector<Copy> states;
    std::vector<std::uint8_t> banks;   // banks changed from states[i] to states[i + 1]
    int position = 0;
    int saved[2] = {0, 0};

    explicit Model(HistoryDoc d) : doc(d), states{copyOf(d)} {}

    // What the history does when a step closes: a changed document is a new
    // state and the way forward goes.
    void close() {
        Copy now = copyOf(doc);
        if (sameCopy(now, states[static_cast<std::size_t>(position)])) return;
        states.resize(static_cast<std::size_t>(position) + 1);
        banks.resize(static_cast<std::size_t>(position));
        if (doc == HistoryDoc::Cells) banks.push_back(banksBetween(states.back(), now));
        else banks.push_back(1);
        states.push_back(std::move(now));
        for (int& s : saved)
            if (s > position) s = -1;
        ++position;
    }

    bool modified(int bank) const {
        const int s = saved[bank];
        if (s < 0) return true;
        for (int i = std::min(s, position); i < std::max(s, position); ++i)
            if (banks[static_cast<std::size_t>(i)] & (1 << bank)) return true;
        return false;
    }
};

void expectFollows(const Model& m, const char* what) {
    SCOPED_TRACE(what);
    ASSERT_TRUE(sameCopy(copyOf(m.doc), m.states[static_cast<std::size_t>(m.position)])) << "at " << m.position;
    ASSERT_EQ(historyPosition(m.doc), m.position);
    ASSERT_EQ(historyStepCount(m.doc), static_cast<int>(m.states.size()) - 1);
    const Documents& d = documents();
    switch (m.doc) {
        case HistoryDoc::Cells:
            EXPECT_EQ(d.fullCellsModified, m.modified(0));
            EXPECT_EQ(d.partCellsModified, m.modified(1));
            break;
        case HistoryDoc::Map: EXPECT_EQ(d.mapModified, m.modified(0)); break;
        case HistoryDoc::Events: EXPECT_EQ(d.sxyModified, m.modified(0)); break;
    }
}

// ---- random edits of each document ---------------------------------------------

using Rng = std::mt19937;
int pick(Rng& rng, int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); }

void editCells(Rng& rng) {
    Documents& d = documents();
    const int n = 1 + pick(rng, 6);
    for (int i = 0; i < n; ++i) {
        Cell& cell = d.cellSet.cells[pick(rng, kCellCount)];
        cell.entries[pick(rng, kCellEntryCount)].charNo = static_cast<std::uint16_t>(pick(rng, 1024));
        cell.attr = static_cast<std::uint16_t>(pick(rng, 4));
        cell.entries[0].mark = static_cast<std::uint8_t>(pick(rng, 2));   // scratch: never a change
    }
}

void paintSquares(Rng& rng) {
    MapData& m = documents().mapData;
    const int x = pick(rng, kMapSize - 40), y = pick(rng, kMapSize - 40), w = 1 + pick(rng, 30), h = 1 + pick(rng, 30);
    const MapSquare value{static_cast<std::uint16_t>(pick(rng, 1024)), static_cast<std::uint8_t>(pick(rng, 16)),
                          static_cast<std::uint8_t>(pick(rng, 2))};
    for (int r = y; r < y + h; ++r)
        for (int c = x; c < x + w; ++c) m.squares[r][c] = value;
}

void editHeader(Rng& rng) {
    MapData& m = documents().mapData;
    MapMarker& marker = m.markers[pick(rng, kMarkerCount)];
    marker = MapMarker{static_cast<std::uint16_t>(pick(rng, kMapSize)), static_cast<std::uint16_t>(pick(rng, kMapSize)),
                       static_cast<std::uint8_t>(pick(rng, 4)), 1};
    m.outRangeCells[pick(rng, 4)][pick(rng, 4)] = static_cast<std::uint16_t>(pick(rng, 1024));
}

void editRecords(Rng& rng) {
    SxyData& s = documents().sxyData;
    const int n = 1 + pick(rng, 3);
    for (int i = 0; i < n; ++i) {
        SxyRecord& r = s.tables[pick(rng, kSxyKindCount)].records[pick(rng, kSxyRecordCount)];
        r.fields[pick(rng, kSxyFieldCount)][pick(rng, 8)] = static_cast<char>('a' + pick(rng, 26));
        r.x = static_cast<std::uint16_t>(pick(rng, kMapSize));
        r.flagsOrUsed = 1;
    }
}

// One random action of the editor on `doc`: edits after a snapshot (the
// kind of each document), edits that take none, the undo swap, a save.
void act(Rng& rng, Model& m) {
    const HistoryDoc doc = m.doc;
    switch (pick(rng, 7)) {
        case 0:
        case 1:
            switch (doc) {
                case HistoryDoc::Cells:
                    documents().cellBank = static_cast<std::uint8_t>(pick(rng, 2));
                    snapshotCells(EditKind::Stamp);
                    break;
                case HistoryDoc::Map: snapshotMap(EditKind::Paint); break;
                case HistoryDoc::Events: snapshotSxy(EditKind::EventField); break;
            }
            m.close();   // the snapshot closed what came before it
            switch (doc) {
                case HistoryDoc::Cells: editCells(rng); break;
                case HistoryDoc::Map:
                    paintSquares(rng);
                    if (pick(rng, 4) == 0) documents().mapData.areaWidth = static_cast<std::uint16_t>(1 + pick(rng, 100));
                    if (pick(rng, 8) == 0) replaceCellNumber(documents().mapData, documents().mapData.squares[0][0].cell, 7);
                    break;
                case HistoryDoc::Events: editRecords(rng); break;
            }
            return;
        case 2:   // a change without a snapshot of its own
            if (doc == HistoryDoc::Map) editHeader(rng);
            if (doc == HistoryDoc::Events) editRecords(rng);
            return;
        case 3: {  // the UNDO button
            m.close();
            historyBeforeSwap(doc);
            Documents& d = documents();
            if (doc == HistoryDoc::Cells) std::swap(d.cellSet, d.cellUndo);
            if (doc == HistoryDoc::Map) exchangeMapWithUndo();
            if (doc == HistoryDoc::Events) swapEventTableWithUndo(static_cast<SxyKind>(pick(rng, kSxyKindCount)));
            historyAfterSwap(doc);
            m.close();
            return;
        }
        case 4: {  // a save
            m.close();
            const std::uint8_t bank = static_cast<std::uint8_t>(pick(rng, 2));
            historySaved(doc, bank);
            m.saved[doc == HistoryDoc::Cells ? bank : 0] = m.position;
            Documents& d = documents();
            if (doc == HistoryDoc::Cells) (bank == 0 ? d.fullCellsModified : d.partCellsModified) = false;
            if (doc == HistoryDoc::Map) d.mapModified = false;
            if (doc == HistoryDoc::Events) d.sxyModified = false;
            return;
        }
        default: {  // back, forward or a jump anywhere
            m.close();
            const int way = pick(rng, 3);
            const int last = static_cast<int>(m.states.size()) - 1;
            if (way == 0) {
                EXPECT_EQ(historyBack(doc), m.position > 0);
                m.position = std::max(m.position - 1, 0);
            } else if (way == 1) {
                EXPECT_EQ(historyForward(doc), m.position < last);
                m.position = std::min(m.position + 1, last);
            } else {
                const int to = pick(rng, last + 1);
                historyJump(doc, to);
                m.position = to;
            }
            expectFollows(m, "after a move");
            return;
        }
    }
}

void freshDocuments() {
    resetSystemConfig();
    resetDocuments();
    // Every square and cell non-zero, so that a change is never a no-op by chance.
    for (auto& row : documents().mapData.squares)
        for (MapSquare& s : row) s = MapSquare{3, 1, 0};
    for (Cell& c : documents().cellSet.cells) c.entries[0].charNo = 1;
    documents().cellUndo = documents().cellSet;
    std::memcpy(&mapUndo(), &documents().mapData, sizeof(MapData));
    resetEditHistory();
}

struct SeedCase {
    HistoryDoc doc;
    unsigned seed;
};

class HistoryAgainstModel : public testing::TestWithParam<SeedCase> {};

TEST_P(HistoryAgainstModel, EveryPositionHoldsTheModelsCopy) {
    freshDocuments();
    Rng rng(GetParam().seed);
    Model m(GetParam().doc);
    for (int i = 0; i < 300; ++i) {
        act(rng, m);
        if (HasFatalFailure()) return;
    }
    // Then every position from the newest down to the start and back up.
    m.close();
    historyCloseOpenSteps(m.doc);
    while (m.position > 0) {
        ASSERT_TRUE(historyBack(m.doc));
        --m.position;
        expectFollows(m, "walking back");
    }
    EXPECT_FALSE(historyBack(m.doc));
    while (m.position + 1 < static_cast<int>(m.states.size())) {
        ASSERT_TRUE(historyForward(m.doc));
        ++m.position;
        expectFollows(m, "walking forward");
    }
    EXPECT_FALSE(historyForward(m.doc));
}

INSTANTIATE_TEST_SUITE_P(Seeds, HistoryAgainstModel,
                         testing::Values(SeedCase{HistoryDoc::Cells, 1}, SeedCase{HistoryDoc::Cells, 2},
                                         SeedCase{HistoryDoc::Cells, 3}, SeedCase{HistoryDoc::Map, 1},
                                         SeedCase{HistoryDoc::Map, 2}, SeedCase{HistoryDoc::Map, 3},
                                         SeedCase{HistoryDoc::Events, 1}, SeedCase{HistoryDoc::Events, 2},
                                         SeedCase{HistoryDoc::Events, 3}));

// ---- the map and the events together ---------------------------------------------

TEST(EditHistory, AShiftGoesBackAndForwardInTheMapAndTheEventsTogether) {
    freshDocuments();
    SxyData& s = documents().sxyData;
    s.tables[SXY_POS].records[4].x = 10;
    s.tables[SXY_POS].records[4].flagsOrUsed = 1;
    historyStartAfresh(HistoryDoc::Events);
    const Copy mapBefore = copyOf(HistoryDoc::Map), eventsBefore = copyOf(HistoryDoc::Events);

    snapshotMapAndSxy(EditKind::Shift);
    shiftMapData(documents().mapData, 1, 0);
    shiftSxyData(documents().sxyData, 1, 0);
    const Copy mapShifted = copyOf(HistoryDoc::Map), eventsShifted = copyOf(HistoryDoc::Events);
    snapshotSxy(EditKind::EventField);   // then an event edit of its own
    s.tables[SXY_POS].records[4].fields[0][0] = 'q';
    const Copy eventsEdited = copyOf(HistoryDoc::Events);

    // Back in the map: the events go back over their own edit and the shift.
    ASSERT_TRUE(historyBack(HistoryDoc::Map));
    EXPECT_TRUE(sameCopy(copyOf(HistoryDoc::Map), mapBefore));
    EXPECT_TRUE(sameCopy(copyOf(HistoryDoc::Events), eventsBefore));
    EXPECT_EQ(historyPosition(HistoryDoc::Events), 0);
    EXPECT_TRUE(historyStep(HistoryDoc::Events, 0).linked);
    EXPECT_EQ(historyStep(HistoryDoc::Map, 0).kind, EditKind::Shift);

    // Forward in the events: the shift comes back in both, the edit is ahead.
    ASSERT_TRUE(historyForward(HistoryDoc::Events));
    EXPECT_TRUE(sameCopy(copyOf(HistoryDoc::Map), mapShifted));
    EXPECT_TRUE(sameCopy(copyOf(HistoryDoc::Events), eventsShifted));
    ASSERT_TRUE(historyForward(HistoryDoc::Events));
    EXPECT_TRUE(sameCopy(copyOf(HistoryDoc::Events), eventsEdited));

    // A new map edit after the map went back drops the shift from both.
    ASSERT_TRUE(historyBack(HistoryDoc::Map));
    snapshotMap(EditKind::Paint);
    documents().mapData.squares[5][5].cell = 99;
    historyCloseOpenSteps(HistoryDoc::Map);
    EXPECT_EQ(historyStepCount(HistoryDoc::Map), 1);
    EXPECT_EQ(historyStepCount(HistoryDoc::Events), 0);
}

// ---- memory ------------------------------------------------------------------------

TEST(EditHistory, TheBoundDropsTheOldestStepsAndKeepsAnOversizedOneAlone) {
    freshDocuments();
    setHistoryBound(16 * 1024);
    for (int i = 0; i < 200; ++i) {   // strokes of 10 squares in one row
        snapshotMap(EditKind::Paint);
        for (int c = 0; c < 10; ++c) documents().mapData.squares[i][c].cell = static_cast<std::uint16_t>(100 + i);
    }
    historyCloseOpenSteps(HistoryDoc::Map);
    EXPECT_LE(historyBytes(), historyBound());
    const int kept = historyStepCount(HistoryDoc::Map);
    EXPECT_GT(kept, 10);
    EXPECT_LT(kept, 200);
    // The oldest went: going all the way back leaves the first strokes on the map.
    historyJump(HistoryDoc::Map, 0);
    EXPECT_EQ(documents().mapData.squares[0][0].cell, 100);
    EXPECT_EQ(documents().mapData.squares[199][0].cell, 3);
    EXPECT_TRUE(documents().mapModified);   // the loaded state is no longer reachable

    historyJump(HistoryDoc::Map, kept);
    snapshotMap(EditKind::ReplaceCell);   // a whole-map step, far over the bound
    replaceCellNumber(documents().mapData, 3, 4);
    historyCloseOpenSteps(HistoryDoc::Map);
    ASSERT_EQ(historyStepCount(HistoryDoc::Map), 1);
    EXPECT_GT(historyStep(HistoryDoc::Map, 0).changed, 1000000u);
    ASSERT_TRUE(historyBack(HistoryDoc::Map));
    EXPECT_EQ(documents().mapData.squares[500][500].cell, 3);
}

TEST(EditHistory, AStepHoldsWhatItChangedOnly) {
    freshDocuments();
    snapshotMap(EditKind::Paint);
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c) documents().mapData.squares[300 + r][200 + c].cell = 9;
    snapshotCells(EditKind::Stamp);
    documents().cellSet.cells[700].attr = 5;
    snapshotSxy(EditKind::EventDelete);
    documents().sxyData.tables[SXY_BG].records[3].flagsOrUsed = 1;
    for (HistoryDoc doc : {HistoryDoc::Map, HistoryDoc::Cells, HistoryDoc::Events}) historyCloseOpenSteps(doc);
    EXPECT_EQ(historyStep(HistoryDoc::Map, 0).changed, 100u);
    EXPECT_EQ(historyStep(HistoryDoc::Cells, 0).changed, 1u);
    EXPECT_EQ(historyStep(HistoryDoc::Events, 0).changed, 1u);
    EXPECT_EQ(historyStep(HistoryDoc::Events, 0).kind, EditKind::EventDelete);
    // 100 squares of 4 bytes, one cell, one record of 902 bytes, with small headers.
    EXPECT_LT(historyBytes(), 400u + sizeof(Cell) + kSxyRecordSize + 3 * 256u);
}

}  // namespace
}  // namespace bf
