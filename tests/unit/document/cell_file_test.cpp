// Cell files: the saver's extent and round trip, every older version and the
// headerless format, the bank checks, and refusal of damaged files.
#include <cstring>

#include "doc_test_util.h"
#include "document/cell_file.h"

namespace bf::test {
namespace {

class CellFile : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        // A cell file loads only after a char file: with both fullCharFile and partCharFile empty,
        // loadCellFile refuses with kCharsNotLoaded, so every test here starts with a full char
        // path set.
        std::strcpy(systemConfig().fullCharFile, "/chars/field.sch");
    }
};

// The record fields of one cell, for hand-made files.
ByteWriter& record(ByteWriter& w, std::uint16_t firstChar, std::uint16_t attr, std::uint8_t move)
{
    // Writes one record without its ext word: eight char words, firstChar to firstChar + 7, then
    // attr and move, 19 bytes in all. Callers append the u32 ext where the version stores one (2,
    // 3 and 7 here), giving 23 bytes. With firstChar 5, entry 7 gets char 12.
    for (int e = 0; e < 8; ++e) w.u16(static_cast<unsigned>(firstChar + e));
    return w.u16(attr).u8(move);
}

// Every field depends on i (char numbers, flips from the bits of e, palette i % 16, attr, move,
// ext). A record written to the wrong slot, or a field lost in a round trip, therefore shows as a
// mismatch. The entries' mark stays 0.
Cell sampleCell(int i)
{
    Cell c{};
    for (int e = 0; e < 8; ++e)
        c.entries[e] = {static_cast<std::uint16_t>((i * 8 + e) % 1024), static_cast<std::uint8_t>(e & 1),
                        static_cast<std::uint8_t>((e >> 1) & 1), static_cast<std::uint8_t>(i % 16), 0};
    c.attr = static_cast<std::uint16_t>(0x1000 * (i % 16) + i);
    c.move = static_cast<std::uint8_t>(i);
    // The multiply wraps modulo 2^32, which spreads set bits over the whole ext word.
    c.ext = 0x80000001u ^ static_cast<std::uint32_t>(i * 2654435761u);
    return c;
}

// Entries compare through packCharEntry, so two cells match when their packed 16-bit words agree
// and attr, move and ext are equal.
bool sameCell(const Cell& a, const Cell& b)
{
    for (int e = 0; e < 8; ++e)
        if (packCharEntry(a.entries[e]) != packCharEntry(b.entries[e])) return false;
    return a.attr == b.attr && a.move == b.move && a.ext == b.ext;
}

// Saving the part bank writes from the bank's first cell, 512 here because the fixture sets
// fullCellSize to 512, through the last non-empty cell. Loading then clears the rest of the bank.
TEST_F(CellFile, PartBankSavesUpToItsLastDefinedCellAndLoadsBack)
{
    Documents& d = documents();
    d.cellBank = kPartBank;
    Cell cell700 = sampleCell(700);
    d.cellSet.cells[700] = cell700;
    d.cellSet.cells[600].attr = 0x0123;  // empty but with attributes: written as it lies before 700
    d.cellSet.cells[900].attr = 0x0456;  // empty after the last defined one: not written
    d.cellSet.cells[3] = sampleCell(3);  // full bank: untouched by everything below
    d.partCellsModified = true;
    ASSERT_TRUE(saveCellFile(pathOf("part.cel").c_str()));
    EXPECT_FALSE(d.partCellsModified);
    EXPECT_STREQ(systemConfig().partCellFile, pathOf("part.cel").c_str());

    const Bytes bytes = readBytes(dir / "part.cel");
    // The 23-byte header (16 magic bytes, version, bank, u16 fullCharSize, u8 fullPalSize, u16
    // count) is followed by 23-byte records for cells 512..700, which is 700 - 512 + 1 = 189
    // records.
    ASSERT_EQ(bytes.size(), 23u + 189 * 23);
    EXPECT_EQ(std::memcmp(bytes.data(), "Brindlefax\0\0\0\0\0\0", 16), 0);
    EXPECT_EQ(bytes[16], 3);
    EXPECT_EQ(bytes[17], 1);
    EXPECT_EQ(readU16(&bytes[18]), 512);  // fullCharSize
    EXPECT_EQ(bytes[20], 8);              // fullPalSize
    EXPECT_EQ(readU16(&bytes[21]), 189);

    // The bank is changed after saving, so the load must bring cell 700 back and clear cell 1000.
    // Cell 1000 lies in the part bank but past the saved range.
    d.cellSet.cells[700] = Cell{};
    d.cellSet.cells[1000] = sampleCell(1);
    auto path = bufferOf("part.cel");
    ASSERT_TRUE(loadCellFile(path.text));
    EXPECT_TRUE(sameCell(d.cellSet.cells[700], cell700));
    EXPECT_EQ(d.cellSet.cells[600].attr, 0x0123);
    EXPECT_EQ(d.cellSet.cells[900].attr, 0);    // 701..1023 come back empty
    EXPECT_TRUE(cellIsEmpty(d.cellSet.cells[1000]));
    EXPECT_TRUE(sameCell(d.cellSet.cells[3], sampleCell(3)));
    // A load also refreshes the undo copy with the loaded cells.
    EXPECT_TRUE(sameCell(d.cellUndo.cells[700], cell700));
    EXPECT_FALSE(d.partCellsModified);
    EXPECT_FALSE(d.fullCellsModified);
}

