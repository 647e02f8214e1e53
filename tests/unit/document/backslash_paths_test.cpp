// Which paths turn backslashes into "/": only the ones read from the
// project's own text files, which the Windows edition may have written. A path
// from a dialog, the command line or the file system keeps them, since a
// backslash is an ordinary character of a file name here.
#include <cstring>

#include "doc_test_util.h"
#include "document/path_text.h"

namespace bf::test {
namespace {

class BackslashPaths : public DocumentTest {};

TEST_F(BackslashPaths, ProjectTextFilesTurnThemIntoSlashes)
{
    struct Case {
        const char* written;
        const char* read;
    } cases[] = {
        {"maps\\town.map", "maps/town.map"},
        {"C:\\game\\maps\\town.map", "C:/game/maps/town.map"},
        {"maps/town.map", "maps/town.map"},
        {"", ""},
    };
    for (const Case& c : cases) {
        char path[kPathSize] = {};
        std::strcpy(path, c.written);
        fromProjectText(path);
        EXPECT_STREQ(path, c.read) << c.written;
    }

    // The system file, the definitions' option lists and the object list.
    writeText(dir / "system.c", "MAP_FILE\t\tmaps\\town.map\r\nSXY_FILE\t\tevents\\town.evt\r\n.end\r\n");
    ASSERT_EQ(readSystemFileAt(pathOf("system.c").c_str()), SystemFileState::Read);
    EXPECT_STREQ(systemConfig().mapFile, "maps/town.map");
    EXPECT_STREQ(systemConfig().sxyFile, "events/town.evt");

    std::filesystem::create_directories(dir / "sxy/lists");
    writeText(dir / "sxy/lists/site.txt", "UP\nDOWN\n.end\n");
    writeText(dir / "sxy/sxy_def.c", "OBJ\tSite\tSELECT\t0\tFALSE\tlists\\site.txt\n.end\n");
    readSxyDefinitionsIn(dir.string());
    ASSERT_NE(sxyDefinitions().sections[SECTION_OBJ][0].options, nullptr);
    EXPECT_EQ(sxyDefinitions().sections[SECTION_OBJ][0].options->count, 2);
}

// A project folder whose name holds a backslash keeps it: only the part read
// from obj_char/char_file.c is turned.
TEST_F(BackslashPaths, TheProjectFolderAndFileSystemPathsKeepThem)
{
    const std::filesystem::path project = dir / "bs\\proj";
    std::filesystem::create_directories(project / "obj_char");
    writeText(project / "obj_char/char_file.c", "npc\\boy.bmp\n.end\n");
    readObjCharListIn(project.string());
    EXPECT_EQ(std::string(objCharTable().entries[0].path), (project / "obj_char/npc/boy.bmp").string());

    // Read and written as named: "a\b.map" is one file, "a/b.map" another.
    std::filesystem::create_directories(dir / "a");
    writeText(dir / "a/b.map", "another file");
    std::vector<std::uint8_t> bytes;
    EXPECT_FALSE(readWholeFile(pathOf("a\\b.map").c_str(), bytes));
    ASSERT_TRUE(writeFileAtomically(pathOf("a\\b.map").c_str(), "mine", 4));
    ASSERT_TRUE(readWholeFile(pathOf("a\\b.map").c_str(), bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "mine");
    ASSERT_TRUE(readWholeFile(pathOf("a/b.map").c_str(), bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "another file");
}

}  // namespace
}  // namespace bf::test
