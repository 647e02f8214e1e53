// The Open, Save and Clear commands of the cell edit screen, through the
// toolbar and the (scripted) desktop dialogs.
#include <gtest/gtest.h>

#include <cstring>

#include "document/commands.h"
#include "document/documents.h"
#include "render/draw.h"
#include "scenario/cell_screen_support.h"
#include "screens/cell/cell_screen.h"

namespace bf {
namespace {

using namespace cellscenario;

// Returns what follows the last slash, or the whole string when there is none, so that config
// slots can be compared without the scenario's folder: "/tmp/p/tiles.sch" gives "tiles.sch".
std::string fileName(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

// The cases show the match is case-sensitive and uses only the text after the last dot of the last
// path component; anything unmatched falls back to Char, so "/home/a.b/town" is Char and
// "town.tar.map" is Map.
TEST(CellCommands, FileKindsFollowTheExactExtensionOfTheFileName) {
    struct Case {
        const char* path;
        FileKind kind;
    } cases[] = {
        {"town.cel", FileKind::Cell}, {"town.cell", FileKind::Cell}, {"town.map", FileKind::Map},
        {"town.evt", FileKind::Event}, {"town.sch", FileKind::Char}, {"town.bmp", FileKind::Image},
        {"town.MAP", FileKind::Char},    // MAP is not map
        {"town", FileKind::Char},        // no extension
        {"/home/a.b/town", FileKind::Char},  // a dotted folder is not an extension
        {"/home/a.b/town.tar.map", FileKind::Map},
    };
    for (const Case& c : cases) EXPECT_EQ(classifyExtension(c.path), c.kind) << c.path;
}

TEST(CellCommands, OpeningACharFileLoadsTheBankAndRedrawsTheCharPane) {
    Scenario s{"project", addTiles};
    s.answerOpenDialog("tiles.sch");
    clickAt(s, toolbar(2));

    // The scripted desktop keeps a record of each file dialog it answered; the last one is the
    // Open dialog just shown.
    ASSERT_FALSE(s.fileDialogs().empty());
    const FileDialogRecord& dialog = s.fileDialogs().back();
    EXPECT_FALSE(dialog.save);
    ASSERT_EQ(dialog.descriptions.size(), 5u);
    EXPECT_EQ(dialog.descriptions[0], "ｴﾃﾞｨｯﾄﾌｧｲﾙ(*.sch;*.cell;*.cel;*.map;*.evt)");
    // The third filter groups both cell extensions into one pattern.
    EXPECT_EQ(dialog.patterns[2], "*.cell;*.cel");
    EXPECT_EQ(fileName(s.config().fullCharFile), "tiles.sch");
    EXPECT_TRUE(s.messages().empty());

    // Char 9 is drawn in the pane's second square of... row 0, column 9, at
    // double size, with its own default palette.
    const Char& c9 = s.docs().charSet.chars[9];
    // Index 0 is excluded so that the comparison checks a colour the char draws; with default
    // palette 2 and index 5 the expected entry is 16*2+5 = 37.
    const int index = c9.pixels[0];
    ASSERT_NE(index, 0);
    // The pane starts at x 48 with 16-pixel squares (8-pixel chars doubled), so column 9 is at x
    // 48 + 16*9 = 192.
    EXPECT_EQ(s.pixel(48 + 16 * 9, 40), paletteColour(16 * c9.defaultPalette + index, false));
    s.screenshot("cell_opened_tiles");
}

TEST(CellCommands, SavedCellsComeBackThroughTheOpenDialog) {
    Scenario s{"project", addTiles};
    s.answerOpenDialog("tiles.sch");
    clickAt(s, toolbar(2));
    s.drag(charSquare(1, 0), charSquare(2, 1));
    // Unit (u,v) lies in cell (v/2)*8 + u/2, so unit (0,8) opens cell 32 and the 4x2-unit stamp
    // fills all four of its BG0 quarters.
    s.drag(unit(0, 8), unit(3, 9));
    const Cell stamped = s.cells().cells[32];
    ASSERT_EQ(stamped.entries[0].charNo, 1);

    s.answerSaveDialog("made.cel");
    clickAt(s, toolbar(1));
    ASSERT_FALSE(s.fileDialogs().empty());
    const FileDialogRecord& dialog = s.fileDialogs().back();
    EXPECT_TRUE(dialog.save);
    ASSERT_EQ(dialog.descriptions.size(), 4u);
    EXPECT_EQ(dialog.descriptions[0], "ｾﾙ(*.cel)");  // cells first on this screen
    EXPECT_EQ(dialog.descriptions[3], "ﾏｯﾌﾟｲﾒｰｼﾞ(*.bmp)");
    EXPECT_EQ(dialog.defaultExtension, "cel");
    EXPECT_TRUE(s.fileExists("made.cel"));
    EXPECT_FALSE(s.docs().fullCellsModified);
    EXPECT_EQ(fileName(s.config().fullCellFile), "made.cel");

    // Empty the cells (second question), then open the saved file.
    s.answerQuestion(false);
    s.answerQuestion(true);
    clickAt(s, toolbar(3));
    ASSERT_EQ(s.cells().cells[32].entries[0].charNo, 0);
    s.answerOpenDialog("made.cel");
    clickAt(s, toolbar(2));
    // Entries 0..3 are the BG0 quarters and 4..7 the BG1 quarters; both layers must round-trip
    // through the file.
    for (int e = 0; e < 8; ++e) {
        EXPECT_EQ(s.cells().cells[32].entries[e].charNo, stamped.entries[e].charNo) << e;
        EXPECT_EQ(s.cells().cells[32].entries[e].palette, stamped.entries[e].palette) << e;
    }
}

TEST(CellCommands, SavingUnderACharOrUnknownExtensionWritesNothing) {
    Scenario s{"project"};
    for (const char* name : {"x.sch", "x.txt"}) {
        s.clearMessages();
        s.answerSaveDialog(name);
        clickAt(s, toolbar(1));
        EXPECT_FALSE(s.fileExists(name)) << name;
        // Each refused name gives exactly one error message and writes no file.
        ASSERT_EQ(s.messages().size(), 1u) << name;
        EXPECT_EQ(s.messages()[0].title, "エラー");
        EXPECT_EQ(s.messages()[0].text, s.path(name).string() + "\n拡張子が不正です");
    }
    // A cancelled dialog is still recorded, so the two refused saves plus this one make three
    // records.
    s.cancelDialog();
    clickAt(s, toolbar(1));
    EXPECT_EQ(s.fileDialogs().size(), 3u);
}

TEST(CellCommands, SavingABmpFromTheCellScreenWritesTheMapImage) {
    Scenario s{"project"};
    s.answerSaveDialog("town.bmp");
    clickAt(s, toolbar(1));
    ASSERT_TRUE(s.fileExists("town.bmp"));
    const std::vector<std::uint8_t> bytes = s.readFile("town.bmp");
    ASSERT_GE(bytes.size(), 2u);
    // A written image must begin with the BMP signature "BM".
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    EXPECT_TRUE(s.messages().empty());
}

TEST(CellCommands, ClearAsksTwiceAndNoToBothChangesNothing) {
    Scenario s{"project"};
    const Cell before = s.cells().cells[1];
    ASSERT_NE(before.entries[0].charNo, 0);
    s.answerQuestion(false);
    s.answerQuestion(false);
    clickAt(s, toolbar(3));
    ASSERT_EQ(s.messages().size(), 2u);
    EXPECT_EQ(s.messages()[0].title, "データクリア");
    EXPECT_EQ(s.messages()[0].text, "キャラデータを初期化しますか？");
    EXPECT_EQ(s.messages()[1].text, "セルデータを初期化しますか？");
    EXPECT_EQ(s.cells().cells[1].entries[0].charNo, before.entries[0].charNo);
    // Refusing both questions also leaves the cell file slot set.
    EXPECT_NE(s.config().fullCellFile[0], '\0');
}

TEST(CellCommands, ClearingTheCharDataAlsoClearsCellsAndMapButKeepsEvents) {
    Scenario s{"project"};
    clickAt(s, kLayerBg0Button);
    int eventsBefore = 0;
    // Counts the used records of the object table so that the same count can be compared after the
    // clear.
    for (const SxyRecord& r : s.sxy().tables[SXY_OBJ].records) eventsBefore += sxyRecordUsed(SXY_OBJ, r);
    ASSERT_GT(eventsBefore, 0);
    int painted = 0;  // the first painted square of the loaded map's top row
    while (painted < kMapSize && s.map().squares[0][painted].cell == 0) ++painted;
    ASSERT_LT(painted, kMapSize);
    s.answerQuestion(true);
    clickAt(s, toolbar(3));
    // Yes to the char question clears cells and map as well, so only one message is shown.
    ASSERT_EQ(s.messages().size(), 1u);  // the second question is not asked

    EXPECT_FALSE(anyCellDefined());
    EXPECT_EQ(s.docs().charSet.chars[1].pixels[0], 0);
    EXPECT_EQ(s.map().areaWidth, 10);
    EXPECT_EQ(s.map().squares[1][1].cell, 0);
    // The undo copy, still pending from the start-up load, is cleared too.
    EXPECT_EQ(mapUndo().squares[0][painted].cell, 0);
    EXPECT_EQ(mapUndo().areaWidth, 10);
    // The char, cell, part-cell and map file slots are all emptied; the event file slot is kept.
    for (const char* slot : {s.config().fullCharFile, s.config().fullCellFile, s.config().partCellFile,
                             s.config().mapFile})
        EXPECT_EQ(slot[0], '\0');
    EXPECT_NE(s.config().sxyFile[0], '\0');
    int eventsAfter = 0;
    for (const SxyRecord& r : s.sxy().tables[SXY_OBJ].records) eventsAfter += sxyRecordUsed(SXY_OBJ, r);
    EXPECT_EQ(eventsAfter, eventsBefore);
    // The clear also puts the layer mode back to All, undoing the BG0 choice made at the start.
    EXPECT_EQ(layerMode(), kLayerModeAll);
    EXPECT_FALSE(s.docs().fullCellsModified || s.docs().mapModified);
    s.screenshot("cell_cleared");
}

}  // namespace
}  // namespace bf
