// save/system.c: the line parser's rules, reading whole files (defaults,
// clamping, CR LF, a missing end marker), and the writer's exact bytes.
#include <sys/stat.h>

#include <cstring>

#include "doc_test_util.h"
#include "document/file_io.h"

namespace bf::test {
namespace {

// systemConfig() is shared by every test, so each one starts from a reset record.
class SystemFile : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        resetSystemConfig();
    }
    // Feeds one line through the parser as the reader would: a cleared
    // 256-byte buffer.
    bool parse(const std::string& text)
    {
        char line[kPathSize] = {};
        // copy writes no terminator; the zeroed rest of the buffer ends the line.
        text.copy(line, kPathSize);
        return parseSystemLine(line);
    }
    void readText(const std::string& text)
    {
        writeText(dir / "system.c", text);
        readSystemFileAt(pathOf("system.c").c_str());
    }
};

// The key runs up to the first tab; the value starts after the tabs that follow it and ends at the
// next tab, a CR LF, an LF or the end of the text; only the exact upper-case TRUE sets the flag.
TEST_F(SystemFile, ScreenModeValueRules)
{
    struct Case {
        const char* line;
        bool fullScreen;
    } cases[] = {
        {"SCREEN_MODE\tTRUE\n", true},
        {"SCREEN_MODE\t\t\tTRUE\t\t// comment\n", true},
        {"SCREEN_MODE TRUE\n", false},  // a space is part of the key: unrecognised
        {"SCREEN_MODE\ttrue\n", false},
        {"SCREEN_MODE\tTRUE \n", false},  // spaces belong to the value
        {"SCREEN_MODE\tTRUE\r\n", true},
        {"SCREEN_MODE\tTRUE", true},      // a last line without a line feed
        {"//SCREEN_MODE\tTRUE\n", false},
        {"/ SCREEN_MODE\tTRUE\n", false},
    };
    for (const Case& c : cases) {
        systemConfig().fullScreen = false;
        // The parser returns true only for the end marker, so every setting line must return
        // false.
        EXPECT_FALSE(parse(c.line));
        EXPECT_EQ(systemConfig().fullScreen, c.fullScreen) << c.line;
    }
}

// The marker must start the line, in lower case, and be followed by a tab, a line end or nothing;
// a trailing space or a leading tab makes it an ordinary line.
TEST_F(SystemFile, EndMarkerIsExact)
{
    EXPECT_TRUE(parse(".end\t// 終了\n"));
    EXPECT_TRUE(parse(".end\n"));
    EXPECT_TRUE(parse(".end\r\n"));
    EXPECT_TRUE(parse(".end"));
    EXPECT_FALSE(parse(".end \n"));
    EXPECT_FALSE(parse(".END\n"));
    EXPECT_FALSE(parse("\t.end\n"));
}

TEST_F(SystemFile, KeysAndValues)
{
    SystemConfig& c = systemConfig();
    // Numbers are read from their leading digits: 24xyz gives 24, and abc below gives 0.
    parse("COLOR_MODE\t24xyz\n");
    EXPECT_EQ(c.colorMode, 24);
    parse("USER_LEVEL\tMASTER\n");
    EXPECT_EQ(c.userLevel, kUserMaster);
    // master in lower case does not match MASTER and gives kUserPublic.
    parse("USER_LEVEL\tmaster\n");
    EXPECT_EQ(c.userLevel, kUserPublic);
    parse("CLASSIC_MODE\tTRUE\n");
    EXPECT_TRUE(c.classicMode);
    parse("CONVERTER\tZEMB_TZ\n");
    parse("CONVERTER\tZEMB\n");
    EXPECT_EQ(c.converter, kConverterTz);  // an unknown converter changes nothing
    parse("CONVERTER\tZEMB_VEX\n");
    EXPECT_EQ(c.converter, kConverterVex);
    parse("FULL_CHAR_SIZE\t300\n");
    parse("FULL_CELL_SIZE\tabc\n");
    parse("FULL_PAL_SIZE\t260\n");
    // A single line is not range-checked: 300 and 0 stand as read, and 260 keeps its low 8 bits,
    // 260 - 256 = 4; clamping comes only with the whole-file read below.
    EXPECT_EQ(c.fullCharSize, 300);
    EXPECT_EQ(c.fullCellSize, 0);
    EXPECT_EQ(c.fullPalSize, 4);  // kept to 8 bits
    // Spaces are part of a value; the tab before the comment ends it.
    parse("MAP_FILE\t/a b/c d.map\tcomment\n");
    EXPECT_STREQ(c.mapFile, "/a b/c d.map");
    parse("MAP_FILE\tNULL\n");
    EXPECT_STREQ(c.mapFile, "/a b/c d.map");  // NULL leaves the path
    parse("MAP_FILE\t\n");
    EXPECT_STREQ(c.mapFile, "");              // an empty value empties it
    parse("\tMAP_FILE\tx\n");                 // empty key: ignored
    EXPECT_STREQ(c.mapFile, "");
}

