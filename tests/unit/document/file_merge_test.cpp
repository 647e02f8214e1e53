// The three-way merges against a plain model: random edits are made to a base
// on two sides, the files are written by the editor's savers, and the merge
// must give the base with both sides' edits applied, keep ours wherever both
// sides changed one thing differently, and name exactly those places.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <random>
#include <set>

#include "doc_test_util.h"
#include "document/cell_file.h"
#include "document/event_file.h"
#include "document/file_merge.h"
#include "document/map_file.h"

namespace bf::test {
namespace {

// Holds the three saved files of one merge; input() hands out pointers into this object, so a
// Sides must outlive every MergeInput taken from it.
struct Sides {
    Bytes base, ours, theirs;
    MergeInput input() const { return {&base, &ours, &theirs}; }
};

// Keeps only each conflict's text, in the order the merge reported them, so a test can compare the
// whole list in one expectation.
std::vector<std::string> texts(const std::vector<MergeConflict>& conflicts) {
    std::vector<std::string> out;
    for (const MergeConflict& c : conflicts) out.push_back(c.text);
    return out;
}

// rfind starting at position 0 can only match at index 0, so this is true exactly when text begins
// with head.
bool startsWith(const std::string& text, const std::string& head) { return text.rfind(head, 0) == 0; }

class FileMerge : public DocumentTest {
protected:
    // The bytes the editor's saver writes for the document as it is now.
    template <typename Write>
    Bytes saved(Write write) {
        // Every call writes to the same path, so each save overwrites the last; the bytes are read
        // back and returned by value before the next save. A failed write is recorded but the file
        // is still read.
        const std::string path = pathOf("saved");
        EXPECT_TRUE(write(path.c_str()));
        return readBytes(path);
    }
};

// --- map ---------------------------------------------------------------------------

using SquareEdits = std::map<std::pair<int, int>, MapSquare>;  // (x, y) -> square

// Cells stay below 1024, heights below 16 and move at 0 or 1, so a square survives saving and
// loading unchanged and can be compared field by field.
MapSquare randomSquare(std::mt19937& rng) {
    return MapSquare{static_cast<std::uint16_t>(rng() % 1024), static_cast<std::uint8_t>(rng() % 16),
                     static_cast<std::uint8_t>(rng() % 2)};
}

bool sameSquare(const MapSquare& a, const MapSquare& b) {
    return a.cell == b.cell && a.height == b.height && a.move == b.move;
}

// Each count is a number of distinct squares, because freshSquare never hands out one square twice
// within a case.
struct MapCase {
    const char* name;
    int oursOnly, theirsOnly;  // squares edited on one side
    int bothSame, bothDiffer;  // squares edited on both sides, alike or not
    bool growOurs;             // ours stores a larger extent than the base
};

TEST_F(FileMerge, MapSquaresAgainstAModel) {
    const MapCase cases[] = {
        {"disjoint edits", 60, 50, 0, 0, false},
        {"the same edit on both sides", 10, 10, 25, 0, false},
        {"conflicting squares keep ours", 20, 20, 5, 12, false},
        {"ours paints past the base's extent", 30, 30, 0, 3, true},
    };
    // One generator with a fixed seed serves all cases in turn, so each run draws the same maps,
    // but reordering or resizing a case changes the data of every case after it.
    std::mt19937 rng(27);
    for (const MapCase& c : cases) {
        SCOPED_TRACE(c.name);
        MapData& map = documents().mapData;
        clearMap(map);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) map.squares[y][x] = randomSquare(rng);
        // Reassigned from the live map in every case, so nothing carries over between cases.
        static MapData base;
        base = map;
        Sides files;
        files.base = saved(writeMapFile);

        // Shared by every kind of edit in a case, so each square belongs to exactly one of
        // ours-only, theirs-only, alike or conflicting.
        std::set<std::pair<int, int>> taken;
        // Draws until it finds an untaken square; this ends only while fewer squares are asked for
        // than the area holds (at most 110 of 1200 here).
        auto freshSquare = [&](int width, int height) {
            std::pair<int, int> at;
            do at = {static_cast<int>(rng() % width), static_cast<int>(rng() % height)};
            while (!taken.insert(at).second);
            return at;
        };
        SquareEdits ours, theirs;
        // With growOurs, ours-only edits are drawn from 70 by 50, so some land outside the base's
        // 40 by 30 and ours saves a larger extent; theirs and the shared squares stay inside the
        // base.
        const int width = c.growOurs ? 70 : 40, height = c.growOurs ? 50 : 30;
        for (int i = 0; i < c.oursOnly; ++i) ours[freshSquare(width, height)] = randomSquare(rng);
        for (int i = 0; i < c.theirsOnly; ++i) theirs[freshSquare(40, 30)] = randomSquare(rng);
        for (int i = 0; i < c.bothSame; ++i) {
            const auto at = freshSquare(40, 30);
            // Both sides get one drawn square, so the model gives the same result either way and
            // the merge must report nothing there.
            ours[at] = theirs[at] = randomSquare(rng);
        }
        std::set<std::pair<int, int>> conflicting;
        for (int i = 0; i < c.bothDiffer; ++i) {
            const auto at = freshSquare(40, 30);
            ours[at] = randomSquare(rng);
            // Redraws until theirs differs from ours; an equal draw would be an identical edit and
            // no conflict.
            do theirs[at] = randomSquare(rng);
            while (sameSquare(theirs[at], ours[at]));
            // For example, x 5 y 2 and x 1 y 3 become {2,5} and {3,1}, and the set yields row 2
            // before row 3.
            conflicting.insert({at.second, at.first});  // in row order, as the merge lists them
        }
        // Starts each side from the base so the saved file holds only that side's edits.
        auto edited = [&](const SquareEdits& edits) {
            map = base;
            for (const auto& [at, square] : edits) map.squares[at.second][at.first] = square;
            return saved(writeMapFile);
        };
        files.ours = edited(ours);
        files.theirs = edited(theirs);

        // The model: the base with both sides' edits; ours where they clash.
        static MapData expected;
        expected = base;
        // Theirs first, then ours, so ours overwrites wherever both sides edited a square.
        for (const auto& [at, square] : theirs) expected.squares[at.second][at.first] = square;
        for (const auto& [at, square] : ours) expected.squares[at.second][at.first] = square;

        // Cleared so that a merge which wrote nothing would show empty squares rather than theirs
        // still in the live map.
        clearMap(map);
        std::vector<MergeConflict> conflicts;
        const char* damaged = "";
        ASSERT_TRUE(mergeMapFiles(files.input(), conflicts, damaged));
        int wrong = 0;
        // The whole grid is checked, so squares outside every side's extent must also match the
        // model, which holds the cleared base there.
        for (int y = 0; y < kMapSize; ++y)
            for (int x = 0; x < kMapSize; ++x) wrong += !sameSquare(map.squares[y][x], expected.squares[y][x]);
        EXPECT_EQ(wrong, 0);
        // An assertion, so the walk below never steps past the end of conflicting.
        ASSERT_EQ(conflicts.size(), conflicting.size());
        auto at = conflicting.begin();
        for (const MergeConflict& conflict : conflicts) {
            const auto [y, x] = *at++;
            EXPECT_EQ(conflict.x, x);
            EXPECT_EQ(conflict.y, y);
            // Every conflicting square was inserted into both maps, so operator[] finds an entry
            // here and adds none.
            const MapSquare& o = ours[{x, y}];
            const MapSquare& t = theirs[{x, y}];
            // The line must begin with "x,y: ours cell C height H"; theirs is only checked to
            // appear somewhere by its cell.
            EXPECT_TRUE(startsWith(conflict.text, std::to_string(x) + "," + std::to_string(y) + ": ours cell " +
                                                      std::to_string(o.cell) + " height " + std::to_string(o.height)))
                << conflict.text;
            EXPECT_NE(conflict.text.find("theirs cell " + std::to_string(t.cell)), std::string::npos) << conflict.text;
        }
    }
}

// Area, out-range cells and markers are merged field by field, not square by square or marker by
// marker.
TEST_F(FileMerge, MapAreaOutRangeAndMarkersFieldByField) {
    MapData& map = documents().mapData;
    clearMap(map);
    map.squares[2][2].cell = 7;
    map.markers[3] = MapMarker{5, 6, 1, 1};
    const MapData base = map;
    Sides files;
    files.base = saved(writeMapFile);

    map.areaX = 4;                  // ours moves the area across, theirs down: both kept
    map.outRangeCells[1][2] = 30;   // both change one out-range cell: a conflict
    map.markers[3].x = 9;           // ours moves marker 3 across, theirs changes its shape
    map.markers[0] = MapMarker{1, 1, 2, 1};  // both place marker 0, at different squares
    files.ours = saved(writeMapFile);
    map = base;
    map.areaY = 8;
    map.outRangeCells[1][2] = 31;
    map.markers[3].kind = 3;
    map.markers[0] = MapMarker{1, 2, 2, 1};
    files.theirs = saved(writeMapFile);

    clearMap(map);
    std::vector<MergeConflict> conflicts;
    const char* damaged = "";
    ASSERT_TRUE(mergeMapFiles(files.input(), conflicts, damaged));
    // Each side changed a different area field, so both changes appear together.
    EXPECT_EQ(map.areaX, 4);
    EXPECT_EQ(map.areaY, 8);
    EXPECT_EQ(map.outRangeCells[1][2], 30);
    // Ours changed marker 3's x and theirs its kind; both land in one marker.
    EXPECT_EQ(map.markers[3].x, 9);
    EXPECT_EQ(map.markers[3].kind, 3);
    // The two marker 0 placements differ only in y, so y alone conflicts and keeps ours; the base
    // had no marker 0, hence "base 0".
    EXPECT_EQ(map.markers[0].y, 1);
    EXPECT_EQ(map.squares[2][2].cell, 7);
    // Out-range conflicts are expected before marker conflicts.
    EXPECT_EQ(texts(conflicts), (std::vector<std::string>{"out-range 2,1: ours 30, theirs 31 (base 0)",
                                                          "marker 0 y: ours 1, theirs 2 (base 0)"}));
}

TEST_F(FileMerge, DamagedInputIsRefusedBeforeAnythingChanges) {
    MapData& map = documents().mapData;
    clearMap(map);
    Sides files;
    files.base = files.ours = saved(writeMapFile);
    files.theirs = files.base;
    files.theirs.pop_back();  // one byte short of its header's length
    // Set after saving, so a merge that cleared or wrote the map before refusing would show it.
    map.squares[0][0].cell = 99;
    std::vector<MergeConflict> conflicts;
    const char* damaged = "";
    EXPECT_FALSE(mergeMapFiles(files.input(), conflicts, damaged));
    // The refusal names the damaged side.
    EXPECT_STREQ(damaged, "theirs");
    EXPECT_EQ(map.squares[0][0].cell, 99);

    // Three bytes cannot be a cell file; all three sides are the same bytes and the side named is
    // base.
    const Bytes cells = {1, 2, 3};
    EXPECT_FALSE(mergeCellFiles({&cells, &cells, &cells}, conflicts, damaged));
    EXPECT_STREQ(damaged, "base");
    // Only the refusal is checked here, not which side is named.
    Bytes events = files.base;  // a map is no event file: its counts run past its end
    EXPECT_FALSE(mergeEventFiles({&files.base, &events, &events}, conflicts, damaged));
}

// --- events ------------------------------------------------------------------------

// An OBJ record named by its label, so that every record differs from every other.
SxyRecord eventRecord(int id, int version = 0) {
    SxyRecord r{};
    resetSxyRecord(SXY_OBJ, r);
    // For example id 50, version 1 gives the label "E50_1" with x 50 and y 1, which the conflict
    // lines print as "50,1 alias 0 E50_1".
    std::snprintf(r.fields[0], kSxyFieldSize, "E%d_%d", id, version);
    r.x = static_cast<std::uint16_t>(id);
    r.y = static_cast<std::uint16_t>(version);
    setSxyRecordUsed(SXY_OBJ, r, true);
    return r;
}

enum class EditKind { Change, Delete, InsertBefore };
struct RecordEdit {
    // Index into the base; an insertion goes before that record, so nothing can be added after the
    // base's last record.
    int baseIndex;
    EditKind kind;
    SxyRecord record;  // the changed or inserted record
};

// The sequence a side gives: the base with its edits.
std::vector<SxyRecord> applyEdits(const std::vector<SxyRecord>& base, const std::vector<RecordEdit>& edits) {
    std::vector<SxyRecord> out;
    for (int i = 0; i < static_cast<int>(base.size()); ++i) {
        const SxyRecord* kept = &base[static_cast<std::size_t>(i)];
        // Edits for one index are taken in order: insertions go out before the record, and of
        // Change and Delete the last one wins. Base A,B,C with an insertion of X at 1 and a
        // deletion at 2 gives A,X,B.
        for (const RecordEdit& e : edits) {
            if (e.baseIndex != i) continue;
            if (e.kind == EditKind::InsertBefore) out.push_back(e.record);
            if (e.kind == EditKind::Delete) kept = nullptr;
            if (e.kind == EditKind::Change) kept = &e.record;
        }
        if (kept) out.push_back(*kept);
    }
    return out;
}

// Reads each record's label as a NUL-terminated string.
std::vector<std::string> labels(const SxyRecord* records, int count) {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) out.emplace_back(records[i].fields[0]);
    return out;
}

