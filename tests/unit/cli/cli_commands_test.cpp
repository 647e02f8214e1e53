// check, dump and the PNG picture of brindlefax-export, run as a build script
// or git runs them: a separate process in a copy of the generated demo
// project, some of whose files a test spoils first through the document layer.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// stb_image decodes both pictures: another library than the one that wrote the PNG.
#define STB_IMAGE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wcast-align"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wdouble-promotion"
#pragma GCC diagnostic ignored "-Wconversion"
#endif
#include <stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include "document/definitions.h"
#include "document/documents.h"
#include "document/error_sink.h"
#include "document/event_file.h"
#include "document/file_io.h"
#include "document/map_file.h"
#include "document/system_file.h"

namespace fs = std::filesystem;
using namespace bf;

namespace {

// The tool is the one just built in the build tree, not an installed copy; SetUp asserts it exists
// before any test runs it.
const fs::path kTool = fs::path(BF_BINARY_DIR) / "src" / "brindlefax-export";

// Reads the whole file as bytes; a missing file gives an empty string, which the shell and merge
// checks rely on when a run wrote nothing.
std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Splits on '\n' without keeping the separators; a final newline adds no empty last line, but
// blank lines inside stay, so "a\n\nb\n" gives "a", "", "b".
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        out.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return out;
}

// status stays -1 when the shell did not exit normally, so it never equals the tool's own codes 0,
// 1 or 2.
struct ToolRun {
    int status = -1;
    std::string out, err;
};

class CliCommands : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(kTool));
        // mkdtemp rewrites the XXXXXX in place, so pattern afterwards holds the directory it
        // created.
        char pattern[] = "/tmp/bf-cli-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        // project() does not exist yet, so the recursive copy creates root_/town as a fresh copy
        // of the demo for each test.
        fs::copy(BF_DEMO_TEMPLATE, project(), fs::copy_options::recursive);
    }
    // Removes the whole temporary tree, including the out and err capture files kept beside the
    // project.
    void TearDown() override { fs::remove_all(root_); }

    fs::path project() const { return root_ / "town"; }

    // A shell command in `dir`, its output kept.
    ToolRun shell(const fs::path& dir, const std::string& command) {
        ToolRun r;
        // The language settings cleared: the tool's own Japanese in every run.
        const std::string line = "cd '" + dir.string() + "' && unset LANGUAGE LC_ALL LC_MESSAGES LANG && " + command +
                                 " >'" + (root_ / "out").string() +
                                 "' 2>'" + (root_ / "err").string() + "'";
        // The output goes to root_/out and root_/err, outside the project, so the captures never
        // appear in git status and each run overwrites the last one's.
        const int raw = std::system(line.c_str());
        // A shell killed by a signal leaves status at -1.
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = slurp(root_ / "out");
        r.err = slurp(root_ / "err");
        return r;
    }
    // Only the tool's path is quoted; args go to the shell unquoted and are split into words
    // there.
    ToolRun tool(const std::string& args) { return shell(project(), "'" + kTool.string() + "' " + args); }

    // The demo's events with one change, saved over maps/town.evt.
    template <typename Change>
    void changeEvents(Change&& change) {
        // loadEventFile and writeEventFile take the relative path maps/town.evt, so the project
        // must be the current directory while they run.
        const fs::path previous = fs::current_path();
        fs::current_path(project());
        setErrorSink(nullptr);
        // The definitions are reset and read again from the project directory, so each call starts
        // from that copy's files rather than what an earlier test left loaded.
        resetSxyDefinitions();
        readSxyDefinitions();
        ASSERT_TRUE(loadEventFile("maps/town.evt"));
        // change edits the loaded document in place; with an empty change the file is simply
        // loaded and written back.
        change(documents().sxyData);
        ASSERT_TRUE(writeEventFile("maps/town.evt"));
        fs::current_path(previous);
    }

    // The map file's bytes, and the word of one square in them.
    struct MapBytes {
        std::vector<std::uint8_t> data;
        MapFileLayout layout{};
        // Two bytes per square in rows of layout.width after squaresOffset; with width 64,
        // square(20, 12) is at squaresOffset + 2 * (12 * 64 + 20) = squaresOffset + 1576. The
        // size_t cast keeps the product from overflowing int.
        std::uint8_t* square(int x, int y) {
            return data.data() + layout.squaresOffset + 2 * (static_cast<std::size_t>(y) * layout.width + x);
        }
    };
    MapBytes readMap(const fs::path& path) {
        MapBytes m;
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value; on failure the test is marked failed and m still comes back.
        EXPECT_TRUE(readWholeFile(path.c_str(), m.data));
        EXPECT_TRUE(readMapFileLayout(m.data.data(), m.data.size(), m.layout));
        return m;
    }
    void writeBytes(const fs::path& path, const std::vector<std::uint8_t>& data) {
        // The temporary stream truncates the file, and its destructor closes it before the next
        // statement runs.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data.data()),
                                                    static_cast<std::streamsize>(data.size()));
    }

    fs::path root_;
};

