// save/system.c read back at the length limits of a line piece, with the CR LF
// line ends that the writer (and the Windows edition) puts on every line.
#include <cstring>

#include "doc_test_util.h"

namespace bf::test {
namespace {

class SystemFileLimits : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        resetSystemConfig();
    }
};

// A line of 256 bytes before its CR LF: key, tab and a 240-character path fill
// the piece exactly once the line end counts as one byte, so the whole path is
// read and nothing of the line end sticks to it.
TEST_F(SystemFileLimits, PathThatFillsThePieceReadsBackWithoutItsCarriageReturn)
{
    const std::string path = "/" + std::string(239, 'q');  // 15 + 240 + line end = 256
    std::strcpy(systemConfig().fullCharFile, path.c_str());
    std::strcpy(systemConfig().mapFile, "/m.map");
    ASSERT_TRUE(writeSystemFileAt(pathOf("system.c").c_str()));
    resetSystemConfig();
    readSystemFileAt(pathOf("system.c").c_str());
    EXPECT_EQ(std::string(systemConfig().fullCharFile), path);
    EXPECT_STREQ(systemConfig().mapFile, "/m.map");  // the lines after it still read
}

TEST_F(SystemFileLimits, HandWrittenCrLfLinesAtAndPastThePieceLength)
{
    const std::string fits = "/" + std::string(239, 'a');    // whole line 256 bytes with LF
    const std::string cut = "/" + std::string(259, 'b');     // only 241 characters fit
    writeText(dir / "system.c", "FULL_CHAR_FILE\t" + fits + "\r\n" +
                                    "PART_CHAR_FILE\t" + cut + "\r\n" +
                                    "SXY_FILE\t\tx.evt\r\n"
                                    "USER_LEVEL\t\tMASTER\r\n"
                                    ".end\r\n");
    readSystemFileAt(pathOf("system.c").c_str());
    EXPECT_EQ(std::string(systemConfig().fullCharFile), fits);
    EXPECT_EQ(std::string(systemConfig().partCharFile), cut.substr(0, 241));
    EXPECT_STREQ(systemConfig().sxyFile, "x.evt");
    EXPECT_EQ(systemConfig().userLevel, kUserMaster);
}

// A lone CR is not a line end: it stays part of the value.
TEST_F(SystemFileLimits, CarriageReturnWithoutLineFeedStaysInTheValue)
{
    writeText(dir / "system.c", "MAP_FILE\ta\rb.map\r\n.end\r\n");
    readSystemFileAt(pathOf("system.c").c_str());
    EXPECT_STREQ(systemConfig().mapFile, "a\rb.map");
}

}  // namespace
}  // namespace bf::test
