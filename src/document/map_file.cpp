// Reading and writing map files. The loader checks every stored square and
// the markers against the buffer before the old map is cleared; squares past
// column or row 1023 are read over and dropped. The saver writes version 1
// with the stored extent, atomically.
#include "document/map_file.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <vector>

#include "document/error_sink.h"
#include "document/file_io.h"
#include "document/path_text.h"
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
        return kHeaderlessSquares + 2 * static_cast<std::size_t>(out.width) * out.height <= size;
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
    return out.markersOffset + kMarkersSize <= size;
}

std::uint16_t mapFileSquareWord(const std::uint8_t* data, const MapFileLayout& layout, int column, int row)
{
    if (column < 0 || row < 0 || column >= layout.width || row >= layout.height) return 0;
    return readU16(data + layout.squaresOffset +
                   2 * (static_cast<std::size_t>(row) * layout.width + static_cast<std::size_t>(column)));
}

namespace {
// MapSquare as one little-endian word: cell in bits 0-15, height 16-23,
// move 24-31. Converting whole rows this way lets the compiler run the loop
// over many squares at once; the result equals unpackMapSquare.
inline std::uint32_t squareFromWord(std::uint16_t w)
{
    return (w & 0x3FFu) | (static_cast<std::uint32_t>(w >> 12) << 16) | (((w >> 10) & 1u) << 24);
}

inline std::uint16_t wordFromSquare(std::uint32_t v)
{
    return static_cast<std::uint16_t>((v & 0x3FFu) | ((v >> 14) & 0x400u) | ((v >> 4) & 0xF000u));
}

// Rows go in blocks of a fixed length, which the compiler turns into vector
// code, and a plain loop for the rest.
constexpr int kBlock = 16;

void decodeSquareRow(const std::uint8_t* __restrict words, MapSquare* __restrict squares, int count)
{
    std::uint32_t* __restrict out = reinterpret_cast<std::uint32_t*>(squares);
    int c = 0;
    for (; c + kBlock <= count; c += kBlock) {
        std::uint16_t w[kBlock];
        std::memcpy(w, words + 2 * c, sizeof w);
        for (int i = 0; i < kBlock; ++i) out[c + i] = squareFromWord(w[i]);
    }
    for (; c < count; ++c) {
        std::uint16_t w;
        std::memcpy(&w, words + 2 * c, sizeof w);
        out[c] = squareFromWord(w);
    }
}

void encodeSquareRow(const MapSquare* __restrict squares, std::uint8_t* __restrict words, int count)
{
    const std::uint32_t* __restrict in = reinterpret_cast<const std::uint32_t*>(squares);
    int c = 0;
    for (; c + kBlock <= count; c += kBlock) {
        std::uint16_t w[kBlock];
        for (int i = 0; i < kBlock; ++i) w[i] = wordFromSquare(in[c + i]);
        std::memcpy(words + 2 * c, w, sizeof w);
    }
    for (; c < count; ++c) {
        const std::uint16_t w = wordFromSquare(in[c]);
        std::memcpy(words + 2 * c, &w, sizeof w);
    }
}
// The word forms above read and write the host's bytes directly: the files
// are little-endian, and so must the host be.
static_assert(std::endian::native == std::endian::little);
static_assert(sizeof(MapSquare) == 4 && offsetof(MapSquare, height) == 2 && offsetof(MapSquare, move) == 3);

// clearMap, except for the squares the file is about to fill.
void clearMapAround(MapData& map, int rows, int columns)
{
    std::memset(&map.outRangeCells, 0, sizeof(MapData) - offsetof(MapData, outRangeCells));
    map.areaWidth = 10;
    map.areaHeight = 10;
    for (std::uint16_t& pending : map.pendingArea) pending = kAreaNotEdited;
    for (int r = 0; r < rows && columns < kMapSize; ++r)
        std::memset(&map.squares[r][columns], 0, sizeof(MapSquare) * static_cast<std::size_t>(kMapSize - columns));
    if (rows < kMapSize)
        std::memset(&map.squares[rows][0], 0, sizeof(MapSquare) * kMapSize * static_cast<std::size_t>(kMapSize - rows));
}

void decodeSquares(const std::uint8_t* data, const MapFileLayout& layout, MapData& map)
{
    const int rows = std::min<int>(layout.height, kMapSize);
    const int columns = std::min<int>(layout.width, kMapSize);
    clearMapAround(map, rows, columns);
    for (int r = 0; r < rows; ++r)
        decodeSquareRow(data + layout.squaresOffset + 2 * static_cast<std::size_t>(r) * layout.width, map.squares[r],
                        columns);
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
}  // namespace

bool loadMapFile(const char* path)
{
    if (!anyCellDefined()) {
        showError(kNoCellData);
        return false;
    }
    static std::vector<std::uint8_t> file;
    std::size_t size = 0;
    if (!readWholeFileReusing(path, file, size)) {
        showError(kMapMissing);
        return false;
    }
    MapFileLayout layout;
    if (!readMapFileLayout(file.data(), size, layout)) {
        showError(kFileDamaged);
        return false;
    }

    Documents& docs = documents();
    MapData& map = docs.mapData;
    decodeSquares(file.data(), layout, map);  // clears everything it does not fill
    map.areaX = layout.areaX;
    map.areaY = layout.areaY;
    map.areaWidth = layout.areaWidth;
    map.areaHeight = layout.areaHeight;
    std::memcpy(map.outRangeCells, layout.outRangeCells, sizeof map.outRangeCells);
    if (layout.headed) decodeMarkers(file.data() + layout.markersOffset, map);

    snapshotMap();
    copySlot(systemConfig().mapFile, path);
    if (documentHooks().mapLoaded != nullptr) documentHooks().mapLoaded();
    docs.mapModified = false;
    return true;
}

namespace {
// The bounding box of the non-zero squares together with the origin.
void storedExtent(const MapData& map, int& width, int& height)
{
    width = 0;
    height = 0;
    for (int r = 0; r < kMapSize; ++r) {
        const MapSquare* row = map.squares[r];
        for (int c = kMapSize - 1; c >= 0; --c)
            if (row[c].cell != 0) {
                width = std::max(width, c + 1);
                height = r + 1;
                break;
            }
    }
}
}  // namespace

bool saveMapFile(const char* path)
{
    Documents& docs = documents();
    const MapData& map = docs.mapData;
    int width = 0;
    int height = 0;
    storedExtent(map, width, height);

    const std::size_t squaresSize = 2 * static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // Kept between saves: it only grows, so a repeated save neither
    // allocates nor clears it.
    static std::vector<std::uint8_t> out;
    const std::size_t fileSize = kHeadedSquares + squaresSize + kMarkersSize;
    if (out.size() < fileSize) out.resize(fileSize);
    std::uint8_t* p = out.data();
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
    for (int r = 0; r < height; ++r, p += 2 * width) encodeSquareRow(map.squares[r], p, width);
    for (const MapMarker& marker : map.markers) {
        putU16(p, marker.x);
        putU16(p + 2, marker.y);
        p[4] = marker.kind;
        p[5] = marker.used;
        p += kMarkerBytes;
    }

    if (!writeFileAtomically(path, out.data(), fileSize)) {
        showError(kSaveFailed);
        return false;
    }
    docs.mapModified = false;
    copySlot(systemConfig().mapFile, path);
    if (documentHooks().mapSaved != nullptr) documentHooks().mapSaved();
    return true;
}

}  // namespace bf
