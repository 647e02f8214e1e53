// Cell export: a saved cell file as two C arrays for the game build, the eight
// packed char entries of every cell and the cells' attributes (16-bit words for
// ZEMB_VEX, the 32-bit extended words for ZEMB_TZ).
#include "export/exports.h"

#include <vector>

#include "document/cell_file.h"
#include "document/file_guard.h"
#include "document/file_io.h"
#include "export/export_failure.h"
#include "export/export_text.h"

namespace bf {

namespace {

struct CellExportInput {
    std::uint8_t bank = 0;
    std::size_t count = 0;
    std::vector<std::uint16_t> entries;  // 8 per record, packed
    std::vector<std::uint16_t> attrs;
    std::vector<std::uint32_t> exts;
};

// The records are read by the cell file's own layout and record decoder, so
// `ext` is derived exactly as a load derives it. Older headerless files are
// recognised as the loader recognises them.
bool decodeCellFile(const std::vector<std::uint8_t>& bytes, CellExportInput& cells) {
    CellFileLayout layout{};
    if (!readCellFileLayout(bytes.data(), bytes.size(), layout)) return false;
    if (!cellFileSizeFits(layout, bytes.size())) return false;
    cells.count = layout.count;
    cells.bank = layout.bank;
    if (!layout.headed) {
        // The headerless file keeps its bank byte after the last record.
        std::size_t bankAt = layout.firstRecord + layout.recordSize * layout.count;
        if (bankAt >= bytes.size()) return false;
        cells.bank = bytes[bankAt];
    }
    cells.entries.resize(cells.count * 8);
    cells.attrs.resize(cells.count);
    cells.exts.resize(cells.count);
    for (std::size_t i = 0; i < cells.count; ++i) {
        Cell cell{};
        decodeCellRecord(bytes.data() + layout.firstRecord + i * layout.recordSize, layout.form, cell);
        for (int j = 0; j < kCellEntryCount; ++j) cells.entries[i * 8 + j] = packCharEntry(cell.entries[j]);
        cells.attrs[i] = cell.attr;
        cells.exts[i] = cell.ext;
    }
    return true;
}

// Values of an array, eight to a line, each followed by a comma.
template <typename Word>
void putValueLines(ExportText& out, const std::vector<Word>& values, int width) {
    for (std::size_t k = 0; k < values.size(); ++k) {
        if (k % 8 == 0) out.bytes.append("\r\n");
        putHex(out, values[k], width);
        out.bytes.push_back(',');
    }
}

void putCellText(ExportText& out, const CellExportInput& cells, const std::string& base,
                 const ExportSettings& settings) {
    bool tz = settings.converter == kConverterTz;
    put(out, "// ");
    put(out, kExportVersion);
    put(out, tz ? " *.cel -> Text File Convert.\n" : " *.cel -> C source Convert.\n");

    if (cells.bank == 0) {
        put(out, "// Full Cell Data File ( number : 0-");
        putDecimal(out, settings.fullCellSize - 1);
    } else {
        put(out, "// Part Cell Data File ( number : ");
        putDecimal(out, settings.fullCellSize);
        put(out, "-1023");
    }
    put(out, " )\n");

    put(out, "// Full Char File Name : ");
    if (!settings.fullCharFile.empty()) {
        put(out, slotFileName(settings.fullCharFile));
        put(out, " ( number : 0-");
        putDecimal(out, settings.fullCharSize - 1);
        put(out, " )\n");
    } else {
        put(out, "NULL\n");
    }
    put(out, "// Part Char File Name : ");
    if (!settings.partCharFile.empty()) {
        put(out, slotFileName(settings.partCharFile));
        put(out, " ( number : ");
        putDecimal(out, settings.fullCharSize);
        put(out, "-1023 )\n\n");
    } else {
        put(out, "NULL\n\n");
    }

    put(out, "#define\t", base, "_Max\t");
    putDecimal(out, static_cast<long>(cells.count));
    put(out, "\n\n");

    put(out, "const u16 ", base, "_CellChrData[ ", base, "_Max*8 ] = {");
    putValueLines(out, cells.entries, 4);
    put(out, "\n};\n\n");

    if (tz) {
        put(out, "const u32 ", base, "_TZ_CellAtbData[ ", base, "_Max ] = {");
        putValueLines(out, cells.exts, 8);
    } else {
        put(out, "const u16 ", base, "_CellAtbData[ ", base, "_Max ] = {");
        putValueLines(out, cells.attrs, 4);
    }
    put(out, "\n};\n");
}

}  // namespace

bool exportCells(std::string_view path, ExportReport* report) {
    return exportCells(path, exportSettingsFromSystem(), report);
}

bool exportCells(std::string_view path, const ExportSettings& settings, ExportReport* report) {
    std::vector<std::uint8_t> bytes;
    if (!readWholeFile(std::string(path).c_str(), bytes, kMaxCellFileBytes))
        return exportFailed(report, path, kConvertFailedMessage);
    CellExportInput cells;
    if (!decodeCellFile(bytes, cells)) return exportFailed(report, path, kFileDamaged);

    std::string base = baseNameOf(path);
    if (!isCIdentifier(base)) return exportFailed(report, path, kNameNotIdentifier);
    std::string outName = base + (settings.converter == kConverterTz ? "_cell.dat" : "_cell.c");
    ExportText out;
    out.bytes.reserve(cells.count * 64 + 1024);
    putCellText(out, cells, base, settings);
    if (!writeFileAtomically(outName.c_str(), out.bytes.data(), out.bytes.size()))
        return exportFailed(report, outName, outputFailureText(kConvertFailedMessage.data()));
    noteWritten(report, outName);
    return true;
}

}  // namespace bf
