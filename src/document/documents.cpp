// The document model: the global record, the bank ranges and the small
// operations on chars, cells, the map and the event tables.
#include "document/documents.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>

#include "document/definitions.h"
#include "document/edit_history.h"
#include "document/system_file.h"

namespace bf {

namespace {
Documents gDocuments;
DocumentHooks gHooks;
HookList<> gHistoryMoved;

constexpr ExtFieldBits kExtFields[kExtFieldCount] = {
    {0, 9},   // ext0_8
    {9, 5},   // ext9_13
    {14, 4},  // ext14_17
    {18, 6},  // ext18_23
    {24, 3},  // ext24_26
    {27, 2},  // ext27_28
    {29, 2},  // ext29_30
    {31, 1},  // ext31
};
}  // namespace

Documents& documents() { return gDocuments; }
DocumentHooks& documentHooks() { return gHooks; }
HookList<>& historyMovedHooks() { return gHistoryMoved; }
void resetDocumentHooks()
{
    gHooks = DocumentHooks{};
    gHistoryMoved = HookList<>{};
}

namespace {
void (*gMapUndoFill)(MapData&) = nullptr;
void (*gSxyUndoFill)(SxyData&) = nullptr;
// The last snapshots of the map and the events were taken together.
bool gUndoCoversEvents = false;

// The map's undo copy is about to stop holding the map from before a change
// that moved the events with it (a shift of the cell change window). The
// events' copy must not keep their squares from before that change either, or
// an event undo would move them back across a shift that the map keeps: it is
// brought up to date with the events, so the next event undo takes back only
// what happened to the events after the change.
void endMapAndEventsPairing()
{
    if (!gUndoCoversEvents) return;
    gUndoCoversEvents = false;
    gSxyUndoFill = nullptr;
    std::memcpy(&gDocuments.sxyUndoStore, &gDocuments.sxyData, sizeof(SxyData));
}

template <typename Data>
Data& pendingUndo(void (*&fill)(Data&), Data& store)
{
    if (fill != nullptr) {
        auto* const pending = fill;
        fill = nullptr;
        pending(store);
    }
    return store;
}
}  // namespace

MapData& mapUndo() { return pendingUndo(gMapUndoFill, gDocuments.mapUndoStore); }
void deferMapUndo(void (*fill)(MapData&))
{
    endMapAndEventsPairing();
    gMapUndoFill = fill;
}
SxyData& sxyUndo() { return pendingUndo(gSxyUndoFill, gDocuments.sxyUndoStore); }
void deferSxyUndo(void (*fill)(SxyData&))
{
    gSxyUndoFill = fill;
    gUndoCoversEvents = false;
}

MapData& mapUndoToReplace()
{
    endMapAndEventsPairing();
    gMapUndoFill = nullptr;
    return gDocuments.mapUndoStore;
}

SxyData& sxyUndoToReplace()
{
    gSxyUndoFill = nullptr;
    gUndoCoversEvents = false;
    return gDocuments.sxyUndoStore;
}

void resetDocuments()
{
    std::memset(&gDocuments, 0, sizeof gDocuments);
    gMapUndoFill = nullptr;
    gSxyUndoFill = nullptr;
    gUndoCoversEvents = false;
    clearMap(gDocuments.mapData);
    clearMap(gDocuments.mapUndoStore);
    resetEditHistory();
}

std::uint32_t paletteRgb(const PaletteColor& color)
{
    return (static_cast<std::uint32_t>(color.red) << 16) | (static_cast<std::uint32_t>(color.green) << 8) |
           color.blue;
}

ExtFieldBits extFieldBits(ExtField field) { return kExtFields[static_cast<int>(field)]; }

std::uint32_t extFieldValue(std::uint32_t ext, ExtField field)
{
    const ExtFieldBits bits = extFieldBits(field);
    return (ext >> bits.shift) & ((1u << bits.width) - 1u);
}

std::uint32_t withExtField(std::uint32_t ext, ExtField field, std::uint32_t value)
{
    const ExtFieldBits bits = extFieldBits(field);
    const std::uint32_t mask = ((1u << bits.width) - 1u) << bits.shift;
    return (ext & ~mask) | ((value << bits.shift) & mask);
}

std::uint16_t packCharEntry(const CharEntry& entry)
{
    return static_cast<std::uint16_t>((entry.charNo & 0x3FF) | ((entry.hFlip & 1) << 10) |
                                      ((entry.vFlip & 1) << 11) | ((entry.palette & 0xF) << 12));
}

CharEntry unpackCharEntry(std::uint16_t word)
{
    CharEntry entry{};
    entry.charNo = word & 0x3FF;
    entry.hFlip = (word >> 10) & 1;
    entry.vFlip = (word >> 11) & 1;
    entry.palette = static_cast<std::uint8_t>(word >> 12);
    return entry;
}

std::uint16_t packMapSquare(const MapSquare& square)
{
    return static_cast<std::uint16_t>((square.cell & 0x3FF) | ((square.move & 1) << 10) |
                                      ((square.height & 0xF) << 12));
}

MapSquare unpackMapSquare(std::uint16_t word)
{
    MapSquare square{};
    square.cell = word & 0x3FF;
    square.move = (word >> 10) & 1;
    square.height = static_cast<std::uint8_t>(word >> 12);
    return square;
}

bool cellIsEmpty(const Cell& cell)
{
    for (const CharEntry& entry : cell.entries)
        if (entry.charNo != 0) return false;
    return true;
}

bool sameCellContent(const Cell& a, const Cell& b)
{
    for (int e = 0; e < kCellEntryCount; ++e) {
        const CharEntry& x = a.entries[e];
        const CharEntry& y = b.entries[e];
        if (x.charNo != y.charNo || x.hFlip != y.hFlip || x.vFlip != y.vFlip || x.palette != y.palette)
            return false;
    }
    return a.attr == b.attr && a.move == b.move && a.ext == b.ext;
}

bool anyCellDefined()
{
    for (const Cell& cell : gDocuments.cellSet.cells)
        if (!cellIsEmpty(cell)) return true;
    return false;
}

namespace {
// One 8x8 char into its quarter of a 16x16 cell picture. Both flips together
// read the char backwards, pixel 63-i for pixel i.
void drawQuarter(const CharEntry& entry, int quarter, const CharSet& chars, const PaletteSet& palettes,
                 std::uint32_t out[256], bool opaque)
{
    const std::uint8_t* pixels = chars.chars[entry.charNo & 0x3FF].pixels;
    const int paletteBase = (entry.palette & 0xF) * 16;
    const int left = (quarter & 1) * 8;
    const int top = (quarter >> 1) * 8;
    for (int y = 0; y < 8; ++y) {
        const int sourceRow = entry.vFlip ? 7 - y : y;
        for (int x = 0; x < 8; ++x) {
            const int sourceColumn = entry.hFlip ? 7 - x : x;
            const std::uint8_t index = pixels[sourceRow * 8 + sourceColumn] & 0xF;
            if (!opaque && index == 0) continue;
            out[(top + y) * 16 + left + x] = paletteRgb(palettes.colors[paletteBase + index]);
        }
    }
}
}  // namespace

void composeCell(const Cell& cell, const CharSet& chars, const PaletteSet& palettes, std::uint32_t out[256],
                 std::uint8_t layers)
{
    if (layers & kLayerBg0)
        for (int q = 0; q < 4; ++q) drawQuarter(cell.entries[q], q, chars, palettes, out, true);
    if (layers & kLayerBg1)
        for (int q = 0; q < 4; ++q) drawQuarter(cell.entries[kBg1First + q], q, chars, palettes, out, false);
}

bool sxyRecordUsed(SxyKind kind, const SxyRecord& record)
{
    return (kind == SXY_OBJ ? record.usedOrSpare : record.flagsOrUsed) == 1;
}

void setSxyRecordUsed(SxyKind kind, SxyRecord& record, bool used)
{
    (kind == SXY_OBJ ? record.usedOrSpare : record.flagsOrUsed) = used ? 1 : 0;
}

void setObjAlias(SxyRecord& record, std::uint8_t alias)
{
    record.flagsOrUsed = static_cast<std::uint8_t>((record.flagsOrUsed & 0xF0) | (alias & 0x0F));
}

void setObjAltLook(SxyRecord& record, std::uint8_t altLook)
{
    record.flagsOrUsed = static_cast<std::uint8_t>((record.flagsOrUsed & 0x0F) | ((altLook & 0x0F) << 4));
}

BankRange bankRange(BankKind kind, std::uint8_t bank)
{
    const SystemConfig& config = systemConfig();
    int boundary = 0;
    int capacity = 0;
    switch (kind) {
    case BankKind::Chars: boundary = config.fullCharSize; capacity = kCharCount; break;
    case BankKind::Cells: boundary = config.fullCellSize; capacity = kCellCount; break;
    case BankKind::Palettes: boundary = config.fullPalSize; capacity = kPaletteCount; break;
    }
    if (boundary > capacity) boundary = capacity;  // the reader clamps; this only guards
    return bank == kFullBank ? BankRange{0, boundary} : BankRange{boundary, capacity};
}

namespace {
// The part of [first, first+count) that lies within [0, capacity).
bool clipRun(int& first, int& count, int capacity)
{
    if (first < 0) { count += first; first = 0; }
    if (first >= capacity || count <= 0) return false;
    if (count > capacity - first) count = capacity - first;
    return true;
}
}  // namespace

void clearChars(int first, int count)
{
    if (clipRun(first, count, kCharCount))
        std::memset(&gDocuments.charSet.chars[first], 0, sizeof(Char) * static_cast<std::size_t>(count));
    std::memset(&gDocuments.paletteSet, 0, sizeof gDocuments.paletteSet);
}

void clearCells(CellSet& table, int first, int count)
{
    if (clipRun(first, count, kCellCount))
        std::memset(&table.cells[first], 0, sizeof(Cell) * static_cast<std::size_t>(count));
}

void clearMap(MapData& map)
{
    std::memset(&map, 0, sizeof map);
    map.areaWidth = 10;
    map.areaHeight = 10;
    for (std::uint16_t& pending : map.pendingArea) pending = kAreaNotEdited;
}

namespace {
// A default code above 9 (not a digit) is written as its decimal number.
void writeDecimal(char* text, unsigned value)
{
    char digits[4];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    for (int i = 0; i < n; ++i) text[i] = digits[n - 1 - i];
    text[n] = '\0';
}
}  // namespace

void resetSxyRecord(SxyKind kind, SxyRecord& record)
{
    std::memset(&record, 0, sizeof record);
    // A fresh record is not an alias, so OBJ records take the OBJ section.
    resetSxyFields(sectionOf(kind, record), record);
}

void resetSxyFields(SxySection section, SxyRecord& record)
{
    std::memset(record.fields, 0, sizeof record.fields);
    for (int f = 0; f < kSxyFieldCount; ++f) {
        const SxyFieldDef& def = fieldDef(section, f);
        char* text = record.fields[f];
        if (def.type == SELECT) continue;  // index 0, the first option
        if (def.defaultCode == kDefaultNull)
            std::memcpy(text, "NULL", 5);
        else if (def.defaultCode != kDefaultNoData)
            writeDecimal(text, def.defaultCode);
    }
}

void resetSxyTable(SxyKind kind, SxyTable& table)
{
    resetSxyRecord(kind, table.records[0]);
    for (int i = 1; i < kSxyRecordCount; ++i) table.records[i] = table.records[0];
}

void snapshotCells() { snapshotCells(EditKind::Edit); }
void snapshotCells(EditKind kind)
{
    historySnapshot(HistoryDoc::Cells, kind);
    gDocuments.cellUndo = gDocuments.cellSet;
    if (gDocuments.cellBank == kFullBank)
        gDocuments.fullCellsModified = true;
    else
        gDocuments.partCellsModified = true;
}

void snapshotMap() { snapshotMap(EditKind::Edit); }
void snapshotMap(EditKind kind)
{
    // While the undo copy holds the start of the step that closes here, the
    // history's comparison copies the squares that changed and leaves the
    // rest of the grid, equal already, alone.
    const bool gridCopied = historySnapshot(HistoryDoc::Map, kind);
    endMapAndEventsPairing();
    gMapUndoFill = nullptr;
    if (gridCopied) {
        constexpr std::size_t kGridBytes = offsetof(MapData, outRangeCells);
        std::memcpy(reinterpret_cast<char*>(&gDocuments.mapUndoStore) + kGridBytes,
                    reinterpret_cast<const char*>(&gDocuments.mapData) + kGridBytes, sizeof(MapData) - kGridBytes);
    } else {
        std::memcpy(&gDocuments.mapUndoStore, &gDocuments.mapData, sizeof(MapData));
    }
    gDocuments.mapModified = true;
}

namespace {

// Exchanges two byte ranges block by block through a small buffer that stays
// in the cache: each side is read once and written once, as a copy would be.
void exchangeBytes(void* first, void* second, std::size_t size)
{
    constexpr std::size_t kBlock = 4096;
    auto* a = static_cast<unsigned char*>(first);
    auto* b = static_cast<unsigned char*>(second);
    unsigned char held[kBlock];
    for (std::size_t at = 0; at < size; at += kBlock) {
        const std::size_t n = std::min(kBlock, size - at);
        std::memcpy(held, a + at, n);
        std::memcpy(a + at, b + at, n);
        std::memcpy(b + at, held, n);
    }
}

}  // namespace

void exchangeMapWithUndo()
{
    MapData& live = gDocuments.mapData;
    MapData& kept = mapUndo();
    exchangeBytes(live.squares, kept.squares, sizeof live.squares);
    std::swap(live.areaX, kept.areaX);
    std::swap(live.areaY, kept.areaY);
    std::swap(live.areaWidth, kept.areaWidth);
    std::swap(live.areaHeight, kept.areaHeight);
    std::fill(std::begin(live.pendingArea), std::end(live.pendingArea), kAreaNotEdited);
    std::memcpy(live.markers, kept.markers, sizeof live.markers);
}

bool mapDiffersFromUndo()
{
    const MapData& live = gDocuments.mapData;
    const MapData& kept = mapUndo();
    return live.areaX != kept.areaX || live.areaY != kept.areaY || live.areaWidth != kept.areaWidth ||
           live.areaHeight != kept.areaHeight ||
           std::memcmp(live.markers, kept.markers, sizeof live.markers) != 0 ||
           std::memcmp(live.squares, kept.squares, sizeof live.squares) != 0;
}

void snapshotSxy() { snapshotSxy(EditKind::Edit); }
void snapshotSxy(EditKind kind)
{
    historySnapshot(HistoryDoc::Events, kind);
    gSxyUndoFill = nullptr;
    gUndoCoversEvents = false;
    std::memcpy(&gDocuments.sxyUndoStore, &gDocuments.sxyData, sizeof(SxyData));
    gDocuments.sxyModified = true;
}

void snapshotMapAndSxy() { snapshotMapAndSxy(EditKind::Shift); }
void snapshotMapAndSxy(EditKind kind)
{
    gUndoCoversEvents = false;   // both copies are taken afresh below
    snapshotMap(kind);
    snapshotSxy(kind);
    historyLinkOpenSteps();
    gUndoCoversEvents = true;
}

bool undoCoversEvents() { return gUndoCoversEvents; }

void swapAllEventTables()
{
    // Whole records change places, so the four tables can go one after the
    // other: the result is the record-by-record exchange.
    exchangeBytes(&gDocuments.sxyData, &sxyUndo(), sizeof(SxyData));
}

void swapEventTableWithUndo(SxyKind kind)
{
    exchangeBytes(&gDocuments.sxyData.tables[kind], &sxyUndo().tables[kind], sizeof(SxyTable));
}

bool sxyDiffersFromUndo()
{
    return std::memcmp(&gDocuments.sxyData, &sxyUndo(), sizeof(SxyData)) != 0;
}

}  // namespace bf