// The buffer has neither a terminator nor a line end, so the parser must stop at kPathSize bytes;
// with SXY_FILE and a tab in front, the value takes the remaining 256 - 9 = 247 bytes.
TEST_F(SystemFile, LinePieceWithoutAnyEndIsIgnoredSafely)
{
    char line[kPathSize];
    std::memset(line, 'A', sizeof line);
    EXPECT_FALSE(parseSystemLine(line));
    std::memcpy(line, "SXY_FILE\t", 9);  // value runs to the end of the buffer
    EXPECT_FALSE(parseSystemLine(line));
    EXPECT_EQ(std::strlen(systemConfig().sxyFile), kPathSize - 9u);
}

TEST_F(SystemFile, MissingFileGivesTheDefaults)
{
    // No file exists at this path, so every value comes from the defaults rather than from the
    // parser.
    readSystemFileAt(pathOf("absent.c").c_str());
    const SystemConfig& c = systemConfig();
    EXPECT_EQ(c.colorMode, 32);
    EXPECT_FALSE(c.fullScreen);
    EXPECT_EQ(c.fullCharSize, 512);
    EXPECT_EQ(c.fullCellSize, 512);
    EXPECT_EQ(c.fullPalSize, kMinFullPalSize);  // 0 is below the settings' range
    EXPECT_EQ(c.userLevel, kUserMaster);
    EXPECT_STREQ(c.fullCharFile, "");
}

TEST_F(SystemFile, OnlyTheEndMarkerLeavesFieldsZeroButSupportedValuesSettled)
{
    // Only the end marker is read, so every field stays zero until the after-read rules settle it:
    // the colour mode goes to 32 and each size rises to its minimum.
    readText(".end\r\nSCREEN_MODE\tTRUE\r\n");
    const SystemConfig& c = systemConfig();
    EXPECT_FALSE(c.fullScreen);  // after the end marker nothing is read
    EXPECT_EQ(c.userLevel, kUserMaster);
    EXPECT_EQ(c.colorMode, 32);  // missing COLOR_MODE falls back to 32
    EXPECT_EQ(c.fullCharSize, kMinFullCharSize);
    EXPECT_EQ(c.fullCellSize, kMinFullCellSize);
    EXPECT_EQ(c.fullPalSize, kMinFullPalSize);
    EXPECT_STREQ(c.mapFile, "");
}

TEST_F(SystemFile, SizesAreClampedAndColourModesSettled)
{
    // Each value is out of range on purpose: 8 is no supported colour mode and becomes 32, 5000
    // and 12 come down to their maximums, and 1 goes up to its minimum.
    readText("COLOR_MODE\t8\nFULL_CHAR_SIZE\t5000\nFULL_CELL_SIZE\t1\nFULL_PAL_SIZE\t12\n");
    EXPECT_EQ(systemConfig().colorMode, 32);
    EXPECT_EQ(systemConfig().fullCharSize, kMaxFullCharSize);
    EXPECT_EQ(systemConfig().fullCellSize, kMinFullCellSize);
    EXPECT_EQ(systemConfig().fullPalSize, kMaxFullPalSize);
}

TEST_F(SystemFile, FileWithoutEndMarkerStopsAtItsEndWithLfLines)
{
    // There is no end marker and no line feed after the last line; the read stops at the end of
    // the file and still takes that last value.
    readText("COLOR_MODE\t24\nSCREEN_MODE\tTRUE\nPART_CELL_FILE\t/x/y.cel");
    EXPECT_EQ(systemConfig().colorMode, 24);
    EXPECT_TRUE(systemConfig().fullScreen);
    EXPECT_STREQ(systemConfig().partCellFile, "/x/y.cel");
}

TEST_F(SystemFile, ColourModeHookHearsEveryChoice)
{
    static int calls;
    static std::uint8_t last;
    calls = 0;
    setColorModeHook([](std::uint8_t mode) { ++calls, last = mode; });
    readText("COLOR_MODE\t24\n.end\n");
    setColorModeHook(nullptr);
    // At least one call is needed; the reader may report the mode more than once, but the last
    // call must carry 24.
    EXPECT_GE(calls, 1);
    EXPECT_EQ(last, 24);
}

