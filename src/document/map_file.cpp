// Reading and writing map files. The loader checks the stored extent against
// the grid and the file's length against its header before the old map is
// cleared. The saver writes version 1 with the stored extent, atomically.
#include "document/edit_history.h"
#include "document/map_file.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#define BF_WIDE_MAP_DECODE 1
#endif

#include "document/disk_files.h"
#include "document/error_sink.h"
#include "document/file_guard.h"
#include "document/file_io.h"
#include "document/path_text.h"
#include "document/project_path.h"
#include "document/system_file.h"

namespace bf {

namespace {
constexpr std::size_t kMarkerBytes = 6;
constexpr std::size_t kMarkersSize = kMarkerCount * kMarkerBytes;
constexpr std::size_t kHeadedSquares = 63;  // version 1; version 0 two earlier
constexpr std::size_t kHeaderlessSquares = 12;
}  // namespace

bool readMapFileLayout(const std::uint8_t* data, std::size_t size, MapFileLayout& out, bool assumeHeaded)
{
    out = MapFileLayout{};
    out.headed = assumeHeaded || hasFileMagic(data, size);
    if (!out.headed) {
        if (size < kHeaderlessSquares) return false;
        out.width = readU16(data);
        out.height = readU16(data + 2);
        out.areaWidth = out.width;
        out.areaHeight = out.height;
        out.outRangeCells[0][0] = readU16(data + 4);
        out.outRangeCells[0][1] = readU16(data + 6);
        out.outRangeCells[1][0] = readU16(data + 8);
        out.outRangeCells[1][1] = readU16(data + 10);
        out.squaresOffset = kHeaderlessSquares;
        return out.width <= kMapSize && out.height <= kMapSize &&
               kHeaderlessSquares + 2 * static_cast<std::size_t>(out.width) * out.height == size;
    }
    if (size < 17) return false;
    out.version = data[16];
    const std::size_t squares = out.version >= 1 ? kHeadedSquares : kHeadedSquares - 2;
    if (size < squares) return false;
    const std::uint8_t* p = data + squares - 44;  // areaX
    out.areaX = readU16(p);
    out.areaY = readU16(p + 2);
    out.areaWidth = readU16(p + 4);
    out.areaHeight = readU16(p + 6);
    out.width = readU16(p + 8);
    out.height = readU16(p + 10);
    for (int i = 0; i < kOutRangeSize * kOutRangeSize; ++i)
        out.outRangeCells[i / kOutRangeSize][i % kOutRangeSize] = readU16(p + 12 + 2 * i);
    out.squaresOffset = squares;
    out.markersOffset = squares + 2 * static_cast<std::size_t>(out.width) * out.height;
    return out.width <= kMapSize && out.height <= kMapSize && out.markersOffset + kMarkersSize == size;
}

std::uint16_t areaSpanInGrid(std::uint16_t origin, std::uint16_t size)
{
    if (origin >= kMapSize) return 0;
    return static_cast<std::uint16_t>(std::min<int>(size, kMapSize - origin));
}

std::uint16_t mapFileSquareWord(const std::uint8_t* data, const MapFileLayout& layout, int column, int row)
{
    if (column < 0 || row < 0 || column >= layout.width || row >= layout.height) return 0;
    return readU16(data + layout.squaresOffset +
                   2 * (static_cast<std::size_t>(row) * layout.width + static_cast<std::size_t>(column)));
}

namespace {
// MapSquare as one little-endian word: cell in bits 0-15, height 16-23,
// move 24-31. The scalar forms serve the ends of rows; they equal
// unpackMapSquare and packMapSquare.
inline std::uint32_t squareFromWord(std::uint16_t w)
{
    return (w & 0x3FFu) | (static_cast<std::uint32_t>(w >> 12) << 16) | (((w >> 10) & 1u) << 24);
}

inline std::uint16_t wordFromSquare(std::uint32_t v)
{
    return static_cast<std::uint16_t>((v & 0x3FFu) | ((v >> 14) & 0x400u) | ((v >> 4) & 0xF000u));
}

// The word forms read and write the host's bytes directly: the files are
// little-endian, and so must the host be.
static_assert(std::endian::native == std::endian::little);
static_assert(sizeof(MapSquare) == 4 && offsetof(MapSquare, height) == 2 && offsetof(MapSquare, move) == 3);

// A full map is a million squares, so rows convert eight squares at a time:
// one 16-byte load of packed words gives two 16-byte stores of squares. The
// low half of each square is the cell (bits 0-9), the high half is the height
// (bits 12-15) with the move flag (bit 10) moved up to bit 8, its byte.
void decodeSquareRow(const std::uint8_t* __restrict words, MapSquare* __restrict squares, int count)
{
    int c = 0;
#if defined(__SSE2__)
    const __m128i cellMask = _mm_set1_epi16(0x3FF);
    const __m128i moveMask = _mm_set1_epi16(0x100);
    for (; c + 8 <= count; c += 8) {
        const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(words + 2 * c));
        const __m128i low = _mm_and_si128(w, cellMask);
        const __m128i high = _mm_or_si128(_mm_srli_epi16(w, 12), _mm_and_si128(_mm_srli_epi16(w, 2), moveMask));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(squares + c), _mm_unpacklo_epi16(low, high));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(squares + c + 4), _mm_unpackhi_epi16(low, high));
    }
