// Event files: packing on save, the headerless conversions, letter-case
// normalisation, oversized counts and refusal of damaged files.
#include <cstring>

#include "doc_test_util.h"
#include "document/event_file.h"

namespace bf::test {
namespace {

// Fixture for the event-file tests: it gives every section the full field count, sets the field
// types and defaults the cases below rely on, and resets each table in both the document and the
// undo copy.
class EventFile : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        SxyDefinitions& defs = sxyDefinitions();
        for (int s = 0; s < kSxySectionCount; ++s) defs.fieldCounts[s] = kSxyFieldCount;
        // OBJ field 0 is upper-cased on load, while OBJ field 9 and ALIAS field 0 are lower-cased;
        // OBJ field 10's "NULL" default and BG field 5's default of 3 show up in unused or
        // unconverted records.
        defs.sections[SECTION_OBJ][0].type = B_MOJI;
        defs.sections[SECTION_OBJ][9].type = S_MOJI;
        defs.sections[SECTION_OBJ][10].defaultCode = kDefaultNull;
        defs.sections[SECTION_ALIAS][0].type = S_MOJI;
        defs.sections[SECTION_EXIT][0].type = B_MOJI;
        defs.sections[SECTION_BG][0].type = SELECT;
        defs.sections[SECTION_BG][5].defaultCode = 3;
        for (int k = 0; k < kSxyKindCount; ++k) {
            resetSxyTable(static_cast<SxyKind>(k), documents().sxyData.tables[k]);
            resetSxyTable(static_cast<SxyKind>(k), sxyUndo().tables[k]);
        }
    }
    SxyRecord& rec(SxyKind kind, int i) { return documents().sxyData.tables[kind].records[i]; }
};

// Record numbers are not stored: the used records of each kind are written one after another and
// get numbered from 0 again on load.
TEST_F(EventFile, SaveWritesUsedRecordsPackedAndLoadRenumbersThem)
{
    std::strcpy(rec(SXY_OBJ, 3).fields[0], "DOOR_1");
    rec(SXY_OBJ, 3).x = 12;
    rec(SXY_OBJ, 3).y = 1023;
    setSxyRecordUsed(SXY_OBJ, rec(SXY_OBJ, 3), true);
    std::strcpy(rec(SXY_OBJ, 7).fields[0], "SIGN");
    setObjAlias(rec(SXY_OBJ, 7), 1);
    setObjAltLook(rec(SXY_OBJ, 7), 1);
    setSxyRecordUsed(SXY_OBJ, rec(SXY_OBJ, 7), true);
    // The last BG place is used, so on load it packs down to place 0.
    setSxyRecordUsed(SXY_BG, rec(SXY_BG, 255), true);
    rec(SXY_BG, 255).fields[13][0] = 'z';
    documents().sxyModified = true;
    ASSERT_TRUE(saveEventFile(pathOf("e.evt").c_str()));
    EXPECT_FALSE(documents().sxyModified);
    EXPECT_STREQ(systemConfig().sxyFile, pathOf("e.evt").c_str());

    const Bytes bytes = readBytes(dir / "e.evt");
    // A 17-byte header (16 magic bytes and a zero byte), four u16 counts, then 902-byte records:
    // 17 + 4 * 2 + 3 * 902, with two OBJ records and one BG record.
    ASSERT_EQ(bytes.size(), 25u + 3 * 902);
    EXPECT_EQ(bytes[16], 0);
    EXPECT_EQ(readU16(&bytes[17]), 2);
    // The EXIT count follows the two OBJ records that start at 19; the POS count follows it, and
    // then the BG count at +4.
    EXPECT_EQ(readU16(&bytes[19 + 2 * 902]), 0);  // EXIT
    EXPECT_EQ(readU16(&bytes[19 + 2 * 902 + 4]), 1);  // BG
    // Each record holds 14 fields of 64 bytes (896), then x at 896 and y at 898.
    EXPECT_EQ(readU16(&bytes[19 + 896]), 12);
    EXPECT_EQ(readU16(&bytes[19 + 898]), 1023);

    // A used record that is not in the file must be gone after the load, since the load replaces
    // every table.
    std::strcpy(rec(SXY_POS, 0).fields[0], "gone");
    setSxyRecordUsed(SXY_POS, rec(SXY_POS, 0), true);
    ASSERT_TRUE(loadEventFile(pathOf("e.evt").c_str()));
    EXPECT_STREQ(rec(SXY_OBJ, 0).fields[0], "DOOR_1");
    EXPECT_EQ(rec(SXY_OBJ, 0).y, 1023);
    // Record 7 was marked as an alias, so its field 0 follows the ALIAS section's S_MOJI rule
    // rather than OBJ's B_MOJI.
    EXPECT_STREQ(rec(SXY_OBJ, 1).fields[0], "sign");  // an alias: ALIAS field 0 is S_MOJI
    EXPECT_EQ(objAltLook(rec(SXY_OBJ, 1)), 1);
    EXPECT_FALSE(sxyRecordUsed(SXY_OBJ, rec(SXY_OBJ, 2)));
    EXPECT_STREQ(rec(SXY_OBJ, 2).fields[10], "NULL");  // reset from the definitions
    EXPECT_TRUE(sxyRecordUsed(SXY_BG, rec(SXY_BG, 0)));
    EXPECT_EQ(rec(SXY_BG, 0).fields[13][0], 'z');
    EXPECT_FALSE(sxyRecordUsed(SXY_POS, rec(SXY_POS, 0)));
    // A successful load leaves the undo copy equal to the loaded events.
    EXPECT_STREQ(sxyUndo().tables[SXY_OBJ].records[0].fields[0], "DOOR_1");
    EXPECT_FALSE(documents().sxyModified);
}