// An unspoiled demo gives exit 0 and no output from check, and an empty JSON array when files are
// named explicitly.
TEST_F(CliCommands, TheDemoProjectChecksClean) {
    ToolRun r = tool("check");
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(r.out, "");
    r = tool("check --json maps/town.map maps/town.evt");
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(r.out, "[]\n");
}

// Two findings give exit 1 and exactly two lines of output, each starting with the file and the
// position.
TEST_F(CliCommands, FindingsAreOneLineEachAndStopTheBuild) {
    changeEvents([](SxyData& events) {
        events.tables[SXY_POS].records[0].x = 1030;                 // off the grid
        setObjAlias(events.tables[SXY_OBJ].records[2], 3);          // no such alias
    });
    ToolRun r = tool("check");
    EXPECT_EQ(r.status, 1) << r.err;
    const std::vector<std::string> found = lines(r.out);
    ASSERT_EQ(found.size(), 2u) << r.out;
    // rfind at position 0 checks for a prefix, here the file and x before the y, which the test
    // does not fix.
    EXPECT_EQ(found[0].rfind("maps/town.evt: 1030,", 0), 0u) << found[0];
    EXPECT_NE(found[0].find("POS 0 が 1024×1024 のグリッドの外にあります"), std::string::npos) << found[0];
    EXPECT_NE(found[1].find("OBJ 2 (CAT) の alias が 3 です"), std::string::npos) << found[1];

    r = tool("check --json");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("\"file\": \"maps/town.evt\", \"x\": 1030, \"y\": "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"kind\": \"outside-grid\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"kind\": \"bad-alias\""), std::string::npos) << r.out;
    // The JSON output is a single array closed by "]\n", whatever the order of its entries.
    EXPECT_EQ(r.out.front(), '[');
    EXPECT_EQ(r.out.substr(r.out.size() - 2), "]\n");
}

TEST_F(CliCommands, MalformedCheckAndDumpCommandLines) {
    // Malformed command lines exit with 2; a named file that does not exist is a finding instead,
    // exit 1, naming the file on stderr.
    EXPECT_EQ(tool("check maps/town.map").status, 2);
    EXPECT_EQ(tool("check --reach").status, 2);
    EXPECT_EQ(tool("dump").status, 2);
    EXPECT_EQ(tool("dump save/system.c").status, 2);
    const ToolRun missing = tool("check maps/gone.map maps/town.evt");
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("maps/gone.map"), std::string::npos) << missing.err;
}