TEST_F(CellFile, FullBankRoundTripKeepsEveryField)
{
    Documents& d = documents();
    for (int i = 0; i < 512; ++i) d.cellSet.cells[i] = sampleCell(i + 1);
    ASSERT_TRUE(saveCellFile(pathOf("full.cell").c_str()));
    const CellSet saved = d.cellSet;
    // Clearing all 1024 cells first means every match below was read from the file, and the empty
    // part bank must stay empty.
    clearCells(d.cellSet, 0, 1024);
    auto path = bufferOf("full.cell");
    ASSERT_TRUE(loadCellFile(path.text));
    for (int i = 0; i < 1024; ++i) ASSERT_TRUE(sameCell(d.cellSet.cells[i], saved.cells[i])) << i;
}

// With no defined cell the count is 0, so the file is the 23-byte header alone. Cell 10, set after
// saving, must be cleared by the load.
TEST_F(CellFile, EmptyBankWritesOnlyTheHeaderAndLoadingItEmptiesTheBank)
{
    ASSERT_TRUE(saveCellFile(pathOf("empty.cel").c_str()));
    EXPECT_EQ(readBytes(dir / "empty.cel").size(), 23u);
    documents().cellSet.cells[10] = sampleCell(10);
    auto path = bufferOf("empty.cel");
    ASSERT_TRUE(loadCellFile(path.text));
    EXPECT_FALSE(anyCellDefined());
}

TEST_F(CellFile, EveryOlderVersionLoadsWithItsExtRule)
{
    struct Case {
        const char* name;
        Bytes bytes;
        std::uint32_t ext;
    };
    // Version 0 has only magic, version and bank. From version 1 on, the header also carries u16
    // fullCharSize and u8 fullPalSize, here 512 and 8 to match the fixture.
    auto headed = [](unsigned version) {
        ByteWriter w;
        w.magic().u8(version).u8(0);
        if (version >= 1) w.u16(512).u8(8);
        return w;
    };
    ByteWriter v0 = headed(0);
    // Versions 0 and 1 store no ext word, so ext comes from attr: 0x3ABC gives (3 << 29) | 0xBC.
    record(v0.u16(1), 5, 0x3ABC, 9);
    ByteWriter v1 = headed(1);
    record(v1.u16(1), 5, 0x3ABC, 9);
    ByteWriter v2 = headed(2);
    // In version 2, a stored ext of 0xFFFFFFFF with attr 0x01FF loads as 0xFFFFFCFF, with bits 8
    // and 9 clear.
    record(v2.u16(1), 5, 0x01FF, 9).u32(0xFFFFFFFF);
    ByteWriter v7 = headed(7);  // newer versions read as version 3
    record(v7.u16(1), 5, 0x01FF, 9).u32(0x12345678);
    ByteWriter old;
    // The headerless form is the count, records without ext, then one trailing byte. 0xBABC less
    // bit 15 is 0x3ABC, hence the same ext as v0 and v1.
    record(old.u16(1), 5, 0xBABC, 9).u8(0);  // bank byte after the record; bit 15 dropped
    const Case cases[] = {
        {"v0", v0.bytes, (3u << 29) | 0xBC},
        {"v1", v1.bytes, (3u << 29) | 0xBC},
        {"v2", v2.bytes, 0xFFFFFCFFu},
        {"v7", v7.bytes, 0x12345678u},
        {"headerless", old.bytes, (3u << 29) | 0xBC},
    };
    for (const Case& c : cases) {
        // Each case starts from fresh documents, so a cell loaded by an earlier case can't satisfy
        // the checks.
        resetDocuments();
        writeBytes(dir / "c.cel", c.bytes);
        auto path = bufferOf("c.cel");
        ASSERT_TRUE(loadCellFile(path.text)) << c.name;
        const Cell& cell = documents().cellSet.cells[0];
        EXPECT_EQ(cell.ext, c.ext) << c.name;
        EXPECT_EQ(cell.move, 9) << c.name;
        // Entry 7 holds firstChar + 7 = 12, which shows the char words were read in order under
        // every layout.
        EXPECT_EQ(cell.entries[7].charNo, 12) << c.name;
        // The count of 1 loads only cell 0.
        EXPECT_TRUE(cellIsEmpty(documents().cellSet.cells[1])) << c.name;
    }
    // the version 1 example in terms of the named fields
    const std::uint32_t ext = cases[1].ext;
    // 0xBC is 188, and ext29_30 reads back the 3 placed at bit 29.
    EXPECT_EQ(extFieldValue(ext, ExtField::ext0_8), 188u);
    EXPECT_EQ(extFieldValue(ext, ExtField::ext29_30), 3u);
    EXPECT_EQ(extFieldValue(ext, ExtField::ext9_13) + extFieldValue(ext, ExtField::ext31), 0u);
}