#endif
    for (; c < count; ++c) {
        std::uint16_t w;
        std::memcpy(&w, words + 2 * c, sizeof w);
        const std::uint32_t v = squareFromWord(w);
        std::memcpy(squares + c, &v, sizeof v);
    }
}

#if defined(BF_WIDE_MAP_DECODE)
// Sixteen squares per step where the processor has 32-byte registers (AVX2),
// chosen when the program starts.
// (Static initialisers may run before the processor check is set up, hence
// the explicit init.)
bool processorHasAvx2()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}
bool gWideDecode = processorHasAvx2();

__attribute__((target("avx2"))) void decodeSquareRowWide(const std::uint8_t* __restrict words,
                                                         MapSquare* __restrict squares, int count)
{
    const __m256i cellMask = _mm256_set1_epi16(0x3FF);
    const __m256i moveMask = _mm256_set1_epi16(0x100);
    int c = 0;
    for (; c + 16 <= count; c += 16) {
        // Lanes hold words 0-3 and 8-11, then 4-7 and 12-15, so that the
        // in-lane interleave puts the squares in order.
        const __m256i w = _mm256_permute4x64_epi64(
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(words + 2 * c)), 0xD8);
        const __m256i low = _mm256_and_si256(w, cellMask);
        const __m256i high =
            _mm256_or_si256(_mm256_srli_epi16(w, 12), _mm256_and_si256(_mm256_srli_epi16(w, 2), moveMask));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(squares + c), _mm256_unpacklo_epi16(low, high));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(squares + c + 8), _mm256_unpackhi_epi16(low, high));
    }
    decodeSquareRow(words + 2 * c, squares + c, count - c);
}
#endif

// The reverse, eight squares into one 16-byte store of words. The 32-bit
// results are sign-extended from their low 16 bits so that the saturating
// pack keeps those 16 bits exactly.
void encodeSquareRow(const MapSquare* __restrict squares, std::uint8_t* __restrict words, int count)
{
    int c = 0;
#if defined(__SSE2__)
    const __m128i cellMask = _mm_set1_epi32(0x3FF);
    const __m128i moveMask = _mm_set1_epi32(0x400);
    const __m128i heightMask = _mm_set1_epi32(0xF000);
    auto pack4 = [&](__m128i v) {
        const __m128i w = _mm_or_si128(_mm_and_si128(v, cellMask),
                                       _mm_or_si128(_mm_and_si128(_mm_srli_epi32(v, 14), moveMask),
                                                    _mm_and_si128(_mm_srli_epi32(v, 4), heightMask)));
        return _mm_srai_epi32(_mm_slli_epi32(w, 16), 16);
    };
    for (; c + 8 <= count; c += 8) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(squares + c));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(squares + c + 4));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(words + 2 * c), _mm_packs_epi32(pack4(a), pack4(b)));
    }
#endif
    for (; c < count; ++c) {
        std::uint32_t v;
        std::memcpy(&v, squares + c, sizeof v);
        const std::uint16_t w = wordFromSquare(v);
        std::memcpy(words + 2 * c, &w, sizeof w);
    }
}

