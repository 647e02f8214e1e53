// The project checks on a small town built in memory: the clean town gives no
// finding, and each case below spoils it in one way and must give exactly the
// one finding of that kind, on the square of the fault.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "document/definitions.h"
#include "document/documents.h"
#include "document/system_file.h"
#include "rules/project_checks.h"

using namespace bf;

namespace {

// The map area: columns 2..11, rows 2..9, all grass at height 0.
constexpr int kLeft = 2, kTop = 2, kWidth = 10, kHeight = 8;
// Cells 1 to 4 get a char in buildTown. kLedgeUp and kLedgeLeft also get their own attribute
// values there. kEmptyCell gets nothing, and the cases use it as a cell with no content.
constexpr int kGrass = 1, kWall = 2, kLedgeUp = 3, kLedgeLeft = 4, kEmptyCell = 5;

// The event tables that check() passes to checkProject. buildTown zeroes them.
SxyData gEvents;
// The answer pictureReadable gives for each object-char entry. buildTown sets every entry to true,
// and one case clears entry 1.
bool gPictureReadable[kObjCharCount];

bool pictureReadable(int entry) { return gPictureReadable[entry]; }

// Zeroes the whole field and copies at most kSxyFieldSize - 1 bytes, so the field always ends in a
// zero byte and longer text is cut short.
void setField(SxyRecord& r, int f, const char* text) {
    std::memset(r.fields[f], 0, kSxyFieldSize);
    std::strncpy(r.fields[f], text, kSxyFieldSize - 1);
}

// Sets the square and marks the record used through setSxyRecordUsed, then returns the record so
// the caller can fill its fields. Placing an index that is already placed moves that record: the
// "beside the area" and "off the grid" cases move position event 0 this way.
SxyRecord& place(SxyKind kind, int index, int x, int y) {
    SxyRecord& r = gEvents.tables[kind].records[index];
    r.x = static_cast<std::uint16_t>(x);
    r.y = static_cast<std::uint16_t>(y);
    setSxyRecordUsed(kind, r, true);
    return r;
}

// Returns a record without changing its square or its used flag.
SxyRecord& record(SxyKind kind, int index) { return gEvents.tables[kind].records[index]; }

// The arguments take move before height, though the stored order is cell, height, move. Walls and
// ledges pass a move of 1, and grass keeps 0.
void square(int x, int y, int cell, int move = 0, int height = 0) {
    documents().mapData.squares[y][x] = {static_cast<std::uint16_t>(cell), static_cast<std::uint8_t>(height),
                                         static_cast<std::uint8_t>(move)};
}

// Sets only the four side neighbours, so diagonals stay as they were. No bounds are checked, and
// the callers keep x and y at least one square inside the grid.
void wallsAround(int x, int y) {
    square(x - 1, y, kWall, 1);
    square(x + 1, y, kWall, 1);
    square(x, y - 1, kWall, 1);
    square(x, y + 1, kWall, 1);
}

// Raises the section's field count to f + 1 only when that is larger, so fields defined in any
// order leave the count at the highest index plus one.
void defineField(SxySection s, int f, const char* name, SxyFieldType type, const OptionList* options = nullptr,
                 SxySpecial special = SPECIAL_NONE) {
    SxyFieldDef& def = sxyDefinitions().sections[s][f];
    std::strncpy(def.name, name, kFieldNameLength);
    def.type = type;
    def.options = options;
    def.special = special;
    sxyDefinitions().fieldCounts[s] = static_cast<std::uint8_t>(std::max<int>(sxyDefinitions().fieldCounts[s], f + 1));
}

// Fills the first count texts as OPTION_0, OPTION_1 and so on. It returns a pointer into
// sxyDefinitions, so a field definition can refer to the list directly.
const OptionList* optionList(int index, int count) {
    OptionList& list = sxyDefinitions().optionLists[index];
    list.count = static_cast<std::uint16_t>(count);
    for (int i = 0; i < count; ++i) std::snprintf(list.texts[i], kOptionTextSize, "OPTION_%d", i);
    return &list;
}

// Three exits, a position event, a background event, a field object and an
// alias standing far outside, as its kind does.
void buildTown() {
    // Every case calls buildTown first, so no spoil carries over into the next case.
    resetSystemConfig();
    resetDocuments();
    resetSxyDefinitions();
    resetObjCharTable();
    std::memset(&gEvents, 0, sizeof gEvents);
    std::fill(std::begin(gPictureReadable), std::end(gPictureReadable), true);

    CellSet& cells = documents().cellSet;
    // Each named cell gets its own number as the char of its first entry. Cells 0 and 5 are left
    // as the reset made them.
    for (int c : {kGrass, kWall, kLedgeUp, kLedgeLeft}) cells.cells[c].entries[0].charNo = static_cast<std::uint16_t>(c);
    cells.cells[kLedgeUp].attr = 0x3A;
    cells.cells[kLedgeLeft].attr = 0x39;
    MapData& map = documents().mapData;
    map.areaX = kLeft, map.areaY = kTop, map.areaWidth = kWidth, map.areaHeight = kHeight;
    for (int y = kTop; y < kTop + kHeight; ++y)
        for (int x = kLeft; x < kLeft + kWidth; ++x) square(x, y, kGrass);
    // A grass square outside the area, where the alias object stands. The clean-town test expects
    // this square not to be reached.
    square(100, 100, kGrass);

    // The object and alias sections get the same five fields.
    for (SxySection s : {SECTION_OBJ, SECTION_ALIAS}) {
        defineField(s, 0, "ObjID:Object", B_MOJI);
        defineField(s, 1, "Move:Move code", SELECT, optionList(0, 2));
        defineField(s, 2, "Look:Image", SELECT, optionList(1, 4), SPECIAL_CHAR);
        defineField(s, 3, "Param:Parameter", NUMBER10);
        defineField(s, 4, "Height:Height", NUMBER16);
    }
    defineField(SECTION_EXIT, 0, "Name:Exit name", B_MOJI);
    defineField(SECTION_POS, 0, "Label:Script", S_MOJI);
    defineField(SECTION_POS, 1, "Height:", NUMBER16, nullptr, SPECIAL_HEIGHT);
    defineField(SECTION_BG, 0, "Kind:Event kind", SELECT, optionList(2, 3));
    // Only object-char entries 0 and 1 are listed. An image index of 3 therefore has no picture,
    // and one case expects MissingPicture for it.
    for (int i : {0, 1}) {
        objCharTable().entries[i].used = 1;
        std::snprintf(objCharTable().entries[i].path, kPathSize, "obj_char/picture%d.bmp", i);
    }

    setField(place(SXY_EXIT, 0, 3, 3), 0, "WEST_DOOR");
    setField(place(SXY_EXIT, 1, 10, 8), 0, "EAST_DOOR");
    setField(place(SXY_EXIT, 2, 2, 9), 0, "SOUTH_GATE");
    setField(place(SXY_POS, 0, 5, 5), 0, "script_welcome");
    setField(record(SXY_POS, 0), 1, "0");
    place(SXY_BG, 0, 6, 7);
    for (SxyRecord* obj : {&place(SXY_OBJ, 0, 7, 4), &place(SXY_OBJ, 1, 100, 100)}) {
        setField(*obj, 0, "GIRL");
        setField(*obj, 3, "-12");
        setField(*obj, 4, "1f");
    }
    // Record 1 becomes an alias of 1. A case sets an alias of 2 on record 0 and expects BadAlias.
    setObjAlias(gEvents.tables[SXY_OBJ].records[1], 1);
}

// One case gives cell kWall a char number of 16 and expects CharPastBank against these sizes.
ProjectCheckResult check() {
    ProjectCheckInput input;
    input.events = &gEvents;
    input.fullCellSize = 8;
    input.fullCharSize = 16;
    input.pictureExists = pictureReadable;
    return checkProject(input);
}

// A fault names the case for SCOPED_TRACE. spoil runs after buildTown, and the remaining fields
// give the one finding expected.
struct Case {
    const char* fault;
    std::function<void()> spoil;
    FindingKind kind;
    FindingFile file;
    int x, y;
};

}  // namespace