// With nothing used, the file is the header and four zero counts: 17 + 4 * 2 = 25 bytes.
TEST_F(EventFile, NoUsedRecordWritesFourZeroCounts)
{
    ASSERT_TRUE(saveEventFile(pathOf("e.evt").c_str()));
    const Bytes bytes = readBytes(dir / "e.evt");
    ASSERT_EQ(bytes.size(), 25u);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(readU16(&bytes[17 + 2 * k]), 0);
}

TEST_F(EventFile, LoadTurnsCaseByTheDefinitions)
{
    ByteWriter w;
    w.magic().u8(0).u16(1);
    // "Script_A" padded to 64 * 8 fills fields 1 to 8, so "MiXed" lands in field 9, followed by
    // four empty fields, x, y and two bytes.
    w.text("door_1", 64).text("Script_A", 64 * 8).text("MiXed", 64).zeros(64 * 4).u16(0).u16(0).u8(0).u8(1);
    w.u16(0).u16(0).u16(0);
    writeBytes(dir / "case.evt", w.bytes);
    ASSERT_TRUE(loadEventFile(pathOf("case.evt").c_str()));
    EXPECT_STREQ(rec(SXY_OBJ, 0).fields[0], "DOOR_1");
    EXPECT_STREQ(rec(SXY_OBJ, 0).fields[9], "mixed");
    EXPECT_STREQ(rec(SXY_OBJ, 0).fields[1], "Script_A");  // A field of type NUMBER10: untouched

    // Only letters change: the bytes beside them in the table, and bytes
    // with the high bit set, stay.
    const std::string edges = "@AZ[`az{\xC1\xE1\x82\x60";
    // '@' and '[' sit beside 'A' and 'Z', and '`' and '{' sit beside 'a' and 'z'; the same text
    // goes into the upper-casing field 0 and the lower-casing field 9.
    ByteWriter e;
    e.magic().u8(0).u16(1).text(edges, 64).zeros(64 * 8).text(edges, 64).zeros(64 * 4).u16(0).u16(0).u8(0).u8(1);
    e.u16(0).u16(0).u16(0);
    writeBytes(dir / "edges.evt", e.bytes);
    ASSERT_TRUE(loadEventFile(pathOf("edges.evt").c_str()));
    EXPECT_STREQ(rec(SXY_OBJ, 0).fields[0], "@AZ[`AZ{\xC1\xE1\x82\x60");
    EXPECT_STREQ(rec(SXY_OBJ, 0).fields[9], "@az[`az{\xC1\xE1\x82\x60");
}

