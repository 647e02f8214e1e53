// Files that another program changes while the editor runs: a converter's
// chars and palettes, git's map, events and cells. The notices come from the
// headless platform as the kernel would send them to a watched folder.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <functional>
#include <string>
#include <vector>

#include "document/definitions.h"
#include "document/disk_files.h"
#include "document/file_io.h"
#include "render/surface_set.h"
#include "screens/map/cell_window/map_brush.h"
#include "shell/disk_changes.h"
#include "shell/shell_state.h"
#include "support/scenario.h"
#include "tools_support.h"

namespace bf {
namespace {

using toolscenario::clickAt;
using toolscenario::toolbarSlot;

using Bytes = std::vector<std::uint8_t>;

// One byte of a fixture file changed, as a new version of it.
Bytes withByte(const Scenario& s, const char* file, std::size_t offset, std::uint8_t value) {
    Bytes bytes = s.readFile(file);
    EXPECT_LT(offset, bytes.size()) << file;
    if (offset < bytes.size()) bytes[offset] = value;
    return bytes;
}

std::uint64_t frameHash(const Scenario& s) {
    std::uint64_t hash = 1469598103934665603ull;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) hash = (hash ^ s.pixel(x, y)) * 1099511628211ull;
    return hash;
}

std::size_t countTitled(const Scenario& s, const char* title) {
    std::size_t n = 0;
    for (const MessageRecord& m : s.messages()) n += m.title == title;
    return n;
}

// The fixture's files: square (0,0) of the map holds cell 1 (its word at 63);
// cell 1's first entry shows char 1 (at 46); part cell 512's first entry char 1
// (at 23); the OBJ event's first field reads "7" (at 19); char 1's first
// pixels are colour 1 (at 544); palette 1's colour 1 has its red bits at 290.
struct ReloadCase {
    const char* name;
    const char* file;
    std::size_t offset;
    std::uint8_t value;
    bool byRename;   // else written in place
    std::function<bool(const Scenario&)> taken;
};

const ReloadCase kUnchangedCases[] = {
    {"palette in place", "chars/town.scl", 290, 0x1F, false,
     [](const Scenario& s) { return s.docs().paletteSet.colors[17].red == 0x1F * 8; }},
    {"chars by rename", "chars/town.sch", 544, 0x22, true,
     [](const Scenario& s) { return s.docs().charSet.chars[1].pixels[0] == 2; }},
    {"full cells by rename", "cells/town.cel", 46, 0x02, true,
     [](const Scenario& s) { return s.cells().cells[1].entries[0].charNo == 2; }},
    {"part cells in place", "cells/town_part.cel", 23, 0x03, false,
     [](const Scenario& s) { return s.cells().cells[512].entries[0].charNo == 3 && s.docs().cellBank == kFullBank; }},
    {"map by rename", "map/town.map", 63, 0x03, true,
     [](const Scenario& s) { return s.map().squares[0][0].cell == 3; }},
    {"events in place", "events/town.evt", 19, '8', false,
     [](const Scenario& s) { return std::strcmp(s.sxy().tables[SXY_OBJ].records[0].fields[0], "8") == 0; }},
};

TEST(DiskChanges, AnUnchangedDocumentIsLoadedAgainAtOnce) {
    for (const ReloadCase& c : kUnchangedCases) {
        SCOPED_TRACE(c.name);
        Scenario s{"project"};
        const Bytes next = withByte(s, c.file, c.offset, c.value);
        ASSERT_TRUE(c.byRename ? s.replaceFile(c.file, next) : s.rewriteFile(c.file, next));
        s.frames(1);
        EXPECT_TRUE(c.taken(s));
        EXPECT_TRUE(s.messages().empty()) << s.messages().front().text;
        EXPECT_FALSE(s.docs().fullCellsModified || s.docs().partCellsModified || s.docs().mapModified ||
                     s.docs().sxyModified);
    }
}

// A palette rewritten while the cell screen shows shows as a fresh start
// on the same files shows it.
TEST(DiskChanges, ARewrittenPaletteShowsAsAFreshStartShowsIt) {
    Bytes next;
    std::uint64_t reloaded = 0;
    {
        Scenario s{"project"};
        next = s.readFile("chars/town.scl");
        for (std::size_t at = 256; at + 1 < next.size(); at += 2) next[at] ^= 0x1F;   // every red turned round
        const std::uint64_t before = frameHash(s);
        ASSERT_TRUE(s.replaceFile("chars/town.scl", next));
        s.frames(1);
        reloaded = frameHash(s);
        EXPECT_NE(reloaded, before);
        s.screenshot("disk_palette_reloaded");
    }
    static Bytes palette;
    palette = next;
    Scenario fresh{"project", [](const std::filesystem::path& dir) {
                       std::FILE* f = std::fopen((dir / "chars/town.scl").c_str(), "wb");
                       std::fwrite(palette.data(), 1, palette.size(), f);
                       std::fclose(f);
                   }};
    EXPECT_EQ(frameHash(fresh), reloaded);
}

void toMapScreen(Scenario& s) {
    s.click(16, 48);
    s.frames(1);
    ASSERT_EQ(shell().currentScreen, kMapScreen);
}

// A cell painted at map square (3, 4), where the fixture has none.
void paintSquare(Scenario& s, std::uint16_t cell = 2) {
    mapBrush().entries[0] = {cell, 0, 0};
    mapBrush().width = mapBrush().height = 16;
    const int x = 48 + 16 * 3 + 8, y = 40 + 16 * 4 + 8;
    s.move(x, y);
    s.click(x, y);
    ASSERT_EQ(s.map().squares[4][3].cell, cell);
    ASSERT_TRUE(s.docs().mapModified);
}

// The map edited on its screen, then replaced by another program (square
// (0, 0) from cell 1 to 3) and the question answered: their version, as
// written.
Bytes editMapThenReplaceIt(Scenario& s, bool takeTheirs) {
    toMapScreen(s);
    paintSquare(s);
    const Bytes theirs = withByte(s, "map/town.map", 63, 0x03);
    s.answerQuestion(takeTheirs);
    EXPECT_TRUE(s.replaceFile("map/town.map", theirs));
    s.frames(1);
    EXPECT_EQ(countTitled(s, kChangedOnDiskTitle), 1u);
    EXPECT_EQ(s.messages().back().kind, MessageKind::Question);
    EXPECT_NE(s.messages().back().text.find("map/town.map"), std::string::npos);
    return theirs;
}

// Yes takes the file's version; UNDO gives the edits back as unsaved work.
TEST(DiskChanges, AnEditedDocumentAsksAndYesTakesTheFileUndoably) {
    Scenario s{"project"};
    editMapThenReplaceIt(s, true);
    EXPECT_EQ(s.map().squares[0][0].cell, 3);
    EXPECT_EQ(s.map().squares[4][3].cell, 0);
    EXPECT_FALSE(s.docs().mapModified);

    clickAt(s, toolbarSlot(4));   // UNDO
    EXPECT_EQ(s.map().squares[4][3].cell, 2);
    EXPECT_EQ(s.map().squares[0][0].cell, 1);
    EXPECT_TRUE(s.docs().mapModified);
}

// No keeps the edits; the save over the changed file asks first.
TEST(DiskChanges, AnEditedDocumentAsksAndNoKeepsTheEditsUntilASaveIsConfirmed) {
    Scenario s{"project"};
    const Bytes theirs = editMapThenReplaceIt(s, false);
    EXPECT_EQ(s.map().squares[4][3].cell, 2);
    EXPECT_EQ(s.map().squares[0][0].cell, 1);
    EXPECT_TRUE(s.docs().mapModified);
    // The same version noticed again is not asked about twice.
    ASSERT_TRUE(s.noticeFile("map/town.map", FileNoticeKind::Written));
    s.frames(1);
    EXPECT_EQ(countTitled(s, kChangedOnDiskTitle), 1u);

    s.answerSaveDialog("map/town.map");
    s.answerQuestion(false);   // keep their file
    clickAt(s, toolbarSlot(1));
    EXPECT_EQ(countTitled(s, kChangedOnDiskTitle), 2u);
    EXPECT_EQ(s.readFile("map/town.map"), theirs);
    EXPECT_TRUE(s.docs().mapModified);

    s.answerSaveDialog("map/town.map");
    s.answerQuestion(true);    // overwrite
    clickAt(s, toolbarSlot(1));
    EXPECT_EQ(countTitled(s, kChangedOnDiskTitle), 3u);
    EXPECT_NE(s.readFile("map/town.map"), theirs);
    EXPECT_FALSE(s.docs().mapModified);

    // The editor's own save is no change from outside: no question.
    paintSquare(s, 4);
    ASSERT_TRUE(s.noticeFile("map/town.map", FileNoticeKind::Written));
    s.frames(1);
    EXPECT_EQ(countTitled(s, kChangedOnDiskTitle), 3u);
    EXPECT_TRUE(s.docs().mapModified);
}

TEST(DiskChanges, ADeletedFileKeepsItsDocumentAndSaysSoOnce) {
    Scenario s{"project"};
    const MapSquare corner = s.map().squares[0][0];
    ASSERT_TRUE(s.removeFile("map/town.map"));
    s.frames(1);
    EXPECT_TRUE(s.messages().empty());   // it may only be being replaced
    s.frames(30);
    ASSERT_EQ(countTitled(s, kChangedOnDiskTitle), 1u);
    EXPECT_EQ(s.messages().back().kind, MessageKind::Warning);
    EXPECT_EQ(s.map().squares[0][0].cell, corner.cell);
    EXPECT_STREQ(s.config().mapFile, "map/town.map");
    ASSERT_TRUE(s.noticeFile("map/town.map", FileNoticeKind::Removed));
    s.frames(30);
    EXPECT_EQ(countTitled(s, kChangedOnDiskTitle), 1u);
}

// git's checkout: removed and written again at once. No word, the new version in.
TEST(DiskChanges, AFileRemovedAndWrittenAgainIsOnlyReloaded) {
    Scenario s{"project"};
    const Bytes next = withByte(s, "map/town.map", 63, 0x04);
    ASSERT_TRUE(s.removeFile("map/town.map"));
    ASSERT_TRUE(s.noticeFile("map/town.map", FileNoticeKind::Created));
    ASSERT_TRUE(s.rewriteFile("map/town.map", next));
    s.frames(30);
    EXPECT_TRUE(s.messages().empty());
    EXPECT_EQ(s.map().squares[0][0].cell, 4);
}

// Caught half-written: the loader's refusal, nothing changed, and the
// finished file taken when it comes.
TEST(DiskChanges, AHalfWrittenFileChangesNothingAndTheNextChangeIsTaken) {
    const struct {
        const char* file;
        std::size_t offset;
        std::uint8_t value;
    } cases[] = {{"map/town.map", 63, 0x03}, {"chars/town.scl", 290, 0x1F}, {"events/town.evt", 19, '9'}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Scenario s{"project"};
        const MapData mapBefore = s.map();
        const PaletteSet palettesBefore = s.docs().paletteSet;
        const SxyData eventsBefore = s.sxy();
        const Bytes whole = withByte(s, c.file, c.offset, c.value);
        ASSERT_TRUE(s.rewriteFile(c.file, Bytes(whole.begin(), whole.begin() + 40)));
        s.frames(1);
        ASSERT_EQ(s.messages().size(), 1u);
        EXPECT_NE(s.messages()[0].text.find(kFileDamaged), std::string::npos);
        EXPECT_EQ(std::memcmp(&s.map(), &mapBefore, sizeof mapBefore), 0);
        EXPECT_EQ(std::memcmp(&s.docs().paletteSet, &palettesBefore, sizeof palettesBefore), 0);
        EXPECT_EQ(std::memcmp(&s.sxy(), &eventsBefore, sizeof eventsBefore), 0);
        EXPECT_FALSE(s.docs().mapModified || s.docs().sxyModified);

        ASSERT_TRUE(s.rewriteFile(c.file, whole));
        s.frames(1);
        EXPECT_EQ(s.messages().size(), 1u);
        EXPECT_EQ(s.readFile(c.file), whole);
        const bool taken = s.map().squares[0][0].cell == 3 || s.docs().paletteSet.colors[17].red == 0xF8 ||
                           s.sxy().tables[SXY_OBJ].records[0].fields[0][0] == '9';
        EXPECT_TRUE(taken);
    }
}

// The definitions and the object pictures are read again too.
TEST(DiskChanges, DefinitionsAndObjectPicturesAreReadAgain) {
    Scenario s{"project"};
    ASSERT_STREQ(sxyDefinitions().sections[SECTION_OBJ][0].name, "ID:Object id");
    std::string definitions(reinterpret_cast<const char*>(s.readFile("sxy/sxy_def.c").data()),
                            s.readFile("sxy/sxy_def.c").size());
    definitions.replace(definitions.find("ID:Object id"), 12, "ID:Person no");
    ASSERT_TRUE(s.replaceFile("sxy/sxy_def.c", Bytes(definitions.begin(), definitions.end())));
    s.frames(1);
    EXPECT_STREQ(sxyDefinitions().sections[SECTION_OBJ][0].name, "ID:Person no");

    // A picture caught half-written keeps the one shown; the whole one is taken.
    const int widthBefore = surfaceSet().objectImages[0].width;
    ASSERT_GT(widthBefore, 0);
    const Bytes picture = s.readFile("obj_char/hero.bmp");
    ASSERT_TRUE(s.rewriteFile("obj_char/hero.bmp", Bytes(picture.begin(), picture.begin() + 20)));
    s.frames(1);
    EXPECT_EQ(surfaceSet().objectImages[0].width, widthBefore);
    // A larger picture (the other fixture's tree, 64 x 32): its frames follow.
    const Bytes tree = [] {
        std::ifstream in(std::string(BF_FIXTURES_DIR) + "/events/obj_char/tree.bmp", std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }();
    ASSERT_TRUE(s.replaceFile("obj_char/hero.bmp", tree));
    s.frames(1);
    EXPECT_EQ(surfaceSet().objectImages[0].width, 64);
    EXPECT_EQ(objCharTable().entries[0].frameWidth, 32);
    EXPECT_EQ(objCharTable().entries[0].frameHeight, 32);
    EXPECT_TRUE(s.messages().empty());
}

}  // namespace
}  // namespace bf
