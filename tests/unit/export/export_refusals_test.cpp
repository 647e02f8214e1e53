// The exporter's refusals: each case spoils a fresh copy of the fixture game
// project the way a user or a half-done checkout can, runs brindlefax-export
// as a build script does, and checks the exit status, the line on standard
// error, and that no file of the user's was replaced or garbled.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "document/documents.h"
#include "document/event_file.h"
#include "document/file_io.h"
#include "export_test_support.h"

namespace fs = std::filesystem;
using namespace bf;

namespace {

const fs::path kFixture = fs::path(BF_FIXTURES_DIR) / "export";
const fs::path kTool = fs::path(BF_BINARY_DIR) / "src" / "brindlefax-export";

std::string slurp(const fs::path& path) { return test::readFile(path); }

void spit(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Replaces the first `from` of a text file with `to`.
void edit(const fs::path& path, const std::string& from, const std::string& to) {
    std::string text = slurp(path);
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from << " in " << path;
    spit(path, text.replace(at, from.size(), to));
}

// The event file's sections: where each kind's count word stands.
struct EventSections {
    std::string bytes;
    std::size_t countAt[kSxyKindCount];
};
EventSections readSections(const fs::path& path) {
    EventSections e{slurp(path), {}};
    std::size_t at = kEventHeaderSize;
    for (int k = 0; k < kSxyKindCount; ++k) {
        e.countAt[k] = at;
        const auto* p = reinterpret_cast<const std::uint8_t*>(e.bytes.data()) + at;
        at += 2 + kSxyRecordSize * readU16(p);
    }
    return e;
}

// Field `field` of record `index` of `kind` in the event file set to `text`.
void setEventField(const fs::path& path, int kind, int index, int field, const std::string& text) {
    EventSections e = readSections(path);
    const std::size_t record = e.countAt[kind] + 2 + kSxyRecordSize * static_cast<std::size_t>(index);
    std::string value = text;
    value.resize(kSxyFieldSize, '\0');
    e.bytes.replace(record + static_cast<std::size_t>(field) * kSxyFieldSize, kSxyFieldSize, value);
    spit(path, e.bytes);
}

// The first record of `kind` repeated until the kind holds `count` records.
void growKind(const fs::path& path, int kind, int count) {
    EventSections e = readSections(path);
    const std::size_t first = e.countAt[kind] + 2;
    const auto* p = reinterpret_cast<const std::uint8_t*>(e.bytes.data()) + e.countAt[kind];
    const int had = readU16(p);
    ASSERT_GT(had, 0);
    const std::string record = e.bytes.substr(first, kSxyRecordSize);
    std::string more;
    for (int i = had; i < count; ++i) more += record;
    e.bytes.insert(first + kSxyRecordSize * static_cast<std::size_t>(had), more);
    e.bytes[e.countAt[kind]] = static_cast<char>(count & 0xFF);
    e.bytes[e.countAt[kind] + 1] = static_cast<char>(count >> 8);
    spit(path, e.bytes);
}

struct ToolRun {
    int status = -1;
    std::string out, err;
};

class ExportRefusals : public ::testing::Test {
public:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(kTool)) << kTool << " is built with the editor";
        char pattern[] = "/tmp/bf-refuse-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        fresh();
    }
    void TearDown() override {
        std::system(("chattr -R -i '" + root_.string() + "' 2>/dev/null").c_str());
        fs::remove_all(root_);
    }

    void fresh() {
        std::system(("chattr -R -i '" + root_.string() + "' 2>/dev/null").c_str());
        fs::remove_all(project());
        fs::copy(kFixture / "project", project(), fs::copy_options::recursive);
    }
    fs::path project() const { return root_ / "project"; }
    fs::path at(const std::string& rel) const { return project() / rel; }

    // `command` is a shell command line in the project folder, the tool named $T.
    ToolRun run(const std::string& command) {
        ToolRun r;
        // Grouped, so that a case's own redirection (>/dev/full) is the one that counts.
        const std::string line = "cd '" + project().string() + "' && T='timeout 20 " + kTool.string() + "' && { " +
                                 command + "; } >'" + (root_ / "out").string() + "' 2>'" + (root_ / "err").string() +
                                 "'";
        const int raw = std::system(line.c_str());
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = slurp(root_ / "out");
        r.err = slurp(root_ / "err");
        return r;
    }

