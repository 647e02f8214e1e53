// The five documents the editor works on, with their banks, modified flags and
// one-step undo copies, and the small operations every screen, loader, saver
// and exporter uses on them. All of it lives in one fixed-size global record;
// nothing is allocated per element.
#pragma once
#include <cstddef>
#include <cstdint>

#include "document/hook_list.h"

namespace bf {

constexpr int kCharCount = 1024;
constexpr int kCellCount = 1024;
constexpr int kPaletteCount = 16;
constexpr int kPaletteColorCount = 256;  // colour c of palette p is entry p*16 + c
constexpr int kMapSize = 1024;           // squares per side of the grid
constexpr int kOutRangeSize = 4;         // the out-of-range block is 4 x 4 cells
constexpr int kMarkerCount = 16;
constexpr int kSxyKindCount = 4;
constexpr int kSxyRecordCount = 256;
constexpr int kSxyFieldCount = 14;
constexpr int kSxyFieldSize = 64;  // 63 characters and a NUL

// ---- chars and palettes ----------------------------------------------------

struct Char {
    std::uint8_t pixels[64];     // colour index 0..15, row by row from the top
    std::uint8_t defaultPalette; // stored with the char; never used to draw a cell
};

struct CharSet {
    Char chars[kCharCount];
};

struct PaletteColor {
    std::uint8_t red, green, blue;  // 5-bit values times 8: 0, 8 .. 248
    std::uint8_t spare;             // always 0
};

struct PaletteSet {
    PaletteColor colors[kPaletteColorCount];
};

// 0xRRGGBB, the form drawing code takes.
std::uint32_t paletteRgb(const PaletteColor& color);

// ---- cells ---------------------------------------------------------------

struct CharEntry {
    std::uint16_t charNo;  // 0..1023
    std::uint8_t hFlip;    // 1 = mirrored left-right
    std::uint8_t vFlip;    // 1 = mirrored top-bottom
    std::uint8_t palette;  // 0..15
    std::uint8_t mark;     // scratch of the cell edit screen; 0 at rest, never stored
};

// Entries 0..3 are the lower layer BG0 (top-left, top-right, bottom-left,
// bottom-right), entries 4..7 the upper layer BG1 in the same order.
constexpr int kCellEntryCount = 8;
constexpr int kBg1First = 4;

struct Cell {
    CharEntry entries[kCellEntryCount];
    std::uint16_t attr;     // attrLow12 in bits 0-11, attrHigh4 in bits 12-15
    std::uint8_t move;
    std::uint8_t reserved;  // never read, never stored
    std::uint32_t ext;      // extended attribute word, see ExtField
};

struct CellSet {
    Cell cells[kCellCount];
};

inline std::uint16_t attrLow12(std::uint16_t attr) { return attr & 0x0FFF; }
inline std::uint16_t attrHigh4(std::uint16_t attr) { return attr >> 12; }

// The bit fields of Cell::ext, stored and exported unchanged.
enum class ExtField : std::uint8_t {
    ext0_8, ext9_13, ext14_17, ext18_23, ext24_26, ext27_28, ext29_30, ext31
};
constexpr int kExtFieldCount = 8;
struct ExtFieldBits {
    std::uint8_t shift;
    std::uint8_t width;
};
ExtFieldBits extFieldBits(ExtField field);
std::uint32_t extFieldValue(std::uint32_t ext, ExtField field);
// ext with one field replaced; the value is cut to the field's width.
std::uint32_t withExtField(std::uint32_t ext, ExtField field, std::uint32_t value);

// charNo in bits 0-9, hFlip bit 10, vFlip bit 11, palette bits 12-15.
std::uint16_t packCharEntry(const CharEntry& entry);
CharEntry unpackCharEntry(std::uint16_t word);  // mark becomes 0

// True when all eight charNo are 0, whatever the flips, palettes and attributes.
bool cellIsEmpty(const Cell& cell);
// True when two cells hold what a cell file keeps: the same eight entries (the
// scratch marks aside), attribute, move value and extended word.
bool sameCellContent(const Cell& a, const Cell& b);
// True when some cell of the live CellSet is not empty.
bool anyCellDefined();

// Which layers composeCell draws.
constexpr std::uint8_t kLayerBg0 = 1;
constexpr std::uint8_t kLayerBg1 = 2;
constexpr std::uint8_t kLayerAll = kLayerBg0 | kLayerBg1;

// The 16x16 picture of a cell as 0xRRGGBB values, row by row: the BG0 chars
// opaque into their quarters, then the BG1 chars with colour index 0 left out.
// Pixels that no drawn layer covers keep what `out` held, so a caller that
// draws BG1 alone pre-fills its background.
void composeCell(const Cell& cell, const CharSet& chars, const PaletteSet& palettes,
                 std::uint32_t out[256], std::uint8_t layers = kLayerAll);

// ---- map -------------------------------------------------------------------

struct MapSquare {
    std::uint16_t cell;    // 0..1023
    std::uint8_t height;   // 0..15
    std::uint8_t move;     // 0 or 1
};

// cell in bits 0-9, move bit 10, bit 11 always 0, height bits 12-15.
std::uint16_t packMapSquare(const MapSquare& square);
MapSquare unpackMapSquare(std::uint16_t word);

struct MapMarker {
    std::uint16_t x, y;
    std::uint8_t kind;  // 0..3, one of four shapes
    std::uint8_t used;  // 1 = placed
};

constexpr std::uint16_t kAreaNotEdited = 0xFFFF;

struct MapData {
    MapSquare squares[kMapSize][kMapSize];  // [row = y][column = x]
    std::uint16_t outRangeCells[kOutRangeSize][kOutRangeSize];  // [row][column]
    MapMarker markers[kMarkerCount];
    std::uint16_t areaX, areaY;
    std::uint16_t areaWidth, areaHeight;
    std::uint16_t pendingArea[4];  // X, Y, width, height; kAreaNotEdited = idle
};

// ---- events ----------------------------------------------------------------

enum SxyKind : std::uint8_t { SXY_OBJ = 0, SXY_EXIT = 1, SXY_POS = 2, SXY_BG = 3 };

// Laid out exactly as an event file stores it: 902 bytes.
struct SxyRecord {
    char fields[kSxyFieldCount][kSxyFieldSize];
    std::uint16_t x, y;
    std::uint8_t flagsOrUsed;  // OBJ: alias (low nibble) | altLook (high nibble); others: used flag
    std::uint8_t usedOrSpare;  // OBJ: used flag; others: spare, 0
};
constexpr std::size_t kSxyRecordSize = 902;
static_assert(sizeof(SxyRecord) == kSxyRecordSize);

struct SxyTable {
    SxyRecord records[kSxyRecordCount];
};

struct SxyData {
    SxyTable tables[kSxyKindCount];  // OBJ, EXIT, POS, BG
};

// The used flag sits in a different byte for OBJ records than for the others.
bool sxyRecordUsed(SxyKind kind, const SxyRecord& record);
void setSxyRecordUsed(SxyKind kind, SxyRecord& record, bool used);
inline std::uint8_t objAlias(const SxyRecord& record) { return record.flagsOrUsed & 0x0F; }
inline std::uint8_t objAltLook(const SxyRecord& record) { return record.flagsOrUsed >> 4; }
void setObjAlias(SxyRecord& record, std::uint8_t alias);
void setObjAltLook(SxyRecord& record, std::uint8_t altLook);

// ---- the documents ---------------------------------------------------------

struct Documents {
    CharSet charSet;
    PaletteSet paletteSet;
    CellSet cellSet;
    CellSet cellUndo;
    MapData mapData;
    MapData mapUndoStore;  // only through mapUndo(): a load may leave it pending
    SxyData sxyData;
    SxyData sxyUndoStore;  // only through sxyUndo(), as the map's
    std::uint8_t charBank;  // 0 full, 1 part: the bank char and palette loads fill
    std::uint8_t cellBank;  // 0 full, 1 part: the bank cell loads and saves work on
    bool fullCellsModified;
    bool partCellsModified;
    bool mapModified;
    bool sxyModified;
};

Documents& documents();
// The undo copy of the map. A load may leave it pending (deferMapUndo); the
// first call then fills it, so every reader and writer goes through here.
MapData& mapUndo();
// A loader's promise that `fill` writes the undo copy as it must be now. It
// runs at most once, on the first mapUndo(), and not at all when a snapshot
// or a reset replaces the copy first: right after a load the first edit
// takes a snapshot, so the four megabytes are usually never written twice.
void deferMapUndo(void (*fill)(MapData&));
// The same for the four event tables.
SxyData& sxyUndo();
void deferSxyUndo(void (*fill)(SxyData&));
// The undo copies for a caller that overwrites all of them (the clear
// commands): a pending fill is dropped instead of run.
MapData& mapUndoToReplace();
SxyData& sxyUndoToReplace();
// The start-up state: chars, palettes, cells, map (10 x 10 area) and their undo
// copies cleared, no event in use, both banks full, nothing modified.
void resetDocuments();

// What a load does with the document's undo copy. Open makes the loaded file
// the undo copy, so an undo right after it changes nothing. A reload of a
// file that another program changed first snapshots the document as it was
// (after the file was checked, never for a load that fails), so that the
// undo, and any history kept at the snapshots, can take the reload back.
enum class LoadUndo : std::uint8_t { FromFile, SnapshotFirst };

// ---- banks -----------------------------------------------------------------

enum class BankKind : std::uint8_t { Chars, Cells, Palettes };
constexpr std::uint8_t kFullBank = 0;
constexpr std::uint8_t kPartBank = 1;

struct BankRange {
    int first;  // first number of the bank
    int end;    // one past its last number
};
// From the boundaries in SystemConfig.
BankRange bankRange(BankKind kind, std::uint8_t bank);

// ---- operations ------------------------------------------------------------

// Zeroes `count` chars from `first` and, always, all 256 palette colours.
void clearChars(int first, int count);
void clearCells(CellSet& table, int first, int count);
// Zeroes the map, then a 10 x 10 area at 0,0 and no pending area edits.
void clearMap(MapData& map);
// Every field from its definition (SxyDefinitions): SELECT empty, default 10
// "NULL", 11 empty, any other d the digit d; position, flags and used 0.
void resetSxyRecord(SxyKind kind, SxyRecord& record);
void resetSxyTable(SxyKind kind, SxyTable& table);

// Copy the document into its undo copy and mark it modified (cells: the bank
// that cellBank selects).
void snapshotCells();
void snapshotMap();
void snapshotSxy();
// Both at once, for a change that moves the map and its events together (the
// cell change tool's shift): until either is snapshotted alone again, the
// map's undo takes the events back with it (undoCoversEvents), so that an undo
// never leaves the events standing on a map that moved back without them.
void snapshotMapAndSxy();
bool undoCoversEvents();
// The map undo's exchange: grid and map area swapped with the undo copy (a
// second exchange gives them back), the pending area edits dropped, the
// markers taken back from the copy (one way); the out-range cells and the
// modified flag stay as they are.
void exchangeMapWithUndo();
// Whether an exchange would change the grid, the area or the markers.
bool mapDiffersFromUndo();
// Exchanges all four event tables with their undo copies, record by record in
// one pass over the record indices (a second exchange gives them back); no
// flag, no refresh.
void swapAllEventTables();
// The same for one table: the event editor's undo of the kind it shows.
void swapEventTableWithUndo(SxyKind kind);
// Whether that exchange would change any table.
bool sxyDiffersFromUndo();

// ---- view refreshes ----------------------------------------------------------

// The documents may not call the screens; the loaders and savers refresh the
// views through these hooks, which the program wires once for every screen.
// The screens decide by their own currentScreen what to redraw.
struct DocumentHooks {
    HookList<> cellsLoaded;  // a cell file was loaded into documents().cellBank
    HookList<> cellsSaved;   // a cell file was saved: its name field changed
    HookList<> mapLoaded;
    HookList<> mapSaved;
    HookList<> sxyLoaded;
    HookList<> sxySaved;
    // the definitions or an object picture were read again while running
    HookList<> definitionsLoaded;
};
DocumentHooks& documentHooks();
void resetDocumentHooks();

}  // namespace bf
