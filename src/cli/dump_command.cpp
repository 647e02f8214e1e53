// brindlefax-export dump: a cell, map or event file as lines of text that stay
// the same while the file does and change by a line where the file changes by
// a square, a cell or a field, so that `git diff` (through a textconv driver)
// shows a review what changed. Fixed columns, no trailing blanks, LF endings.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli/check_command.h"
#include "cli/export_tool.h"
#include "document/cell_file.h"
#include "document/definitions.h"
#include "document/documents.h"
#include "document/error_sink.h"
#include "document/file_io.h"
#include "document/file_merge.h"
#include "document/map_file.h"
#include "platform/messages.h"

namespace bf {

namespace {

// Text goes out in large pieces: a whole map is some ten megabytes.
class Out {
public:
    // Flushes on destruction, so whatever is left under a full piece reaches standard output when
    // the Out goes out of scope.
    ~Out() { flush(); }
    // Appends to the buffer and writes it once it holds at least kPiece bytes (1 MiB), so a
    // ten-megabyte map goes out in about ten writes.
    void add(const char* text, std::size_t size) {
        buffer_.append(text, size);
        if (buffer_.size() >= kPiece) flush();
    }
    void add(const std::string& text) { add(text.data(), text.size()); }
    // snprintf returns the length it wanted, so a longer text is cut to the 255 bytes that fit; an
    // error or empty result adds nothing.
    void addf(const char* pattern, auto... values) {
        char text[256];
        const int n = std::snprintf(text, sizeof text, pattern, values...);
        if (n > 0) add(text, static_cast<std::size_t>(std::min<int>(n, sizeof text - 1)));
    }
    void flush() {
        if (!buffer_.empty()) std::fwrite(buffer_.data(), 1, buffer_.size(), stdout);
        buffer_.clear();
    }

private:
    static constexpr std::size_t kPiece = 1u << 20;
    std::string buffer_;
};

// --- map ----------------------------------------------------------------------

// One square in 9 columns: " cccc:h:m", the cell number, the height as one
// hexadecimal digit and the move flag.
constexpr std::size_t kSquareColumns = 9;

// Header lines first, then one line per stored row; markers exist only in a headed file, six bytes
// each: two 16-bit values, a kind byte and a used byte.
void dumpMap(const std::uint8_t* data, const MapFileLayout& m, Out& out) {
    if (m.headed) out.addf("brindlefax map, version %d\n", m.version);
    else out.add(std::string("brindlefax map, headerless\n"));
    out.addf("area %d,%d size %d x %d\n", m.areaX, m.areaY, m.areaWidth, m.areaHeight);
    out.add(std::string("out-range"));
    for (const auto& row : m.outRangeCells) out.addf(" | %4d %4d %4d %4d", row[0], row[1], row[2], row[3]);
    out.add("\n", 1);
    if (m.headed)
        for (int i = 0; i < kMarkerCount; ++i) {
            const std::uint8_t* p = data + m.markersOffset + 6 * static_cast<std::size_t>(i);
            out.addf("marker %2d: %d,%d kind %d used %d\n", i, readU16(p), readU16(p + 2), p[4], p[5]);
        }
    out.addf("stored %d x %d squares; each square: cell:height:move\n", m.width, m.height);

    // The text of every possible square word, built once: 64 K x 9 bytes.
    static std::vector<char> words;
    // Each 16-bit word maps to cell = low 10 bits, height = top 4 bits, move = bit 10: 0x5405
    // gives cell 5, height 5, move 1, the text "    5:5:1". Each snprintf's terminator is
    // overwritten by the next word; the extra byte holds the last one.
    if (words.empty()) {
        words.resize(65536 * kSquareColumns + 1);
        for (std::uint32_t w = 0; w < 65536; ++w)
            std::snprintf(&words[w * kSquareColumns], kSquareColumns + 1, " %4u:%X:%u", w & 0x3FF, w >> 12,
                          (w >> 10) & 1);
    }
    // Room for the row prefix, nine columns per square and the newline; no terminator is needed,
    // since add is given the length.
    std::vector<char> line(16 + kSquareColumns * m.width + 1);
    for (int row = 0; row < m.height; ++row) {
        int n = std::snprintf(line.data(), 16, "row %4d:", row);
        char* at = line.data() + n;
        // Squares are stored row by row, two bytes each, so row r starts 2 * r * width bytes into
        // the square area.
        const std::uint8_t* squares = data + m.squaresOffset + 2 * static_cast<std::size_t>(row) * m.width;
        for (int column = 0; column < m.width; ++column, at += kSquareColumns)
            std::memcpy(at, &words[readU16(squares + 2 * column) * kSquareColumns], kSquareColumns);
        *at++ = '\n';
        out.add(line.data(), static_cast<std::size_t>(at - line.data()));
    }
}

// --- cells --------------------------------------------------------------------

void dumpCells(const std::uint8_t* data, std::size_t size, const CellFileLayout& c, Out& out) {
    // Only the records that cellRecordsPresent finds within the file's size are read; the stored
    // count is printed beside it for comparison.
    const std::size_t present = cellRecordsPresent(c, size);
    if (c.headed) out.addf("brindlefax cells, version %d, %s bank\n", c.version, c.bank == 0 ? "full" : "part");
    else out.add(std::string("brindlefax cells, headerless\n"));
    out.addf("records %d stored, %d present; empty records left out; each char: number:flips:palette\n",
             c.count, static_cast<int>(present));
    for (std::size_t i = 0; i < present; ++i) {
        const std::uint8_t* record = data + c.firstRecord + i * c.recordSize;
        // A record of all zero bytes is skipped, but i keeps counting, so each printed cell number
        // is the record's position in the file.
        bool blank = true;
        for (std::size_t b = 0; b < c.recordSize; ++b) blank = blank && record[b] == 0;
        if (blank) continue;
        Cell cell{};
        decodeCellRecord(record, c.form, cell);
        out.addf("cell %4d:", static_cast<int>(i));
        for (int e = 0; e < kCellEntryCount; ++e) {
            const CharEntry& entry = cell.entries[e];
            // A bar before entry kBg1First splits each line's entries into their two groups.
            if (e == kBg1First) out.add(" |", 2);
            out.addf(" %4d:%c%c:%X", entry.charNo, entry.hFlip ? 'h' : '-', entry.vFlip ? 'v' : '-', entry.palette);
        }
        out.addf(" | attr %03x:%x move %3d ext %08x\n", attrLow12(cell.attr), attrHigh4(cell.attr), cell.move, cell.ext);
    }
}

// --- events -------------------------------------------------------------------

constexpr const char* kKindNames[kSxyKindCount] = {"OBJ", "EXIT", "POS", "BG"};

// Prints at most kSxyFieldSize bytes, up to the first zero; printable ASCII goes out as it is,
// except the backslash, which like every other byte becomes \xNN, so escapes cannot be mistaken
// for text.
void addFieldText(const char* field, Out& out) {
    std::size_t i = 0;
    for (; i < kSxyFieldSize && field[i] != '\0'; ++i) {
        const auto c = static_cast<unsigned char>(field[i]);
        if (c >= 0x20 && c < 0x7F && c != '\\') out.add(&field[i], 1);
        else out.addf("\\x%02x", c);
    }
    // A field that fills all its bytes without a zero is marked, since its text stopped only at
    // the field's size.
    if (i == kSxyFieldSize) out.add(std::string("  (no terminating zero)"));
}

// One header line with kind, index and position, then a line for every field slot; slots past the
// section's defined count get the name "-" and their raw text.
void dumpRecord(SxyKind kind, int index, const SxyRecord& record, Out& out) {
    out.addf("%s %d: %d,%d", kKindNames[kind], index, record.x, record.y);
    if (kind == SXY_OBJ) out.addf(" alias %d alt-look %d", objAlias(record), objAltLook(record));
    out.add("\n", 1);
    const SxySection section = sectionOf(kind, record);
    const int defined = sxyDefinitions().fieldCounts[section];
    for (int f = 0; f < kSxyFieldCount; ++f) {
        const SxyFieldDef& def = fieldDef(section, f);
        const char* text = record.fields[f];
        out.addf("  %2d %-16s = ", f, f < defined ? def.name : "-");
        // SELECT and picture fields are judged by their first byte alone, read unsigned so values
        // past 127 stay positive.
        const int first = static_cast<unsigned char>(text[0]);
        if (f < defined && def.type == SELECT) {
            // Without an options list, or with a number at or past its count, only the number is
            // shown, marked as past the list.
            const bool listed = def.options && first < def.options->count;
            if (listed) out.add(std::string(optionText(def, first)));
            out.addf(listed ? " (option %d)" : "(option %d, past the list)", first);
        } else if (f < defined && def.special == SPECIAL_CHAR) {
            out.addf("picture %d", first);
        } else {
            addFieldText(text, out);
        }
        out.add("\n", 1);
    }
}

// The version is the byte right after the magic; each used record follows a blank line and keeps
// its table index, so unused records never renumber the rest.
void dumpEvents(const std::vector<std::uint8_t>& bytes, const SxyData& events, Out& out) {
    if (hasFileMagic(bytes.data(), bytes.size())) out.addf("brindlefax events, version %d\n", bytes[kMagicSize]);
    else out.add(std::string("brindlefax events, headerless\n"));
    for (int k = 0; k < kSxyKindCount; ++k) {
        const SxyKind kind = static_cast<SxyKind>(k);
        for (int i = 0; i < kSxyRecordCount; ++i) {
            const SxyRecord& record = events.tables[k].records[i];
            if (!sxyRecordUsed(kind, record)) continue;
            out.add("\n", 1);
            dumpRecord(kind, i, record, out);
        }
    }
}

// Sends the damaged-file text to the error sink, prints it against path and returns false for the
// caller to pass on.
bool damaged(const std::string& path) {
    showError(kFileDamaged);
    reportErrors(path);
    return false;
}

// Events are read through readStoredEvents, which prints its own failures; the raw bytes are read
// again only for the header's version.
bool dumpFile(const std::string& path, MergeKind kind) {
    std::vector<std::uint8_t> bytes;
    if (kind == MergeKind::Events) {
        const SxyData* events = readStoredEvents(path);
        if (!events || !readWholeFile(path.c_str(), bytes)) return false;  // said on standard error
        Out out;
        dumpEvents(bytes, *events, out);
        return true;
    }
    if (!readWholeFile(path.c_str(), bytes)) {
        std::fprintf(stderr, "brindlefax-export: %s: %s\n", path.c_str(), tr("読み込めません"));
        return false;
    }
    // Created before the layout is checked; on a damaged file nothing has been added, so its
    // destructor writes nothing.
    Out out;
    if (kind == MergeKind::Map) {
        MapFileLayout layout{};
        if (!readMapFileLayout(bytes.data(), bytes.size(), layout)) return damaged(path);
        dumpMap(bytes.data(), layout, out);
    } else {
        CellFileLayout layout{};
        if (!readCellFileLayout(bytes.data(), bytes.size(), layout)) return damaged(path);
        dumpCells(bytes.data(), bytes.size(), layout, out);
    }
    return true;
}

}  // namespace

// The kind comes from the file name alone: an unknown extension is a usage error and nothing is
// read; otherwise the status is 0, or 1 when the file cannot be read or is damaged.
int runDumpCommand(const ToolArguments& args) {
    const std::string& path = args.files[0];
    const MergeKind kind = mergeKindOfName(path);
    if (kind == MergeKind::Unknown) {
        std::fprintf(stderr, "brindlefax-export: %s: %s\n", path.c_str(),
                     tr("dump はファイルの種類を名前で見分けます: .cel, .cell, .map, .evt のいずれかにして下さい"));
        return kExitUsage;
    }
    return dumpFile(path, kind) ? kExitSuccess : kExitFailed;
}

}  // namespace bf
