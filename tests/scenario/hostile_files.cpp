// The editor among hostile files: inputs that are FIFOs or devices, a system
// file it cannot read (kept aside at the exit, never written over), a system
// file that cannot be written at the exit (said, and a failing exit status),
// and a recovery folder that cannot take the unsaved work (a second place).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/termination.h"
#include "shell/shell_state.h"
#include "tools_support.h"

namespace bf {
namespace {

namespace fs = std::filesystem;
using namespace toolscenario;

const char* const kFarewell = "Brindlefaxを終了します。\nお疲れさまでした。";

void replaceByFifo(const fs::path& path) {
    fs::remove(path);
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << path;
}

bool anyMessageHas(const Scenario& s, const std::string& piece) {
    for (const MessageRecord& m : s.messages())
        if (m.text.find(piece) != std::string::npos) return true;
    return false;
}

// Every file the start-up reads, as a FIFO or a device: the editor comes up
// (a blocking open would never let it) and names the files it could not load.
TEST(HostileFiles, InputsThatAreNotRegularFilesNeverStopTheStart) {
    struct Case {
        const char* what;
        void (*prepare)(const fs::path& dir);
        std::vector<const char*> named;   // files the messages must name
    } cases[] = {
        {"documents and an object picture",
         [](const fs::path& dir) {
             for (const char* name : {"chars/town.sch", "cells/town.cel", "map/town.map", "obj_char/hero.bmp"})
                 replaceByFifo(dir / name);
             fs::remove(dir / "events/town.evt");
             fs::create_symlink("/dev/zero", dir / "events/town.evt");
         },
         {"chars/town.sch", "events/town.evt"}},
        {"the definitions", [](const fs::path& dir) { replaceByFifo(dir / "sxy/sxy_def.c"); }, {}},
        {"an option list", [](const fs::path& dir) { replaceByFifo(dir / "sxy/dir.txt"); }, {}},
        {"the object list", [](const fs::path& dir) { replaceByFifo(dir / "obj_char/char_file.c"); }, {}},
        {"the system file",
         [](const fs::path& dir) {
             fs::remove(dir / "save/system.c");
             fs::create_symlink("/dev/zero", dir / "save/system.c");
         },
         {"save/system.c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scenario s{"project", c.prepare};
        EXPECT_TRUE(s.running());
        for (const char* name : c.named) EXPECT_TRUE(anyMessageHas(s, name)) << name;
    }
}

struct UnusableSystemFile {
    const char* what;
    void (*prepare)(const fs::path& dir);
    const char* said;           // the start-up message's reason
    bool keptIsFifo;
};

void writeBinarySystemFile(const fs::path& dir) {
    std::ofstream(dir / "save/system.c", std::ios::binary) << std::string("\x7f" "ELF\x02\x01\x01\0\0\0", 10);
}

// A system file the editor cannot use is named at start-up; at the exit it is
// kept beside under a name of its own (numbered when that is taken) and a new
// one is written; the farewell comes after a message that names both.
TEST(HostileFiles, AnUnusableSystemFileIsSaidAndKeptNeverWrittenOver) {
    std::vector<UnusableSystemFile> cases = {
        {"binary bytes", writeBinarySystemFile, "設定ファイルの形式ではありません。", false},
        {"a FIFO", [](const fs::path& dir) { replaceByFifo(dir / "save/system.c"); }, "設定ファイルを読み込めません。", true},
        {"binary bytes, the first kept name taken",
         [](const fs::path& dir) {
             writeBinarySystemFile(dir);
             std::ofstream(dir / "save/system.c.unreadable") << "earlier";
         },
         "設定ファイルの形式ではありません。", false},
    };
    // Root reads files whatever their permissions; a plain user cannot.
    if (::geteuid() != 0)
        cases.push_back({"no permission to read it",
                         [](const fs::path& dir) { fs::permissions(dir / "save/system.c", fs::perms::none); },
                         "設定ファイルを読み込めません。", false});
    for (const UnusableSystemFile& c : cases) {
        SCOPED_TRACE(c.what);
        Scenario s{"project", c.prepare};
        const bool numbered = s.fileExists("save/system.c.unreadable");
        const std::string kept = numbered ? "save/system.c.unreadable-2" : "save/system.c.unreadable";
        const std::vector<std::uint8_t> before = c.keptIsFifo ? std::vector<std::uint8_t>{} : s.readFile("save/system.c");
        ASSERT_FALSE(s.messages().empty());
        const MessageRecord& notice = s.messages().front();
        EXPECT_NE(notice.text.find(c.said), std::string::npos) << notice.text;
        EXPECT_NE(notice.text.find(s.path("save/system.c").string()), std::string::npos) << notice.text;
        EXPECT_EQ(s.config().fullCellFile[0], '\0') << "started on the defaults";
        s.clearMessages();

        clickAt(s, kCloseCorner);
        ASSERT_FALSE(s.running());
        ASSERT_EQ(s.messages().size(), 2u);
        EXPECT_NE(s.messages()[0].text.find(s.path(kept).string()), std::string::npos) << s.messages()[0].text;
        EXPECT_NE(s.messages()[0].text.find(s.path("save/system.c").string()), std::string::npos);
        EXPECT_EQ(s.messages()[1].text, kFarewell);
        if (c.keptIsFifo)
            EXPECT_TRUE(fs::is_fifo(s.path(kept)));
        else
            EXPECT_EQ(s.readFile(kept), before);
        EXPECT_TRUE(fs::is_regular_file(s.path("save/system.c")));
        EXPECT_NE(s.readFile("save/system.c"), before);
        EXPECT_EQ(shell().exitStatus, 0);
    }
}

// The settings cannot be written at the exit: the file is named in an error
// before the farewell, and the program ends with status 1.
TEST(HostileFiles, AFailedWriteOfTheSystemFileIsShownAndFailsTheExit) {
    struct Case {
        const char* what;
        void (*spoil)(const fs::path& dir);
    } cases[] = {
        {"system.c became a folder",
         [](const fs::path& dir) {
             fs::remove(dir / "save/system.c");
             fs::create_directories(dir / "save/system.c/inside");
         }},
        {"save/ became a file",
         [](const fs::path& dir) {
             fs::remove_all(dir / "save");
             std::ofstream(dir / "save") << "not a folder";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scenario s;
        c.spoil(s.dir());
        s.clearMessages();
        clickAt(s, kCloseCorner);
        ASSERT_FALSE(s.running());
        ASSERT_EQ(s.messages().size(), 2u);
        EXPECT_EQ(s.messages()[0].title, "エラー");
        EXPECT_NE(s.messages()[0].text.find(s.path("save/system.c").string()), std::string::npos) << s.messages()[0].text;
        EXPECT_EQ(s.messages()[1].text, kFarewell);
        EXPECT_EQ(shell().exitStatus, 1);
    }
}

// Sets an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (had_)
            ::setenv(name_, old_.c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

// A termination signal while save/recovery/ cannot take the work: it goes to
// the user's state folder, or when that fails too to the temporary folder,
// and standard error names where.
TEST(HostileFiles, RecoveredWorkGoesToASecondPlaceWhenTheProjectCannotTakeIt) {
    const fs::path places = fs::temp_directory_path() / ("bf_places_" + std::to_string(::getpid()));
    fs::remove_all(places);
    fs::create_directories(places / "tmp");
    std::ofstream(places / "not-a-folder") << "x";
    struct Case {
        const char* what;
        std::string state;           // XDG_STATE_HOME
        fs::path expected;           // where the map goes
    } cases[] = {
        {"to the state folder", (places / "state").string(), places / "state/brindlefax/recovery/town.map"},
        {"to the temporary folder", (places / "not-a-folder").string(),
         places / "tmp" / ("brindlefax-recovery-" + std::to_string(::getuid())) / "town.map"},
    };
    ScopedEnv tmp("TMPDIR", (places / "tmp").string());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedEnv state("XDG_STATE_HOME", c.state);
        Scenario s;
        fs::create_directories(s.path("save"));
        std::ofstream(s.path("save/recovery")) << "a file where the folder should be";
        const std::vector<std::uint8_t> userMap = s.readFile("map/town.map");
        snapshotMap();
        s.map().squares[3][3].cell = 9;
        requestTermination(SIGTERM);
        testing::internal::CaptureStderr();
        s.frames(1);
        const std::string said = testing::internal::GetCapturedStderr();
        resetTermination();
        EXPECT_FALSE(s.running());
        EXPECT_TRUE(fs::is_regular_file(c.expected)) << said;
        EXPECT_NE(said.find(c.expected.string()), std::string::npos) << said;
        EXPECT_EQ(s.readFile("map/town.map"), userMap);
    }
    fs::remove_all(places);
}

}  // namespace
}  // namespace bf