class EventMerge : public FileMerge {
protected:
    Bytes eventFile(const std::vector<SxyRecord>& objs) {
        SxyData& data = documents().sxyData;
        // Every table is reset first, so only objs and the exit record are in the saved file; objs
        // must fit in the OBJ table.
        for (int k = 0; k < kSxyKindCount; ++k) resetSxyTable(static_cast<SxyKind>(k), data.tables[k]);
        std::copy(objs.begin(), objs.end(), data.tables[SXY_OBJ].records);
        // The record was marked used as an OBJ; the next line marks it in the EXIT table, and the
        // merge must carry it through unchanged.
        data.tables[SXY_EXIT].records[0] = eventRecord(900);  // the same on every side
        setSxyRecordUsed(SXY_EXIT, data.tables[SXY_EXIT].records[0], true);
        return saved(writeEventFile);
    }
    std::vector<MergeConflict> merge(const std::vector<SxyRecord>& base, const std::vector<SxyRecord>& ours,
                                     const std::vector<SxyRecord>& theirs) {
        Sides files{eventFile(base), eventFile(ours), eventFile(theirs)};
        // The three files are saved before the tables are reset, so whatever the tables hold
        // afterwards came from the merge.
        for (int k = 0; k < kSxyKindCount; ++k) resetSxyTable(static_cast<SxyKind>(k), documents().sxyData.tables[k]);
        std::vector<MergeConflict> conflicts;
        const char* damaged = "";
        EXPECT_TRUE(mergeEventFiles(files.input(), conflicts, damaged));
        EXPECT_TRUE(sxyRecordUsed(SXY_EXIT, documents().sxyData.tables[SXY_EXIT].records[0]));
        return conflicts;
    }
    // Counts used OBJ records from the first up to the first unused one.
    int usedObjs() const {
        int n = 0;
        while (n < kSxyRecordCount && sxyRecordUsed(SXY_OBJ, documents().sxyData.tables[SXY_OBJ].records[n])) ++n;
        return n;
    }
};