// git shows the texts of the three kinds of file through the dump, and a
// change of one square, one field or one cell is a change of one line.
TEST_F(CliCommands, GitDiffShowsOneLineForOneChange) {
    const fs::path repo = project();
    // Every project file kind is routed through the textconv registered as brindlefax just below,
    // so git diffs the dump instead of the bytes.
    std::ofstream(repo / ".gitattributes") << "*.map diff=brindlefax\n*.evt diff=brindlefax\n*.cel diff=brindlefax\n";
    const std::string git = "git -c user.name=t -c user.email=t@example.invalid ";
    ASSERT_EQ(shell(repo, "git init -q . && git config diff.brindlefax.textconv '" + kTool.string() + " dump'").status, 0);
    // Rewriting the events through the document layer before the first commit means the later diff
    // holds only the deliberate field change.
    changeEvents([](SxyData&) {});  // the letter case the editor keeps, before the first commit
    ASSERT_EQ(shell(repo, "git add -A && " + git + "commit -qm start").status, 0);

    MapBytes map = readMap(repo / "maps/town.map");
    // XOR with 0x05 always changes the byte, whatever cell the square held.
    map.square(20, 12)[0] ^= 0x05;  // another cell number on one square
    writeBytes(repo / "maps/town.map", map.data);
    changeEvents([](SxyData& events) { std::strcpy(events.tables[SXY_EXIT].records[1].fields[3], "GARDEN"); });
    std::vector<std::uint8_t> cells;
    ASSERT_TRUE(readWholeFile((repo / "cells/town.cel").c_str(), cells));
    // Starts after the first 23 bytes and moves in 23-byte records until one has a non-zero byte;
    // bit 0 of that record's byte 16 is then flipped.
    std::size_t record = 23;  // the first cell that holds anything: its attribute changes
    while (record + 23 <= cells.size() && std::all_of(&cells[record], &cells[record + 23], [](auto b) { return b == 0; }))
        record += 23;
    // Fails the test if no non-empty record was found before the end of the file.
    ASSERT_LT(record + 23, cells.size());
    cells[record + 16] ^= 0x01;
    writeBytes(repo / "cells/town.cel", cells);

    for (const char* file : {"maps/town.map", "maps/town.evt", "cells/town.cel"}) {
        SCOPED_TRACE(file);
        // With -U0 there are no context lines, so the only lines starting with - or + are the
        // changed ones, apart from the ---/+++ headers skipped below.
        const ToolRun diff = shell(repo, "git diff --no-color -U0 -- " + std::string(file));
        ASSERT_EQ(diff.status, 0) << diff.err;
        std::vector<std::string> removed, added;
        for (const std::string& line : lines(diff.out)) {
            if (line.rfind("---", 0) == 0 || line.rfind("+++", 0) == 0) continue;
            if (line.rfind("-", 0) == 0) removed.push_back(line);
            if (line.rfind("+", 0) == 0) added.push_back(line);
        }
        // Exactly one removed and one added line per file means the dump keeps each square row,
        // event field and cell on a line of its own.
        ASSERT_EQ(removed.size(), 1u) << diff.out;
        ASSERT_EQ(added.size(), 1u) << diff.out;
        EXPECT_EQ(diff.out.find("Binary files"), std::string::npos);
    }
    const ToolRun mapDiff = shell(repo, "git diff --no-color -U0 -- maps/town.map");
    // The square is in row 12, so the removed line is the dump's line for that row.
    EXPECT_NE(mapDiff.out.find("-row   12:"), std::string::npos) << mapDiff.out;
    const ToolRun evtDiff = shell(repo, "git diff --no-color -U0 -- maps/town.evt");
    EXPECT_NE(evtDiff.out.find("-   3 Area: "), std::string::npos) << evtDiff.out;
    EXPECT_NE(evtDiff.out.find("= GARDEN\n"), std::string::npos) << evtDiff.out;
}

// The lines of the first fenced block of README.md after `marker`, without
// their indent.
std::vector<std::string> readmeBlock(const std::string& marker) {
    // A missing marker returns an empty block, which the callers' size assertions then catch.
    const std::string readme = slurp(fs::path(BF_SOURCE_DIR) / "README.md");
    std::vector<std::string> block;
    bool inside = false;
    std::size_t at = readme.find(marker);
    if (at == std::string::npos) return block;
    for (const std::string& raw : lines(readme.substr(at))) {
        // find_first_not_of gives npos for a line of only spaces; min clamps it to the size, so
        // such a line becomes empty instead of throwing.
        const std::string line = raw.substr(std::min(raw.find_first_not_of(' '), raw.size()));
        // The first fence after the marker opens the block and the next one closes it; fences
        // before the marker are never seen because the search starts at it.
        if (line.rfind("```", 0) == 0) {
            if (inside) break;
            inside = true;
        } else if (inside) {
            block.push_back(line);
        }
    }
    return block;
}

