// sxy/sxy_def.c, its option lists and obj_char/char_file.c.
#include <cstring>

#include "doc_test_util.h"

namespace bf::test {
namespace {

// Creates the sxy and obj_char folders under the test folder, where readSxyDefinitionsIn looks;
// def reads one field of the global table.
class Definitions : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        std::filesystem::create_directories(dir / "sxy");
        std::filesystem::create_directories(dir / "obj_char");
    }
    const SxyFieldDef& def(int section, int field) { return sxyDefinitions().sections[section][field]; }
};

TEST_F(Definitions, FieldLinesSectionsAndOptionLists)
{
    // Lines are tab-separated: section, name, type, default, special, option list file. A line
    // starting with a tab, an unknown section word like "x" and even an empty line stay in the
    // current section, and ".end" stops reading.
    writeText(dir / "sxy/sxy_def.c",
              "// a comment line\r\n"
              "OBJ\tDoorID:Door Number\tNUMBER10\t0\tFALSE\tFALSE\r\n"
              "\tLook\tSELECT\tNULL\tCHAR\tlooks.txt\r\n"
              "\r\n"
              "x\tName\tB_MOJI\tNODATA\tHEIGHT\tFALSE\r\n"
              "POS\tScript\tS_MOJI\t3\tnone\tFALSE\n"
              "\tKind\tDUMMY\t-1\tFALSE\tmissing.txt\n"
              "\tAfterBad\tBOGUS\t258\tFALSE\tFALSE\n"
              ".end\n"
              "BG\tnever read\tNUMBER16\t0\tFALSE\tFALSE\n");
    writeText(dir / "sxy/looks.txt", "// options\nLEFT\nRIGHT\n" + std::string(70, 'L') + "\n.end\nAFTER\n");
    readSxyDefinitionsIn(dir.string());
    const SxyDefinitions& d = sxyDefinitions();
    // OBJ counts DoorID, Look, the empty line and the "x" line; BG stays at 0 because its line
    // follows ".end".
    EXPECT_EQ(d.fieldCounts[SECTION_OBJ], 4);
    EXPECT_EQ(d.fieldCounts[SECTION_POS], 3);
    EXPECT_EQ(d.fieldCounts[SECTION_BG], 0);

    // Names keep 16 characters, and fieldComment is the text before the colon.
    EXPECT_STREQ(def(SECTION_OBJ, 0).name, "DoorID:Door Numb");
    EXPECT_EQ(fieldComment(def(SECTION_OBJ, 0)), "DoorID");
    EXPECT_EQ(def(SECTION_OBJ, 0).type, NUMBER10);
    EXPECT_EQ(def(SECTION_OBJ, 0).defaultCode, 0);
    EXPECT_EQ(def(SECTION_OBJ, 0).options, nullptr);

    const SxyFieldDef& look = def(SECTION_OBJ, 1);
    EXPECT_EQ(look.type, SELECT);
    EXPECT_EQ(look.defaultCode, kDefaultNull);
    EXPECT_EQ(look.special, SPECIAL_CHAR);
    ASSERT_NE(look.options, nullptr);
    // looks.txt skips its comment line and stops at ".end", giving three options, with the
    // 70-character one kept to 63. An index past the count reads as an empty text.
    EXPECT_EQ(look.options->count, 3);
    EXPECT_STREQ(optionText(look, 1), "RIGHT");
    EXPECT_EQ(std::strlen(optionText(look, 2)), 63u);
    EXPECT_STREQ(optionText(look, 3), "");

    const SxyFieldDef& empty = def(SECTION_OBJ, 2);  // the empty line
    EXPECT_STREQ(empty.name, "");
    EXPECT_EQ(empty.type, NUMBER10);
    EXPECT_EQ(empty.defaultCode, 0);

    EXPECT_EQ(def(SECTION_OBJ, 3).type, B_MOJI);  // "x" keeps the section
    EXPECT_EQ(def(SECTION_OBJ, 3).defaultCode, kDefaultNoData);
    EXPECT_EQ(def(SECTION_OBJ, 3).special, SPECIAL_HEIGHT);

    EXPECT_EQ(def(SECTION_POS, 0).type, S_MOJI);
    EXPECT_EQ(def(SECTION_POS, 0).defaultCode, 3);
    EXPECT_EQ(def(SECTION_POS, 0).special, SPECIAL_NONE);
    EXPECT_EQ(def(SECTION_POS, 1).type, DUMMY);
    // -1 kept to 8 bits is 255.
    EXPECT_EQ(def(SECTION_POS, 1).defaultCode, 255);
    EXPECT_EQ(def(SECTION_POS, 1).options, nullptr);  // its list file is missing
    EXPECT_EQ(def(SECTION_POS, 2).type, NUMBER10);     // unknown type: unchanged
    EXPECT_EQ(def(SECTION_POS, 2).defaultCode, 2);     // 258 kept to 8 bits
    // Only looks.txt counts: missing.txt can't be opened, and fields whose list column says FALSE
    // get no list.
    EXPECT_EQ(d.optionListCount, 1);

    // resetting records follows these definitions
    SxyRecord r;
    // POS field 0 has default 3, and fields past the three defined read "0". In OBJ, the SELECT
    // field and the NODATA field reset to empty texts.
    resetSxyRecord(SXY_POS, r);
    EXPECT_STREQ(r.fields[0], "3");
    EXPECT_STREQ(r.fields[3], "0");
    resetSxyRecord(SXY_OBJ, r);
    EXPECT_STREQ(r.fields[1], "");  // SELECT
    EXPECT_STREQ(r.fields[3], "");  // NODATA
}