// One headerless file holding one record of each kind.
Bytes headerlessFile(const std::string& bgKind, const std::string& label)
{
    // The headerless layout has no magic and sizes each record by its kind: OBJ 4 * 64 + 14 = 270,
    // EXIT 262, POS and BG 134 each.
    ByteWriter w;
    w.u16(1);  // OBJ, 270 bytes
    w.text("obj_name", 64).text(label, 64).text("Script_X", 64).text("f7", 64);
    w.u8(2).u8(3).u16(40).u16(50).u8(4).u8(200).u8(6).u8(0xEE).u16(0xFFFE).u8(0x2B).u8(0xEE);
    w.u16(1);  // EXIT, 262 bytes
    w.text("exit_a", 64).u16(7).u16(8).text("F1", 64).text("F2", 64).text("F3", 64).u8(0xA5).u8(0);
    w.u16(1);  // POS, 134 bytes
    w.u16(9).u16(10).text("pos0", 64).text("NULL", 64).u8(255).u8(0x1F);
    w.u16(1);  // BG, 134 bytes
    w.u16(11).u16(12).text(bgKind, 64).text("Sign_1", 64).u8(0x0C).u8(0xEE);
    return w.bytes;
}

// Each old byte or text lands in its own field: some bytes are kept raw, some are written as
// decimal or lower-case hex text, and the BG kind name becomes a number.
TEST_F(EventFile, HeaderlessRecordsAreConvertedFieldByField)
{
    writeBytes(dir / "old.evt", headerlessFile("BG_ITEMPICK", "Script_A"));
    ASSERT_TRUE(loadEventFile(pathOf("old.evt").c_str()));
    const SxyRecord& obj = rec(SXY_OBJ, 0);
    EXPECT_STREQ(obj.fields[0], "OBJ_NAME");  // B_MOJI after loading
    EXPECT_STREQ(obj.fields[9], "script_a");
    EXPECT_STREQ(obj.fields[10], "Script_X");
    EXPECT_STREQ(obj.fields[7], "f7");
    EXPECT_EQ(obj.fields[1][0], 2);
    EXPECT_EQ(obj.fields[2][0], 3);
    EXPECT_EQ(obj.x, 40);
    EXPECT_EQ(obj.y, 50);
    EXPECT_EQ(obj.fields[4][0], 4);
    // 200 is written as decimal text, and the u16 0xFFFE is read as signed, which gives "-2".
    EXPECT_STREQ(obj.fields[5], "200");
    EXPECT_STREQ(obj.fields[6], "6");
    EXPECT_STREQ(obj.fields[8], "-2");
    EXPECT_STREQ(obj.fields[3], "b");
    EXPECT_STREQ(obj.fields[11], "0");  // left as reset
    EXPECT_EQ(obj.flagsOrUsed, 0);
    EXPECT_TRUE(sxyRecordUsed(SXY_OBJ, obj));

    const SxyRecord& exit = rec(SXY_EXIT, 0);
    EXPECT_STREQ(exit.fields[0], "EXIT_A");
    EXPECT_EQ(exit.x, 7);
    EXPECT_STREQ(exit.fields[3], "F3");
    // 0xA5 is written as lower-case hex, as is 0x1F below and 0x0C for the BG record.
    EXPECT_STREQ(exit.fields[4], "a5");
    EXPECT_TRUE(sxyRecordUsed(SXY_EXIT, exit));

    const SxyRecord& pos = rec(SXY_POS, 0);
    EXPECT_EQ(pos.y, 10);
    EXPECT_STREQ(pos.fields[0], "pos0");
    EXPECT_STREQ(pos.fields[1], "NULL");
    EXPECT_STREQ(pos.fields[2], "255");
    EXPECT_STREQ(pos.fields[3], "1f");

    const SxyRecord& bg = rec(SXY_BG, 0);
    EXPECT_EQ(bg.fields[0][0], 7);
    EXPECT_STREQ(bg.fields[1], "sign_1");
    EXPECT_STREQ(bg.fields[2], "c");
    EXPECT_STREQ(bg.fields[5], "3");
    EXPECT_FALSE(sxyRecordUsed(SXY_BG, rec(SXY_BG, 1)));

    // the conversion alone, before the S_MOJI field is lower-cased by the load
    const Bytes odd = headerlessFile("BG_NOTHING", "NULL");
    // Kept static so that the whole set of tables stays out of the test's stack frame.
    static SxyData scratch;
    EventFileCounts counts;
    ASSERT_TRUE(decodeEventFile(odd.data(), odd.size(), scratch, counts));
    EXPECT_FALSE(counts.headed);
    // "BG_NOTHING" has no matching kind, so field 0 keeps 0 from the reset.
    EXPECT_EQ(scratch.tables[SXY_BG].records[0].fields[0][0], 0);  // an unknown kind keeps the reset field
    EXPECT_STREQ(scratch.tables[SXY_OBJ].records[0].fields[9], "NULL");
}

