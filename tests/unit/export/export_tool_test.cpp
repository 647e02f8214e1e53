// brindlefax-export as a build script runs it: as a separate process in a copy
// of the fixture game project, its outputs compared byte for byte with the
// golden files under tests/fixtures/export/expected, its exit statuses and its
// messages checked.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path kFixture = fs::path(BF_FIXTURES_DIR) / "export";
const fs::path kTool = fs::path(BF_BINARY_DIR) / "src" / "brindlefax-export";
// The language settings cleared: the tool's own Japanese, whatever the
// environment of the test run says.
const std::string kSourceLanguage = "env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG ";

std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct ToolRun {
    int status = -1;
    std::string out, err;
};

class ExportTool : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(kTool)) << kTool << " is built with the editor";
        char pattern[] = "/tmp/bf-tool-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        fs::copy(kFixture / "project", root_ / "project", fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path project() const { return root_ / "project"; }

    // Runs the tool in the project folder with the given arguments (no shell
    // quoting needed: the tests use plain names), in the given environment.
    ToolRun run(const std::string& args, const std::string& environment = kSourceLanguage) {
        ToolRun r;
        // A hang is a failure too: the run is cut off after a while.
        std::string command = "cd '" + project().string() + "' && " + environment + "timeout 20 '" + kTool.string() +
                              "' " + args + " >'" +
                              (root_ / "out").string() + "' 2>'" + (root_ / "err").string() + "'";
        int raw = std::system(command.c_str());
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = slurp(root_ / "out");
        r.err = slurp(root_ / "err");
        return r;
    }

    void expectSameAs(const fs::path& expected, const fs::path& written) {
        ASSERT_TRUE(fs::exists(written)) << written;
        EXPECT_TRUE(slurp(expected) == slurp(written)) << written << " differs from " << expected;
    }

private:
    fs::path root_;
};

TEST_F(ExportTool, TextExportsMatchTheGoldenFilesInBothForms) {
    struct Form {
        const char* name;
        const char* suffix;
    } forms[] = {{"vex", ".c"}, {"tz", ".dat"}};
    for (const Form& form : forms) {
        std::string converter = std::string("--converter ") + form.name + " ";
        ToolRun cells = run(converter + "cell cel/field.cel cel/town.cel");
        EXPECT_EQ(cells.status, 0) << cells.err;
        EXPECT_EQ(cells.out, std::string("field_cell") + form.suffix + "\ntown_cell" + form.suffix + "\n");
        ToolRun map = run(converter + "map map/town.map");
        EXPECT_EQ(map.status, 0) << map.err;
        ToolRun events = run(converter + "events evt/Town.evt");
        EXPECT_EQ(events.status, 0) << events.err;
        EXPECT_EQ(events.out, "Town.sxy\nTown.sym\n");
        for (const auto& expected : fs::directory_iterator(kFixture / "expected" / form.name))
            expectSameAs(expected.path(), project() / expected.path().filename());
    }
}

TEST_F(ExportTool, ConverterComesFromTheSystemFileUnlessGiven) {
    ToolRun r = run("map map/town.map");  // the fixture's system file says ZEMB_VEX
    EXPECT_EQ(r.status, 0) << r.err;
    expectSameAs(kFixture / "expected/vex/town_map.c", project() / "town_map.c");
}

TEST_F(ExportTool, ImagesMatchTheGoldenFiles) {
    ToolRun events = run("image --events town_events.bmp");
    EXPECT_EQ(events.status, 0) << events.err;
    EXPECT_EQ(events.out, "town_events.bmp\n");
    expectSameAs(kFixture / "expected/image/town_events.bmp", project() / "town_events.bmp");
    ToolRun plain = run("-C . image --no-grid town_plain.bmp");
    EXPECT_EQ(plain.status, 0) << plain.err;
    expectSameAs(kFixture / "expected/image/town_plain.bmp", project() / "town_plain.bmp");
}