    fs::path root_;
};

struct RefusalCase {
    const char* what;
    std::function<void(const fs::path&)> spoil;   // on the project copy
    const char* command;                          // $T is the tool
    int status;
    const char* said;                             // on standard error (or standard output for check)
    std::vector<const char*> untouched;           // files that must keep their bytes
    std::vector<const char*> absent;              // files that must not appear
};

// Runs each case on a fresh copy; the files named untouched are compared
// with their bytes after the spoiling.
void runCases(ExportRefusals& t, const std::vector<RefusalCase>& cases) {
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.what);
        t.fresh();
        if (c.spoil) c.spoil(t.project());
        std::vector<std::string> before;
        for (const char* file : c.untouched) before.push_back(slurp(t.at(file)));
        const ToolRun r = t.run(c.command);
        EXPECT_EQ(r.status, c.status) << r.out << r.err;
        EXPECT_NE((r.err + r.out).find(c.said), std::string::npos) << "said: " << r.err << r.out;
        for (std::size_t i = 0; i < c.untouched.size(); ++i)
            EXPECT_TRUE(slurp(t.at(c.untouched[i])) == before[i]) << c.untouched[i] << " changed";
        for (const char* file : c.absent) EXPECT_FALSE(fs::exists(t.at(file))) << file << " was written";
    }
}

const auto removeFile = [](const char* rel) { return [rel](const fs::path& p) { fs::remove(p / rel); }; };