TEST_F(CellFile, HeaderlessPartFileAndCountsBeyondTheBank)
{
    // With fullCellSize 1016 the part bank is cells 1016..1023, so the three records land in 1016,
    // 1017 and 1018.
    systemConfig().fullCellSize = 1016;
    documents().cellBank = kPartBank;
    ByteWriter old;
    old.u16(3);
    for (int i = 0; i < 3; ++i) record(old, static_cast<std::uint16_t>(10 * (i + 1)), 0, 0);
    // The trailing bank byte 1 marks a part file, matching cellBank.
    old.u8(1);
    writeBytes(dir / "old.cel", old.bytes);
    auto path = bufferOf("old.cel");
    ASSERT_TRUE(loadCellFile(path.text));
    EXPECT_EQ(documents().cellSet.cells[1016].entries[0].charNo, 10);
    EXPECT_EQ(documents().cellSet.cells[1018].entries[0].charNo, 30);

    // ten records for a bank of eight: the bank's worth is read; the file
    // may even end right after it
    ByteWriter many;
    // The header says version 3, part bank, count 10, but only 8 records follow, one for each cell
    // of the bank. Cell 1023 gets the eighth record (first char 8), and no error is raised.
    many.magic().u8(3).u8(1).u16(512).u8(8).u16(10);
    for (int i = 0; i < 8; ++i) record(many, static_cast<std::uint16_t>(i + 1), 0, 0).u32(0);
    writeBytes(dir / "many.cel", many.bytes);
    auto manyPath = bufferOf("many.cel");
    ASSERT_TRUE(loadCellFile(manyPath.text));
    EXPECT_EQ(documents().cellSet.cells[1023].entries[0].charNo, 8);
    EXPECT_TRUE(errors().empty());
}

// Each refused load must leave the cells, both modified flags, the stored file paths and the
// caller's path buffer as they were.
TEST_F(CellFile, RefusalsLeaveEverythingAsItWas)
{
    ByteWriter partFile;
    // A version 3 file for the part bank (bank byte 1) with one record; the next file is the same
    // for the full bank (bank byte 0).
    record(partFile.magic().u8(3).u8(1).u16(512).u8(8).u16(1), 1, 0, 0).u32(0);
    ByteWriter fullFile;
    record(fullFile.magic().u8(3).u8(0).u16(512).u8(8).u16(1), 1, 0, 0).u32(0);
    Bytes shortRecords = fullFile.bytes;
    shortRecords.pop_back();
    ByteWriter oldNoBank;
    // A headerless file without its trailing bank byte.
    record(oldNoBank.u16(1), 1, 0, 0);
    writeBytes(dir / "part.cel", partFile.bytes);
    writeBytes(dir / "full.cel", fullFile.bytes);
    writeBytes(dir / "short.cel", shortRecords);
    // 21 bytes end just before the u16 count, so the header itself is incomplete.
    writeBytes(dir / "header.cel", Bytes(fullFile.bytes.begin(), fullFile.bytes.begin() + 21));
    writeBytes(dir / "oldnobank.cel", oldNoBank.bytes);
    writeBytes(dir / "one.cel", Bytes{7});

    struct Case {
        const char* file;
        std::uint8_t bank;
        const char* message;
    } cases[] = {
        {"part.cel", kFullBank, kNotFullCells},
        {"full.cel", kPartBank, kNotPartCells},
        {"short.cel", kFullBank, kFileDamaged},
        {"header.cel", kFullBank, kFileDamaged},
        {"oldnobank.cel", kFullBank, kFileDamaged},
        {"one.cel", kFullBank, kFileDamaged},
    };
    Documents& d = documents();
    for (const Case& c : cases) {
        shownErrors().clear();
        d.cellBank = c.bank;
        // These are set again for every case, so any change a refused load made would show.
        d.cellSet.cells[600] = sampleCell(600);
        d.cellSet.cells[0] = sampleCell(4);
        d.fullCellsModified = d.partCellsModified = true;
        std::strcpy(systemConfig().fullCellFile, "/old/full.cel");
        std::strcpy(systemConfig().partCellFile, "/old/part.cel");
        auto path = bufferOf(c.file);
        EXPECT_FALSE(loadCellFile(path.text)) << c.file;
        EXPECT_EQ(errors(), std::vector<std::string>{c.message}) << c.file;
        EXPECT_TRUE(sameCell(d.cellSet.cells[600], sampleCell(600))) << c.file;
        EXPECT_TRUE(sameCell(d.cellSet.cells[0], sampleCell(4))) << c.file;
        EXPECT_TRUE(d.fullCellsModified && d.partCellsModified) << c.file;
        EXPECT_STREQ(systemConfig().fullCellFile, "/old/full.cel");
        EXPECT_STREQ(systemConfig().partCellFile, "/old/part.cel");
        // A refused load keeps the path text, whereas a missing file leaves the buffer starting
        // with a zero byte.
        EXPECT_STREQ(path.text, pathOf(c.file).c_str());
    }
}

