// The generated demo project, as the build left it in build/demo/template: it
// must load through the editor's loaders without a single message, and its
// data must make sense for the game it pretends to be.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "demo_project.h"
#include "document/definitions.h"
#include "document/documents.h"
#include "document/event_file.h"
#include "document/system_file.h"
#include "export/object_bitmap.h"

namespace fs = std::filesystem;
using namespace bf;
using namespace bf::demo;

namespace {

class DemoProject : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        loaded_ = loadDemoProject(BF_DEMO_TEMPLATE, error);
        error_ = error;
    }
    void SetUp() override { ASSERT_TRUE(loaded_) << error_; }
    static bool loaded_;
    static std::string error_;
};
bool DemoProject::loaded_ = false;
std::string DemoProject::error_;

bool charIsBlank(const Char& c) {
    for (std::uint8_t v : c.pixels)
        if (v != 0) return false;
    return true;
}

bool inArea(const MapData& m, int x, int y) {
    return x >= m.areaX && x < m.areaX + m.areaWidth && y >= m.areaY && y < m.areaY + m.areaHeight;
}

// A square whose neighbours lie at two different heights (0 and 15 aside).
bool joinsTwoHeights(const MapData& m, int x, int y) {
    std::set<int> heights;
    const int dx[] = {1, -1, 0, 0}, dy[] = {0, 0, 1, -1};
    for (int k = 0; k < 4; ++k) {
        const MapSquare& n = m.squares[y + dy[k]][x + dx[k]];
        if (n.height != 0 && n.height != 15) heights.insert(n.height);
    }
    return heights.size() >= 2;
}

}  // namespace

TEST_F(DemoProject, SystemFileNamesTheDemoFiles) {
    const SystemConfig& cfg = systemConfig();
    EXPECT_EQ(cfg.fullCharSize, kDemoFullCharSize);
    EXPECT_EQ(cfg.fullCellSize, kDemoFullCellSize);
    EXPECT_EQ(cfg.fullPalSize, kDemoFullPalSize);
    EXPECT_EQ(cfg.userLevel, kUserPublic);   // no diagnostics over the newcomer's first screen
    EXPECT_STREQ(cfg.fullCharFile, kFullCharPath);
    EXPECT_STREQ(cfg.partCharFile, kPartCharPath);
    EXPECT_STREQ(cfg.fullCellFile, kFullCellPath);
    EXPECT_STREQ(cfg.partCellFile, kPartCellPath);
    EXPECT_STREQ(cfg.mapFile, kMapPath);
    EXPECT_STREQ(cfg.sxyFile, kEventPath);
    // Relative names: the project works wherever it is copied to.
    for (const char* p : {cfg.fullCharFile, cfg.mapFile, cfg.sxyFile}) EXPECT_NE(p[0], '/');
}

TEST_F(DemoProject, EveryCellIsMadeOfDrawnChars) {
    const Documents& d = documents();
    int used[2] = {0, 0};
    for (int n = 0; n < kCellCount; ++n) {
        const Cell& cell = d.cellSet.cells[n];
        if (cellIsEmpty(cell)) continue;
        ++used[n >= kDemoFullCellSize];
        for (int e = 0; e < kCellEntryCount; ++e) {
            const CharEntry& entry = cell.entries[e];
            if (e >= kBg1First && entry.charNo == 0) continue;   // an empty upper layer
            SCOPED_TRACE("cell " + std::to_string(n) + " entry " + std::to_string(e));
            // A lower layer always covers its quarter: char 0 there would show the empty cross.
            EXPECT_NE(entry.charNo, 0);
            EXPECT_FALSE(charIsBlank(d.charSet.chars[entry.charNo]));
            // Its palette must hold colours (palettes 13..15 are unused).
            EXPECT_LE(entry.palette, 12);
        }
    }
    EXPECT_GE(used[0], 60);   // a full bank of field graphics
    EXPECT_GE(used[1], 25);   // and the town's own
}