// The file claims 300 OBJ records, more than the 256 places in the table, and each name fills all
// 64 bytes with no terminator.
TEST_F(EventFile, RecordsPastTheTableAreDroppedAndFieldsAlwaysTerminated)
{
    ByteWriter w;
    w.magic().u8(0).u16(300);
    for (int i = 0; i < 300; ++i) {
        const std::string name(64, static_cast<char>('a' + i % 26));  // no terminator in the file
        w.text(name, 64).zeros(64 * 13).u16(static_cast<unsigned>(i)).u16(0).u8(0).u8(1);
    }
    // After the OBJ records: one zeroed EXIT record with x = 5 and y = 6, then zero POS and zero
    // BG counts.
    w.u16(1).zeros(896).u16(5).u16(6).u8(1).u8(0).u16(0).u16(0);
    writeBytes(dir / "big.evt", w.bytes);
    ASSERT_TRUE(loadEventFile(pathOf("big.evt").c_str()));
    // x is written as i, so place 255 holds the 256th record; the 44 records after it are read
    // past but not stored.
    EXPECT_EQ(rec(SXY_OBJ, 255).x, 255);
    EXPECT_EQ(std::strlen(rec(SXY_OBJ, 0).fields[0]), 63u);
    EXPECT_EQ(rec(SXY_EXIT, 0).x, 5);  // the EXIT section follows all 300 OBJ records
    EXPECT_TRUE(sxyRecordUsed(SXY_EXIT, rec(SXY_EXIT, 0)));
}