TEST_F(ExportRefusals, RefusesWhatWouldLoseOrGarbleAFile) {
    const std::string jisName = "\x83\x70\x83\x89";   // "パラ" in Shift-JIS
    runCases(*this, {
        // Paths from the command line keep their backslashes.
        {"a backslash is part of the name",
         [](const fs::path& p) { fs::create_directories(p / "a"); fs::copy(p / "map/town.map", p / "a/b.map"); },
         "$T map 'a\\b.map'", 1, "a\\b.map", {}, {"b_map.c"}},
        // The picture's name and what it would replace.
        {"image over an event file", nullptr, "$T image evt/Town.evt", 1, "evt/Town.evt", {"evt/Town.evt"}, {}},
        {"image over a note named .bmp", [](const fs::path& p) { spit(p / "notes.bmp", "my notes\n"); },
         "$T image notes.bmp", 1, "notes.bmp", {"notes.bmp"}, {}},
        {"image over an object picture", nullptr, "$T image obj_char/girl.bmp", 1, "obj_char/girl.bmp",
         {"obj_char/girl.bmp"}, {}},
        {"image with another extension", nullptr, "$T image out.gif", 1, "out.gif", {}, {"out.gif"}},
        // Files of the wrong kind, and two inputs for one output.
        {"a map given to cell", nullptr, "$T cell map/town.map", 1, "map/town.map", {}, {"town_cell.c"}},
        {"a cell file with bytes past its records",
         [](const fs::path& p) { spit(p / "cel/field.cel", slurp(p / "cel/field.cel") + "x"); },
         "$T cell cel/field.cel", 1, "cel/field.cel", {}, {"field_cell.c"}},
        {"two inputs, one output name",
         [](const fs::path& p) { fs::create_directories(p / "other"); fs::copy(p / "cel/field.cel", p / "other/field.cel"); },
         "$T cell cel/field.cel other/field.cel", 1, "other/field.cel", {}, {"field_cell.c"}},
        // Event texts that would end or escape the C text.
        {"a line break in a text",
         [](const fs::path& p) { setEventField(p / "evt/Town.evt", SXY_OBJ, 0, 9, "X\n#include \"/etc/hostname\""); },
         "$T events evt/Town.evt", 1, "OBJ 0 のフィールド 9", {}, {"Town.sxy", "Town.sym"}},
        {"a quote in an exit's id",
         [](const fs::path& p) { setEventField(p / "evt/Town.evt", SXY_EXIT, 0, 0, "A\"B"); },
         "$T events evt/Town.evt", 1, "EXIT 0 のフィールド 0", {}, {"Town.sxy", "Town.sym"}},
        {"check reports the unsafe text",
         [](const fs::path& p) { setEventField(p / "evt/Town.evt", SXY_POS, 0, 1, "a\\b"); },
         "$T check --json", 1, "\"kind\": \"unsafe-text\"", {}, {}},
        // Definitions that do not cover the event file.
        {"BG records without a BG section",
         [](const fs::path& p) { edit(p / "sxy/sxy_def.c", "BG\tKind:Bg kind", ".end\nBG\tKind:Bg kind"); },
         "$T events evt/Town.evt", 1, "sxy/sxy_def.c: BG の定義がありません", {}, {"Town.sxy", "Town.sym"}},
        {"a ninth option list",
         [](const fs::path& p) {
             edit(p / "sxy/sxy_def.c", ".end",
                  "\tA\tSELECT\t0\tFALSE\tsite.txt\n\tB\tSELECT\t0\tFALSE\tsite.txt\n\tC\tSELECT\t0\tFALSE\tsite.txt\n.end");
         },
         "$T events evt/Town.evt", 1, "site.txt: 選択肢ファイルは8つまで", {}, {"Town.sxy", "Town.sym"}},
        {"an option list that cannot be read is named by its path",
         [](const fs::path& p) { fs::remove(p / "sxy/site.txt"); },
         "$T events evt/Town.evt", 1, "sxy/site.txt: 選択肢ファイルを読み込めません", {}, {"Town.sxy"}},
        {"check without the definitions", removeFile("sxy/sxy_def.c"), "$T check", 1, "sxy/sxy_def.c", {}, {}},
        {"image --events without the definitions", removeFile("sxy/sxy_def.c"), "$T image --events out.bmp", 1,
         "sxy/sxy_def.c", {}, {"out.bmp"}},
        {"image --events with an unreadable picture",
         [](const fs::path& p) {
             for (const char* name : {"hero", "girl", "ship"}) spit(p / "obj_char" / (std::string(name) + ".bmp"), "junk");
         },
         "$T image --events out.bmp", 1, ".bmp: オブジェクトの画像を読み込めません", {}, {"out.bmp"}},
        // More records than the tables hold.
        {"257 POS records", [](const fs::path& p) { growKind(p / "evt/Town.evt", SXY_POS, 257); },
         "$T events evt/Town.evt", 1, "POS のイベントが 257 個", {}, {"Town.sxy"}},
        {"check reports 257 POS records", [](const fs::path& p) { growKind(p / "evt/Town.evt", SXY_POS, 257); },
         "$T check --json", 1, "\"kind\": \"too-many-records\"", {}, {}},
        // A map area off the grid.
        {"map area past the grid",
         [](const fs::path& p) {
             std::string map = slurp(p / "map/town.map");
             const std::size_t areaX = 63 - 44;   // version 1: the area follows the out-range cells
             map[areaX] = static_cast<char>(1020 & 0xFF);
             map[areaX + 1] = static_cast<char>(1020 >> 8);
             spit(p / "map/town.map", map);
         },
         "$T image out.png", 1, "マップエリアは1024×1024の範囲内に設定して下さい。", {}, {"out.png"}},
        // Standard output that cannot be written.
        {"dump to a full disk", nullptr, "$T dump map/town.map >/dev/full", 1, "standard output", {}, {}},
        {"check to a full disk", nullptr, "$T check --json map/town.map evt/Town.evt >/dev/full", 1,
         "standard output", {}, {}},
        // JSON is UTF-8 whatever the definitions' names are.
        {"check --json converts Shift-JIS names",
         [jisName](const fs::path& p) {
             edit(p / "sxy/sxy_def.c", "\tParam\tNUMBER10", "\t" + jisName + "\tNUMBER10");
             setEventField(p / "evt/Town.evt", SXY_OBJ, 0, 8, "x1");
         },
         "LANGUAGE=en $T check --json", 1, "field 8 パラ: \\\"x1\\\" is not a decimal number", {}, {}},
        // A palette that fails is named itself.
        {"a missing palette", removeFile("chars/field.scl"), "$T image out.bmp", 1, "chars/field.scl:", {}, {}},
    });
}

