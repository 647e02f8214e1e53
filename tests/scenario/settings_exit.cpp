// Leaving the editor: the close corner, the window's close request, the
// questions about unsaved work, the farewell and the system file written then.
#include <gtest/gtest.h>
#include <iconv.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tools_support.h"

namespace bf {
namespace {

using namespace toolscenario;

// Drives the exit path through the scenario driver and checks what it shows and writes. Each
// modified document draws its own question under the exit title, in a fixed order: resident cells,
// non-resident cells, map, then SXY. A No ends that chain and leaves the system file as it was;
// once every question is answered Yes, a farewell notice follows. Answers are queued with
// answerQuestion before the click or close request that asks them. The last test compares the
// written system file byte for byte with an expected Shift-JIS text, then starts a new scenario on
// those bytes.
const char* const kExitTitle = "終了";
const char* const kFarewell = "Brindlefaxを終了します。\nお疲れさまでした。";
const char* const kQuestions[4] = {
    "常駐セルが変更されています。\n終了してもよろしいですか？",
    "非常駐セルが変更されています。\n終了してもよろしいですか？",
    "マップが変更されています。\n終了してもよろしいですか？",
    "SXYデータが変更されています。\n終了してもよろしいですか？",
};

// Raises all four flags so every exit question is asked; the order they come in is set by the exit
// code, not by the order here.
void setAllModified(Scenario& s) {
    s.docs().fullCellsModified = s.docs().partCellsModified = true;
    s.docs().mapModified = s.docs().sxyModified = true;
}

TEST(SettingsExit, NothingModifiedShowsOnlyTheFarewell) {
    Scenario s;
    clickAt(s, kCloseCorner);
    EXPECT_FALSE(s.running());
    ASSERT_EQ(s.messages().size(), 1u);
    EXPECT_EQ(s.messages()[0].title, kExitTitle);
    EXPECT_EQ(s.messages()[0].text, kFarewell);
    EXPECT_EQ(s.messages()[0].kind, MessageKind::Notice);   // a notice, not a warning
}

TEST(SettingsExit, AsksAboutEachModifiedDocumentInOrder) {
    Scenario s;
    setAllModified(s);
    // All four answers are queued before the click, because the whole chain of questions runs
    // inside that one click.
    for (int i = 0; i < 4; ++i) s.answerQuestion(true);
    clickAt(s, kCloseCorner);
    EXPECT_FALSE(s.running());
    // Four questions plus the farewell make five messages.
    ASSERT_EQ(s.messages().size(), 5u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(s.messages()[i].text, kQuestions[i]);
        EXPECT_EQ(s.messages()[i].title, kExitTitle);
        EXPECT_EQ(s.messages()[i].kind, MessageKind::Question);
    }
    EXPECT_EQ(s.messages()[4].text, kFarewell);
}

TEST(SettingsExit, ANoKeepsTheProgramRunningAndTheNextClickAsksAgain) {
    Scenario s;
    s.docs().mapModified = s.docs().sxyModified = true;
    const std::vector<std::uint8_t> fileBefore = s.readFile("save/system.c");
    s.answerQuestion(false);
    clickAt(s, kCloseCorner);
    EXPECT_TRUE(s.running());
    // Map and SXY are modified, so the map question comes first, and its No ends the chain.
    ASSERT_EQ(s.messages().size(), 1u);  // the SXY question is not asked after a No
    EXPECT_EQ(s.messages()[0].text, kQuestions[2]);
    EXPECT_EQ(s.readFile("save/system.c"), fileBefore);  // not written after a No
    s.frames(5);
    EXPECT_TRUE(s.running());
    s.clearMessages();
    s.answerQuestion(true);
    s.answerQuestion(true);
    clickAt(s, kCloseCorner);
    EXPECT_FALSE(s.running());
    // The second round has map question, SXY question and farewell, so the SXY question is at
    // index 1.
    ASSERT_EQ(s.messages().size(), 3u);
    EXPECT_EQ(s.messages()[1].text, kQuestions[3]);
}

TEST(SettingsExit, TheWindowsCloseRequestAsksTheSameQuestions) {
    Scenario s;
    s.docs().fullCellsModified = true;
    s.answerQuestion(false);
    s.closeWindow();
    EXPECT_TRUE(s.running());
    ASSERT_EQ(s.messages().size(), 1u);
    EXPECT_EQ(s.messages()[0].text, kQuestions[0]);
    s.answerQuestion(true);
    s.closeWindow();
    EXPECT_FALSE(s.running());
}

TEST(SettingsExit, LeavingTheCornerWhileHoldingRequestsNothing) {
    Scenario s;
    // Pressed on the corner but released elsewhere, which counts as no click on it.
    s.press(kCloseCorner.x, kCloseCorner.y);
    s.move(600, 100);
    s.release();
    s.frames(2);
    EXPECT_TRUE(s.running());
    EXPECT_TRUE(s.messages().empty());
}

// The system file as the exit writes it, in Shift-JIS with CR LF line ends.
std::vector<std::uint8_t> toShiftJis(const std::string& utf8) {
    iconv_t cd = iconv_open("CP932", "UTF-8");
    // Twice the input size is more than CP932 needs, since ASCII stays one byte and each
    // three-byte UTF-8 Japanese character becomes two.
    std::vector<std::uint8_t> out(utf8.size() * 2 + 16);
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size();
    char* dst = reinterpret_cast<char*>(out.data());
    std::size_t outLeft = out.size();
    const std::size_t done = iconv(cd, &in, &inLeft, &dst, &outLeft);
    iconv_close(cd);
    EXPECT_NE(done, static_cast<std::size_t>(-1));
    // Cuts the buffer down to the bytes iconv actually wrote, which is the size minus the space
    // left in outLeft.
    out.resize(out.size() - outLeft);
    return out;
}

std::string expectedSystemFile(const std::string& sxyPath) {
    // The banner rule is "//", then 89 '=' signs, then CR LF.
    const std::string rule = "//" + std::string(89, '=') + "\r\n";
    return rule + "//\tBrindlefax System File\r\n" + "//\tこのファイルは書き換えないで下さい。\r\n" + rule +
           "COLOR_MODE\t\t32\t\t\t// カラーモード 32 = 32bit, 24 = 24bit\r\n"
           "SCREEN_MODE\t\tFALSE\t\t// スクリーンモード TRUE = FULL, FALSE = WINDOW\r\n"
           "USER_LEVEL\t\tPUBLIC\t\t// 使用者レベル MASTER = programer, PUBLIC = etc\r\n"
           "CLASSIC_MODE\tTRUE\t\t// クラシックモード TRUE = ON, FALSE = OFF\r\n"
           "CONVERTER\t\tZEMB_VEX\t// コンバータ\tZEMB_VEX = ヌベラ, ZEMB_TZ = カドミ\r\n"
           "FULL_CHAR_SIZE\t1008\t\t\t// 常駐キャラサイズ\r\n"
           "FULL_CELL_SIZE\t512\t\t\t// 常駐セルサイズ\r\n"
           "FULL_PAL_SIZE\t4\t\t\t// 常駐パレットサイズ\r\n"
           "// 常駐キャラ\t( *.sch )\r\n"
           "FULL_CHAR_FILE\tNULL\r\n"
           "// 非常駐キャラ\t( *.sch )\r\n"
           "PART_CHAR_FILE\tNULL\r\n"
           "// 常駐セル\t\t( *.cel )\r\n"
           "FULL_CELL_FILE\tNULL\r\n"
           "// 非常駐セル\t( *.cel )\r\n"
           "PART_CELL_FILE\tNULL\r\n"
           "// マップ\t\t( *.map )\r\n"
           "MAP_FILE\t\tNULL\r\n"
           "// SXY\t\t\t( *.evt )\r\n"
           "SXY_FILE\t\t" + sxyPath + "\r\n"
           ".end\t// 終了\r\n";
}

void openSettings(Scenario& s) { clickAt(s, kSysButton); }

void typeSize(Scenario& s, Point field, const char* digits) {
    clickAt(s, field);
    // Delete empties the field, so the typed digits replace the old value instead of being added
    // to it.
    s.key(VK_DELETE);
    s.chars(digits);
}

TEST(SettingsExit, TheConfirmedExitWritesTheSettingsAndTheNextStartReadsThem) {
    std::vector<std::uint8_t> written;
    {
        Scenario s;
        openSettings(s);
        clickAt(s, kClassicBox);
        typeSize(s, kCharSizeBox, "1008");
        s.answerQuestion(true);
        clickAt(s, kConfirm);
        // Taken after the size change, which keeps the SXY file; this is why the expected file
        // names SXY alone and gives NULL for the rest.
        const std::string sxyPath = s.config().sxyFile;
        EXPECT_FALSE(sxyPath.empty());
        clickAt(s, kCloseCorner);
        ASSERT_FALSE(s.running());
        EXPECT_EQ(s.messages().back().text, kFarewell);
        written = s.readFile("save/system.c");
        EXPECT_EQ(written, toShiftJis(expectedSystemFile(sxyPath)));
    }
    // A new start in a project holding that file comes up with those settings.
    static std::vector<std::uint8_t> carried;
    // Static so that the lambda, which captures nothing, can still reach the written bytes.
    carried = written;
    Scenario next{"project", [](const std::filesystem::path& dir) {
                      std::FILE* f = std::fopen((dir / "save/system.c").c_str(), "wb");
                      std::fwrite(carried.data(), 1, carried.size(), f);
                      std::fclose(f);
                  }};
    EXPECT_TRUE(next.config().classicMode);
    EXPECT_EQ(next.config().fullCharSize, 1008);
    // The start reads NULL as no file, so the name is empty.
    EXPECT_EQ(next.config().fullCellFile[0], '\0');
    EXPECT_FALSE(std::string(next.config().sxyFile).empty());
}

}  // namespace
}  // namespace bf