// The demo walkthrough's exports and the git recipe that needs no installed
// tool, run as the README writes them, in the demo laid out as the build
// tree has it (build/demo/project beside build/src).
TEST_F(CliCommands, TheReadmesExportAndGitDiffCommandsRunAsWritten) {
    const fs::path build = root_ / "build";
    fs::create_directories(build / "demo");
    // build/src points at the real build output, so commands written relative to
    // build/demo/project reach the tool through it.
    fs::create_directory_symlink(fs::path(BF_BINARY_DIR) / "src", build / "src");
    fs::rename(project(), build / "demo" / "project");
    const fs::path dir = build / "demo" / "project";

    const std::vector<std::string> exports = readmeBlock("6. **Export.**");
    ASSERT_GE(exports.size(), 4u);
    EXPECT_EQ(exports[0], "cd build/demo/project");
    for (std::size_t i = 1; i < exports.size(); ++i) {
        const ToolRun run = shell(dir, exports[i]);
        EXPECT_EQ(run.status, 0) << exports[i] << "\n" << run.err;
    }
    // Each export the walkthrough produces must exist in the project afterwards.
    for (const char* made : {"field_cell.c", "town_cell.c", "town_map.c", "town.sxy", "town.sym", "town.bmp"})
        EXPECT_TRUE(fs::exists(dir / made)) << made;

    std::ofstream attributes(dir / ".gitattributes");
    for (const std::string& line : readmeBlock("add to the game project's `.gitattributes`")) attributes << line << "\n";
    // Closed so the attributes are on disk before git reads them.
    attributes.close();
    ASSERT_EQ(shell(dir, "git init -q .").status, 0);
    const std::vector<std::string> recipe = readmeBlock("and straight from the build tree");
    // The recipe must be exactly two lines, each run in the project and each required to succeed.
    ASSERT_EQ(recipe.size(), 2u);
    for (const std::string& line : recipe) ASSERT_EQ(shell(dir, line).status, 0) << line;
    const std::string git = "git -c user.name=t -c user.email=t@example.invalid ";
    ASSERT_EQ(shell(dir, "git add -A && " + git + "commit -qm start").status, 0);
    MapBytes map = readMap(dir / "maps/town.map");
    map.square(20, 12)[0] ^= 0x05;
    writeBytes(dir / "maps/town.map", map.data);
    // The added line proves the recipe's textconv is in effect: a plain binary diff would say
    // "Binary files" instead.
    const ToolRun diff = shell(dir, "git diff --no-color -U0 -- maps/town.map");
    EXPECT_NE(diff.out.find("+row   12:"), std::string::npos) << diff.out;
    EXPECT_EQ(diff.out.find("Binary files"), std::string::npos) << diff.out;
}

