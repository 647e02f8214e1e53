// Map image export: the map area of the map in memory as a 32-bit bitmap (or a
// PNG of the same pixels), every square its cell (both layers), with the field
// objects' pictures in event mode, the grid lines while the grid is shown, and
// the reach overlay of `check` when one is given.
//
// The picture is built and written one band of 16 pixel rows (one map row) at a
// time, from the bottom band up for the BMP, which stores its rows bottom-up,
// and from the top down for the PNG:
// each band is composed in a small buffer that stays in the cache and goes to
// the file in one write. Cells are composed once per cell number and copied.
//
//   0   2  "BM"       2  4  file size     6  4  0      10  4  54 (pixel offset)
//   14  4  40         18 4  width         22 4  height (positive: bottom-up)
//   26  2  1 plane    28 2  32 bits       30 4  0 (no compression)   34 4  0
//   38  4  30         42 4  30 (pixels per metre)   46 4  0   50 4  0
//   54  rows from the bottom, each pixel blue, green, red, 0
#include "export/exports.h"

#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "document/definitions.h"
#include "document/documents.h"
#include "document/file_guard.h"
#include "document/file_io.h"
#include "document/map_file.h"
#include "export/export_failure.h"
#include "export/object_bitmap.h"
#include "export/output_file.h"
#include "export/png_writer.h"

