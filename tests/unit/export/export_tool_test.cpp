// brindlefax-export as a build script runs it: as a separate process in a copy
// of the fixture game project, its outputs compared byte for byte with the
// golden files under tests/fixtures/export/expected, its exit statuses and its
// messages checked.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path kFixture = fs::path(BF_FIXTURES_DIR) / "export";
const fs::path kTool = fs::path(BF_BINARY_DIR) / "src" / "brindlefax-export";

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
    // quoting needed: the tests use plain names).
    ToolRun run(const std::string& args) {
        ToolRun r;
        std::string command = "cd '" + project().string() + "' && '" + kTool.string() + "' " + args + " >'" +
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
        {"map", 2, "map needs exactly one map file"},
        {"paint map/town.map", 2, "unknown command 'paint'"},
        {"--converter zz map map/town.map", 2, "--converter takes vex or tz"},
        {"map --events map/town.map", 2, "--events and --no-grid belong to the image command"},
    };
    for (const Case& c : cases) {
        ToolRun r = run(c.args);
        EXPECT_EQ(r.status, c.status) << c.args;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << c.args << "\n" << r.err;
    }
    // The good file of a failing list is still written and named.
    EXPECT_TRUE(fs::exists(project() / "field_cell.c"));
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
                              "-C DIR", "--map", "--events", "--no-grid", "example: brindlefax-export map"})
        EXPECT_NE(r.out.find(piece), std::string::npos) << piece;
    ToolRun v = run("--version");
    EXPECT_EQ(v.status, 0);
    EXPECT_EQ(v.out, "brindlefax-export (Brindlefax Ver.1.33)\n");
}

}  // namespace