// Definition lines without a list token (a blank line, which is read as a
// field) name no list: the export goes on.
TEST_F(ExportRefusals, ABlankDefinitionLineNamesNoList) {
    edit(at("sxy/sxy_def.c"), ".end", "\n.end");
    const ToolRun r = run("$T events evt/Town.evt");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::exists(at("Town.sxy")));
}

// A read-only target is refused unless this user may write it. Root may
// write any file, so as root the export replaces it, as `cp` would; the
// plain user's refusal is then shown by running the tool as "nobody".
TEST_F(ExportRefusals, AReadOnlyTargetIsReplacedOnlyWhereTheUserMayWriteIt) {
    spit(at("town_map.c"), "kept\n");
    ASSERT_EQ(::chmod(at("town_map.c").c_str(), 0444), 0);
    const auto expectRefused = [&](const ToolRun& r) {
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_NE(r.err.find("town_map.c: 読み取り専用のファイルのため、書き出せません"), std::string::npos) << r.err;
        EXPECT_EQ(slurp(at("town_map.c")), "kept\n");
    };
    if (::geteuid() != 0) {
        expectRefused(run("$T map map/town.map"));
        return;
    }
    // "nobody" may read and write the project folder, but not the file.
    std::system(("chmod -R a+rwX '" + root_.string() + "' && chmod 0444 '" + at("town_map.c").string() + "'").c_str());
    // A checkout under a private folder (mktemp -d makes one) keeps the tool
    // out of "nobody"'s reach; the plain user's half is then left out.
    const char* kAsNobody = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
    if (run(std::string(kAsNobody) + "$T --version").status == 0)
        expectRefused(run(std::string(kAsNobody) + "$T map map/town.map"));
    else
        std::printf("the exporter cannot be run as nobody from here: the plain user's refusal is not checked\n");
    const ToolRun r = run("$T map map/town.map");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(slurp(at("town_map.c")), "kept\n");
}

// The .sxy and .sym stay a pair when the .sym cannot be replaced after the
// .sxy was: the old .sxy is put back. Only root can make a file immutable.
TEST_F(ExportRefusals, AnImmutableSymKeepsTheOldSxy) {
    if (::geteuid() != 0) GTEST_SKIP() << "making the .sym immutable (chattr +i) needs root";
    spit(at("Town.sxy"), "old sxy\n");
    spit(at("Town.sym"), "old sym\n");
    if (std::system(("chattr +i '" + at("Town.sym").string() + "' 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "this file system cannot make a file immutable";
    const ToolRun r = run("$T events evt/Town.evt");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("Town.sym"), std::string::npos) << r.err;
    EXPECT_EQ(slurp(at("Town.sxy")), "old sxy\n");
    EXPECT_EQ(slurp(at("Town.sym")), "old sym\n");
    std::size_t files = 0;
    for (const auto& entry : fs::directory_iterator(project())) files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 2u) << "no temporary file or kept copy is left behind";
}

// A full disk is named in the editor's words, not the picture library's. A
// file system small enough to fill takes root to mount.
TEST_F(ExportRefusals, AFullDiskIsNamedInTheEditorsWords) {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a small file system to fill needs root";
    const fs::path small = root_ / "small";
    fs::create_directories(small);
    if (std::system(("mount -t tmpfs -o size=4k tmpfs '" + small.string() + "' 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "no tmpfs can be mounted here";
    std::system(("dd if=/dev/zero of='" + (small / "filler").string() + "' bs=4096 count=1 2>/dev/null").c_str());
    for (const char* name : {"out.png", "out.bmp"}) {
        SCOPED_TRACE(name);
        const ToolRun r = run("$T image '" + (small / name).string() + "'");
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find(std::string(name) + ": セーブに失敗しました: ディスクの空き容量が足りません\n"),
                  std::string::npos)
            << r.err;
        EXPECT_EQ(r.err.find("IDAT"), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("libpng"), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(small / name));
    }
    std::system(("umount '" + small.string() + "'").c_str());
}

}  // namespace