// Each file is cut short by at least a byte: the headed OBJ record has 901 of its 902 bytes, the
// headerless POS record has 133 of 134, the last BG byte is gone, or only the 16 magic bytes
// remain.
TEST_F(EventFile, DamagedAndMissingFilesKeepTheOldEvents)
{
    ByteWriter counts;
    counts.magic().u8(0).u16(1).zeros(901);
    ByteWriter oldShort;
    oldShort.u16(0).u16(0).u16(1).zeros(133);
    const Bytes full = headerlessFile("BG_BASE", "x");
    writeBytes(dir / "counts.evt", counts.bytes);
    writeBytes(dir / "oldshort.evt", oldShort.bytes);
    writeBytes(dir / "nobg.evt", Bytes(full.begin(), full.end() - 1));
    writeBytes(dir / "magiconly.evt", Bytes(counts.bytes.begin(), counts.bytes.begin() + 16));
    struct Case {
        const char* file;
        const char* message;
    } cases[] = {
        {"absent.evt", kSxyMissing},
        {"counts.evt", kFileDamaged},
        {"oldshort.evt", kFileDamaged},
        {"nobg.evt", kFileDamaged},
        {"magiconly.evt", kFileDamaged},
    };
    // Before every case the events, the modified flag and the file name are set, so that a failed
    // load can be seen to leave all of them as they were and show exactly one message.
    for (const Case& c : cases) {
        shownErrors().clear();
        std::strcpy(rec(SXY_POS, 4).fields[2], "keep");
        setSxyRecordUsed(SXY_POS, rec(SXY_POS, 4), true);
        documents().sxyModified = true;
        std::strcpy(systemConfig().sxyFile, "/old.evt");
        EXPECT_FALSE(loadEventFile(pathOf(c.file).c_str())) << c.file;
        EXPECT_EQ(errors(), std::vector<std::string>{c.message}) << c.file;
        EXPECT_STREQ(rec(SXY_POS, 4).fields[2], "keep");
        EXPECT_TRUE(sxyRecordUsed(SXY_POS, rec(SXY_POS, 4)));
        EXPECT_TRUE(documents().sxyModified);
        EXPECT_STREQ(systemConfig().sxyFile, "/old.evt");
    }
}

// With the last argument true, the 17 header bytes are skipped unchecked and no field changes
// case, so "door_1" stays lower-case in the B_MOJI field.
TEST_F(EventFile, DecodeForTheExportReadsWithoutTheMagicAndChangesNoCase)
{
    ByteWriter w;
    w.text("whatever", 17).u16(1).text("door_1", 896).u16(3).u16(4).u8(0).u8(1).u16(0).u16(0).u16(0);
    static SxyData scratch;
    EventFileCounts counts;
    ASSERT_TRUE(decodeEventFile(w.bytes.data(), w.bytes.size(), scratch, counts, true));
    EXPECT_EQ(counts.stored[SXY_OBJ], 1);
    EXPECT_STREQ(scratch.tables[SXY_OBJ].records[0].fields[0], "door_1");
    EXPECT_EQ(scratch.tables[SXY_OBJ].records[0].x, 3);
}

// The loader leaves the undo copy pending and decodes it on first use: it
// must come out as the events were loaded, whatever happened in between.
TEST_F(EventFile, UndoCopyIsTheLoadedEventsWhenFirstUsed)
{
    writeBytes(dir / "old.evt", headerlessFile("BG_BASE", "Label_Q"));
    ASSERT_TRUE(loadEventFile(pathOf("old.evt").c_str()));
    static SxyData loaded;
    loaded = documents().sxyData;

    // Between the load and the first use, the events change without a snapshot, the definitions
    // change, and a two-byte file fails to load; none of this may reach the pending undo copy.
    std::strcpy(rec(SXY_OBJ, 0).fields[0], "EDITED");  // no snapshot
    setSxyRecordUsed(SXY_POS, rec(SXY_POS, 9), true);
    sxyDefinitions().sections[SECTION_OBJ][9].type = A_MOJI;  // other definitions
    sxyDefinitions().sections[SECTION_OBJ][10].defaultCode = 5;
    writeBytes(dir / "damaged.evt", Bytes{1, 0});
    EXPECT_FALSE(loadEventFile(pathOf("damaged.evt").c_str()));
    EXPECT_EQ(std::memcmp(&sxyUndo(), &loaded, sizeof(SxyData)), 0);

    ASSERT_TRUE(loadEventFile(pathOf("old.evt").c_str()));
    // After a fresh load, a snapshot copies the document into the undo copy, so the undo copy
    // holds the text set just before the snapshot and not the text set after it.
    std::strcpy(rec(SXY_EXIT, 0).fields[1], "BEFORE");
    snapshotSxy();
    std::strcpy(rec(SXY_EXIT, 0).fields[1], "AFTER");
    EXPECT_STREQ(sxyUndo().tables[SXY_EXIT].records[0].fields[1], "BEFORE");
}

}  // namespace
}  // namespace bf::test