TEST_F(ExportTool, EventPositionsFollowTheMapGivenWithMap) {
    // A map whose area starts at (0, 0): every position is printed as stored.
    std::string map = slurp(project() / "map/town.map");
    map[19] = map[20] = map[21] = map[22] = 0;  // areaX and areaY of a version 1 file
    std::ofstream(project() / "origin.map", std::ios::binary) << map;
    ToolRun r = run("events --map origin.map evt/Town.evt");
    EXPECT_EQ(r.status, 0) << r.err;
    std::string sxy = slurp(project() / "Town.sxy");
    EXPECT_NE(sxy.find("\t\tMV_WALK,\t\t// Move\r\n\t\t12,\t\t// Xpos\r\n\t\t7,\t\t// Ypos\r\n"), std::string::npos);
}

TEST_F(ExportTool, FailuresNameTheFileAndStopTheBuild) {
    struct Case {
        std::string args;
        int status;
        std::string err;  // a piece of standard error
    } cases[] = {
        {"cell cel/field.cel cel/gone.cel", 1, "brindlefax-export: cel/gone.cel: コンバートファイルの作成に失敗しました\n"},
        {"events --map gone.map evt/Town.evt", 1, "gone.map: マップファイルが存在しません"},
        {"image no/such/dir/x.bmp", 1, "no/such/dir/x.bmp: セーブに失敗しました"},
        {"-C nowhere map map/town.map", 1, "brindlefax-export: nowhere: "},
        {"map", 2, "map にはマップファイルを1つだけ指定して下さい"},
        {"paint map/town.map", 2, "不明なコマンドです: 'paint'"},
        {"--converter zz map map/town.map", 2, "--converter には vex か tz を指定して下さい"},
        {"map --events map/town.map", 2, "--events と --no-grid は image コマンドのオプションです"},
    };
    for (const Case& c : cases) {
        ToolRun r = run(c.args);
        EXPECT_EQ(r.status, c.status) << c.args;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << c.args << "\n" << r.err;
    }
    // The good file of a failing list is still written and named.
    EXPECT_TRUE(fs::exists(project() / "field_cell.c"));
}

// The language follows LANGUAGE, LC_ALL, LC_MESSAGES and LANG, the first set
// one deciding, whether or not the machine has that locale; the catalogue is
// the build tree's. Each run shows a command-line error, a refusal through the
// editor's own message and the usage's first line.
TEST_F(ExportTool, SpeaksTheLanguageOfTheUsersSettings) {
    struct Texts {
        const char* usage;    // a malformed command line
        const char* refusal;  // an input that cannot be read
        const char* help;     // --help
    };
    const Texts english{"map needs exactly one map file", "cel/gone.cel: Could not create the converted file",
                        "Usage: brindlefax-export"};
    const Texts japanese{"map にはマップファイルを1つだけ指定して下さい",
                         "cel/gone.cel: コンバートファイルの作成に失敗しました", "使い方: brindlefax-export"};
    const struct Case {
        const char* settings;
        const Texts& texts;
    } cases[] = {
        {"LANG=en_US.UTF-8", english},
        {"LANGUAGE=en LANG=C", english},
        {"LANGUAGE=fr:en_GB", english},
        {"LC_MESSAGES=en_GB.UTF-8 LANG=ja_JP.UTF-8", english},
        {"LANG=ja_JP.UTF-8", japanese},
        {"LANG=C", japanese},
        {"", japanese},
        {"LANGUAGE=ja:en LANG=en_US.UTF-8", japanese},
        {"LC_ALL=C LANG=en_US.UTF-8", japanese},
        {"LANG=de_DE.UTF-8", japanese},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        const std::string environment = kSourceLanguage + c.settings + " ";
        ToolRun usage = run("map", environment);
        EXPECT_EQ(usage.status, 2);
        EXPECT_NE(usage.err.find(c.texts.usage), std::string::npos) << usage.err;
        ToolRun refusal = run("cell cel/gone.cel", environment);
        EXPECT_EQ(refusal.status, 1);
        EXPECT_NE(refusal.err.find(c.texts.refusal), std::string::npos) << refusal.err;
        ToolRun help = run("--help", environment);
        EXPECT_EQ(help.out.rfind(c.texts.help, 0), 0u) << help.out.substr(0, 80);
    }
}

