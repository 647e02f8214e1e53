// The settings window: its boxes and size fields, the range checks, the size
// change question and what confirming or cancelling applies.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/headless.h"
#include "screens/cell/cell_screen.h"
#include "shell/mode_flags.h"
#include "tools_support.h"

namespace bf {
namespace {

using namespace toolscenario;

// Opens the settings window with the SYS button and drives its check boxes and its three size
// fields. A confirm first checks each size against its range (chars 16 to 1008, cells 8 to 1016,
// palettes 1 to 11); the tests step just past each bound. A changed size asks a question under the
// size-change title. Yes applies the sizes and empties cells, map and file names but keeps the
// events; No keeps the old sizes while the screen and classic modes still apply. Whether the
// window is open is read from a mode flag.
const char* const kCharSizeMessage = "常駐キャラは16～1008を設定して下さい。";
const char* const kCellSizeMessage = "常駐セルは8～1016を設定して下さい。";
const char* const kPalSizeMessage = "常駐パレットは1-11を設定して下さい。";
const char* const kSizeChangeTitle = "サイズ変更";

void openSettings(Scenario& s) { clickAt(s, kSysButton); }

void typeSize(Scenario& s, Point field, const char* digits) {
    clickAt(s, field);
    s.key(VK_DELETE);
    s.chars(digits);
}

// The window's open state is this mode bit, not anything drawn on screen.
bool windowOpen() { return testModeFlags(mode::kSettings); }

// The SYS button's picture in the composed frame.
std::vector<std::uint32_t> sysButtonPixels(const Scenario& s) {
    // The SYS button takes 32 by 32 pixels at x 0 to 31 and y 448 to 479, which is 1024 values
    // compared before and after.
    std::vector<std::uint32_t> out;
    for (int y = 448; y < 480; ++y)
        for (int x = 0; x < 32; ++x) out.push_back(s.pixel(x, y));
    return out;
}

TEST(SettingsWindow, OutOfRangeSizesAreRefusedWithTheirMessageAndTheWindowStaysOpen) {
    struct Case {
        Point field;
        const char* digits;
        const char* message;
    } const cases[] = {
        {kCharSizeBox, "1009", kCharSizeMessage}, {kCharSizeBox, "15", kCharSizeMessage},
        {kCellSizeBox, "1017", kCellSizeMessage}, {kCellSizeBox, "7", kCellSizeMessage},
        {kPaletteSizeBox, "12", kPalSizeMessage}, {kPaletteSizeBox, "0", kPalSizeMessage},
    };
    Scenario s;
    openSettings(s);
    // Each case is one step past a bound, for example 1009 against the char limit of 1008.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.digits);
        s.clearMessages();
        typeSize(s, c.field, c.digits);
        clickAt(s, kConfirm);
        ASSERT_EQ(s.messages().size(), 1u);
        EXPECT_EQ(s.messages()[0].title, "エラー");
        EXPECT_EQ(s.messages()[0].text, c.message);
        EXPECT_TRUE(windowOpen());
        // Puts the field back to its starting value (4 for the palette field, 512 for the others)
        // so that the next case fails on its own field alone. The palette field is told apart only
        // by its y.
        typeSize(s, c.field, c.field.y == kPaletteSizeBox.y ? "4" : "512");  // back to valid
    }
    // No confirm in the loop got past its check, so the sizes are still the starting ones.
    EXPECT_EQ(s.config().fullCharSize, 512);
    EXPECT_EQ(s.config().fullCellSize, 512);
    EXPECT_EQ(s.config().fullPalSize, 4);
}

TEST(SettingsWindow, CharSize1008IsAcceptedAndLeavesAPartBankOf16Chars) {
    Scenario s;
    openSettings(s);
    typeSize(s, kCharSizeBox, "1008");
    s.screenshot("settings_window");
    s.answerQuestion(true);
    clickAt(s, kConfirm);
    EXPECT_FALSE(windowOpen());
    ASSERT_EQ(s.messages().size(), 1u);
    EXPECT_EQ(s.messages()[0].title, kSizeChangeTitle);
    EXPECT_EQ(s.config().fullCharSize, 1008);
    const BankRange part = bankRange(BankKind::Chars, kPartBank);
    // With 1008 chars in the full bank, the part bank keeps 16.
    EXPECT_EQ(part.end - part.first, 16);
}

TEST(SettingsWindow, AFifthDigitIsIgnored) {
    Scenario s;
    openSettings(s);
    // The field holds four digits, so "10160" stays 1016, which is the upper bound, and the size
    // question is asked.
    typeSize(s, kCellSizeBox, "10160");  // 1016 kept: accepted
    s.answerQuestion(true);
    clickAt(s, kConfirm);
    EXPECT_TRUE(s.messages().size() == 1u && s.messages()[0].title == kSizeChangeTitle);
    EXPECT_EQ(s.config().fullCellSize, 1016);
}

TEST(SettingsWindow, ClassicModeAloneAppliesWithoutAQuestion) {
    Scenario s;
    const CellSet cells = s.cells();
    openSettings(s);
    clickAt(s, kClassicBox);
    clickAt(s, kConfirm);
    EXPECT_TRUE(s.config().classicMode);
    EXPECT_TRUE(s.messages().empty());
    // With no size change there is no question, and the cells are byte for byte as they were.
    EXPECT_EQ(std::memcmp(&cells, &s.cells(), sizeof cells), 0);
    EXPECT_FALSE(windowOpen());
}

TEST(SettingsWindow, SizeChangeAnsweredNoKeepsTheSizesButAppliesScreenAndClassicModes) {
    Scenario s;
    const CellSet cells = s.cells();
    openSettings(s);
    clickAt(s, kFullScreenBox);
    clickAt(s, kClassicBox);
    typeSize(s, kPaletteSizeBox, "8");
    s.answerQuestion(false);
    clickAt(s, kConfirm);
    EXPECT_FALSE(windowOpen());
    // The value 8 is within range, but the No keeps the palette size at 4.
    EXPECT_EQ(s.config().fullPalSize, 4);
    EXPECT_TRUE(s.config().classicMode);
    EXPECT_TRUE(s.config().fullScreen);
    EXPECT_TRUE(headlessDisplay().fullScreen);
    EXPECT_EQ(std::memcmp(&cells, &s.cells(), sizeof cells), 0);
    EXPECT_FALSE(std::string(s.config().fullCellFile).empty());
}

TEST(SettingsWindow, SizeChangeAnsweredYesEmptiesEverythingButTheEvents) {
    Scenario s;
    ASSERT_TRUE(anyCellDefined());
    const SxyData events = s.sxy();
    const std::string sxyPath = s.config().sxyFile;
    s.docs().fullCellsModified = s.docs().mapModified = s.docs().sxyModified = true;
    // Chooses the BG1 layer first, so that the check on the layer mode below shows the size change
    // set it back to all layers.
    clickAt(s, kLayerBg1Button);
    openSettings(s);
    typeSize(s, kCellSizeBox, "256");
    s.answerQuestion(true);
    clickAt(s, kConfirm);
    EXPECT_EQ(s.config().fullCellSize, 256);
    EXPECT_FALSE(anyCellDefined());
    // The cells' undo copy is emptied as well, so an undo cannot bring the old cells back.
    for (int c = 0; c < kCellCount; ++c) ASSERT_TRUE(cellIsEmpty(s.docs().cellUndo.cells[c])) << c;
    EXPECT_EQ(s.map().areaWidth, 10);
    for (const char* path : {s.config().fullCharFile, s.config().partCharFile,
                             s.config().fullCellFile, s.config().partCellFile, s.config().mapFile})
        EXPECT_STREQ(path, "");
    EXPECT_EQ(s.config().sxyFile, sxyPath);
    EXPECT_EQ(std::memcmp(&events, &s.sxy(), sizeof events), 0);
    EXPECT_FALSE(s.docs().fullCellsModified);
    EXPECT_FALSE(s.docs().mapModified);
    // The events stay the same, and their modified flag stays raised while the cell and map flags
    // are cleared.
    EXPECT_TRUE(s.docs().sxyModified);
    EXPECT_EQ(layerMode(), kLayerModeAll);
    s.screenshot("settings_after_size_change");
}

TEST(SettingsWindow, CancelAndWanderingOffConfirmApplyNothing) {
    Scenario s;
    const std::vector<std::uint32_t> released = sysButtonPixels(s);
    openSettings(s);
    EXPECT_NE(sysButtonPixels(s), released);  // pressed while the window is open
    clickAt(s, kClassicBox);
    typeSize(s, kCharSizeBox, "16");
    // Pressed on confirm, released elsewhere: nothing happens, the window stays.
    s.press(kConfirm.x, kConfirm.y);
    s.move(300, 300);
    s.release();
    EXPECT_TRUE(windowOpen());
    clickAt(s, kCancel);
    EXPECT_FALSE(windowOpen());
    EXPECT_EQ(sysButtonPixels(s), released);
    EXPECT_FALSE(s.config().classicMode);
    EXPECT_EQ(s.config().fullCharSize, 512);
    EXPECT_TRUE(s.messages().empty());
    // Opened again, the window shows the settings as they are, not the dropped edits.
    openSettings(s);
    clickAt(s, kConfirm);
    EXPECT_TRUE(s.messages().empty());
    EXPECT_FALSE(s.config().classicMode);
}

TEST(SettingsWindow, APressOutsideTheWindowDoesNothingWhileItIsOpen) {
    Scenario s;
    s.cells().cells[0] = taggedCell(2);
    openSettings(s);
    s.move(unit(0, 0).x, unit(0, 0).y);
    // Each of these clicks would change the document or a mode with the window closed; here both
    // are ignored.
    clickAt(s, unit(0, 0));      // would stamp the brush with the window closed
    clickAt(s, kEraserButton);   // would switch the eraser on
    EXPECT_TRUE(windowOpen());
    EXPECT_FALSE(testModeFlags(mode::kEraser));
    EXPECT_EQ(s.cells().cells[0].entries[0].charNo, taggedCell(2).entries[0].charNo);
    EXPECT_FALSE(s.docs().fullCellsModified);
}

TEST(SettingsWindow, KeysWithNoFieldSelectedAreIgnored) {
    Scenario s;
    openSettings(s);
    // With no field selected, typed characters go nowhere, and clicking a check box selects no
    // field.
    s.chars("9");
    clickAt(s, kFullScreenBox);  // deselects nothing, toggles the box
    s.chars("7");
    clickAt(s, kFullScreenBox);  // back
    clickAt(s, kConfirm);
    EXPECT_TRUE(s.messages().empty());
    EXPECT_EQ(s.config().fullCharSize, 512);
    EXPECT_FALSE(s.config().fullScreen);
}

}  // namespace
}  // namespace bf