// 20 fields with a list each are offered. The section keeps 14, only 8 lists are loaded, and each
// list keeps 256 of its 300 lines.
TEST_F(Definitions, LinesBeyondTheTablesAreIgnoredAndAFileMayEndWithoutEndMarker)
{
    std::string text = "EXIT\tf0\tA_MOJI\t1\tFALSE\tl0.txt\n";
    for (int i = 1; i < 20; ++i) text += "\tf" + std::to_string(i) + "\tA_MOJI\t1\tFALSE\tl" + std::to_string(i) + ".txt\n";
    // There is no line feed and no ".end" at the end, and reading still completes.
    text += std::string(300, 'N');  // a last, over-long line without a line feed
    writeText(dir / "sxy/sxy_def.c", text);
    std::string many;
    for (int i = 0; i < 300; ++i) many += "opt" + std::to_string(i) + "\n";
    for (int i = 0; i < 20; ++i) writeText(dir / ("sxy/l" + std::to_string(i) + ".txt"), many);
    readSxyDefinitionsIn(dir.string());
    const SxyDefinitions& d = sxyDefinitions();
    EXPECT_EQ(d.fieldCounts[SECTION_EXIT], 14);
    EXPECT_STREQ(def(SECTION_EXIT, 13).name, "f13");
    EXPECT_EQ(d.optionListCount, 8);
    EXPECT_NE(def(SECTION_EXIT, 7).options, nullptr);
    EXPECT_EQ(def(SECTION_EXIT, 8).options, nullptr);  // a ninth list: none
    EXPECT_EQ(def(SECTION_EXIT, 0).options->count, 256);
    EXPECT_STREQ(optionText(def(SECTION_EXIT, 0), 255), "opt255");
}

TEST_F(Definitions, ObjectImageListBuildsPathsUnderTheProject)
{
    writeText(dir / "sxy/sxy_def.c", ".end\n");
    // A tab ends an entry's text, "//" lines are skipped and a backslash becomes "/".
    writeText(dir / "obj_char/char_file.c",
              "hero.bmp\t// the hero\r\n// old.bmp\r\ngirl.bmp\r\nnpc\\boy.bmp\r\n" + std::string(300, 'x') +
                  ".bmp\r\nlast.bmp\r\n.end\r\nnever.bmp\r\n");
    readSxyDefinitionsIn(dir.string());
    const ObjCharTable& t = objCharTable();
    const std::string base = dir.string() + "/obj_char/";
    EXPECT_EQ(std::string(t.entries[0].path), base + "hero.bmp");
    EXPECT_EQ(std::string(t.entries[1].path), base + "girl.bmp");
    EXPECT_EQ(std::string(t.entries[2].path), base + "npc/boy.bmp");
    EXPECT_EQ(t.entries[0].used, 1);
    // an over-long line is cut into pieces at 256 characters; each piece
    // keeps its entry number but a path that does not fit stays unused
    EXPECT_EQ(t.entries[3].used, 0);
    // The 304-character line is cut after 256. Its first piece is too long for a path, so entry 3
    // stays unused. The remaining 48 characters, 44 x's and ".bmp", make entry 4.
    EXPECT_EQ(std::string(t.entries[4].path), base + std::string(44, 'x') + ".bmp");
    EXPECT_EQ(std::string(t.entries[5].path), base + "last.bmp");
    // ".end" stops the list, so never.bmp isn't read.
    EXPECT_EQ(t.entries[6].used, 0);
}

// Without sxy_def.c the object image list isn't read even though its file exists, and no error is
// shown.
TEST_F(Definitions, MissingDefinitionFileReadsNothingNotEvenTheObjectList)
{
    std::filesystem::remove_all(dir / "sxy");
    writeText(dir / "obj_char/char_file.c", "hero.bmp\n");
    readSxyDefinitionsIn(dir.string());
    EXPECT_EQ(sxyDefinitions().fieldCounts[SECTION_OBJ], 0);
    EXPECT_EQ(objCharTable().entries[0].used, 0);
    EXPECT_TRUE(errors().empty());
}

// readSxyDefinitions reads the files under the working directory but builds image paths under
// startDirectory.
TEST_F(Definitions, StartUpReadingUsesTheWorkingDirectoryAndTheStartDirectory)
{
    writeText(dir / "sxy/sxy_def.c", "BG\tKind\tSELECT\t0\tFALSE\tkinds.txt\n.end\n");
    writeText(dir / "sxy/kinds.txt", "BG_ALL_SITE\nBG_D_SITE\n.end\n");
    writeText(dir / "obj_char/char_file.c", "hero.bmp\n.end\n");
    std::strcpy(systemConfig().startDirectory, "/start");
    const auto old = std::filesystem::current_path();
    // The working directory is restored right after the read so later tests don't run inside this
    // test's folder.
    std::filesystem::current_path(dir);
    readSxyDefinitions();
    std::filesystem::current_path(old);
    EXPECT_STREQ(optionText(def(SECTION_BG, 0), 1), "BG_D_SITE");
    EXPECT_STREQ(objCharTable().entries[0].path, "/start/obj_char/hero.bmp");
}

}  // namespace
}  // namespace bf::test
