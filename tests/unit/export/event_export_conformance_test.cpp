// An object event through the editor's load and save and then the event export:
// a label left at "NULL" must still read "NULL" in the game build's table and
// declare no script. The expected texts are written out line by line from the
// layout of the .sxy and .sym files.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "document/event_file.h"
#include "export/exports.h"
#include "export_test_support.h"

namespace bf {
namespace {

using test::Bytes;
using test::ExportTest;
using test::readFile;
using test::writeFile;

// The export writes every "\n" of its layout as CR LF.
std::string crlf(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

using EventExportAfterLoad = ExportTest;

TEST_F(EventExportAfterLoad, NullLabelSurvivesLoadAndSaveIntoTheTables) {
    SxyDefinitions& defs = sxyDefinitions();
    defs.fieldCounts[SECTION_OBJ] = 11;
    SxyFieldDef* obj = defs.sections[SECTION_OBJ];
    std::strcpy(obj[0].name, "ObjID:Object id");
    obj[0].type = B_MOJI;
    std::strcpy(obj[9].name, "Label:Script");
    obj[9].type = S_MOJI;
    obj[9].defaultCode = kDefaultNull;
    std::strcpy(obj[10].name, "Work");
    obj[10].type = DUMMY;
    documents().mapData.areaX = 10;
    documents().mapData.areaY = 4;

    Bytes b;
    b.magic().u8(0).u16(1);
    const char* texts[kSxyFieldCount] = {"hero", "1", "2", "3", "4", "5", "6", "7", "8", "NULL", "w", "", "", ""};
    for (const char* t : texts) {
        char field[kSxyFieldSize] = {};
        std::strcpy(field, t);
        b.raw(field, sizeof field);
    }
    b.u16(12).u16(7).u8(0).u8(1);
    b.u16(0).u16(0).u16(0);
    writeFile("Town.evt", b.data);

    ASSERT_TRUE(loadEventFile("Town.evt"));
    ASSERT_TRUE(saveEventFile("Town.evt"));
    ASSERT_TRUE(exportEvents("Town.evt"));

    EXPECT_EQ(readFile("Town.sxy"), crlf(
        "// Brindlefax Ver.1.33 *.evt -> *.sxy Convert.\n"
        "\n"
        "#define OBJNUM_TOWN\t1\n"
        "#define EXITNUM_TOWN\t0\n"
        "#define POSNUM_TOWN\t0\n"
        "#define BGNUM_TOWN\t0\n"
        "\n"
        "const evObjData\tOBJ_town[] =\n"
        "{\n"
        "\t{\n"
        "\t\tHERO,\t\t// ObjID\n"
        "\t\t1,\t\t// \n"
        "\t\t2,\t\t// \n"
        "\t\t2,\t\t// Xpos\n"
        "\t\t3,\t\t// Ypos\n"
        "\t\t3,\t\t// \n"
        "\t\t4,\t\t// \n"
        "\t\t5,\t\t// \n"
        "\t\t6,\t\t// \n"
        "\t\t7,\t\t// \n"
        "\t\t8,\t\t// \n"
        "\t\tNULL,\t\t// Label\n"
        "\t},\n"
        "\n"
        "};\n"
        "\n"
        "const SXY_DATA\ttown_sxy_data =\n"
        "{\n"
        "\tOBJNUM_TOWN,\t\t\t// field obj max\n"
        "\tEXITNUM_TOWN,\t\t// exit max\n"
        "\tPOSNUM_TOWN,\t\t\t// pos event max\n"
        "\tBGNUM_TOWN,\t\t\t// bg event max\n"
        "\tOBJ_town,\t\t\t// field obj data\n"
        "\tNULL,\t\t\t// exit data\n"
        "\tNULL,\t\t\t// pos event data\n"
        "\tNULL,\t\t\t\t// bg event data\n"
        "};\n"));
    EXPECT_EQ(readFile("Town.sym"), crlf(
        "// Brindlefax Ver.1.33 *.evt -> *.sym Convert.\n"
        "\n"
        "// OBJ ID = 1\n"
        "#define HERO\t1\n"
        "\n"
        "// Exit ID = 0\n"));
}

}  // namespace
}  // namespace bf