namespace bf {

namespace {

constexpr int kSquarePixels = 16;
constexpr std::uint32_t kGridColour = 0x000080;  // blue 128
constexpr std::size_t kBmpHeaderSize = 54;

// The map area to draw, cut to the grid.
struct ImageArea {
    const MapSquare (*squares)[kMapSize];
    int areaX, areaY, areaWidth, areaHeight;
};

// A field object to draw: its picture's top-left corner in image pixels.
struct PlacedObject {
    int left, top;
    const IndexedBitmap* picture;
};

// Scratch kept between exports: composed cells and loaded object pictures.
struct ImageScratch {
    std::uint32_t cellPixels[kCellCount][kSquarePixels * kSquarePixels];
    bool cellComposed[kCellCount];
    IndexedBitmap pictures[kObjCharCount];
    bool pictureTried[kObjCharCount];
    bool pictureLoaded[kObjCharCount];
};

ImageScratch& imageScratch() {
    static ImageScratch* scratch = new ImageScratch();
    return *scratch;
}

const std::uint32_t* composedCell(ImageScratch& scratch, int cellNo) {
    if (!scratch.cellComposed[cellNo]) {
        const Documents& docs = documents();
        composeCell(docs.cellSet.cells[cellNo], docs.charSet, docs.paletteSet, scratch.cellPixels[cellNo]);
        scratch.cellComposed[cellNo] = true;
    }
    return scratch.cellPixels[cellNo];
}

const IndexedBitmap* objectPicture(ImageScratch& scratch, int entry) {
    const ObjCharEntry& object = objCharTable().entries[entry];
    if (!object.used) return nullptr;
    if (!scratch.pictureTried[entry]) {
        scratch.pictureTried[entry] = true;
        scratch.pictureLoaded[entry] = loadIndexedBitmap(object.path, scratch.pictures[entry]);
    }
    return scratch.pictureLoaded[entry] ? &scratch.pictures[entry] : nullptr;
}

// The first OBJ field marked CHAR holds the picture number; without one no
// object is drawn.
int charField() {
    for (int f = 0; f < kSxyFieldCount; ++f)
        if (fieldDef(SECTION_OBJ, f).special == SPECIAL_CHAR) return f;
    return -1;
}

// The objects of event mode in record order (later ones over earlier ones):
// in use, not an alias, standing inside the map area. The first frame (left
// half) of the picture is centred on the square and stands on its bottom edge.
// With `missing`, the first object that cannot be drawn (no picture field in
// the definitions, a picture not listed or not readable) is named there
// instead of being left out: the file to blame and why.
struct MissingObject {
    std::string file;
    const char* why = nullptr;
};

std::vector<PlacedObject> placeObjects(ImageScratch& scratch, const ImageArea& map, MissingObject* missing) {
    std::vector<PlacedObject> placed;
    int field = charField();
    for (const SxyRecord& record : documents().sxyData.tables[SXY_OBJ].records) {
        if (!sxyRecordUsed(SXY_OBJ, record) || objAlias(record) == 1) continue;
        if (record.x < map.areaX || record.x >= map.areaX + map.areaWidth) continue;
        if (record.y < map.areaY || record.y >= map.areaY + map.areaHeight) continue;
        if (field < 0) {
            if (missing) *missing = {"sxy/sxy_def.c", kNoPictureField};
            return {};
        }
        const auto entry = static_cast<std::uint8_t>(record.fields[field][0]);
        const IndexedBitmap* picture = objectPicture(scratch, entry);
        if (!picture && missing) {
            const ObjCharEntry& object = objCharTable().entries[entry];
            *missing = object.used ? MissingObject{object.path, kPictureUnreadable}
                                   : MissingObject{"obj_char/char_file.c", kPictureNotListed};
            return {};
        }
        if (!picture) continue;
        int left = kSquarePixels * (record.x - map.areaX) + 8 - picture->width / 4;
        int top = kSquarePixels * (record.y - map.areaY + 1) - picture->height;
        placed.push_back({left, top, picture});
    }
    return placed;
}

// A band holds the 16 pixel rows of one map row, stored bottom row first as the
// file wants them; `rowOf` gives the buffer row of a picture row of the band.
struct Band {
    std::uint32_t* pixels;
    int width;
    int top;  // picture row of the band's first (top) row
    std::uint32_t* row(int pictureRow) const {
        return pixels + static_cast<std::size_t>(kSquarePixels - 1 - (pictureRow - top)) * width;
    }
};

void drawCells(ImageScratch& scratch, const Band& band, const ImageArea& map, int areaRow) {
    int y = map.areaY + areaRow;
    for (int j = 0; j < map.areaWidth; ++j) {
        int x = map.areaX + j;
        int cellNo = map.squares[y][x].cell & (kCellCount - 1);
        const std::uint32_t* cell = composedCell(scratch, cellNo);
        for (int r = 0; r < kSquarePixels; ++r)
            std::memcpy(band.row(band.top + r) + j * kSquarePixels, cell + r * kSquarePixels,
                        kSquarePixels * sizeof(std::uint32_t));
    }
}

void drawObjects(const Band& band, const std::vector<PlacedObject>& objects) {
    for (const PlacedObject& object : objects) {
        const IndexedBitmap& picture = *object.picture;
        int frameWidth = picture.width / 2;
        int firstRow = std::max(object.top, band.top);
        int endRow = std::min(object.top + picture.height, band.top + kSquarePixels);
        int firstCol = std::max(object.left, 0);
        int endCol = std::min(object.left + frameWidth, band.width);
        for (int y = firstRow; y < endRow; ++y) {
            const std::uint8_t* source = picture.indices.data() + static_cast<std::size_t>(y - object.top) * picture.width;
            std::uint32_t* target = band.row(y);
            for (int x = firstCol; x < endCol; ++x) {
                std::uint8_t index = source[x - object.left];
                if (index != 0) target[x] = picture.colours[index];
            }
        }
    }
}

// The bottom row and the rightmost column of every square.
void drawGrid(const Band& band) {
    std::uint32_t* bottom = band.row(band.top + kSquarePixels - 1);
    std::fill(bottom, bottom + band.width, kGridColour);
    for (int y = band.top; y < band.top + kSquarePixels; ++y) {
        std::uint32_t* row = band.row(y);
        for (int x = kSquarePixels - 1; x < band.width; x += kSquarePixels) row[x] = kGridColour;
    }
}

void putLe(std::uint8_t* at, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

void fillBmpHeader(std::uint8_t header[kBmpHeaderSize], std::uint32_t width, std::uint32_t height) {
    std::memset(header, 0, kBmpHeaderSize);
    header[0] = 'B';
    header[1] = 'M';
    putLe(header + 2, width * height * 4 + kBmpHeaderSize, 4);
    putLe(header + 10, kBmpHeaderSize, 4);
    putLe(header + 14, 40, 4);
    putLe(header + 18, width, 4);
    putLe(header + 22, height, 4);
    putLe(header + 26, 1, 2);
    putLe(header + 28, 32, 2);
    putLe(header + 38, 30, 4);
    putLe(header + 42, 30, 4);
}

// Whether the name ends in "." and the three letters of `extension`, in any letter case.
bool hasExtension(std::string_view path, const char (&extension)[4]) {
    if (path.size() < 4) return false;
    std::string_view ext = path.substr(path.size() - 4);
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return ext[0] == '.' && lower(ext[1]) == extension[0] && lower(ext[2]) == extension[1] &&
           lower(ext[3]) == extension[2];
}

bool isPngName(std::string_view path) { return hasExtension(path, "png"); }

// The reach overlay: the tinted squares keep their picture at half strength
// under a red wash; the framed ones get a yellow frame two pixels wide, over
// the grid, so a designer finds them at a glance.
constexpr std::uint32_t kFrameColour = 0xFFFF00;
constexpr int kFrameWidth = 2;

void tintSquares(const Band& band, const MapImageOverlay& overlay, int areaRow) {
    const std::uint8_t* marks = overlay.marks.data() + static_cast<std::size_t>(areaRow) * overlay.width;
    for (int j = 0; j < overlay.width; ++j) {
        if (!(marks[j] & kOverlayTint)) continue;
        for (int y = band.top; y < band.top + kSquarePixels; ++y) {
            std::uint32_t* p = band.row(y) + j * kSquarePixels;
            for (int x = 0; x < kSquarePixels; ++x) p[x] = ((p[x] >> 1) & 0x7F7F7F) + 0x800000;
        }
    }
}

void frameSquares(const Band& band, const MapImageOverlay& overlay, int areaRow) {
    const std::uint8_t* marks = overlay.marks.data() + static_cast<std::size_t>(areaRow) * overlay.width;
    for (int j = 0; j < overlay.width; ++j) {
        if (!(marks[j] & kOverlayFrame)) continue;
        for (int r = 0; r < kSquarePixels; ++r) {
            std::uint32_t* p = band.row(band.top + r) + j * kSquarePixels;
            const bool edgeRow = r < kFrameWidth || r >= kSquarePixels - kFrameWidth;
            for (int x = 0; x < kSquarePixels; ++x)
                if (edgeRow || x < kFrameWidth || x >= kSquarePixels - kFrameWidth) p[x] = kFrameColour;
        }
    }
}

bool isPictureName(std::string_view path) { return isPngName(path) || hasExtension(path, "bmp"); }

// An existing file at the picture's name is replaced only when it is a map
// picture itself, as this export writes them (a 32-bit BMP or a PNG by its
// first bytes): a picture written over an event file, a note or an 8-bit
// object picture of obj_char/ is a file lost.
bool holdsOtherThanPicture(std::string_view path) {
    // Opened without blocking: a FIFO or device is the output's own refusal.
    const int fd = ::open(std::string(path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    std::uint8_t head[30] = {};
    ssize_t got = -1;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) got = ::read(fd, head, sizeof head);
    ::close(fd);
    if (got <= 0) return got < 0 && S_ISREG(info.st_mode);  // an empty file holds nothing to lose
    static constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const bool bmp = got >= 30 && head[0] == 'B' && head[1] == 'M' && head[28] == 32 && head[29] == 0;
    const bool png = got >= 8 && std::memcmp(head, kPngSignature, 8) == 0;
    return !bmp && !png;
}

}  // namespace

bool mapAreaOnGrid(const MapData& map) {
    return map.areaX + map.areaWidth <= kMapSize && map.areaY + map.areaHeight <= kMapSize;
}

bool exportMapImage(std::string_view path, MapImageOptions options, ExportReport* report) {
    const MapData& documentMap = documents().mapData;
    if (!isPictureName(path)) return exportFailed(report, path, kNotPictureName);
    if (!mapAreaOnGrid(documentMap)) return exportFailed(report, path, kAreaOffGrid);
    if (holdsOtherThanPicture(path)) return exportFailed(report, path, kNotAPicture);
    const ImageArea map{documentMap.squares, documentMap.areaX, documentMap.areaY,
                        areaSpanInGrid(documentMap.areaX, documentMap.areaWidth),
                        areaSpanInGrid(documentMap.areaY, documentMap.areaHeight)};
    std::uint64_t width = std::uint64_t{kSquarePixels} * map.areaWidth;
    std::uint64_t height = std::uint64_t{kSquarePixels} * map.areaHeight;
    // The file size field is 32 bits wide: an area that big cannot be stored.
    if (width * height * 4 + kBmpHeaderSize > 0xFFFFFFFFull) return exportFailed(report, path, kSaveFailed);
    const bool png = isPngName(path);
    const MapImageOverlay* overlay = options.overlay;
    if (overlay && (overlay->width != map.areaWidth || overlay->height != map.areaHeight)) overlay = nullptr;

    OutputFile file;
    if (!openOutput(file, path)) return exportFailed(report, path, outputFailureText(kSaveFailed));
    ImageScratch& scratch = imageScratch();
    std::fill(std::begin(scratch.cellComposed), std::end(scratch.cellComposed), false);
    std::fill(std::begin(scratch.pictureTried), std::end(scratch.pictureTried), false);
    std::vector<PlacedObject> objects;
    if (options.eventMode) {
        MissingObject missing;
        objects = placeObjects(scratch, map, options.requirePictures ? &missing : nullptr);
        if (missing.why) {
            abandonOutput(file);
            return exportFailed(report, missing.file, missing.why);
        }
    }

    PngRowWriter pngRows;
    if (png) {
        if (!pngRows.begin(file, static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height))) {
            abandonOutput(file);
            return exportFailed(report, path, saveFailureText());
        }
    } else {
        std::uint8_t header[kBmpHeaderSize];
        fillBmpHeader(header, static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height));
        writeOutput(file, header, sizeof header);
    }

