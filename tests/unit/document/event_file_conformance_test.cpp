// Event load and the letter case of S_MOJI fields: the text "NULL" marks a
// field without a script or label, and the event export tests for it exactly,
// so the lower-casing of a load must not turn it into a name.
#include <cstring>

#include "doc_test_util.h"
#include "document/event_file.h"

namespace bf::test {
namespace {

class EventCase : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        SxyDefinitions& defs = sxyDefinitions();
        for (int s = 0; s < kSxySectionCount; ++s) defs.fieldCounts[s] = kSxyFieldCount;
        defs.sections[SECTION_OBJ][9].type = S_MOJI;  // the object's script label
        defs.sections[SECTION_OBJ][9].defaultCode = kDefaultNull;
        defs.sections[SECTION_POS][1].type = S_MOJI;
        defs.sections[SECTION_POS][1].defaultCode = kDefaultNull;
        defs.sections[SECTION_POS][0].type = B_MOJI;
    }
    static const SxyRecord& rec(SxyKind kind, int i) { return documents().sxyData.tables[kind].records[i]; }
};

// One current-format OBJ record with the given label and one POS record with the
// given script.
Bytes currentFile(const std::string& objLabel, const std::string& posScript)
{
    ByteWriter w;
    w.magic().u8(0);
    w.u16(1).zeros(64 * 9).text(objLabel, 64).zeros(64 * 4).u16(3).u16(4).u8(0).u8(1);
    w.u16(0);
    w.u16(1).text("null", 64).text(posScript, 64).zeros(64 * 12).u16(5).u16(6).u8(1).u8(0);
    w.u16(0);
    return w.bytes;
}

TEST_F(EventCase, NullStaysNullWhileOtherTextsAreLowerCased)
{
    struct Case {
        const char* stored;
        const char* loaded;
    };
    const Case cases[] = {
        {"NULL", "NULL"},            // no label: kept for the export's test
        {"Script_A", "script_a"},
        {"NULLA", "nulla"},          // only the whole text NULL is kept
        {"Null", "null"},
    };
    for (const Case& c : cases) {
        writeBytes(dir / "town.evt", currentFile(c.stored, c.stored));
        ASSERT_TRUE(loadEventFile(pathOf("town.evt").c_str())) << c.stored;
        EXPECT_STREQ(rec(SXY_OBJ, 0).fields[9], c.loaded) << c.stored;
        EXPECT_STREQ(rec(SXY_POS, 0).fields[1], c.loaded) << c.stored;
        EXPECT_STREQ(rec(SXY_POS, 0).fields[0], "NULL");  // B_MOJI: upper case as before
    }
    // Unused places were reset to the "NULL" default and keep it too.
    EXPECT_STREQ(rec(SXY_OBJ, 1).fields[9], "NULL");
    EXPECT_STREQ(rec(SXY_POS, 255).fields[1], "NULL");
}

// The older format keeps a "NULL" label while converting; the load that follows
// must not undo that.
TEST_F(EventCase, HeaderlessNullLabelSurvivesTheLoad)
{
    ByteWriter w;
    w.u16(1).text("obj", 64).text("NULL", 64).zeros(64 * 2).zeros(14);
    w.u16(0);
    w.u16(1).u16(1).u16(2).text("p", 64).text("NULL", 64).u8(0).u8(0);
    w.u16(0);
    writeBytes(dir / "old.evt", w.bytes);
    ASSERT_TRUE(loadEventFile(pathOf("old.evt").c_str()));
    EXPECT_STREQ(rec(SXY_OBJ, 0).fields[9], "NULL");
    EXPECT_STREQ(rec(SXY_POS, 0).fields[1], "NULL");
}

}  // namespace
}  // namespace bf::test