// A socket file at `path` (bound and closed: the name stays).
void makeSocketFile(const fs::path& path) {
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << path;
    ::close(fd);
}

// Hostile inputs, outputs that must not be replaced and projects that cannot
// be exported: each is refused with status 1 and a line that names the file,
// at once, and leaves every file as it was.
TEST_F(ExportTool, RefusesWhatWouldHangGarbleOrOverwrite) {
    const std::string goodMap = slurp(project() / "map/town.map");
    struct Case {
        const char* what;
        void (*prepare)(const fs::path& project);
        std::string args;
        std::string err;                 // a piece of standard error
        std::vector<std::string> absent; // names that must not exist afterwards
    } cases[] = {
        {"a FIFO as input", [](const fs::path& p) { ::mkfifo((p / "x.cel").c_str(), 0600); },
         "cell x.cel", "x.cel: コンバートファイルの作成に失敗しました", {"x_cell.c"}},
        {"a device as input", [](const fs::path& p) { fs::create_symlink("/dev/zero", p / "zero.map"); },
         "map zero.map", "zero.map: コンバートファイルの作成に失敗しました", {"zero_map.c"}},
        {"the system file is a link to a device",
         [](const fs::path& p) {
             fs::remove(p / "save/system.c");
             fs::create_symlink("/dev/zero", p / "save/system.c");
         },
         "map map/town.map", "save/system.c: 読み込めません", {"town_map.c"}},
        {"an event file taken for a map", nullptr, "map evt/Town.evt", "evt/Town.evt: ファイルが壊れています。", {"Town_map.c"}},
        {"a map stored 65535 rows tall",
         [](const fs::path& p) {
             std::string map = slurp(p / "map/town.map");
             std::ofstream(p / "tall.map", std::ios::binary)
                 << map.substr(0, 27) << '\0' << '\0' << '\xff' << '\xff' << map.substr(31, 32) << map.substr(map.size() - 96);
         },
         "map tall.map", "tall.map: ファイルが壊れています。", {"tall_map.c"}},
        {"the image over its own map", nullptr, "image map/town.map", "map/town.map: 読み込んだファイルと同じ", {}},
        {"the image over a link to its map", [](const fs::path& p) { fs::create_symlink("map/town.map", p / "link.bmp"); },
         "image link.bmp", "link.bmp: 読み込んだファイルと同じ", {}},
        {"events over their own input", [](const fs::path& p) { fs::copy_file(p / "evt/Town.evt", p / "Town.sxy"); },
         "events Town.sxy", "Town.sxy: 読み込んだファイルと同じ", {"Town.sym"}},
        {"cells over a later input", [](const fs::path& p) { fs::copy_file(p / "cel/town.cel", p / "field_cell.c"); },
         "cell cel/field.cel field_cell.c", "field_cell.c: 読み込んだファイルと同じ", {}},
        {"a FIFO as output", [](const fs::path& p) { ::mkfifo((p / "town_map.c").c_str(), 0600); },
         "map map/town.map", "town_map.c: 通常のファイルではない", {}},
        {"a link to a FIFO as output",
         [](const fs::path& p) {
             ::mkfifo((p / "pipe").c_str(), 0600);
             fs::create_symlink("pipe", p / "out.bmp");
         },
         "image out.bmp", "out.bmp: 通常のファイルではない", {}},
        {"a socket as output", [](const fs::path& p) { makeSocketFile(p / "sock.bmp"); }, "image sock.bmp",
         "sock.bmp: 通常のファイルではない", {}},
        {"events without definitions", [](const fs::path& p) { fs::remove(p / "sxy/sxy_def.c"); }, "events evt/Town.evt",
         "sxy/sxy_def.c: イベント定義ファイルを読み込めません", {"Town.sxy", "Town.sym"}},
        {"events with empty definitions", [](const fs::path& p) { std::ofstream(p / "sxy/sxy_def.c").flush(); },
         "events evt/Town.evt", "sxy/sxy_def.c: イベント定義ファイルにフィールドの定義がありません", {"Town.sxy", "Town.sym"}},
        {"events with definitions that are a folder",
         [](const fs::path& p) {
             fs::remove(p / "sxy/sxy_def.c");
             fs::create_directory(p / "sxy/sxy_def.c");
         },
         "events evt/Town.evt", "sxy/sxy_def.c: イベント定義ファイルを読み込めません", {"Town.sxy", "Town.sym"}},
        {"events without an option list", [](const fs::path& p) { fs::remove(p / "sxy/bg_kind.txt"); },
         "events evt/Town.evt", "sxy/bg_kind.txt: 選択肢ファイルを読み込めません", {"Town.sxy", "Town.sym"}},
        {"no system file", [](const fs::path& p) { fs::remove(p / "save/system.c"); }, "image o.bmp",
         "に save/system.c がありません", {"o.bmp"}},
        {"no system file in the folder of -C", [](const fs::path& p) { fs::create_directory(p / "empty"); },
         "-C empty map map/town.map", "/empty に save/system.c がありません", {"empty/town_map.c"}},
        {"a binary system file",
         [](const fs::path& p) { std::ofstream(p / "save/system.c", std::ios::binary) << std::string("\x7f" "ELF\x02\x01\x01\0\0", 9); },
         "map map/town.map", "save/system.c: 設定ファイルの形式ではありません。", {"town_map.c"}},
        {"a base name with a space", [](const fs::path& p) { fs::copy_file(p / "cel/field.cel", p / "cel/my field.cel"); },
         "cell 'cel/my field.cel'", "cel/my field.cel: ファイル名がCの識別子ではありません", {"my field_cell.c"}},
        {"a base name with a newline",
         [](const fs::path& p) { fs::copy_file(p / "map/town.map", p / "map/to\nwn.map"); },
         "map \"$(printf 'map/to\\nwn.map')\"", "ファイル名がCの識別子ではありません", {"to\nwn_map.c"}},
        {"a base name starting with a digit", [](const fs::path& p) { fs::copy_file(p / "evt/Town.evt", p / "2town.evt"); },
         "events 2town.evt", "2town.evt: ファイル名がCの識別子ではありません", {"2town.sxy", "2town.sym"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(project());
        fs::copy(kFixture / "project", project(), fs::copy_options::recursive);
        if (c.prepare) c.prepare(project());
        std::vector<std::pair<fs::path, std::string>> before;
        for (const char* kept : {"map/town.map", "evt/Town.evt", "cel/town.cel", "Town.sxy", "field_cell.c"})
            if (fs::is_regular_file(project() / kept)) before.emplace_back(project() / kept, slurp(project() / kept));
        ToolRun r = run(c.args);
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
        for (const std::string& name : c.absent) EXPECT_FALSE(fs::exists(project() / name)) << name;
        for (const auto& [path, bytes] : before) EXPECT_TRUE(slurp(path) == bytes) << path << " was changed";
    }
    EXPECT_TRUE(slurp(kFixture / "project/map/town.map") == goodMap);
}

// Replacing a device node needs root, so only root can show that the exporter
// no longer does it; a plain user's run cannot replace one either way.
TEST_F(ExportTool, RefusesToReplaceADeviceNode) {
    if (::geteuid() != 0) GTEST_SKIP() << "creating and replacing a device node needs root";
    // A node of our own (the null device's numbers) in the project: the
    // machine's own /dev is never put at risk, whatever the exporter does.
    ASSERT_EQ(::mknod((project() / "town_map.c").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
    ASSERT_EQ(::mknod((project() / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
    fs::create_symlink("null", project() / "out.bmp");
    for (const char* args : {"map map/town.map", "image out.bmp"}) {
        ToolRun r = run(args);
        EXPECT_EQ(r.status, 1) << args << "\n" << r.err;
        EXPECT_NE(r.err.find("通常のファイルではない"), std::string::npos) << r.err;
    }
    EXPECT_TRUE(fs::is_character_file(project() / "town_map.c"));
    EXPECT_TRUE(fs::is_character_file(project() / "null"));
}

// A link to a regular file: the file it names is replaced, the link stays.
TEST_F(ExportTool, AnOutputThroughALinkReplacesTheLinkedFile) {
    fs::create_directory(project() / "build");
    std::ofstream(project() / "build/town_map.c") << "old";
    fs::create_symlink("build/town_map.c", project() / "town_map.c");
    ToolRun r = run("map map/town.map");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::is_symlink(project() / "town_map.c"));
    expectSameAs(kFixture / "expected/vex/town_map.c", project() / "build/town_map.c");
}

// Ctrl+C in the middle of a large picture: the program ends by the signal and
// its temporary file goes with it; the old picture, if any, is untouched.
TEST_F(ExportTool, AnInterruptedExportLeavesNoTemporaryFile) {
    std::string map = slurp(project() / "map/town.map");
    map[23] = map[25] = 0;   // a 256 x 256 area: a 64 MB picture, written for a while
    map[24] = map[26] = 1;
    std::ofstream(project() / "map/town.map", std::ios::binary) << map;
    std::ofstream(project() / "big.bmp") << "old";
    auto temporaryExists = [&] {
        for (const auto& entry : fs::directory_iterator(project()))
            if (entry.path().filename().string().rfind("big.bmp.", 0) == 0) return true;
        return false;
    };
    // A run that ends before the signal comes (a fast disk) proves nothing:
    // it is tried again.
    bool interrupted = false;
    for (int attempt = 0; attempt < 5 && !interrupted; ++attempt) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (::chdir(project().c_str()) == 0) ::execl(kTool.c_str(), "brindlefax-export", "image", "big.bmp", nullptr);
            ::_exit(127);
        }
        bool seen = false;
        for (int i = 0; i < 200000 && !seen; ++i) seen = temporaryExists();
        ::kill(child, SIGINT);
        int status = 0;
        ::waitpid(child, &status, 0);
        interrupted = seen && WIFSIGNALED(status) && WTERMSIG(status) == SIGINT;
        if (!interrupted) std::ofstream(project() / "big.bmp") << "old";
    }
    ASSERT_TRUE(interrupted) << "the export was never caught in the middle of its picture";
    EXPECT_FALSE(temporaryExists());
    EXPECT_EQ(slurp(project() / "big.bmp"), "old");
}

// The temporary name stays within the file-name limit whenever the final
// name does: an output name of 255 bytes is written.
TEST_F(ExportTool, TheLongestFileNamesAreWritten) {
    const std::string base(248, 'a');   // base_cell.c is 255 bytes long
    fs::copy_file(project() / "cel/field.cel", project() / ("cel/" + base + ".cel"));
    ToolRun r = run("cell cel/" + base + ".cel");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::is_regular_file(project() / (base + "_cell.c")));
}

TEST_F(ExportTool, ImageIsNotWrittenWhenADocumentFailsToLoad) {
    fs::remove(project() / "cel/town.cel");
    ToolRun r = run("image town.bmp");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("cel/town.cel: 非常駐セルファイルが存在しません"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(project() / "town.bmp"));
}

TEST_F(ExportTool, HelpExplainsEveryCommand) {
    ToolRun r = run("--help");
    EXPECT_EQ(r.status, 0);
    for (const char* piece : {"cell FILE.cel", "map FILE.map", "events FILE.evt", "image OUT.bmp", "--converter vex|tz",
                              "-C DIR", "--map", "--events", "--no-grid", "例: brindlefax-export map"})
        EXPECT_NE(r.out.find(piece), std::string::npos) << piece;
    ToolRun v = run("--version");
    EXPECT_EQ(v.status, 0);
    EXPECT_EQ(v.out, "brindlefax-export (Brindlefax Ver.1.33)\n");
}

}  // namespace