// Zeroes squares that are not zero already. A row beyond the stored extent is
// usually empty in an edited map, and in a fresh process it has never been
// touched: reading it costs far less than writing it.
void clearSquares(MapSquare* squares, std::size_t count)
{
    static_assert(sizeof(MapSquare) == sizeof(std::uint32_t));
    std::size_t i = 0;
    for (; i + 16 <= count; i += 16) {
        std::uint32_t any = 0;
        for (std::size_t k = 0; k < 16; ++k) {
            std::uint32_t v;
            std::memcpy(&v, squares + i + k, sizeof v);
            any |= v;
        }
        if (any != 0) break;
    }
    if (i < count) std::memset(squares + i, 0, sizeof(MapSquare) * (count - i));
}

// clearMap, except for the squares the file is about to fill (and all squares
// when the caller knows they are clear).
void clearMapAround(MapData& map, int rows, int columns, bool squaresClear)
{
    std::memset(&map.outRangeCells, 0, sizeof(MapData) - offsetof(MapData, outRangeCells));
    map.areaWidth = 10;
    map.areaHeight = 10;
    for (std::uint16_t& pending : map.pendingArea) pending = kAreaNotEdited;
    if (squaresClear) return;
    if (columns < kMapSize)
        for (int r = 0; r < rows; ++r)
            clearSquares(&map.squares[r][columns], static_cast<std::size_t>(kMapSize - columns));
    for (int r = rows; r < kMapSize; ++r) clearSquares(map.squares[r], kMapSize);
}

// The squares of the file into `map`, everything else of it cleared. Called
// only after the layout was checked.
void decodeSquares(const std::uint8_t* data, const MapFileLayout& layout, MapData& map, bool squaresClear)
{
    const int rows = std::min<int>(layout.height, kMapSize);
    const int columns = std::min<int>(layout.width, kMapSize);
    clearMapAround(map, rows, columns, squaresClear);
    const std::uint8_t* words = data + layout.squaresOffset;
    const std::size_t rowBytes = 2 * static_cast<std::size_t>(layout.width);
#if defined(BF_WIDE_MAP_DECODE)
    if (gWideDecode) {
        for (int r = 0; r < rows; ++r, words += rowBytes) decodeSquareRowWide(words, map.squares[r], columns);
        return;
    }
#endif
    for (int r = 0; r < rows; ++r, words += rowBytes) decodeSquareRow(words, map.squares[r], columns);
}

void decodeMarkers(const std::uint8_t* p, MapData& map)
{
    for (MapMarker& marker : map.markers) {
        marker.x = readU16(p);
        marker.y = readU16(p + 2);
        marker.kind = p[4];
        marker.used = p[5];
        p += kMarkerBytes;
    }
}

// The whole MapData as the file holds it.
void decodeMap(const std::uint8_t* data, const MapFileLayout& layout, MapData& map, bool squaresClear)
{
    decodeSquares(data, layout, map, squaresClear);
    map.areaX = layout.areaX;
    map.areaY = layout.areaY;
    map.areaWidth = layout.areaWidth;
    map.areaHeight = layout.areaHeight;
    std::memcpy(map.outRangeCells, layout.outRangeCells, sizeof map.outRangeCells);
    if (layout.headed) decodeMarkers(data + layout.markersOffset, map);
}

// The file of the last load, kept for the undo copy until something asks for
// it: decoding it again then gives exactly the map as loaded, whatever was
// edited since.
struct LoadedMapFile {
    std::vector<std::uint8_t> bytes;
    MapFileLayout layout;
};
LoadedMapFile gUndoSource;

void fillUndoFromLoadedFile(MapData& undo) { decodeMap(gUndoSource.bytes.data(), gUndoSource.layout, undo, false); }

// Both load forms: the file is read and checked whole before the map changes.
bool loadMap(const char* path, LoadUndo undo, bool takeUndo, bool squaresClear)
{
    if (!anyCellDefined()) {
        showFileError(path, kNoCellData);
        return false;
    }
    // Two buffers take turns: the one the undo copy may still need is never
    // read into.
    static std::vector<std::uint8_t> file;
    std::size_t size = 0;
    if (!readWholeFileReusing(path, file, size, kMaxMapFileBytes)) {
        showFileError(path, kMapMissing);
        return false;
    }
    MapFileLayout layout;
    if (!readMapFileLayout(file.data(), size, layout)) {
        showFileError(path, kFileDamaged);
        return false;
    }

    Documents& docs = documents();
    if (undo == LoadUndo::SnapshotFirst) snapshotMap();
    decodeMap(file.data(), layout, docs.mapData, squaresClear);
    if (takeUndo) {
        std::swap(file, gUndoSource.bytes);
        gUndoSource.layout = layout;
        deferMapUndo(fillUndoFromLoadedFile);
    }

    storeDocumentPath(systemConfig().mapFile, path);
    noteDiskFile(DiskFile::Map, path);
    documentHooks().mapLoaded();
    docs.mapModified = false;
    if (takeUndo) historyStartAfresh(HistoryDoc::Map);
    return true;
}
}  // namespace

