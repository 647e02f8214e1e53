// Unsaved work: the mark in the window's title, and what a termination signal
// does with modified documents (written to save/recovery/, named on standard
// error, reported at the next start) instead of waiting for an answer.
#include <gtest/gtest.h>
#include <signal.h>

#include <csignal>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "document/recovery.h"
#include "platform/headless.h"
#include "platform/termination.h"
#include "scenario/cell_screen_support.h"

namespace bf {
namespace {

namespace fs = std::filesystem;
using namespace cellscenario;

// The end of the window's title, after the document and the project folder.
constexpr const char* kPlainTitle = " — Brindlefax Ver.1.33";
constexpr const char* kMarkedTitle = " — Brindlefax Ver.1.33 *";
// Matches the end of the caption only, since the document and project folder come before it.
bool titleEnds(const char* end) { return headlessDisplay().caption.ends_with(end); }

// One change to the full cell bank through a drag then a click on the pane, enough to mark the
// cells modified.
void stampCell32(Scenario& s) {
    s.drag(charSquare(1, 0), charSquare(2, 1));
    clickAt(s, unit(0, 8));
}

TEST(UnsavedWork, TheTitleIsMarkedWhileAnyDocumentIsModified) {
    Scenario s;
    EXPECT_TRUE(titleEnds(kPlainTitle)) << headlessDisplay().caption;
    stampCell32(s);
    EXPECT_TRUE(titleEnds(kMarkedTitle)) << headlessDisplay().caption;
    s.answerSaveDialog("cells/town.cel");
    // The save dialog is answered first, so the save button writes without waiting.
    clickAt(s, toolbar(1));
    EXPECT_TRUE(titleEnds(kPlainTitle)) << headlessDisplay().caption;
    clickAt(s, toolbar(4));   // an undo is a change too
    EXPECT_TRUE(titleEnds(kMarkedTitle)) << headlessDisplay().caption;

    // Two modified documents: the mark stays until both are saved.
    snapshotMap();
    s.map().squares[0][0].cell = 3;
    s.answerSaveDialog("cells/town.cel");
    // The answered cell file is saved while the map stays modified, so the mark remains until the
    // map is saved too.
    clickAt(s, toolbar(1));
    EXPECT_TRUE(titleEnds(kMarkedTitle)) << headlessDisplay().caption;
    s.answerSaveDialog("map/town.map");
    clickAt(s, toolbar(1));
    EXPECT_TRUE(titleEnds(kPlainTitle)) << headlessDisplay().caption;
}

// A normal save of the same change gives the bytes a recovery file must match.
std::vector<std::uint8_t> savedBytesOfStampedCells() {
    Scenario s;
    stampCell32(s);
    s.answerSaveDialog("saved.cel");
    clickAt(s, toolbar(1));
    return s.readFile("saved.cel");
}

TEST(UnsavedWork, ATerminationSignalRecoversTheModifiedCellsAndTheNextStartSaysWhere) {
    const std::vector<std::uint8_t> expected = savedBytesOfStampedCells();
    ASSERT_FALSE(expected.empty());
    // The process id keeps this copy's folder apart from other runs.
    const fs::path next = fs::temp_directory_path() / ("bf_recovered_" + std::to_string(::getpid()));
    fs::remove_all(next);
    {
        Scenario s;
        const std::vector<std::uint8_t> userFile = s.readFile("cells/town.cel");
        const std::vector<std::uint8_t> systemFile = s.readFile("save/system.c");
        stampCell32(s);
        s.clearMessages();
        catchTerminationSignals();
        raise(SIGTERM);
        // Default handlers come back once the one raised signal is caught, so later signals act
        // normally on the test process.
        for (int sig : {SIGTERM, SIGINT, SIGHUP}) std::signal(sig, SIG_DFL);
        testing::internal::CaptureStderr();
        s.frames(1);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(s.running());
        EXPECT_TRUE(s.messages().empty()) << "no dialog while ending: " << s.messages().front().text;

        // The recovery file matches a normal save, while the user's file and the system file keep
        // their bytes.
        EXPECT_EQ(s.readFile("save/recovery/town.cel"), expected);
        EXPECT_EQ(s.readFile("cells/town.cel"), userFile);
        EXPECT_EQ(s.readFile("save/system.c"), systemFile);
        EXPECT_FALSE(s.fileExists("save/recovery/town_part.cel")) << "the part bank was not modified";
        EXPECT_NE(said.find(s.path("save/recovery/town.cel").string()), std::string::npos) << said;
        // The folder is copied out while s still exists, so the next start reads the recovery left
        // behind.
        fs::copy(s.dir(), next, fs::copy_options::recursive);
    }
    // Cleared before the next start so the earlier request does not end it.
    resetTermination();

    Scenario t{next.string()};
    ASSERT_EQ(t.messages().size(), 1u);
    EXPECT_EQ(t.messages()[0].title, "データの復旧");
    const std::string& text = t.messages()[0].text;
    EXPECT_NE(text.find(t.path("save/recovery").string() + "\n  town.cel\n"), std::string::npos) << text;
    // The note is removed once shown, so the recovery is reported only once.
    EXPECT_FALSE(t.fileExists(kRecoveryNote)) << "told once";
    EXPECT_TRUE(t.fileExists("save/recovery/town.cel"));
    fs::remove_all(next);
}

// A second recovery keeps the first one's file, and an unnamed document gets
// its fixed name; nothing modified writes nothing.
TEST(UnsavedWork, RecoveryNeverWritesOverAFileAndNamesUnnamedDocuments) {
    Scenario s;
    // An existing file at the recovery name pushes the new one to town-2.cel.
    s.writeFile("save/recovery/town.cel", {1, 2, 3});
    stampCell32(s);
    s.docs().sxyModified = true;
    // An empty events file name makes recovery fall back to untitled.evt.
    s.config().sxyFile[0] = '\0';
    requestTermination(SIGINT);
    s.frames(1);
    resetTermination();
    EXPECT_FALSE(s.running());
    EXPECT_EQ(s.readFile("save/recovery/town.cel"), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_TRUE(s.fileExists("save/recovery/town-2.cel"));
    EXPECT_TRUE(s.fileExists("save/recovery/untitled.evt"));
    std::string note;
    ASSERT_TRUE(readRecoveryNote(note));
    // The note lists each recovered file on its own line, cells before events.
    EXPECT_EQ(note, "save/recovery/town-2.cel\nsave/recovery/untitled.evt\n");
}

TEST(UnsavedWork, ASignalWhileMinimisedEndsTheLoopAndWritesNothingWhenNothingChanged) {
    Scenario s;
    s.minimise();
    requestTermination(SIGHUP);
    s.frames(1);
    resetTermination();
    EXPECT_FALSE(s.running());
    // Nothing was modified, so not even the recovery folder is made.
    EXPECT_FALSE(s.fileExists("save/recovery"));
    EXPECT_TRUE(s.messages().empty());
}

}  // namespace
}  // namespace bf
