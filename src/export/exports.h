// The exporters: the cell, map and event exports that turn saved files into C
// text for the game build, and the map image export of the documents in memory.
//
// The text exports read the settings they need from SystemConfig (converter,
// bank sizes, the cell and char file slots) through ExportSettings, so that
// tests and the command-line exporter can also pass them directly. Each export
// reports a failure through showError and returns false; on success it names
// the files it wrote in the optional ExportReport.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "document/system_file.h"  // kConverterVex, kConverterTz
#include "platform/messages.h"

namespace bf {

struct ExportSettings {
    std::uint8_t converter = kConverterVex;
    std::uint16_t fullCharSize = 0;
    std::uint16_t fullCellSize = 0;
    std::string fullCharFile;  // empty = slot not set
    std::string partCharFile;
    std::string fullCellFile;
    std::string partCellFile;
};

// The settings as SystemConfig holds them now.
ExportSettings exportSettingsFromSystem();

struct ExportReport {
    std::string written[2];   // output files, in the order written
    int writtenCount = 0;
    std::string failedFile;   // the input or output that made the export fail
};

// Cell export: base_cell.c (ZEMB_VEX) or base_cell.dat (ZEMB_TZ) in the working directory.
bool exportCells(std::string_view path, ExportReport* report = nullptr);
bool exportCells(std::string_view path, const ExportSettings& settings, ExportReport* report = nullptr);

// Map export: base_map.c (ZEMB_VEX) or base_map.dat (ZEMB_TZ) in the working directory.
bool exportMap(std::string_view path, ExportReport* report = nullptr);
bool exportMap(std::string_view path, const ExportSettings& settings, ExportReport* report = nullptr);

// Event export: base.sxy and base.sym in the working directory, positions
// relative to the map area of the MapData in memory, fields printed through
// the SxyDefinitions in memory. Both converter forms give the same text.
bool exportEvents(std::string_view path, ExportReport* report = nullptr);

// Map image export of the documents in memory to the full path `path`.
// `eventMode` draws the field objects (the map screen's event mode),
// `showGrid` draws the grid lines (the screens' grid is not hidden).
// Marks laid over the picture, one byte per square of the map area, row by
// row: a tint (squares a player cannot reach) and a frame (a finding's square).
constexpr std::uint8_t kOverlayTint = 1;
constexpr std::uint8_t kOverlayFrame = 2;
struct MapImageOverlay {
    int width = 0, height = 0;  // the map area's size in squares
    std::vector<std::uint8_t> marks;
};
// The picture is written as PNG when the name ends in ".png" (any letter
// case), as the 32-bit BMP otherwise; both hold the same pixels.
struct MapImageOptions {
    bool eventMode = false;
    bool showGrid = true;
    const MapImageOverlay* overlay = nullptr;
    // Refuse rather than leave out a field object that cannot be drawn (the
    // command-line exporter, whose picture must show every object).
    bool requirePictures = false;
};
// Refused, with nothing written: a name that does not end in ".bmp" or ".png",
// a map area that passes the grid's edge, and an existing file at the name
// that is not a BMP or PNG picture.
bool exportMapImage(std::string_view path, MapImageOptions options, ExportReport* report = nullptr);
struct MapData;
bool mapAreaOnGrid(const MapData& map);
inline constexpr const char* kNotPictureName = N_("画像ファイルの名前は .bmp か .png で終わるようにして下さい");
inline constexpr const char* kNoPictureField = N_("OBJ に CHAR のフィールドがないため、オブジェクトを描けません");
inline constexpr const char* kPictureNotListed = N_("オブジェクトの画像が登録されていません");
inline constexpr const char* kPictureUnreadable = N_("オブジェクトの画像を読み込めません");
inline constexpr const char* kNotAPicture = N_("画像ファイルではないため、上書きできません");

}  // namespace bf