// A missing file gets the message of the current bank and leaves the path buffer starting with a
// zero byte.
TEST_F(CellFile, MissingFileAndMissingCharsMessages)
{
    for (std::uint8_t bank : {kFullBank, kPartBank}) {
        shownErrors().clear();
        documents().cellBank = bank;
        auto path = bufferOf("absent.cel");
        EXPECT_FALSE(loadCellFile(path.text));
        EXPECT_EQ(errors(), std::vector<std::string>{bank == kFullBank ? kFullCellMissing : kPartCellMissing});
        EXPECT_EQ(path.text[0], 0);
    }
    // a part char file alone is enough
    systemConfig().fullCharFile[0] = '\0';
    std::strcpy(systemConfig().partCharFile, "/chars/part.sch");
    documents().cellBank = kFullBank;
    // Nothing is defined, so this writes the header-only file that both loads below read.
    ASSERT_TRUE(saveCellFile(pathOf("e.cel").c_str()));
    auto ok = bufferOf("e.cel");
    EXPECT_TRUE(loadCellFile(ok.text));

    systemConfig().partCharFile[0] = '\0';
    shownErrors().clear();
    EXPECT_FALSE(loadCellFile(ok.text));
    EXPECT_EQ(errors(), std::vector<std::string>{kCharsNotLoaded});
    EXPECT_STREQ(ok.text, pathOf("e.cel").c_str());
}

TEST_F(CellFile, LoadAndSaveCallTheViewHooks)
{
    // The counters are static so the captureless lambdas can reach them. They are set to zero here
    // because statics keep their value across runs.
    static int loaded, saved;
    loaded = saved = 0;
    documentHooks().cellsLoaded.add([] { ++loaded; });
    documentHooks().cellsSaved.add([] { ++saved; });
    ASSERT_TRUE(saveCellFile(pathOf("h.cel").c_str()));
    auto path = bufferOf("h.cel");
    ASSERT_TRUE(loadCellFile(path.text));
    EXPECT_EQ(saved, 1);
    // Each call fires only its own hook, once.
    EXPECT_EQ(loaded, 1);
}

// With its last argument true, readCellFileLayout accepts a header whose first 16 bytes aren't the
// magic.
TEST_F(CellFile, LayoutForTheExportReadsAHeadedFileWithoutItsMagic)
{
    ByteWriter w;
    // Version 2, bank 1, zeroed size fields and count 2, then a single 23-byte record with attr
    // 0x00FF and ext 0.
    record(w.text("Not a magic", 16).u8(2).u8(1).u16(0).u8(0).u16(2), 1, 0x00FF, 0).u32(0);
    CellFileLayout layout;
    ASSERT_TRUE(readCellFileLayout(w.bytes.data(), w.bytes.size(), layout, true));
    EXPECT_EQ(layout.count, 2);
    EXPECT_EQ(layout.bank, 1);
    EXPECT_EQ(layout.recordSize, 23u);
    // The 46 bytes hold the 23-byte header and one whole record, so only one of the two counted
    // records is present.
    EXPECT_EQ(cellRecordsPresent(layout, w.bytes.size()), 1u);  // the second is missing
    Cell cell;
    decodeCellRecord(w.bytes.data() + layout.firstRecord, layout.form, cell);
    // Decoding at layout.firstRecord with layout.form turns attr 0x00FF and a stored ext of 0 into
    // ext 0xFF.
    EXPECT_EQ(cell.ext, 0xFFu);
}

}  // namespace
}  // namespace bf::test
