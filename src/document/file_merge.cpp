// The three-way merges of map, event and cell files. Each decodes all three
// inputs before it writes the one document it fills, so a damaged input
// leaves the documents as they were.
#include "document/file_merge.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "document/cell_file.h"
#include "document/documents.h"
#include "document/event_file.h"
#include "document/file_io.h"
#include "document/map_file.h"

namespace bf {

namespace {

// The inputs in MergeInput order; a merge returns the role of the first input that fails to decode
// through `damaged`.
constexpr const char* kRoles[3] = {"base", "ours", "theirs"};

template <typename T>
bool sameValue(const T& a, const T& b) { return a == b; }

// The three-way rule of one value: whichever side changed it wins; two
// different changes keep ours and say so.
template <typename T, typename Same>
bool mergeValue(const T& base, const T& ours, const T& theirs, T& out, Same same) {
    // Returns false only when all three values differ. Example: base 1, ours 1, theirs 3 gives 3;
    // base 1, ours 2, theirs 3 gives 2 and false; base 1, ours 2, theirs 2 gives 2 and true.
    if (same(ours, base) && !same(theirs, base)) {
        out = theirs;
        return true;
    }
    out = ours;
    return same(ours, base) || same(theirs, base) || same(ours, theirs);
}

std::string format(const char* pattern, auto... values) {
    // snprintf truncates a text longer than 159 characters instead of overrunning the buffer.
    char text[160];
    std::snprintf(text, sizeof text, pattern, values...);
    return text;
}

// --- map ------------------------------------------------------------------------

// Bit 11 of a stored square is not part of it.
constexpr std::uint16_t kSquareBits = 0xF7FF;

std::string squareText(std::uint16_t word) {
    const MapSquare s = unpackMapSquare(word);
    return format("cell %d height %d move %d", s.cell, s.height, s.move);
}

// `data` points into the caller's byte vector, so that vector must outlive the MapInput.
struct MapInput {
    const std::uint8_t* data;
    MapFileLayout layout;
    MapMarker markers[kMarkerCount];
};

bool readMapInput(const std::vector<std::uint8_t>& bytes, MapInput& out) {
    out.data = bytes.data();
    if (!readMapFileLayout(bytes.data(), bytes.size(), out.layout)) return false;
    for (int i = 0; i < kMarkerCount; ++i) {
        out.markers[i] = MapMarker{};
        // Only a headed file stores markers; the markers of an unheaded file stay default.
        if (!out.layout.headed) continue;
        // Six bytes per marker: x and y as little-endian 16-bit words, then a kind byte and a used
        // byte.
        const std::uint8_t* p = bytes.data() + out.layout.markersOffset + 6 * static_cast<std::size_t>(i);
        out.markers[i] = MapMarker{readU16(p), readU16(p + 2), p[4], p[5]};
    }
    return true;
}

// One row of stored words, zero past the stored extent.
void readRow(const MapInput& in, int row, std::uint16_t* words) {
    const MapFileLayout& m = in.layout;
    // Rows at or past the stored height read as empty; every stored word loses bit 11.
    int stored = row < m.height ? m.width : 0;
    const std::uint8_t* p = in.data + m.squaresOffset + 2 * static_cast<std::size_t>(row) * m.width;
    for (int x = 0; x < stored; ++x) words[x] = readU16(p + 2 * x) & kSquareBits;
    // Columns from the stored width to kMapSize read as zero, so a narrower input compares as
    // empty squares there.
    std::fill(words + stored, words + kMapSize, std::uint16_t{0});
}

void mergeSquares(const MapInput (&in)[3], MapData& map, std::vector<MergeConflict>& conflicts) {
    int rows = 0;
    // The tallest input decides how many rows are merged; rows below it are reset to default
    // squares.
    for (const MapInput& i : in) rows = std::max<int>(rows, i.layout.height);
    // Static buffers, so every call shares the same three rows of words.
    static std::uint16_t words[3][kMapSize];
    for (int y = 0; y < kMapSize; ++y) {
        MapSquare* out = map.squares[y];
        if (y >= rows) {
            std::fill(out, out + kMapSize, MapSquare{});
            continue;
        }
        for (int i = 0; i < 3; ++i) readRow(in[i], y, words[i]);
        const std::uint16_t* b = words[0];
        const std::uint16_t* o = words[1];
        const std::uint16_t* t = words[2];
        for (int x = 0; x < kMapSize; ++x) {
            std::uint16_t w = o[x];
            // If ours is unchanged, theirs wins; otherwise ours is kept, and a conflict is listed
            // only when theirs also changed to a different word. Example: base 5, ours 5, theirs 9
            // gives 9; base 5, ours 7, theirs 9 gives 7 and a line.
            if (o[x] == b[x]) w = t[x];
            else if (t[x] != b[x] && t[x] != o[x])
                conflicts.push_back({format("%d,%d: ours %s, theirs %s (base %s)", x, y, squareText(o[x]).c_str(),
                                            squareText(t[x]).c_str(), squareText(b[x]).c_str()),
                                     x, y});
            // Squares are built from the masked word, so bit 11 of a stored square never reaches
            // the document.
            out[x] = unpackMapSquare(w);
        }
    }
}

// One 16-bit field of the header or a marker.
void mergeField(const char* name, std::uint16_t base, std::uint16_t ours, std::uint16_t theirs, auto& out,
                std::vector<MergeConflict>& conflicts) {
    std::uint16_t merged = 0;
    if (!mergeValue(base, ours, theirs, merged, sameValue<std::uint16_t>))
        conflicts.push_back({format("%s: ours %d, theirs %d (base %d)", name, ours, theirs, base)});
    // The merged word is cast to the type of the destination field.
    out = static_cast<std::remove_reference_t<decltype(out)>>(merged);
}

void mergeHeader(const MapInput (&in)[3], MapData& map, std::vector<MergeConflict>& conflicts) {
    const MapFileLayout &b = in[0].layout, &o = in[1].layout, &t = in[2].layout;
    mergeField("area x", b.areaX, o.areaX, t.areaX, map.areaX, conflicts);
    mergeField("area y", b.areaY, o.areaY, t.areaY, map.areaY, conflicts);
    mergeField("area width", b.areaWidth, o.areaWidth, t.areaWidth, map.areaWidth, conflicts);
    mergeField("area height", b.areaHeight, o.areaHeight, t.areaHeight, map.areaHeight, conflicts);
    // Grid entries are addressed as [row][column], but the conflict text names them column first.
    for (int r = 0; r < kOutRangeSize; ++r)
        for (int c = 0; c < kOutRangeSize; ++c)
            mergeField(format("out-range %d,%d", c, r).c_str(), b.outRangeCells[r][c], o.outRangeCells[r][c],
                       t.outRangeCells[r][c], map.outRangeCells[r][c], conflicts);
    // Each marker field is merged on its own, so one side can move a marker while the other
    // changes its kind.
    for (int i = 0; i < kMarkerCount; ++i) {
        const MapMarker &mb = in[0].markers[i], &mo = in[1].markers[i], &mt = in[2].markers[i];
        MapMarker& m = map.markers[i];
        mergeField(format("marker %d x", i).c_str(), mb.x, mo.x, mt.x, m.x, conflicts);
        mergeField(format("marker %d y", i).c_str(), mb.y, mo.y, mt.y, m.y, conflicts);
        mergeField(format("marker %d kind", i).c_str(), mb.kind, mo.kind, mt.kind, m.kind, conflicts);
        mergeField(format("marker %d used", i).c_str(), mb.used, mo.used, mt.used, m.used, conflicts);
    }
}

// --- events ---------------------------------------------------------------------

constexpr const char* kKindNames[kSxyKindCount] = {"OBJ", "EXIT", "POS", "BG"};

struct EventInput {
    std::unique_ptr<SxyData> data = std::make_unique<SxyData>();
    EventFileCounts counts{};
};

// A byte comparison, so padding and any bytes after a field's terminator count as differences too.
bool sameRecord(const SxyRecord& a, const SxyRecord& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A stretch of one side's records: [first, end).
struct Stretch {
    const SxyRecord* records;
    int first, end;
    int size() const { return end - first; }
};

bool sameStretch(const Stretch& a, const Stretch& b) {
    if (a.size() != b.size()) return false;
    for (int i = 0; i < a.size(); ++i)
        if (!sameRecord(a.records[a.first + i], b.records[b.first + i])) return false;
    return true;
}

// For each base record, the record of `side` it stays as in a longest common
// sequence of the two, or -1 where it was changed or deleted.
std::vector<int> matchRecords(const SxyRecord* base, int n, const SxyRecord* side, int m) {
    // at(i, j) is the length of the longest common sequence of base[i..] and side[j..], filled
    // from the end backwards.
    std::vector<std::uint16_t> lcs(static_cast<std::size_t>(n + 1) * (m + 1), 0);
    auto at = [&](int i, int j) -> std::uint16_t& { return lcs[static_cast<std::size_t>(i) * (m + 1) + j]; };
    for (int i = n - 1; i >= 0; --i)
        for (int j = m - 1; j >= 0; --j)
            at(i, j) = sameRecord(base[i], side[j]) ? static_cast<std::uint16_t>(at(i + 1, j + 1) + 1)
                                                     : std::max(at(i + 1, j), at(i, j + 1));
    std::vector<int> match(static_cast<std::size_t>(n), -1);
    // Walks forward, pairing equal records and otherwise stepping whichever side keeps the longer
    // common tail; ties step base. Example: base A B C, side A C D gives 0, -1, 1.
    for (int i = 0, j = 0; i < n && j < m;) {
        if (sameRecord(base[i], side[j])) match[static_cast<std::size_t>(i++)] = j++;
        else if (at(i + 1, j) >= at(i, j + 1)) ++i;
        else ++j;
    }
    return match;
}

std::string recordText(SxyKind kind, const SxyRecord& record) {
    std::string text = format("%d,%d", record.x, record.y);
    if (kind == SXY_OBJ) text += format(" alias %d", objAlias(record));
    std::string label;
    // The label is up to 24 printable ASCII characters from the first field; any other byte shows
    // as '?'.
    for (int i = 0; i < kSxyFieldSize && record.fields[0][i] != '\0' && label.size() < 24; ++i) {
        const char c = record.fields[0][i];
        label += c >= 0x20 && c < 0x7F ? c : '?';
    }
    return label.empty() ? text : text + " " + label;
}

std::string stretchText(SxyKind kind, const Stretch& s) {
    if (s.size() == 0) return "none";
    std::string text;
    for (int i = s.first; i < s.end; ++i) text += (i > s.first ? "; " : "") + recordText(kind, s.records[i]);
    return text;
}

// The classic three-way merge of sequences: stretches where base, ours and
// theirs agree are kept, and each stretch between them is taken from the
// side that changed it.
void mergeKind(SxyKind kind, const Stretch (&whole)[3], SxyTable& out, int& count,
               std::vector<MergeConflict>& conflicts) {
    const int n = whole[0].size();
    const std::vector<int> toOurs = matchRecords(whole[0].records, n, whole[1].records, whole[1].size());
    const std::vector<int> toTheirs = matchRecords(whole[0].records, n, whole[2].records, whole[2].size());
    std::vector<SxyRecord> merged;
    auto take = [&](const Stretch& s) { merged.insert(merged.end(), s.records + s.first, s.records + s.end); };
    int b = 0, o = 0, t = 0;
    while (b < n || o < whole[1].size() || t < whole[2].size()) {
        int next = b;
        while (next < n && (toOurs[next] < 0 || toTheirs[next] < 0)) ++next;
        // With no anchor left, the remaining stretches run to the end of each side.
        const int oEnd = next < n ? toOurs[next] : whole[1].size();
        const int tEnd = next < n ? toTheirs[next] : whole[2].size();
        // All three are at the same record, so it is copied from ours and every cursor advances by
        // one.
        if (next == b && oEnd == o && tEnd == t) {  // all three agree here
            merged.push_back(whole[1].records[o]);
            ++b, ++o, ++t;
            continue;
        }
        const Stretch base{whole[0].records, b, next}, ours{whole[1].records, o, oEnd},
            theirs{whole[2].records, t, tEnd};
        // The stretch-level form of mergeValue's rule. Example: base [A], ours [A], theirs [A']
        // takes [A']; ours [B], theirs [A] takes [B].
        if (sameStretch(ours, base)) take(theirs);
        else take(ours);
        if (!sameStretch(ours, base) && !sameStretch(theirs, base) && !sameStretch(ours, theirs))
            conflicts.push_back({format("%s %d: ", kKindNames[kind], static_cast<int>(merged.size()) - ours.size()) +
                                 "ours has " + stretchText(kind, ours) + "; theirs has " + stretchText(kind, theirs) +
                                 "; base had " + stretchText(kind, base)});
        b = next, o = oEnd, t = tEnd;
    }
    // When the merge overflows the table, ours is kept whole for this kind and theirs' changes to
    // it are dropped, with one line saying so.
    if (merged.size() > kSxyRecordCount) {
        conflicts.push_back({format("%s %d: ", kKindNames[kind], kSxyRecordCount) +
                             format("the merge holds %d records, more than a table takes; ours kept whole",
                                    static_cast<int>(merged.size()))});
        merged.assign(whole[1].records + whole[1].first, whole[1].records + whole[1].end);
    }
    count = static_cast<int>(merged.size());
    // Only `count` records are copied; the caller resets the rest of the table.
    std::copy(merged.begin(), merged.end(), out.records);
}

}  // namespace

MergeKind mergeKindOfName(const std::string& path) {
    // The dot must come after the last slash or backslash, so "a.b/map" is Unknown; the comparison
    // ignores ASCII case, so "X.CEL" gives Cells.
    const std::size_t slash = path.find_last_of("/\\");
    const std::size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return MergeKind::Unknown;
    std::string ext = path.substr(dot + 1);
    for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (ext == "cel" || ext == "cell") return MergeKind::Cells;
    if (ext == "map") return MergeKind::Map;
    if (ext == "evt") return MergeKind::Events;
    return MergeKind::Unknown;
}

bool mergeMapFiles(const MergeInput& in, std::vector<MergeConflict>& conflicts, const char*& damaged) {
    // Static: every call reuses the same three decoded layouts.
    static MapInput inputs[3];
    const std::vector<std::uint8_t>* files[3] = {in.base, in.ours, in.theirs};
    for (int i = 0; i < 3; ++i)
        if (!readMapInput(*files[i], inputs[i])) {
            damaged = kRoles[i];
            return false;
        }
    // Every input has decoded before the document is touched, so a damaged input leaves the map
    // unchanged.
    MapData& map = documents().mapData;
    mergeHeader(inputs, map, conflicts);
    // Clears any pending area edit so that none carries over into the merged map.
    for (std::uint16_t& edit : map.pendingArea) edit = kAreaNotEdited;
    mergeSquares(inputs, map, conflicts);
    return true;
}

bool mergeEventFiles(const MergeInput& in, std::vector<MergeConflict>& conflicts, const char*& damaged) {
    EventInput inputs[3];
    const std::vector<std::uint8_t>* files[3] = {in.base, in.ours, in.theirs};
    for (int i = 0; i < 3; ++i)
        if (!decodeStoredEvents(files[i]->data(), files[i]->size(), *inputs[i].data, inputs[i].counts)) {
            damaged = kRoles[i];
            return false;
        }
    SxyData& out = documents().sxyData;
    for (int k = 0; k < kSxyKindCount; ++k) {
        const SxyKind kind = static_cast<SxyKind>(k);
        Stretch whole[3];
        // Each stretch covers the records the decoder reported as kept for this kind.
        for (int i = 0; i < 3; ++i) whole[i] = {inputs[i].data->tables[k].records, 0, inputs[i].counts.kept[k]};
        int count = 0;
        mergeKind(kind, whole, out.tables[k], count, conflicts);
        // Slots past the merged count are reset so that no records from the previous document
        // remain.
        for (int r = count; r < kSxyRecordCount; ++r) resetSxyRecord(kind, out.tables[k].records[r]);
    }
    return true;
}

// --- cells ----------------------------------------------------------------------

namespace {

struct CellInput {
    std::unique_ptr<CellSet> cells = std::make_unique<CellSet>();
    std::uint8_t bank = 0;
};

bool readCellInput(const std::vector<std::uint8_t>& bytes, CellInput& out) {
    CellFileLayout layout{};
    if (!readCellFileLayout(bytes.data(), bytes.size(), layout)) return false;
    // The file must actually hold every record its layout counts.
    if (cellRecordsPresent(layout, bytes.size()) < layout.count) return false;
    const std::size_t recordsEnd = layout.firstRecord + layout.count * layout.recordSize;
    // An unheaded file keeps its bank byte just after the records, so it needs at least one more
    // byte.
    if (!layout.headed && recordsEnd >= bytes.size()) return false;
    out.bank = layout.headed ? layout.bank : bytes[recordsEnd];
    // A bank outside the two known values makes the input count as damaged.
    if (out.bank != kFullBank && out.bank != kPartBank) return false;
    // Records beyond kCellCount are not decoded.
    const int kept = std::min<int>(layout.count, kCellCount);
    for (int i = 0; i < kept; ++i)
        decodeCellRecord(bytes.data() + layout.firstRecord + i * layout.recordSize, layout.form, out.cells->cells[i]);
    return true;
}

std::string cellText(const Cell& cell) {
    std::string text;
    for (int e = 0; e < kCellEntryCount; ++e) text += format(e ? " %d" : "chars %d", cell.entries[e].charNo);
    return text + format(" attr %04x move %d ext %08x", cell.attr, cell.move, cell.ext);
}

}  // namespace

bool mergeCellFiles(const MergeInput& in, std::vector<MergeConflict>& conflicts, const char*& damaged) {
    CellInput inputs[3];
    const std::vector<std::uint8_t>* files[3] = {in.base, in.ours, in.theirs};
    for (int i = 0; i < 3; ++i)
        if (!readCellInput(*files[i], inputs[i])) {
            damaged = kRoles[i];
            return false;
        }
    Documents& docs = documents();
    std::uint8_t bank = 0;
    if (!mergeValue(inputs[0].bank, inputs[1].bank, inputs[2].bank, bank, sameValue<std::uint8_t>))
        conflicts.push_back({format("bank: ours %s, theirs %s", inputs[1].bank ? "part" : "full",
                                    inputs[2].bank ? "part" : "full")});
    docs.cellBank = bank;
    const BankRange range = bankRange(BankKind::Cells, bank);
    // Only the bank's range is cleared and refilled; cells outside it are left as they were.
    clearCells(docs.cellSet, range.first, range.end - range.first);
    for (int i = 0; i < range.end - range.first; ++i) {
        const Cell &b = inputs[0].cells->cells[i], &o = inputs[1].cells->cells[i], &t = inputs[2].cells->cells[i];
        // Input cell i is written to document cell range.first + i, and sameCellContent decides
        // which cells count as equal.
        if (!mergeValue(b, o, t, docs.cellSet.cells[range.first + i], sameCellContent))
            conflicts.push_back({format("cell %d: ", i) + "ours " + cellText(o) + ", theirs " + cellText(t) +
                                 " (base " + cellText(b) + ")"});
    }
    return true;
}

std::string conflictListPath(const std::string& path) { return path + ".conflicts"; }

std::vector<ConflictSquare> conflictSquaresOfList(const std::string& listText) {
    std::vector<ConflictSquare> squares;
    std::size_t lineStart = 0;
    while (lineStart < listText.size()) {
        std::size_t lineEnd = listText.find('\n', lineStart);
        if (lineEnd == std::string::npos) lineEnd = listText.size();
        // The square follows the first ": " that is followed by "x,y: ".
        for (std::size_t at = listText.find(": ", lineStart); at < lineEnd; at = listText.find(": ", at + 1)) {
            int x = 0, y = 0, used = 0;
            // Only the next 24 characters are read, and each coordinate is limited to four digits.
            const std::string rest = listText.substr(at + 2, std::min<std::size_t>(lineEnd - at - 2, 24));
            // `used` stays zero unless the colon after y matched, so "3,4 ours" does not count as
            // a square.
            if (std::sscanf(rest.c_str(), "%4d,%4d: %n", &x, &y, &used) == 2 && used > 0 && x >= 0 && y >= 0 &&
                x < kMapSize && y < kMapSize) {
                squares.push_back({x, y});
                break;
            }
        }
        // On the last line lineEnd is the text's size, so this step moves past it and the loop
        // ends.
        lineStart = lineEnd + 1;
    }
    return squares;
}

}  // namespace bf