bool useWideMapDecode(bool enabled)
{
#if defined(BF_WIDE_MAP_DECODE)
    gWideDecode = enabled && processorHasAvx2();
    return gWideDecode;
#else
    (void)enabled;
    return false;
#endif
}

bool loadMapFile(const char* path) { return loadMapFile(path, LoadUndo::FromFile); }

bool loadMapFile(const char* path, LoadUndo undo)
{
    return loadMap(path, undo, undo == LoadUndo::FromFile, false);
}

bool loadMapFileForReading(const char* path, bool squaresClear)
{
    return loadMap(path, LoadUndo::FromFile, false, squaresClear);
}

namespace {
// The bounding box of the squares that hold anything, together with the origin.
// A square counts when its cell, height or move flag is set: a height painted on
// an empty square past the last cell would otherwise be lost on saving.
void storedExtent(const MapData& map, int& width, int& height)
{
    width = 0;
    height = 0;
    for (int r = 0; r < kMapSize; ++r) {
        const MapSquare* row = map.squares[r];
        for (int c = kMapSize - 1; c >= 0; --c)
            if (row[c].cell != 0 || row[c].height != 0 || row[c].move != 0) {
                width = std::max(width, c + 1);
                height = r + 1;
                break;
            }
    }
}
}  // namespace

bool writeMapFile(const char* path)
{
    const MapData& map = documents().mapData;
    int width = 0;
    int height = 0;
    storedExtent(map, width, height);

    // The file goes out in pieces small enough to stay in the cache between
    // being encoded and being copied by write(): a full map is two megabytes.
    constexpr int kPieceRows = 32;
    static std::uint8_t piece[kHeadedSquares + kPieceRows * 2 * kMapSize];
    std::uint8_t* p = piece;
    std::memcpy(p, kFileMagic, kMagicSize);
    p[16] = kMapFileVersion;
    putU16(p + 17, systemConfig().fullCellSize);
    putU16(p + 19, map.areaX);
    putU16(p + 21, map.areaY);
    putU16(p + 23, map.areaWidth);
    putU16(p + 25, map.areaHeight);
    putU16(p + 27, static_cast<std::uint16_t>(width));
    putU16(p + 29, static_cast<std::uint16_t>(height));
    for (int i = 0; i < kOutRangeSize * kOutRangeSize; ++i)
        putU16(p + 31 + 2 * i, map.outRangeCells[i / kOutRangeSize][i % kOutRangeSize]);
    p += kHeadedSquares;

    AtomicFileWriter file(path);
    for (int r = 0; r < height; ++r) {
        encodeSquareRow(map.squares[r], p, width);
        p += 2 * width;
        if ((r + 1) % kPieceRows == 0) {
            file.write(piece, static_cast<std::size_t>(p - piece));
            p = piece;
        }
    }
    for (const MapMarker& marker : map.markers) {
        putU16(p, marker.x);
        putU16(p + 2, marker.y);
        p[4] = marker.kind;
        p[5] = marker.used;
        p += kMarkerBytes;
    }
    // What is left after the last full piece, header included, plus the markers.
    static_assert(kHeadedSquares + (kPieceRows - 1) * 2 * kMapSize + kMarkersSize <= sizeof piece);
    file.write(piece, static_cast<std::size_t>(p - piece));
    return file.commit();
}

bool saveMapFile(const char* path)
{
    if (!confirmOverwriteOfChanged(DiskFile::Map, path)) return false;
    if (!writeMapFile(path)) {
        showFileError(path, saveFailureText().c_str());
        return false;
    }
    Documents& docs = documents();
    historySaved(HistoryDoc::Map);   // closes the open step first
    docs.mapModified = false;
    storeDocumentPath(systemConfig().mapFile, path);
    noteDiskFile(DiskFile::Map, path);
    documentHooks().mapSaved();
    return true;
}

}  // namespace bf