// Every finding on the clean town is reported as a failure with its square and text, so all of
// them are listed rather than just a count.
TEST(ProjectChecks, TheCleanTownHasNoFinding) {
    buildTown();
    const ProjectCheckResult result = check();
    for (const Finding& f : result.findings) ADD_FAILURE() << f.x << "," << f.y << ": " << f.what;
    EXPECT_TRUE(result.reach.squareReached(11, 9));
    EXPECT_FALSE(result.reach.squareReached(100, 100));
}

TEST(ProjectChecks, EachFaultGivesExactlyItsFinding) {
    const Case cases[] = {
        {"a position event walled in", [] { wallsAround(5, 5); }, FindingKind::Unreachable, FindingFile::Events, 5, 5},
        {"a background event walled in", [] { wallsAround(6, 7); }, FindingKind::Unreachable, FindingFile::Events, 6, 7},
        {"a field object walled in", [] { wallsAround(7, 4); }, FindingKind::Unreachable, FindingFile::Events, 7, 4},
        {"an exit behind a ledge that only leads away from it",
         [] {
             // Walls fill column 9 except for a left-only ledge at (9, 6). The area east of the
             // column, where exit 1 stands at (10, 8), can then be reached only against the ledge,
             // so that exit is expected to be unreachable.
             for (int y = kTop; y < kTop + kHeight; ++y) square(9, y, kWall, 1);
             square(9, 6, kLedgeLeft, 1);
         },
         FindingKind::Unreachable, FindingFile::Events, 10, 8},
        {"an exit reached by a ledge jump, walled in on its other sides",
         [] {
             // Exit 0 at (3, 3) is walled on three sides, with an upward ledge at (3, 4). It is
             // expected to give CannotLeave, not Unreachable.
             square(2, 3, kWall, 1);
             square(4, 3, kWall, 1);
             square(3, 2, kWall, 1);
             square(3, 4, kLedgeUp, 1);
         },
         FindingKind::CannotLeave, FindingFile::Events, 3, 3},
        {"a position event beside the area",
         [] {
             // The area starts at column and row 2, so (1, 1) lies beside it even with grass
             // there.
             square(1, 1, kGrass);
             place(SXY_POS, 0, 1, 1);
         },
         FindingKind::OutsideArea, FindingFile::Events, 1, 1},
        {"a position event off the grid", [] { place(SXY_POS, 0, 1024, 5); }, FindingKind::OutsideGrid,
         FindingFile::Events, 1024, 5},
        {"two background events on one square", [] { place(SXY_BG, 1, 6, 7); }, FindingKind::SameSquare,
         FindingFile::Events, 6, 7},
        {"a background event on a square without a cell",
         [] {
             // Cell 0 at (10, 3) is the square without a cell that the background event is moved
             // onto.
             square(10, 3, 0);
             place(SXY_BG, 0, 10, 3);
         },
         FindingKind::NoCell, FindingFile::Events, 10, 3},
        {"an option past its list", [] { record(SXY_OBJ, 0).fields[1][0] = 2; }, FindingKind::OptionPastList,
         FindingFile::Events, 7, 4},
        {"a decimal field with a letter", [] { setField(record(SXY_OBJ, 0), 3, "12x"); }, FindingKind::NotANumber,
         FindingFile::Events, 7, 4},
        {"a hexadecimal field with a sign", [] { setField(record(SXY_OBJ, 0), 4, "-1"); }, FindingKind::NotANumber,
         FindingFile::Events, 7, 4},
        {"an empty decimal field", [] { setField(record(SXY_OBJ, 1), 3, ""); }, FindingKind::NotANumber,
         FindingFile::Events, 100, 100},
        {"a text of 64 letters", [] { std::memset(record(SXY_POS, 0).fields[0], 'a', kSxyFieldSize); },
         FindingKind::Unterminated, FindingFile::Events, 5, 5},
        {"an image no picture is listed for", [] { record(SXY_OBJ, 0).fields[2][0] = 3; },
         FindingKind::MissingPicture, FindingFile::Events, 7, 4},
        {"an image whose picture cannot be read", [] { gPictureReadable[1] = false, record(SXY_OBJ, 0).fields[2][0] = 1; },
         FindingKind::MissingPicture, FindingFile::Events, 7, 4},
        {"an alias of 2", [] { setObjAlias(record(SXY_OBJ, 0), 2); }, FindingKind::BadAlias, FindingFile::Events, 7, 4},
        {"an area past the grid's right edge", [] { documents().mapData.areaWidth = 1023; },
         FindingKind::AreaPastGrid, FindingFile::Map, kLeft, kTop},
        {"an empty cell in the area", [] { square(11, 9, kEmptyCell); }, FindingKind::EmptyCell, FindingFile::Map, 11, 9},
        {"an empty cell in the out-range block", [] { documents().mapData.outRangeCells[3][3] = kEmptyCell; },
         FindingKind::EmptyCell, FindingFile::Map, kLeft, kTop},
        {"a full-bank cell with a char of the part bank",
         [] { documents().cellSet.cells[kWall].entries[5].charNo = 16; square(11, 9, kWall, 1); },
         FindingKind::CharPastBank, FindingFile::Map, 11, 9},
        {"the ground under a position event raised after it was placed", [] { square(5, 5, kGrass, 0, 3); },
         FindingKind::HeightMismatch, FindingFile::Events, 5, 5},
        {"a position event given a height its ground does not have", [] { setField(record(SXY_POS, 0), 1, "a"); },
         FindingKind::HeightMismatch, FindingFile::Events, 5, 5},
    };
    // For each case, the town is rebuilt and spoiled, then checked for exactly one finding with
    // the expected kind, file and square and a non-empty text. The ASSERT on the count ends the
    // whole test at the first case that gives a different number of findings.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        buildTown();
        c.spoil();
        const ProjectCheckResult result = check();
        ASSERT_EQ(result.findings.size(), 1u);
        const Finding& f = result.findings[0];
        EXPECT_EQ(f.kind, c.kind) << f.what;
        EXPECT_EQ(f.file, c.file);
        EXPECT_EQ(f.x, c.x);
        EXPECT_EQ(f.y, c.y);
        EXPECT_FALSE(f.what.empty());
    }
}

// A walled-in pocket in the middle of the area: the walk reaches around it
// but not into it, and each exit is reached from another.
TEST(ProjectChecks, TheWalkStopsAtWallsAndHeights) {
    buildTown();
    // The pocket at (8, 6) is closed on all four sides, so the walk must not enter it.
    wallsAround(8, 6);
    square(5, 8, kGrass, 0, 3);   // height 3, entered from 0
    square(5, 9, kGrass, 0, 5);   // height 5: entered from 0 at (4,9) and (6,9), not from 3
    const ProjectCheckResult result = check();
    const Reach& reach = result.reach;
    EXPECT_FALSE(reach.squareReached(8, 6));
    EXPECT_TRUE(reach.squareReached(5, 8));
    EXPECT_TRUE(reach.squareReached(5, 9));
    // There is one entry per exit. Each of the three exits must be reached from another exit and
    // must be able to leave.
    ASSERT_EQ(reach.reachedByOther.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(reach.reachedByOther[i] && reach.canLeave[i]) << "exit " << i;
}