// The merge driver set up as the README says, in a real git merge of two
// branches: squares and records changed on different branches merge cleanly;
// one square changed on both stops the merge, keeps ours, and is listed
// beside the map for the editor and for check.
TEST_F(CliCommands, GitMergesMapsAndEventsThroughTheDriver) {
    const fs::path repo = project();
    std::ofstream(repo / ".gitattributes") << "*.map  diff=brindlefax merge=brindlefax\n"
                                              "*.evt  diff=brindlefax merge=brindlefax\n"
                                              "*.cel  diff=brindlefax merge=brindlefax\n";
    // The README's line, with the tool found on PATH as an installed one is.
    const std::string git = "PATH='" + kTool.parent_path().string() +
                            "':\"$PATH\" git -c user.name=t -c user.email=t@example.invalid ";
    // git substitutes %O, %A, %B and %P with the base, ours, theirs and the path when it calls the
    // driver.
    ASSERT_EQ(shell(repo, "git init -q -b main . && git config merge.brindlefax.driver "
                          "\"brindlefax-export merge %O %A %B %P\"").status, 0);
    changeEvents([](SxyData&) {});  // the letter case the editor keeps, before the first commit
    ASSERT_EQ(shell(repo, "git add -A && " + git + "commit -qm start").status, 0);
    // The start bytes are kept only to check later that merging does not change the file's size.
    const std::vector<std::uint8_t> start = readMap(repo / "maps/town.map").data;

    // Each paint reads the current file again, so paints on the same branch accumulate.
    auto paint = [&](int x, int y, std::uint8_t cell) {
        MapBytes map = readMap(repo / "maps/town.map");
        map.square(x, y)[0] = cell;
        writeBytes(repo / "maps/town.map", map.data);
    };
    // theirs changes squares (20,12) and (25,14) and an EXIT field; ours changes (21,12) and OBJ
    // 0's x, so no square or record is changed on both sides.
    ASSERT_EQ(shell(repo, "git checkout -qb theirs").status, 0);
    paint(20, 12, 33);
    paint(25, 14, 40);
    changeEvents([](SxyData& events) { std::strcpy(events.tables[SXY_EXIT].records[1].fields[3], "GARDEN"); });
    ASSERT_EQ(shell(repo, "git commit -qam theirs").status, 0);
    ASSERT_EQ(shell(repo, "git checkout -q main").status, 0);
    paint(21, 12, 34);
    changeEvents([](SxyData& events) { events.tables[SXY_OBJ].records[0].x += 1; });
    ASSERT_EQ(shell(repo, "git commit -qam ours").status, 0);

    const ToolRun clean = shell(repo, git + "merge -q --no-edit theirs");
    ASSERT_EQ(clean.status, 0) << clean.out << clean.err;
    MapBytes merged = readMap(repo / "maps/town.map");
    // All three painted cells survive: one from ours and two from theirs.
    EXPECT_EQ(merged.square(20, 12)[0], 33);
    EXPECT_EQ(merged.square(21, 12)[0], 34);
    EXPECT_EQ(merged.square(25, 14)[0], 40);
    EXPECT_EQ(merged.data.size(), start.size());
    const ToolRun events = tool("dump maps/town.evt");
    EXPECT_NE(events.out.find("= GARDEN\n"), std::string::npos);
    // A clean merge leaves no conflicts file beside the map.
    EXPECT_FALSE(fs::exists(repo / "maps/town.map.conflicts"));
    // The merged file is byte for byte what the editor writes when it saves it.
    changeEvents([](SxyData&) {});
    // After loading and saving the merged events through the document layer, git status is empty,
    // so the driver's output matched the editor's bytes.
    EXPECT_EQ(shell(repo, "git status --porcelain").out, "");

    ASSERT_EQ(shell(repo, "git checkout -qb theirs2 && true").status, 0);
    // Both branches now paint square (30,9), with 50 on theirs and 51 on ours, which the driver
    // cannot merge.
    paint(30, 9, 50);
    ASSERT_EQ(shell(repo, "git commit -qam theirs2 && git checkout -q main").status, 0);
    paint(30, 9, 51);
    ASSERT_EQ(shell(repo, "git commit -qam ours2").status, 0);
    const ToolRun conflicting = shell(repo, git + "merge --no-edit theirs2");
    EXPECT_NE(conflicting.status, 0);
    EXPECT_NE(conflicting.out.find("maps/town.map: 30,9: ours cell 51 "), std::string::npos) << conflicting.out;
    EXPECT_NE(conflicting.out.find("CONFLICT"), std::string::npos) << conflicting.out;
    // On conflict the map keeps ours, 51, at the contested square.
    EXPECT_EQ(readMap(repo / "maps/town.map").square(30, 9)[0], 51);
    const std::string list = slurp(repo / "maps/town.map.conflicts");
    EXPECT_EQ(list.rfind("maps/town.map: 30,9: ours cell 51 height", 0), 0u) << list;
    // One conflicting square gives exactly one line in the conflicts list.
    EXPECT_EQ(std::count(list.begin(), list.end(), '\n'), 1);

    // check reads the conflicts file and reports the square as a merge-conflict finding with exit
    // 1.
    const ToolRun check = tool("check --json maps/town.map maps/town.evt");
    EXPECT_EQ(check.status, 1);
    EXPECT_NE(check.out.find("\"x\": 30, \"y\": 9, \"kind\": \"merge-conflict\""), std::string::npos) << check.out;
}