TEST_F(SystemFile, WriterProducesTheSharedFileByteForByte)
{
    SystemConfig& c = systemConfig();
    c.colorMode = 24;
    c.fullScreen = true;
    c.userLevel = kUserPublic;
    c.converter = kConverterTz;
    c.fullCharSize = 256;
    c.fullCellSize = 1016;
    c.fullPalSize = 11;
    std::strcpy(c.fullCharFile, "/home/first.last/game dir/chars/field.sch");
    std::strcpy(c.fullCellFile, "/home/first.last/game dir/cells/field.cel");
    std::strcpy(c.sxyFile, "/home/first.last/game dir/town.evt");
    ASSERT_TRUE(writeSystemFileAt(pathOf("system.c").c_str()));
    // An empty golden would mean the fixture was not read, and an empty output would then compare
    // equal.
    const Bytes golden = readBytes(std::filesystem::path(BF_FIXTURES_DIR) / "documents/system_written.c");
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(readBytes(dir / "system.c"), golden);

    // and it reads back to the same record
    resetSystemConfig();
    readSystemFileAt(pathOf("system.c").c_str());
    // c still refers to systemConfig(), so these checks see the values just read back.
    EXPECT_EQ(c.colorMode, 24);
    EXPECT_TRUE(c.fullScreen);
    EXPECT_EQ(c.userLevel, kUserPublic);
    EXPECT_FALSE(c.classicMode);
    EXPECT_EQ(c.converter, kConverterTz);
    EXPECT_EQ(c.fullCharSize, 256);
    EXPECT_EQ(c.fullCellSize, 1016);
    EXPECT_EQ(c.fullPalSize, 11);
    EXPECT_STREQ(c.fullCharFile, "/home/first.last/game dir/chars/field.sch");
    EXPECT_STREQ(c.partCharFile, "");
    EXPECT_STREQ(c.fullCellFile, "/home/first.last/game dir/cells/field.cel");
    EXPECT_STREQ(c.sxyFile, "/home/first.last/game dir/town.evt");
}

TEST_F(SystemFile, AnyColourModeButTwentyFourIsWrittenAsThirtyTwo)
{
    // 8 stays in memory but is written as 32; the converter and map path keep their reset values,
    // which the writer puts down as ZEMB_VEX and NULL.
    systemConfig().colorMode = 8;
    ASSERT_TRUE(writeSystemFileAt(pathOf("system.c").c_str()));
    const Bytes bytes = readBytes(dir / "system.c");
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_NE(text.find("COLOR_MODE\t\t32\t\t\t//"), std::string::npos);
    EXPECT_NE(text.find("CONVERTER\t\tZEMB_VEX\t//"), std::string::npos);
    EXPECT_NE(text.find("MAP_FILE\t\tNULL\r\n"), std::string::npos);
}

TEST_F(SystemFile, LongPathLineIsCutAtTheLinePiece)
{
    const std::string longPath = "/" + std::string(300, 'p');
    // The stored path is 255 characters long, but the reader keeps only 241 of them, so the last
    // 14 are lost on the round trip.
    std::strcpy(systemConfig().fullCharFile, longPath.substr(0, 255).c_str());
    ASSERT_TRUE(writeSystemFileAt(pathOf("system.c").c_str()));
    resetSystemConfig();
    readSystemFileAt(pathOf("system.c").c_str());
    // the key and its tab take 15 of the piece's 256 bytes
    EXPECT_EQ(std::string(systemConfig().fullCharFile), longPath.substr(0, 241));
}

TEST_F(SystemFile, StartDirectoryAndWriteBackThroughIt)
{
    std::filesystem::create_directories(dir / "save");
    const auto old = std::filesystem::current_path();
    // readSystemFile looks for save/system.c from the current folder and records that folder,
    // resolved, as startDirectory.
    std::filesystem::current_path(dir);
    writeText(dir / "save/system.c", "FULL_CELL_SIZE\t100\nMAP_FILE\t/m.map\n.end\n");
    readSystemFile();
    // The old folder is restored before any check, so a failure cannot leave later tests running
    // in dir.
    std::filesystem::current_path(old);
    EXPECT_EQ(std::filesystem::path(systemConfig().startDirectory), std::filesystem::canonical(dir));
    EXPECT_EQ(systemConfig().fullCellSize, 100);
    std::strcpy(systemConfig().sxyFile, "/s.evt");
    writeSystemFile();  // into the recorded folder, not the current one
    resetSystemConfig();
    readSystemFileAt(pathOf("save/system.c").c_str());
    EXPECT_STREQ(systemConfig().mapFile, "/m.map");
    EXPECT_STREQ(systemConfig().sxyFile, "/s.evt");
}

TEST_F(SystemFile, WriteIntoMissingFolderFailsSilentlyAndLeavesNothing)
{
    // startDirectory names a folder that was never made.
    std::strcpy(systemConfig().startDirectory, pathOf("nowhere").c_str());
    writeSystemFile();
    EXPECT_FALSE(std::filesystem::exists(dir / "nowhere"));
    // Neither the folder nor an error entry appears; only the explicit writeSystemFileAt reports
    // the failure, by returning false.
    EXPECT_TRUE(errors().empty());
    EXPECT_FALSE(writeSystemFileAt(pathOf("nowhere/system.c").c_str()));
}

}  // namespace
}  // namespace bf::test
