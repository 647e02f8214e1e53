// The zenity dialogs: their argument vectors, and the child-process runner
// (argument vector, standard output through a pipe, keep-alive while it runs).
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/termination.h"
#include "platform/zenity.h"

namespace bf {
namespace {

// Exact whole-argument match. The prefix checks below use rfind at position 0 instead.
bool has(const std::vector<std::string>& args, const std::string& a) {
    return std::find(args.begin(), args.end(), a) != args.end();
}

TEST(Zenity, QuestionsAndWarningsCarryTheirLabelsAndStayAboveTheWindow) {
    ZenityHost host;
    // 0x2a00007 appears in the arguments in decimal, as --attach=44040199. A default-constructed
    // host gets no --attach at all.
    host.window = 0x2a00007;
    const auto q = zenityMessageArguments(host, "データクリア", "マップデータを初期化しますか？",
                                          MessageKind::Question);
    EXPECT_TRUE(has(q, "--question"));
    EXPECT_TRUE(has(q, "--ok-label=はい"));
    EXPECT_TRUE(has(q, "--cancel-label=いいえ"));
    EXPECT_TRUE(has(q, "--title=データクリア"));
    EXPECT_TRUE(has(q, "--text=マップデータを初期化しますか？"));
    EXPECT_TRUE(has(q, "--attach=44040199"));
    const auto w = zenityMessageArguments(ZenityHost{}, "エラー", "x", MessageKind::Warning);
    EXPECT_TRUE(has(w, "--warning"));
    EXPECT_FALSE(std::any_of(w.begin(), w.end(), [](const std::string& a) {
        return a.rfind("--attach", 0) == 0;
    }));
    // The farewell is a notice: the information icon, not the warning triangle.
    const auto n = zenityMessageArguments(ZenityHost{}, "終了", "x", MessageKind::Notice);
    EXPECT_TRUE(has(n, "--info"));
    EXPECT_FALSE(has(n, "--warning"));
}

// A trailing slash is added to the last folder. With no folder, no --filename argument is given.
TEST(Zenity, TheFolderChooserOpensInsideTheLastFolder) {
    const auto f = zenityFolderArguments(ZenityHost{}, "t", "/games/town");
    EXPECT_TRUE(has(f, "--file-selection"));
    EXPECT_TRUE(has(f, "--directory"));
    EXPECT_TRUE(has(f, "--filename=/games/town/"));
    const auto none = zenityFolderArguments(ZenityHost{}, "t", "");
    EXPECT_FALSE(std::any_of(none.begin(), none.end(), [](const std::string& a) { return a.rfind("--filename", 0) == 0; }));
}

TEST(Zenity, FileSelectionHasOneFilterPerEntryInOrder) {
    const FileFilter filters[] = {{"ｾﾙ(*.cell;*.cel)", "*.cell;*.cel"}, {"ﾏｯﾌﾟ(*.map)", "*.map"}};
    FileDialogRequest r;
    r.save = true;
    r.confirmOverwrite = true;
    r.filters = filters;
    r.filterCount = 2;
    r.initialPath = "/work/town.cel";
    const auto args = zenityFileArguments(ZenityHost{}, r);
    EXPECT_TRUE(has(args, "--save"));
    EXPECT_TRUE(has(args, "--confirm-overwrite"));
    EXPECT_TRUE(has(args, "--filename=/work/town.cel"));
    // Each filter becomes its description, a bar and its patterns, with the semicolons between
    // patterns turned into spaces. The iterator comparison checks that the arguments keep the
    // filters' order.
    const auto first = std::find(args.begin(), args.end(), "--file-filter=ｾﾙ(*.cell;*.cel) | *.cell *.cel");
    const auto second = std::find(args.begin(), args.end(), "--file-filter=ﾏｯﾌﾟ(*.map) | *.map");
    ASSERT_NE(first, args.end());
    ASSERT_NE(second, args.end());
    EXPECT_LT(first, second);

    r.save = false;
    r.initialPath = "";
    const auto open = zenityFileArguments(ZenityHost{}, r);
    EXPECT_FALSE(has(open, "--save"));
    // With no initial path, an open dialog still gets a --filename: a directory path ending in a
    // slash.
    EXPECT_TRUE(std::any_of(open.begin(), open.end(), [](const std::string& a) {
        return a.rfind("--filename=/", 0) == 0 && a.back() == '/';   // the working directory
    }));
}

// keepAlive is given a free function, so its calls are counted in a global that is reset before
// the run that uses it.
int gKeepAliveCalls = 0;
void countKeepAlive(void*) { ++gKeepAliveCalls; }

TEST(Zenity, ChildRunsWithAnArgumentVectorAndItsOutputIsRead) {
    ZenityHost host;
    std::string out;
    // No shell: the argument with spaces and a dollar sign arrives as it is.
    EXPECT_EQ(runDialogProgram("echo", {"a b $HOME"}, host, out), 0);
    EXPECT_EQ(out, "a b $HOME\n");
    // The result is the child's exit status, 1 for false. It is -1 when the program cannot be
    // started at all.
    EXPECT_EQ(runDialogProgram("false", {}, host, out), 1);
    EXPECT_EQ(runDialogProgram("bf-no-such-program", {}, host, out), -1);

    host.keepAlive = countKeepAlive;
    gKeepAliveCalls = 0;
    // A 0.2 second child still gets at least three keep-alive calls, so the runner calls it
    // repeatedly while waiting, not just once.
    EXPECT_EQ(runDialogProgram("sleep", {"0.2"}, host, out), 0);
    EXPECT_GE(gKeepAliveCalls, 3);   // the window was kept painted meanwhile
}

// What a termination signal does while the editor waits on a dialog.
void signalArrives(void*) { requestTermination(SIGTERM); }

TEST(Zenity, ATerminationSignalEndsTheOpenDialogAndStartsNoOther) {
    resetTermination();
    ZenityHost host;
    // The first keep-alive call requests termination. The runner must therefore stop a 30 second
    // sleep and return kDialogInterrupted within a second.
    host.keepAlive = signalArrives;
    std::string out;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(runDialogProgram("sleep", {"30"}, host, out), kDialogInterrupted);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    // With WNOHANG, -1 means this process has no child left to wait for, so the interrupted dialog
    // was reaped rather than left behind.
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1) << "the dialog was left behind unreaped";