TEST_F(EventMerge, DisjointRecordEditsAgainstAModel) {
    std::mt19937 rng(2027);
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        std::vector<SxyRecord> base;
        // Ten to forty-nine base records.
        const int n = 10 + static_cast<int>(rng() % 40);
        for (int i = 0; i < n; ++i) base.push_back(eventRecord(i));
        // Edits three records apart never touch one stretch from both sides.
        std::vector<RecordEdit> ours, theirs, all;
        // Edits sit at indices 1, 4, 7 and so on, about two in three of them used, each given to
        // ours or theirs at random; the replacement's id and version keep its label unlike any
        // base record or earlier round.
        for (int i = 1; i < n; i += 3) {
            if (rng() % 3 == 0) continue;
            const RecordEdit e{i, static_cast<EditKind>(rng() % 3), eventRecord(1000 + i, 1 + round)};
            (rng() % 2 ? ours : theirs).push_back(e);
            all.push_back(e);
        }
        const std::vector<MergeConflict> conflicts = merge(base, applyEdits(base, ours), applyEdits(base, theirs));
        EXPECT_TRUE(conflicts.empty()) << (conflicts.empty() ? "" : conflicts[0].text);
        // The edit indices are distinct, so applying every edit at once is the model for applying
        // both sides.
        const std::vector<SxyRecord> expected = applyEdits(base, all);
        EXPECT_EQ(labels(documents().sxyData.tables[SXY_OBJ].records, usedObjs()),
                  labels(expected.data(), static_cast<int>(expected.size())));
    }
}