TEST_F(CliCommands, MergeRefusesWhatItCannotReadAndLeavesOursAlone) {
    const fs::path maps = project() / "maps";
    // ours.map is the file merge would overwrite; each refused run must leave its bytes unchanged.
    fs::copy_file(maps / "town.map", maps / "ours.map");
    std::vector<std::uint8_t> shortMap = readMap(maps / "town.map").data;
    shortMap.resize(shortMap.size() - 3);
    writeBytes(maps / "short.map", shortMap);
    const std::string ours = slurp(maps / "ours.map");
    // Refused cases: theirs three bytes short, a missing base, and an event file given as theirs
    // for maps.
    for (const char* args : {"maps/town.map maps/ours.map maps/short.map maps/town.map",
                             "maps/gone.map maps/ours.map maps/town.map maps/town.map",
                             "maps/town.map maps/ours.map maps/town.evt maps/town.map"}) {
        SCOPED_TRACE(args);
        const ToolRun r = tool(std::string("merge ") + args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("maps/town.map"), std::string::npos) << r.err;
        EXPECT_EQ(slurp(maps / "ours.map"), ours);
    }
    // Only two of the needed paths exits with 2.
    EXPECT_EQ(tool("merge maps/town.map maps/ours.map").status, 2);
    // Without PATH, and with a name that says nothing, the kind comes from the content.
    fs::copy_file(maps / "town.evt", maps / "ours-events");
    // Base and theirs are the same event file, so the merge succeeds and ours ends up equal to
    // town.evt.
    const ToolRun same = tool("merge maps/town.evt maps/ours-events maps/town.evt");
    EXPECT_EQ(same.status, 0) << same.err;
    EXPECT_EQ(slurp(maps / "ours-events"), slurp(maps / "town.evt"));
}

// Decoded by another library than the one that wrote it, the PNG holds the
// BMP's pixels.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;  // 0xRRGGBB
};

Picture decode(const fs::path& path) {
    Picture p;
    int channels = 0;
    // Asking for 3 channels makes stb_image return packed RGB, whatever the file stores; on
    // failure pixels stays empty and the size checks fail.
    unsigned char* data = stbi_load(path.c_str(), &p.width, &p.height, &channels, 3);
    if (!data) return p;
    for (int i = 0; i < p.width * p.height; ++i)
        p.pixels.push_back(static_cast<std::uint32_t>(data[3 * i] << 16 | data[3 * i + 1] << 8 | data[3 * i + 2]));
    stbi_image_free(data);
    return p;
}

TEST_F(CliCommands, ThePngHoldsTheBmpsPixels) {
    // The BMP and the PNG are written with the same options, first plain and then with events and
    // without the grid, so both outputs are compared under each.
    for (const char* options : {"", "--events --no-grid "}) {
        SCOPED_TRACE(options);
        ASSERT_EQ(tool(std::string("image ") + options + "town.bmp").status, 0);
        const ToolRun png = tool(std::string("image ") + options + "town.PNG");
        ASSERT_EQ(png.status, 0) << png.err;
        // The upper-case extension still gives a PNG; the tool prints the name it wrote.
        EXPECT_EQ(png.out, "town.PNG\n");
        // Bytes 1 to 3 of a PNG file's signature spell PNG.
        EXPECT_EQ(slurp(project() / "town.PNG").substr(1, 3), "PNG");
        const Picture bmp = decode(project() / "town.bmp");
        const Picture fromPng = decode(project() / "town.PNG");
        // The picture is 48 by 32 squares at 16 pixels each, the same area the searches below
        // walk.
        ASSERT_EQ(bmp.width, 48 * 16);
        ASSERT_EQ(bmp.height, 32 * 16);
        EXPECT_EQ(fromPng.width, bmp.width);
        EXPECT_EQ(fromPng.height, bmp.height);
        EXPECT_TRUE(fromPng.pixels == bmp.pixels);
    }
}

