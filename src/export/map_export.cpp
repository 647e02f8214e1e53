// Map export: a saved map file as C text for the game build: the map area's
// size as two macros, the out-of-range cells, the squares of the map area as
// packed words (one text line per map row) and the MapScreenData record that
// ties them to the char data of the cell files named in the settings.
// The file is read by the map file's own layout reader, which also knows the
// older headerless form; the markers are not exported.
#include "export/exports.h"

#include <array>
#include <cstring>
#include <vector>

#include "document/file_guard.h"
#include "document/file_io.h"
#include "document/map_file.h"
#include "export/export_failure.h"
#include "export/export_text.h"
#include "export/output_file.h"

namespace bf {

namespace {

struct MapExportInput {
    std::uint16_t areaX = 0, areaY = 0, areaWidth = 0, areaHeight = 0;
    std::uint16_t storedWidth = 0, storedHeight = 0;
    std::array<std::uint16_t, 16> outRange{};  // row by row, 4 x 4
    const std::uint8_t* squares = nullptr;     // H x W little-endian words inside the file bytes
};

bool decodeMapFile(const std::vector<std::uint8_t>& bytes, MapExportInput& map) {
    MapFileLayout layout{};
    if (!readMapFileLayout(bytes.data(), bytes.size(), layout)) return false;
    // The area is exported as far as it lies on the grid.
    map.areaX = layout.areaX;
    map.areaY = layout.areaY;
    map.areaWidth = areaSpanInGrid(layout.areaX, layout.areaWidth);
    map.areaHeight = areaSpanInGrid(layout.areaY, layout.areaHeight);
    map.storedWidth = layout.width;
    map.storedHeight = layout.height;
    for (int row = 0; row < kOutRangeSize; ++row)
        for (int col = 0; col < kOutRangeSize; ++col) map.outRange[row * 4 + col] = layout.outRangeCells[row][col];
    map.squares = bytes.data() + layout.squaresOffset;
    return true;
}

// "0x" and four lower-case digits of every 16-bit word, by byte: two characters each.
struct HexPairs {
    std::array<char[2], 256> pair{};
    constexpr HexPairs() {
        constexpr char digits[] = "0123456789abcdef";
        for (int b = 0; b < 256; ++b) {
            pair[b][0] = digits[b >> 4];
            pair[b][1] = digits[b & 15];
        }
    }
};
constexpr HexPairs kHexPairs;

// The text goes to the file in pieces of this size, so that the buffer stays
// in the cache and a large map never needs its whole text in memory.
constexpr std::size_t kFlushSize = 256 * 1024;

// The hot loop of the export: one "0xhhhh," per square of the area,
// CR LF after every map row. Squares beyond the stored extent were empty when
// the file was saved and print as 0x0000.
void putSquareLines(ExportText& out, OutputFile& file, const MapExportInput& map) {
    constexpr std::size_t kSquareText = 7;  // "0x1234,"
    std::size_t lineLength = kSquareText * map.areaWidth + 2;
    for (std::size_t r = map.areaY; r < std::size_t{map.areaY} + map.areaHeight; ++r) {
        std::size_t start = out.bytes.size();
        out.bytes.resize(start + lineLength);
        char* p = out.bytes.data() + start;
        const std::uint8_t* row = r < map.storedHeight ? map.squares + 2 * r * map.storedWidth : nullptr;
        for (std::size_t c = map.areaX; c < std::size_t{map.areaX} + map.areaWidth; ++c) {
            std::uint8_t low = 0, high = 0;
            if (row && c < map.storedWidth) {
                low = row[2 * c];
                high = row[2 * c + 1];
            }
            p[0] = '0';
            p[1] = 'x';
            std::memcpy(p + 2, kHexPairs.pair[high], 2);
            std::memcpy(p + 4, kHexPairs.pair[low], 2);
            p[6] = ',';
            p += kSquareText;
        }
        p[0] = '\r';
        p[1] = '\n';
        if (out.bytes.size() >= kFlushSize) flushText(out, file);
    }
}

// ZEMB_TZ lists only the non-zero out-of-range cells and gives the size of the
// block that holds them: 1 + the largest column and row of a non-zero cell.
void putOutRange(ExportText& out, const MapExportInput& map, const std::string& base, bool tz,
                 int& usedWidth, int& usedHeight) {
    usedWidth = usedHeight = 0;
    if (!tz) {
        put(out, "const u16 ", base, "_OutRangeCell[4] = {\n");
        for (int at : {0, 1, 4, 5}) {
            putHex(out, map.outRange[at], 4);
            put(out, ",");
        }
    } else {
        put(out, "const u16 ", base, "_OutRangeCell[] = {\n");
        for (int row = 0; row < 4; ++row) {
            for (int col = 0; col < 4; ++col) {
                std::uint16_t v = map.outRange[row * 4 + col];
                if (v == 0) continue;
                putHex(out, v, 4);
                put(out, ",");
                usedWidth = std::max(usedWidth, col + 1);
                usedHeight = std::max(usedHeight, row + 1);
            }
        }
    }
    put(out, "\n};\n\n");
}

void putMapText(ExportText& out, OutputFile& file, const MapExportInput& map, const std::string& base,
                const ExportSettings& settings) {
    bool tz = settings.converter == kConverterTz;
    put(out, "// ");
    put(out, kExportVersion);
    put(out, " *.map -> C source Convert.\n");

    put(out, "// Full Cell File Name : ");
    if (!settings.fullCellFile.empty()) {
        put(out, slotFileName(settings.fullCellFile));
        put(out, " ( number : 0-");
        putDecimal(out, settings.fullCellSize - 1);
        put(out, " )\n");
    } else {
        put(out, "NULL\n");
    }
    put(out, "// Part Cell File Name : ");
    if (!settings.partCellFile.empty()) {
        put(out, slotFileName(settings.partCellFile));
        put(out, " ( number : ");
        putDecimal(out, settings.fullCellSize);
        put(out, "-1023 )\n\n");
    } else {
        put(out, "NULL\n\n");
    }

    put(out, "#define\tMapSizeX_", base, "\t");
    putDecimal(out, map.areaWidth);
    put(out, "\n#define\tMapSizeY_", base, "\t");
    putDecimal(out, map.areaHeight);
    put(out, "\n\n");

    int usedWidth = 0, usedHeight = 0;
    putOutRange(out, map, base, tz, usedWidth, usedHeight);

    put(out, "const u16 ", base, "_MapData[ MapSizeX_", base, "*MapSizeY_", base, " ] = {\n");
    putSquareLines(out, file, map);
    put(out, "};\n\n");

    put(out, "const MapScreenData ", base, "_map_data =\n{\n");
    put(out, "\tMapSizeX_", base, ",\n");
    put(out, "\tMapSizeY_", base, ",\n\t");
    put(out, base, "_OutRangeCell,\n\t");
    put(out, base, "_MapData,\n\t");
    // The game build defines name_char_data for every cell file it converts.
    if (!settings.fullCellFile.empty()) put(out, "&", baseNameOf(settings.fullCellFile), "_char_data,\n\t");
    else put(out, "NULL,\n\t");
    if (!settings.partCellFile.empty()) put(out, "&", baseNameOf(settings.partCellFile), "_char_data");
    else put(out, "NULL");
    put(out, tz ? ",\n" : "\n");
    if (tz) {
        put(out, "\t");
        putDecimal(out, usedWidth);
        put(out, ",\n\t");
        putDecimal(out, usedHeight);
        put(out, "\n");
    }
    put(out, "};\n");
}

}  // namespace

bool exportMap(std::string_view path, ExportReport* report) {
    return exportMap(path, exportSettingsFromSystem(), report);
}

bool exportMap(std::string_view path, const ExportSettings& settings, ExportReport* report) {
    // Kept between exports: a build that exports many maps reuses the memory.
    static std::vector<std::uint8_t> bytes;
    static ExportText out;
    if (!readWholeFile(std::string(path).c_str(), bytes, kMaxMapFileBytes))
        return exportFailed(report, path, kConvertFailedMessage);
    MapExportInput map;
    if (!decodeMapFile(bytes, map)) return exportFailed(report, path, kFileDamaged);

    std::string base = baseNameOf(path);
    if (!isCIdentifier(base)) return exportFailed(report, path, kNameNotIdentifier);
    // The record refers to the cell files' char data by their base names too.
    for (const std::string* cellFile : {&settings.fullCellFile, &settings.partCellFile})
        if (!cellFile->empty() && !isCIdentifier(baseNameOf(*cellFile)))
            return exportFailed(report, *cellFile, kNameNotIdentifier);
    std::string outName = base + (settings.converter == kConverterTz ? "_map.dat" : "_map.c");
    OutputFile file;
    if (!openOutput(file, outName)) return exportFailed(report, outName, outputFailureText(kConvertFailedMessage.data()));
    out.bytes.clear();
    out.bytes.reserve(kFlushSize + std::size_t{7} * map.areaWidth + 4096);
    putMapText(out, file, map, base, settings);
    flushText(out, file);
    if (!commitOutput(file)) return exportFailed(report, outName, outputFailureText(kConvertFailedMessage.data()));
    noteWritten(report, outName);
    return true;
}

}  // namespace bf