    // Once the program is ending, no dialog is shown at all.
    const std::filesystem::path marker =
        std::filesystem::temp_directory_path() / ("bf_dialog_started_" + std::to_string(::getpid()));
    // Termination is still requested here, so the runner returns at once without starting the
    // child, as the absent marker file shows. The higher-level message call reports Interrupted in
    // the same way.
    EXPECT_EQ(runDialogProgram("touch", {marker.string()}, ZenityHost{}, out), kDialogInterrupted);
    EXPECT_FALSE(std::filesystem::exists(marker));
    EXPECT_EQ(zenityMessage(ZenityHost{}, "終了", "x", MessageKind::Question), ZenityStatus::Interrupted);
    std::filesystem::remove(marker);
    // Cleared again so the noted signal does not end dialogs in later tests.
    resetTermination();
}

}  // namespace
}  // namespace bf

namespace bf {
namespace {

// The three-answer question: its buttons, and the answer told from zenity's
// exit status and output by a stand-in zenity on the PATH.
TEST(Zenity, AThreeAnswerQuestionTellsItsExtraButtonFromACancel) {
    // The labels are, in order, the Ok label, the extra button and the cancel label.
    const ZenityChoiceLabels labels{"作成する", "別のフォルダを選ぶ", "終了"};
    const auto args = zenityChoiceArguments(ZenityHost{}, "t", "x", labels);
    EXPECT_TRUE(has(args, "--question"));
    EXPECT_TRUE(has(args, "--ok-label=作成する"));
    EXPECT_TRUE(has(args, "--extra-button=別のフォルダを選ぶ"));
    EXPECT_TRUE(has(args, "--cancel-label=終了"));

    const std::filesystem::path bin =
        std::filesystem::temp_directory_path() / ("bf_zenity_" + std::to_string(::getpid()));
    std::filesystem::create_directories(bin);
    // A directory placed first on PATH holds a stub zenity script, so zenityChoice runs it instead
    // of any installed one. The old PATH is restored afterwards.
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (bin.string() + ":" + path).c_str(), 1);
    // Exit status 0 is Ok. Exit status 1 is Extra when the output is the extra button's label, and
    // Cancelled when there is no output.
    struct Case {
        const char* script;
        ZenityChoice answer;
    } cases[] = {
        {"exit 0", ZenityChoice::Ok},
        {"echo '別のフォルダを選ぶ'; exit 1", ZenityChoice::Extra},
        {"exit 1", ZenityChoice::Cancelled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // The script is rewritten for each case and made executable by its owner, since it is run
        // as a program found on PATH.
        std::ofstream(bin / "zenity") << "#!/bin/sh\n" << c.script << "\n";
        std::filesystem::permissions(bin / "zenity", std::filesystem::perms::owner_all);
        EXPECT_EQ(zenityChoice(ZenityHost{}, "t", "x", labels), c.answer);
    }
    ::setenv("PATH", path.c_str(), 1);
    std::filesystem::remove_all(bin);
}

}  // namespace
}  // namespace bf