// A walkable pocket closed off by fences is tinted; a position event moved
// into a tree is framed, as check reports it.
TEST_F(CliCommands, TheReachPictureTintsWhatNoExitReachesAndFramesFindings) {
    MapBytes map = readMap(project() / "maps/town.map");
    const int areaX = map.layout.areaX, areaY = map.layout.areaY;
    auto word = [&](int x, int y) { return readU16(map.square(x, y)); };
    // A square counts as open here when its low 10 bits are non-zero and bit 0x400 is clear.
    auto open = [&](int x, int y) { return (word(x, y) & 0x3FF) != 0 && !(word(x, y) & 0x400); };
    int pocketX = -1, pocketY = -1;
    // The search stays one square inside the area, so every neighbour it tests is inside the area
    // too; it stops at the first open square whose four neighbours are open.
    for (int y = areaY + 1; y < areaY + 31 && pocketX < 0; ++y)
        for (int x = areaX + 1; x < areaX + 47 && pocketX < 0; ++x)
            if (open(x, y) && open(x - 1, y) && open(x + 1, y) && open(x, y - 1) && open(x, y + 1))
                pocketX = x, pocketY = y;
    ASSERT_GE(pocketX, 0);
    // Sets bit 0x04 in the second byte of each of the four neighbours, leaving the found square
    // itself unchanged.
    for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) map.square(pocketX + dx, pocketY + dy)[1] |= 0x04;
    writeBytes(project() / "maps/town.map", map.data);
    int treeX = -1, treeY = -1;
    // Scans row areaY + 20 for the first square that is not open, to move POS 0 onto.
    for (int x = areaX; x < areaX + 48 && treeX < 0; ++x)
        if (!open(x, areaY + 20)) treeX = x, treeY = areaY + 20;
    ASSERT_GE(treeX, 0);
    changeEvents([&](SxyData& events) {
        events.tables[SXY_POS].records[0].x = static_cast<std::uint16_t>(treeX);
        events.tables[SXY_POS].records[0].y = static_cast<std::uint16_t>(treeY);
    });
    const ToolRun check = tool("check");
    EXPECT_EQ(check.status, 1);
    // check names the square the position event now sits on.
    EXPECT_NE(check.out.find(std::to_string(treeX) + "," + std::to_string(treeY) + ": POS 0 にはどの出入口からもたどり着けません"),
              std::string::npos)
        << check.out;

    ASSERT_EQ(tool("image --no-grid plain.png").status, 0);
    const ToolRun reach = tool("image --no-grid --reach reach.png");
    ASSERT_EQ(reach.status, 0) << reach.err;
    const Picture plain = decode(project() / "plain.png");
    const Picture marked = decode(project() / "reach.png");
    ASSERT_EQ(plain.pixels.size(), marked.pixels.size());
    auto at = [](const Picture& p, int squareX, int squareY, int dx, int dy) {
        // Index of pixel (dx, dy) inside square (squareX, squareY), counted from the area's
        // corner, in a row-major picture p.width pixels wide.
        return p.pixels[static_cast<std::size_t>(squareY * 16 + dy) * p.width + squareX * 16 + dx];
    };
    const int px = pocketX - areaX, py = pocketY - areaY;
    for (int d : {0, 7, 15}) {
        const std::uint32_t before = at(plain, px, py, d, d);
        // The tint halves each channel and adds 0x80 to red; the mask stops a low bit sliding into
        // the next channel. For 0x204060: 0x102030 + 0x800000 = 0x902030. Without the mask,
        // 0x010000 would become 0x008000 instead of 0.
        EXPECT_EQ(at(marked, px, py, d, d), ((before >> 1) & 0x7F7F7Fu) + 0x800000u);
    }
    // The frame is drawn in yellow on the square's edges, here the left edge and the bottom row,
    // while its centre keeps the plain picture.
    EXPECT_EQ(at(marked, treeX - areaX, treeY - areaY, 0, 8), 0xFFFF00u);
    EXPECT_EQ(at(marked, treeX - areaX, treeY - areaY, 8, 15), 0xFFFF00u);
    EXPECT_EQ(at(marked, treeX - areaX, treeY - areaY, 8, 8), at(plain, treeX - areaX, treeY - areaY, 8, 8));
    // a square every exit reaches keeps its picture
    EXPECT_EQ(at(marked, px + 3, py, 5, 5), at(plain, px + 3, py, 5, 5));
}

}  // namespace