TEST_F(EventMerge, EveryKindOfRecordConflictKeepsOursAndIsNamed) {
    std::vector<SxyRecord> base;
    for (int i = 0; i < 8; ++i) base.push_back(eventRecord(i));
    struct Case {
        const char* name;
        std::vector<RecordEdit> ours, theirs;
        const char* line;   // the start of the one conflict line
        std::vector<std::string> result;
    };
    const SxyRecord a = eventRecord(50, 1), b = eventRecord(50, 2);
    // Each result keeps ours: E50_1 at record 3; record 5 deleted with theirs' change dropped;
    // E50_1 inserted before E2_0 with theirs' E50_2 dropped. A side with no record there shows
    // "none".
    const Case cases[] = {
        {"two changes of one record", {{3, EditKind::Change, a}}, {{3, EditKind::Change, b}},
         "OBJ 3: ours has 50,1 alias 0 E50_1; theirs has 50,2 alias 0 E50_2; base had 3,0 alias 0 E3_0",
         {"E0_0", "E1_0", "E2_0", "E50_1", "E4_0", "E5_0", "E6_0", "E7_0"}},
        {"a change against a deletion", {{5, EditKind::Delete, {}}}, {{5, EditKind::Change, b}},
         "OBJ 5: ours has none; theirs has 50,2 alias 0 E50_2; base had 5,0 alias 0 E5_0",
         {"E0_0", "E1_0", "E2_0", "E3_0", "E4_0", "E6_0", "E7_0"}},
        {"two additions at one place", {{2, EditKind::InsertBefore, a}}, {{2, EditKind::InsertBefore, b}},
         "OBJ 2: ours has 50,1 alias 0 E50_1; theirs has 50,2 alias 0 E50_2; base had none",
         {"E0_0", "E1_0", "E50_1", "E2_0", "E3_0", "E4_0", "E5_0", "E6_0", "E7_0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<MergeConflict> conflicts = merge(base, applyEdits(base, c.ours), applyEdits(base, c.theirs));
        ASSERT_EQ(conflicts.size(), 1u);
        EXPECT_EQ(conflicts[0].text, c.line);
        EXPECT_EQ(labels(documents().sxyData.tables[SXY_OBJ].records, usedObjs()), c.result);
    }
    // The same addition or deletion on both sides is no conflict.
    const std::vector<SxyRecord> both = applyEdits(base, {{4, EditKind::Delete, {}}, {6, EditKind::InsertBefore, a}});
    EXPECT_TRUE(merge(base, both, both).empty());
    EXPECT_EQ(usedObjs(), 8);
}

TEST_F(EventMerge, TheResultIsWhatTheEditorSaves) {
    std::vector<SxyRecord> base, ours, theirs;
    for (int i = 0; i < 5; ++i) base.push_back(eventRecord(i));
    ours = theirs = base;
    ours[1] = eventRecord(1, 7);
    theirs.push_back(eventRecord(9));
    std::vector<SxyRecord> expected = base;
    expected[1] = ours[1];
    expected.push_back(theirs.back());
    // The expected file is the model saved through the same saver, so the comparison covers every
    // byte, the exit record included.
    const Bytes wanted = eventFile(expected);
    EXPECT_TRUE(merge(base, ours, theirs).empty());
    EXPECT_EQ(saved(writeEventFile), wanted);
}

// --- cells -------------------------------------------------------------------------

TEST_F(FileMerge, CellsCellByCell) {
    CellSet& cells = documents().cellSet;
    std::mt19937 rng(9);
    // Every field is random, so a difference in any one of them counts as a change.
    auto randomCell = [&] {
        Cell c{};
        for (CharEntry& e : c.entries) e = unpackCharEntry(static_cast<std::uint16_t>(rng()));
        c.attr = static_cast<std::uint16_t>(rng());
        c.move = static_cast<std::uint8_t>(rng());
        c.ext = static_cast<std::uint32_t>(rng());
        c.entries[0].charNo = static_cast<std::uint16_t>(1 + rng() % 500);  // never empty
        return c;
    };
    // The base holds cells 0 to 39, so 39 is its last cell.
    for (int i = 0; i < 40; ++i) cells.cells[i] = randomCell();
    const CellSet base = cells;
    Sides files;
    files.base = saved(writeCellFile);
    cells.cells[3] = randomCell();   // ours only
    cells.cells[7] = randomCell();   // both, differently
    cells.cells[60] = randomCell();  // ours adds a cell past the base's last
    // Copied before the cells are reset to the base.
    const Cell ours7 = cells.cells[7], ours3 = cells.cells[3];
    files.ours = saved(writeCellFile);
    cells = base;
    cells.cells[5] = randomCell();   // theirs only
    cells.cells[7] = randomCell();
    cells.cells[39] = Cell{};        // theirs empties the last cell
    const Cell theirs5 = cells.cells[5];
    files.theirs = saved(writeCellFile);

    // Every cell is cleared so each check sees only what the merge wrote.
    clearCells(cells, 0, kCellCount);
    std::vector<MergeConflict> conflicts;
    const char* damaged = "";
    ASSERT_TRUE(mergeCellFiles(files.input(), conflicts, damaged));
    ASSERT_EQ(conflicts.size(), 1u);
    // The line starts with "cell 7: ours chars" and the charNo of ours' first entry.
    EXPECT_TRUE(startsWith(conflicts[0].text, "cell 7: ours chars " + std::to_string(ours7.entries[0].charNo)))
        << conflicts[0].text;
    EXPECT_TRUE(sameCellContent(cells.cells[7], ours7));
    EXPECT_TRUE(sameCellContent(cells.cells[5], theirs5));
    EXPECT_TRUE(sameCellContent(cells.cells[3], ours3));
    // Theirs emptied cell 39 and ours left it alone, so the emptying is kept.
    EXPECT_TRUE(cellIsEmpty(cells.cells[39]));
    EXPECT_FALSE(cellIsEmpty(cells.cells[60]));
    // An untouched cell comes out as in the base.
    EXPECT_TRUE(sameCellContent(cells.cells[10], base.cells[10]));
}

TEST_F(FileMerge, ConflictListLinesGiveTheirSquares) {
    const std::string list = "maps/town.map: 12,7: ours cell 1 height 0 move 0, theirs ...\n"
                             "maps/town.map: area x: ours 3, theirs 4 (base 1)\n"
                             "my maps: v2/town.map: 1023,0: ours ...\n"
                             "maps/town.map: marker 2 x: ours 1, theirs 2 (base 0)\n";
    // Only lines giving "x,y:" after the file name yield squares, in list order; the area and
    // marker lines yield none, and a name holding ": " still gives its square.
    const std::vector<ConflictSquare> squares = conflictSquaresOfList(list);
    ASSERT_EQ(squares.size(), 2u);
    EXPECT_EQ(squares[0].x, 12);
    EXPECT_EQ(squares[0].y, 7);
    EXPECT_EQ(squares[1].x, 1023);
    EXPECT_EQ(squares[1].y, 0);
    // An upper-case MAP ending counts, while a dot in a directory name does not.
    EXPECT_EQ(mergeKindOfName("a.b/town.MAP"), MergeKind::Map);
    EXPECT_EQ(mergeKindOfName("maps.d/town"), MergeKind::Unknown);
}

}  // namespace
}  // namespace bf::test