    // The BMP stores its rows from the bottom up, the PNG from the top down.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * kSquarePixels);
    Band band{pixels.data(), static_cast<int>(width), 0};
    bool rowsOk = true;
    for (int i = 0; i < map.areaHeight && !file.failed && rowsOk; ++i) {
        const int areaRow = png ? i : map.areaHeight - 1 - i;
        band.top = areaRow * kSquarePixels;
        drawCells(scratch, band, map, areaRow);
        drawObjects(band, objects);
        if (overlay) tintSquares(band, *overlay, areaRow);
        if (options.showGrid) drawGrid(band);
        if (overlay) frameSquares(band, *overlay, areaRow);
        if (!png) {
            // 0x00RRGGBB in little-endian memory is the file's blue, green, red, 0.
            writeOutput(file, pixels.data(), pixels.size() * sizeof(std::uint32_t));
            continue;
        }
        for (int r = 0; r < kSquarePixels && rowsOk; ++r) rowsOk = pngRows.row(band.row(band.top + r));
    }
    if (png && rowsOk) rowsOk = pngRows.end();
    if (!rowsOk) {
        abandonOutput(file);
        return exportFailed(report, path, saveFailureText());
    }
    if (!commitOutput(file)) return exportFailed(report, path, saveFailureText());
    noteWritten(report, path);
    return true;
}

}  // namespace bf
