// Reading and writing cell files. The loader checks the header, the records
// it will read and the bank byte against the buffer before the CellSet is
// touched; the saver writes version 3 atomically.
#include "document/cell_file.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "document/disk_files.h"
#include "document/edit_history.h"
#include "document/error_sink.h"
#include "document/file_guard.h"
#include "document/file_io.h"
#include "document/path_text.h"
#include "document/project_path.h"
#include "document/system_file.h"

namespace bf {

namespace {
constexpr std::size_t kShortRecord = 19;  // eight entries, attr, move
constexpr std::size_t kLongRecord = 23;   // and ext
constexpr std::size_t kHeaderSize = 23;
}  // namespace

bool readCellFileLayout(const std::uint8_t* data, std::size_t size, CellFileLayout& out, bool assumeHeaded)
{
    out = CellFileLayout{};
    out.headed = assumeHeaded || hasFileMagic(data, size);
    if (!out.headed) {
        if (size < 2) return false;
        out.bank = kBankUnknown;
        out.count = readU16(data);
        out.firstRecord = 2;
        out.recordSize = kShortRecord;
        out.form = CellRecordForm::Derived;
        return true;
    }
    if (size < 18) return false;
    out.version = data[16];
    out.bank = data[17];
    const std::size_t countAt = out.version >= 1 ? 21 : 18;
    if (size < countAt + 2) return false;
    out.count = readU16(data + countAt);
    out.firstRecord = countAt + 2;
    out.recordSize = out.version >= 2 ? kLongRecord : kShortRecord;
    out.form = out.version >= 3 ? CellRecordForm::Stored
             : out.version == 2 ? CellRecordForm::Version2
                                : CellRecordForm::Derived;
    return true;
}

std::size_t cellRecordsPresent(const CellFileLayout& layout, std::size_t size)
{
    if (size <= layout.firstRecord) return 0;
    return std::min<std::size_t>(layout.count, (size - layout.firstRecord) / layout.recordSize);
}

bool cellFileSizeFits(const CellFileLayout& layout, std::size_t size)
{
    return layout.firstRecord + std::size_t{layout.count} * layout.recordSize + (layout.headed ? 0 : 1) == size;
}

std::uint32_t derivedExt(std::uint16_t attr)
{
    return (static_cast<std::uint32_t>(attr & 0x7000) << 17) | (attr & 0xFFu);
}

void decodeCellRecord(const std::uint8_t* record, CellRecordForm form, Cell& out)
{
    out = Cell{};
    for (int e = 0; e < kCellEntryCount; ++e) out.entries[e] = unpackCharEntry(readU16(record + 2 * e));
    out.attr = readU16(record + 16);
    out.move = record[18];
    switch (form) {
    case CellRecordForm::Derived: out.ext = derivedExt(out.attr); break;
    case CellRecordForm::Version2: out.ext = (readU32(record + 19) & ~0x3FFu) | (out.attr & 0xFFu); break;
    case CellRecordForm::Stored: out.ext = readU32(record + 19); break;
    }
}

bool loadCellFile(char* path) { return loadCellFile(path, LoadUndo::FromFile); }

bool loadCellFile(char* path, LoadUndo undo)
{
    Documents& docs = documents();
    SystemConfig& config = systemConfig();
    const bool full = docs.cellBank == kFullBank;
    if (config.fullCharFile[0] == '\0' && config.partCharFile[0] == '\0') {
        showFileError(path, kCharsNotLoaded);
        return false;
    }
    std::vector<std::uint8_t> file;
    if (!readWholeFile(path, file, kMaxCellFileBytes)) {
        showFileError(path, full ? kFullCellMissing : kPartCellMissing);
        emptySlot(path);
        return false;
    }

    // Everything the loader reads must be there: the header, the records up
    // to the bank's end and, headerless, the bank byte after them.
    const BankRange bank = bankRange(BankKind::Cells, docs.cellBank);
    CellFileLayout layout;
    bool whole = readCellFileLayout(file.data(), file.size(), layout);
    const std::size_t toRead = std::min<std::size_t>(layout.count, static_cast<std::size_t>(bank.end - bank.first));
    const std::size_t recordsEnd = layout.firstRecord + toRead * layout.recordSize;
    // The file is all its records, or ends right after the bank's worth that
    // is read (and, headerless, its bank byte): any other length is a file
    // of another kind.
    const std::size_t readEnd = recordsEnd + (layout.headed ? 0 : 1);
    whole = whole && readEnd <= file.size() && (cellFileSizeFits(layout, file.size()) || readEnd == file.size());
    if (!whole) {
        showFileError(path, kFileDamaged);
        return false;
    }
    const std::uint8_t fileBank = layout.headed ? layout.bank : file[recordsEnd];
    if (fileBank != docs.cellBank) {
        showFileError(path, full ? kNotFullCells : kNotPartCells);
        return false;
    }

    if (undo == LoadUndo::SnapshotFirst) snapshotCells();
    // Cells of the bank that the file does not describe become empty.
    clearCells(docs.cellSet, bank.first, bank.end - bank.first);
    for (std::size_t i = 0; i < toRead; ++i)
        decodeCellRecord(file.data() + layout.firstRecord + i * layout.recordSize, layout.form,
                         docs.cellSet.cells[bank.first + static_cast<int>(i)]);

    storeDocumentPath(full ? config.fullCellFile : config.partCellFile, path);
    noteDiskFile(cellDiskFile(docs.cellBank), path);
    if (undo == LoadUndo::FromFile) snapshotCells();
    documentHooks().cellsLoaded();
    (full ? docs.fullCellsModified : docs.partCellsModified) = false;
    // A reload's snapshot is a step of the history like any edit.
    if (undo == LoadUndo::FromFile) historyStartAfresh(HistoryDoc::Cells, docs.cellBank);
    return true;
}

bool writeCellFile(const char* path)
{
    const Documents& docs = documents();
    const SystemConfig& config = systemConfig();
    const BankRange bank = bankRange(BankKind::Cells, docs.cellBank);

    // Empty cells after the last defined one are not written.
    int count = 0;
    for (int number = bank.first; number < bank.end; ++number)
        if (!cellIsEmpty(docs.cellSet.cells[number])) count = number - bank.first + 1;

    std::vector<std::uint8_t> out(kHeaderSize + kLongRecord * static_cast<std::size_t>(count));
    std::uint8_t* p = out.data();
    std::memcpy(p, kFileMagic, kMagicSize);
    p[16] = kCellFileVersion;
    p[17] = docs.cellBank;
    putU16(p + 18, config.fullCharSize);
    p[20] = config.fullPalSize;
    putU16(p + 21, static_cast<std::uint16_t>(count));
    p += kHeaderSize;
    for (int i = 0; i < count; ++i, p += kLongRecord) {
        const Cell& cell = docs.cellSet.cells[bank.first + i];
        for (int e = 0; e < kCellEntryCount; ++e) putU16(p + 2 * e, packCharEntry(cell.entries[e]));
        putU16(p + 16, cell.attr);
        p[18] = cell.move;
        putU32(p + 19, cell.ext);
    }

    return writeFileAtomically(path, out.data(), out.size());
}

bool saveCellFile(const char* path)
{
    Documents& docs = documents();
    SystemConfig& config = systemConfig();
    const bool full = docs.cellBank == kFullBank;
    if (!confirmOverwriteOfChanged(cellDiskFile(docs.cellBank), path)) return false;
    if (!writeCellFile(path)) {
        showFileError(path, saveFailureText().c_str());
        return false;
    }
    historySaved(HistoryDoc::Cells, docs.cellBank);   // closes the open step first
    (full ? docs.fullCellsModified : docs.partCellsModified) = false;
    storeDocumentPath(full ? config.fullCellFile : config.partCellFile, path);
    noteDiskFile(cellDiskFile(docs.cellBank), path);
    documentHooks().cellsSaved();
    return true;
}

}  // namespace bf
