// The headless twin and the dialog rules every backend shares: scripted
// events and held keys, message boxes and their record, the Open and Save
// rules (must exist, default extension, overwrite question, long paths).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/file_dialog.h"
#include "platform/headless.h"

namespace bf {
namespace {

namespace fs = std::filesystem;

// Each test gets the headless platform and its own folder under the system temporary directory,
// removed with everything in it afterwards; the file dialog tests build their paths inside that
// folder.
class Headless : public testing::Test {
protected:
    void SetUp() override {
        // Installed before any platform() call, so the queues, answers and records read below are
        // those of the headless twin.
        installHeadlessPlatform();
        folder_ = fs::temp_directory_path() / ("bf_headless_" + std::to_string(::getpid()));
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Creates an empty file in the folder and returns its full path, so a later dialog finds that
    // name already taken.
    std::string touch(const char* name) {
        const std::string path = (folder_ / name).string();
        std::FILE* f = std::fopen(path.c_str(), "wb");
        std::fclose(f);
        return path;
    }

    fs::path folder_;
};

const FileFilter kSaveFilters[] = {{"ｾﾙ(*.cel)", "*.cel"}, {"ﾏｯﾌﾟ(*.map)", "*.map"}};

// A Save request over both filters that asks before overwriting. Its default extension is given as
// a pattern, and only the part after the dot is appended, so a chosen town becomes town.cel.
FileDialogRequest saveRequest() {
    FileDialogRequest r;
    r.save = true;
    r.filters = kSaveFilters;
    r.filterCount = 2;
    r.confirmOverwrite = true;
    r.defaultExtension = "*.cel";
    return r;
}

TEST_F(Headless, EventsComeInOrderAndFeedTheHeldKeys) {
    headlessQueueKeyDown(VK_LEFT);
    headlessQueueChar('a');
    headlessQueueButton(true, true, 100, 200);
    headlessQueueKeyUp(VK_LEFT);
    PlatformEvent e;
    ASSERT_TRUE(platform().pollEvent(e));
    EXPECT_EQ(e.kind, EventKind::KeyDown);
    EXPECT_TRUE(platform().keyHeld(HeldKey::Left));
    // One queued character yields two events: a KeyDown with the letter's key code, then a Char
    // with the character itself, here 0x41 then 0x61 for 'a'.
    ASSERT_TRUE(platform().pollEvent(e));
    EXPECT_EQ(e.kind, EventKind::KeyDown);
    EXPECT_EQ(e.code, 0x41u);   // the key of the letter
    ASSERT_TRUE(platform().pollEvent(e));
    EXPECT_EQ(e.kind, EventKind::Char);
    EXPECT_EQ(e.code, 0x61u);
    ASSERT_TRUE(platform().pollEvent(e));
    EXPECT_EQ(e.kind, EventKind::LeftDown);
    EXPECT_EQ(e.x, 100);
    EXPECT_EQ(e.y, 200);
    // The fifth event is the queued KeyUp, which releases Left when it is polled. After it the
    // queue is empty, so four queued calls gave five events.
    ASSERT_TRUE(platform().pollEvent(e));
    EXPECT_FALSE(platform().keyHeld(HeldKey::Left));
    EXPECT_FALSE(platform().pollEvent(e));
}

TEST_F(Headless, ClockAndLostSurfacesAreScripted) {
    headlessSetClock(1000);
    headlessAdvanceClock(16);
    // The clock moves only by scripted steps: 1000 plus 16.
    EXPECT_EQ(platform().ticks(), 1016u);
    EXPECT_FALSE(platform().surfacesLost());
    headlessLoseSurfaces();
    EXPECT_TRUE(platform().surfacesLost());
    EXPECT_FALSE(platform().surfacesLost());   // reported once
}

TEST_F(Headless, MessageBoxesAreRecordedWithTheirAnswers) {
    headlessQueueAnswer(true);
    EXPECT_TRUE(platform().messageBox("データクリア", "マップデータを初期化しますか？",
                                      MessageKind::Question));
    EXPECT_FALSE(platform().messageBox("データクリア", "SXYデータを初期化しますか？",
                                       MessageKind::Question));   // nothing scripted: No
    EXPECT_TRUE(platform().messageBox("エラー", "ファイルが壊れています。", MessageKind::Warning));
    const auto& m = headlessMessages();
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(m[0].text, "マップデータを初期化しますか？");
    EXPECT_TRUE(m[0].answer);
    EXPECT_TRUE(m[0].scripted);
    EXPECT_FALSE(m[1].scripted);
    EXPECT_EQ(m[2].title, "エラー");
    EXPECT_EQ(m[2].kind, MessageKind::Warning);
}

TEST_F(Headless, ADisplayThatRefusesFullScreenStaysInItsMode) {
    EXPECT_FALSE(platform().setFullScreen(true));   // nothing open yet
    ASSERT_TRUE(platform().openDisplay(false, "Brindlefax Ver.1.33"));
    headlessRefuseFullScreen(true);
    EXPECT_FALSE(platform().setFullScreen(true));
    EXPECT_FALSE(headlessDisplay().fullScreen);
    headlessRefuseFullScreen(false);
    EXPECT_TRUE(platform().setFullScreen(true));
    EXPECT_TRUE(headlessDisplay().fullScreen);
}

TEST_F(Headless, SaveAddsTheDefaultExtensionAndReportsItsPosition) {
    const std::string base = (folder_ / "town").string();
    headlessQueueFileChoice(base);
    const FileDialogResult r = platform().fileDialog(saveRequest());
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(std::string(r.path), base + ".cel");
    // The offset points just past the dot inside the returned path buffer. For a base of n
    // characters it is n + 1.
    EXPECT_EQ(std::string(r.path + r.extensionOffset), "cel");
    ASSERT_EQ(headlessFileDialogs().size(), 1u);
    EXPECT_EQ(headlessFileDialogs()[0].descriptions[0], "ｾﾙ(*.cel)");
    EXPECT_TRUE(headlessMessages().empty());
}

TEST_F(Headless, SaveAsksBeforeTheAddedExtensionOverwritesAFile) {
    touch("town.cel");
    const std::string base = (folder_ / "town").string();
    // No to the question shows the dialog again; the second name is new.
    headlessQueueFileChoice(base);
    // The added extension makes the name collide with the touched file, so the rule asks even
    // though the chosen base does not exist. This scripted No is the answer to that question.
    headlessQueueAnswer(false);
    headlessQueueFileChoice((folder_ / "other.map").string());
    const FileDialogResult r = platform().fileDialog(saveRequest());
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(std::string(r.path), (folder_ / "other.map").string());
    ASSERT_EQ(headlessMessages().size(), 1u);
    EXPECT_EQ(headlessMessages()[0].kind, MessageKind::Question);
    ASSERT_EQ(headlessFileDialogs().size(), 2u);
    EXPECT_EQ(headlessFileDialogs()[1].initialPath, base + ".cel");   // shows the last choice

    headlessQueueFileChoice(base);
    headlessQueueAnswer(true);
    EXPECT_TRUE(platform().fileDialog(saveRequest()).ok);
}

TEST_F(Headless, OpenShowsTheDialogAgainUntilTheFileExistsOrCancel) {
    const std::string there = touch("town.map");
    FileDialogRequest open;
    open.mustExist = true;
    // A missing name under mustExist shows the dialog again instead of returning, so one request
    // records two dialogs.
    headlessQueueFileChoice((folder_ / "missing.map").string());
    headlessQueueFileChoice(there);
    const FileDialogResult r = platform().fileDialog(open);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(std::string(r.path), there);
    EXPECT_EQ(headlessFileDialogs().size(), 2u);

    headlessQueueFileChoice((folder_ / "missing.map").string());
    headlessQueueFileCancel();
    EXPECT_FALSE(platform().fileDialog(open).ok);
    EXPECT_FALSE(platform().fileDialog(open).ok);   // nothing scripted: cancel
}

TEST_F(Headless, APathLongerThanTheBufferIsRefused) {
    // Five characters of folder, 300 of name and four of extension: 309 in all, longer than the
    // result's path buffer.
    const std::string tooLong = "/tmp/" + std::string(300, 'x') + ".map";
    headlessQueueFileChoice(tooLong);
    FileDialogRequest open;
    const FileDialogResult r = platform().fileDialog(open);
    EXPECT_FALSE(r.ok);   // refused, then the next showing is cancelled
    ASSERT_EQ(headlessMessages().size(), 1u);
    EXPECT_EQ(headlessMessages()[0].title, "エラー");
    // The refusal is an error message whose text is the whole path, a newline and a fixed note.
    EXPECT_EQ(headlessMessages()[0].text, tooLong + "\nパスが長すぎます。");
}

TEST(FileDialogRules, ExtensionsAreFoundInTheFileNameOnly) {
    struct Case {
        const char* path;
        int offset;
    };
    // Dots in a folder name, with either / or a backslash as separator, and the leading dot of a
    // hidden name all give 0. In a.b.c only the last dot counts, giving 4. For /home/a.b/town.map
    // the offset is 15: the ten-character folder plus town and its dot.
    static constexpr Case kCases[] = {
        {"town.cel", 5}, {"/home/a.b/town", 0}, {"/home/a.b/town.map", 15}, {"C:\\x.y\\z", 0},
        {"/tmp/.hidden", 0}, {"", 0}, {"a.b.c", 4},
    };
    for (const Case& c : kCases) EXPECT_EQ(pathExtensionOffset(c.path), c.offset) << c.path;
    EXPECT_STREQ(patternExtension("*.cel"), "cel");
    // A pattern whose extension is itself a wildcard yields an empty string.
    EXPECT_STREQ(patternExtension("*.*"), "");
}

}  // namespace
}  // namespace bf