TEST_F(DemoProject, TownMapIsPaintedAndWalkable) {
    const Documents& d = documents();
    const MapData& m = d.mapData;
    EXPECT_GE(m.areaWidth, 40);
    EXPECT_GE(m.areaHeight, 30);
    std::set<int> heights;
    int blocked = 0, open = 0;
    for (int y = m.areaY; y < m.areaY + m.areaHeight; ++y)
        for (int x = m.areaX; x < m.areaX + m.areaWidth; ++x) {
            const MapSquare& sq = m.squares[y][x];
            const Cell& cell = d.cellSet.cells[sq.cell];
            ASSERT_FALSE(cellIsEmpty(cell)) << x << "," << y;
            // The move flag follows the cell: water and solid things stop the walker.
            EXPECT_EQ(sq.move, cell.move == 1 || cell.move == 2 ? 1 : 0) << x << "," << y;
            // Water lies below the land around it; the only dry squares at
            // height 0 are steps between two heights.
            if (attrLow12(cell.attr) == 2) {
                EXPECT_EQ(sq.height, 0) << x << "," << y;
            } else if (sq.height == 0) {
                EXPECT_TRUE(joinsTwoHeights(m, x, y)) << x << "," << y;
            }
            heights.insert(sq.height);
            (sq.move ? blocked : open)++;
        }
    EXPECT_GE(heights.size(), 3u);
    EXPECT_GT(open, blocked);
    for (const auto& row : m.outRangeCells)
        for (std::uint16_t c : row) EXPECT_FALSE(cellIsEmpty(d.cellSet.cells[c]));
    int markers = 0;
    for (const MapMarker& mk : m.markers)
        if (mk.used) {
            ++markers;
            EXPECT_TRUE(inArea(m, mk.x, mk.y));
        }
    EXPECT_GE(markers, 3);
}

TEST_F(DemoProject, DefinitionsUseEveryFieldTypeDefaultAndSpecial) {
    const SxyDefinitions& defs = sxyDefinitions();
    std::set<int> types, defaults, specials;
    for (int s = 0; s < kSxySectionCount; ++s) {
        EXPECT_GT(defs.fieldCounts[s], 0) << "section " << s;
        for (int f = 0; f < defs.fieldCounts[s]; ++f) {
            const SxyFieldDef& def = defs.sections[s][f];
            types.insert(def.type);
            defaults.insert(def.defaultCode < 10 ? 0 : def.defaultCode);
            specials.insert(def.special);
            if (def.type == SELECT) {
                EXPECT_NE(def.options, nullptr) << s << "/" << f;
            }
        }
    }
    EXPECT_EQ(types, (std::set<int>{NUMBER10, NUMBER16, A_MOJI, B_MOJI, S_MOJI, SELECT, DUMMY}));
    EXPECT_EQ(defaults, (std::set<int>{0, kDefaultNull, kDefaultNoData}));
    EXPECT_EQ(specials, (std::set<int>{SPECIAL_NONE, SPECIAL_CHAR, SPECIAL_HEIGHT}));

    // The BG kind list is the one the headerless event format numbers.
    const SxyFieldDef& kind = defs.sections[SECTION_BG][0];
    ASSERT_EQ(kind.type, SELECT);
    ASSERT_NE(kind.options, nullptr);
    ASSERT_EQ(kind.options->count, kBgKindCount);
    for (int i = 0; i < kBgKindCount; ++i) EXPECT_STREQ(kind.options->texts[i], kBgKindNames[i]);
}

TEST_F(DemoProject, EventsStandOnTheMapAndShowTheirImages) {
    const Documents& d = documents();
    const MapData& m = d.mapData;
    int charField = -1;
    for (int f = 0; f < kSxyFieldCount && charField < 0; ++f)
        if (fieldDef(SECTION_OBJ, f).special == SPECIAL_CHAR) charField = f;
    ASSERT_GE(charField, 0);

    bool alias = false, altLook = false;
    for (int k = 0; k < kSxyKindCount; ++k) {
        int count = 0;
        for (const SxyRecord& r : d.sxyData.tables[k].records) {
            if (!sxyRecordUsed(static_cast<SxyKind>(k), r)) continue;
            ++count;
            EXPECT_TRUE(inArea(m, r.x, r.y)) << "kind " << k << " at " << r.x << "," << r.y;
            if (k != SXY_OBJ) continue;
            alias = alias || objAlias(r) == 1;
            altLook = altLook || objAltLook(r) == 1;
            const ObjCharEntry& img = objCharTable().entries[static_cast<std::uint8_t>(r.fields[charField][0])];
            ASSERT_EQ(img.used, 1);
            IndexedBitmap bmp;
            ASSERT_TRUE(loadIndexedBitmap(img.path, bmp)) << img.path;
            EXPECT_EQ(bmp.width % 2, 0);   // two frames side by side
        }
        EXPECT_GT(count, 0) << "kind " << k;
    }
    EXPECT_TRUE(alias);
    EXPECT_TRUE(altLook);
}
