// The user's files through the editor when something is off: a backslash in a
// chosen name, a file of another kind under a cell name, object pictures too
// large to hold, a recovery folder that already holds many files, and a start
// with documents missing (a half-done checkout).
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "document/definitions.h"
#include "document/event_file.h"
#include "document/file_io.h"
#include "document/map_file.h"
#include "platform/termination.h"
#include "scenario/cell_screen_support.h"
#include "tools_support.h"

namespace bf {
namespace {

namespace fs = std::filesystem;
using namespace cellscenario;
using toolscenario::kCloseCorner;

std::string readText(const fs::path& p) { return toolscenario::fileText(p); }

void writeText(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

bool anyMessageHas(const Scenario& s, const std::string& a, const std::string& b) {
    for (const auto& m : s.messages())
        if (m.text.find(a) != std::string::npos && m.text.find(b) != std::string::npos) return true;
    return false;
}

// A name chosen in the dialog keeps its backslash: "bs\proj" is one folder,
// and the project at "bs/proj" beside it is never written.
void twoLookalikeFolders(const fs::path& dir) {
    fs::create_directories(dir / "bs\\proj");
    fs::create_directories(dir / "bs/proj");
    writeText(dir / "bs/proj/town.map", "another project's map");
}

TEST(UserFilesKept, ABackslashInAChosenNameIsPartOfTheName) {
    Scenario s{"project", twoLookalikeFolders};
    s.answerSaveDialog("bs\\proj/town.map");
    clickAt(s, toolbar(1));
    EXPECT_TRUE(s.messages().empty()) << s.messages()[0].text;
    EXPECT_TRUE(fs::is_regular_file(s.path("bs\\proj/town.map")));
    EXPECT_EQ(readText(s.path("bs/proj/town.map")), "another project's map");
    EXPECT_STREQ(s.config().mapFile, "bs\\proj/town.map");

    s.answerOpenDialog("bs\\proj/town.map");
    clickAt(s, toolbar(2));
    EXPECT_TRUE(s.messages().empty());
}

// A map renamed .cel starts like a cell file (the same magic) but does not
// fit a cell file's size: refused as damaged, the cells kept.
void mapAsCells(const fs::path& dir) { fs::copy_file(dir / "map/town.map", dir / "cells/map.cel"); }

TEST(UserFilesKept, AMapRenamedAsACellFileIsRefused) {
    Scenario s{"project", mapAsCells};
    const Cell before = s.cells().cells[2];
    s.answerOpenDialog("cells/map.cel");
    clickAt(s, toolbar(2));
    ASSERT_EQ(s.messages().size(), 1u);
    EXPECT_EQ(s.messages()[0].text, s.path("cells/map.cel").string() + "\n" + kFileDamaged);
    EXPECT_EQ(std::memcmp(&s.cells().cells[2], &before, sizeof before), 0);
    EXPECT_STREQ(s.config().fullCellFile, "cells/town.cel");
}

// 8000 x 8000 pixels: the header alone says so, which is all the editor reads
// before refusing it.
void hugePicture(const fs::path& dir) {
    std::string bmp(54, '\0');
    bmp[0] = 'B';
    bmp[1] = 'M';
    const auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bmp[at + i] = static_cast<char>(v >> (8 * i));
    };
    put32(10, 54 + 1024);
    put32(14, 40);
    put32(18, 8000);
    put32(22, 8000);
    bmp[26] = 1;
    bmp[28] = 8;
    writeText(dir / "obj_char/hero.bmp", bmp);
}

TEST(UserFilesKept, AnObjectPictureTooLargeIsRefusedNamingIt) {
    Scenario s{"project", hugePicture};
    EXPECT_TRUE(anyMessageHas(s, "obj_char/hero.bmp", kObjectPictureTooLarge));
    EXPECT_EQ(objCharTable().entries[0].frameWidth, 0);
    EXPECT_TRUE(s.running());
}

// The map's recovery name and its numbered forms up to 999 are all taken.
void crowdedRecovery(const fs::path& dir) {
    fs::create_directories(dir / "save/recovery");
    writeText(dir / "save/recovery/town.map", "first");
    for (int n = 2; n <= 999; ++n) writeText(dir / ("save/recovery/town-" + std::to_string(n) + ".map"), "kept");
}

TEST(UserFilesKept, ARecoveryFileIsNeverWrittenOver) {
    Scenario s{"project", crowdedRecovery};
    s.docs().mapModified = true;
    requestTermination(SIGTERM);
    s.frames(1);
    resetTermination();
    EXPECT_FALSE(s.running());
    EXPECT_EQ(readText(s.path("save/recovery/town-999.map")), "kept");
    EXPECT_EQ(readText(s.path("save/recovery/town.map")), "first");
    EXPECT_TRUE(fs::is_regular_file(s.path("save/recovery/town-1000.map")));
}

// A checkout that has not brought the char file and the map yet.
void halfCheckedOut(const fs::path& dir) {
    fs::remove(dir / "chars/town.sch");
    fs::remove(dir / "map/town.map");
}

TEST(UserFilesKept, DocumentsMissingAtStartKeepTheirPlaceInTheSystemFile) {
    Scenario s{"project", halfCheckedOut};
    EXPECT_TRUE(anyMessageHas(s, "chars/town.sch", "常駐キャラファイルが存在しません"));
    EXPECT_TRUE(anyMessageHas(s, "map/town.map", kMapMissing));
    clickAt(s, kCloseCorner);
    ASSERT_FALSE(s.running());
    const std::string system = readText(s.path("save/system.c"));
    EXPECT_NE(system.find("FULL_CHAR_FILE\tchars/town.sch\r\n"), std::string::npos) << system;
    EXPECT_NE(system.find("MAP_FILE\t\tmap/town.map\r\n"), std::string::npos) << system;
    EXPECT_NE(system.find("FULL_CELL_FILE\tcells/town.cel\r\n"), std::string::npos) << system;
}

// The events past the 256th of a kind: said once, on load, naming the file.
void manyEvents(const fs::path& dir) {
    std::string bytes = readText(dir / "events/town.evt");
    std::size_t at = kEventHeaderSize;
    const auto count = [&](std::size_t where) {
        return static_cast<int>(static_cast<unsigned char>(bytes[where]) |
                                (static_cast<unsigned char>(bytes[where + 1]) << 8));
    };
    // Every kind before EXIT is skipped; the first EXIT record is repeated.
    at += 2 + kSxyRecordSize * static_cast<std::size_t>(count(at));
    const int exits = count(at);
    ASSERT_GT(exits, 0);
    const std::string record = bytes.substr(at + 2, kSxyRecordSize);
    std::string more;
    for (int i = exits; i < 300; ++i) more += record;
    bytes.insert(at + 2 + kSxyRecordSize * static_cast<std::size_t>(exits), more);
    bytes[at] = static_cast<char>(300 & 0xFF);
    bytes[at + 1] = static_cast<char>(300 >> 8);
    writeText(dir / "events/town.evt", bytes);
}

TEST(UserFilesKept, MoreThan256EventsOfAKindAreSaidOnceOnLoad) {
    Scenario s{"project", manyEvents};
    int said = 0;
    for (const auto& m : s.messages()) said += m.text == "events/town.evt\n" + std::string(kTooManyEvents);
    EXPECT_EQ(said, 1);
    int used = 0;
    for (const SxyRecord& r : s.sxy().tables[SXY_EXIT].records) used += sxyRecordUsed(SXY_EXIT, r);
    EXPECT_EQ(used, kSxyRecordCount);
}

}  // namespace
}  // namespace bf
