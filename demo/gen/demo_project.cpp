// Generating the demo project, and loading it back as the editor would.
#include "demo_project.h"

#include <cstring>
#include <filesystem>
#include <system_error>

#include "art.h"
#include "cell_defs.h"
#include "char_files.h"
#include "char_sheet.h"
#include "document/cell_file.h"
#include "document/char_file.h"
#include "document/definitions.h"
#include "document/documents.h"
#include "document/error_sink.h"
#include "document/event_file.h"
#include "document/map_file.h"
#include "document/system_file.h"
#include "object_images.h"
#include "town_events.h"
#include "town_map.h"

namespace fs = std::filesystem;

namespace bf::demo {

namespace {

// The savers and loaders report through the error sink; collect what they say.
std::string g_reported;
// Joins reports as "file: text; file: text", leaving out the file part when it is empty.
void collectError(std::string_view file, std::string_view text) {
    if (!g_reported.empty()) g_reported += "; ";
    if (!file.empty()) (g_reported += file) += ": ";
    g_reported += text;
}

// Runs with the working directory in `dir` and the error sink collecting;
// restores both afterwards.
class InProject {
public:
    // The old directory and sink are saved before either changes, so the destructor can put both
    // back.
    explicit InProject(const std::string& dir) : previous_(fs::current_path()), sink_(errorSink()) {
        fs::current_path(dir);
        g_reported.clear();
        setErrorSink(collectError);
    }
    // The error_code overload keeps the destructor from throwing when the old directory cannot be
    // entered.
    ~InProject() {
        setErrorSink(sink_);
        std::error_code ec;
        fs::current_path(previous_, ec);
    }
    InProject(const InProject&) = delete;
    InProject& operator=(const InProject&) = delete;

private:
    fs::path previous_;
    ErrorSink sink_;
};

// Zeroes the whole slot and copies at most kPathSize - 1 chars, so the path ends in a zero and a
// longer path is cut.
void copyPath(char (&slot)[kPathSize], const char* path) {
    std::memset(slot, 0, kPathSize);
    std::strncpy(slot, path, kPathSize - 1);
}

// Writes one bank's sheet as a char file plus a palette file beside it. Every non-blank char must
// use a palette in [firstPalette, endPalette).
bool writeBank(const CharSheet& sheet, const ArtBook& art, int firstPalette, int endPalette,
               const std::string& charPath, std::string& error) {
    std::vector<CharImage> chars;
    for (const SheetChar& c : sheet.chars) {
        bool blank = true;
        for (std::uint8_t v : c.pixels) blank = blank && v == 0;
        // Blankness is judged by pixels alone, so gaps and fully transparent quarters of a tile
        // skip the range check and get firstPalette instead of their stored palette 0.
        if (blank) {
            // Gaps the layout left between tiles: empty chars of the bank's first palette.
            chars.push_back({c.pixels, static_cast<std::uint8_t>(firstPalette)});
            continue;
        }
        if (c.palette < firstPalette || c.palette >= endPalette) {
            error = charPath + ": a char uses palette " + std::to_string(c.palette) + ", outside its bank";
            return false;
        }
        chars.push_back({c.pixels, c.palette});
    }
    // Each palette file holds only its own bank's palettes, at their own numbers.
    std::array<PaletteEntry, 256> colours{};
    // Palette p fills entries 16p to 16p+15, so part palettes 8 to 15 fill entries 128 to 255 and
    // the other entries stay zero.
    for (int p = firstPalette; p < endPalette; ++p)
        for (int i = 0; i < 16; ++i) {
            const Rgb& rgb = art.palettes[static_cast<std::size_t>(p)].colours[static_cast<std::size_t>(i)];
            colours[static_cast<std::size_t>(p * 16 + i)] = {rgb.r, rgb.g, rgb.b};
        }
    // Replaces the last three characters, "sch", with "scl".
    std::string palettePath = charPath.substr(0, charPath.size() - 3) + "scl";
    if (!writeBytes(charPath, charFileBytes(chars)) || !writeBytes(palettePath, paletteFileBytes(colours))) {
        error = "cannot write " + charPath;
        return false;
    }
    return true;
}

// The pointers stay valid only while art.tiles is not resized, and every tile is read before these
// lists are made.
std::vector<const Tile*> tilesFrom(const ArtBook& art, std::size_t first, std::size_t end) {
    std::vector<const Tile*> out;
    for (std::size_t i = first; i < end; ++i) out.push_back(&art.tiles[i]);
    return out;
}

// Both banks' cells go into one cellSet array indexed by cell number. cellBank is set before each
// save and then returned to the full bank.
bool saveCells(CellBook& cells, const ArtBook& art, const Sheets& sheets, std::string& error) {
    Documents& d = documents();
    for (const CellDef& def : cells.cells)
        if (!buildCell(def, art, sheets, d.cellSet.cells[def.number], error)) return false;
    d.cellBank = kFullBank;
    bool ok = saveCellFile(kFullCellPath);
    d.cellBank = kPartBank;
    // The part bank is saved even when the full bank failed, so g_reported collects both reports.
    ok = saveCellFile(kPartCellPath) && ok;
    d.cellBank = kFullBank;
    if (!ok) error = "saving the cells: " + g_reported;
    return ok;
}

}  // namespace

bool generateDemoProject(const std::string& sourceDir, const std::string& outDir, std::string& error) {
    // Made absolute because InProject later changes the working directory.
    const std::string src = fs::absolute(sourceDir).string() + "/";
    ArtBook art;
    std::size_t fullTiles = 0;
    if (!readPalettes(src + "art/palettes.txt", art, error) || !readTiles(src + "art/field.txt", art, error))
        return false;
    // The tiles read so far, from field.txt, form the full bank, and the town.txt tiles read next
    // form the part bank.
    fullTiles = art.tiles.size();
    if (!readTiles(src + "art/town.txt", art, error)) return false;
    std::vector<ObjectImage> objects;
    if (!readObjectImages(src + "art/objects.txt", objects, error)) return false;

    CharSheet full, part;
    if (!layOutSheet(tilesFrom(art, 0, fullTiles), full, error) ||
        !layOutSheet(tilesFrom(art, fullTiles, art.tiles.size()), part, error))
        return false;
    // Full-bank chars must fit in the first kDemoFullCharSize char numbers, and part-bank chars in
    // the rest of kCharCount.
    if (static_cast<int>(full.chars.size()) > kDemoFullCharSize ||
        static_cast<int>(part.chars.size()) > kCharCount - kDemoFullCharSize) {
        error = "the char sheets do not fit their banks";
        return false;
    }

    CellBook cells;
    if (!readCellDefs(src + "cells.txt", art, cells, error) || !numberCells(cells, kDemoFullCellSize, error))
        return false;
    TownMap town;
    if (!readTownMap(src + "town_map.txt", town, error)) return false;

    std::error_code ec;
    // ec from these two calls is overwritten, because fs::copy sets ec itself; only the copy's
    // result is tested.
    fs::remove_all(outDir, ec);
    fs::create_directories(outDir, ec);
    fs::copy(src + "project", outDir, fs::copy_options::recursive, ec);
    if (ec) {
        error = "cannot copy " + src + "project into " + outDir + ": " + ec.message();
        return false;
    }
    for (const char* sub : {"save", "chars", "cells", "maps", "obj_char"}) fs::create_directories(outDir + "/" + sub, ec);

    // From here on, relative paths resolve inside outDir, and every early return restores the
    // directory and sink.
    InProject in(outDir);
    if (!writeBank(full, art, 0, kDemoFullPalSize, kFullCharPath, error) ||
        !writeBank(part, art, kDemoFullPalSize, 16, kPartCharPath, error))
        return false;
    for (const ObjectImage& img : objects)
        if (!writeBytes("obj_char/" + img.file, bmp8Bytes(img))) {
            error = "cannot write obj_char/" + img.file;
            return false;
        }

    // Config and documents are reset and set up before the savers write from that shared state.
    resetSystemConfig();
    SystemConfig& cfg = systemConfig();
    cfg.colorMode = 32;
    cfg.fullScreen = false;
    cfg.userLevel = kUserPublic;
    cfg.classicMode = false;
    cfg.converter = kConverterVex;
    cfg.fullCharSize = kDemoFullCharSize;
    cfg.fullCellSize = kDemoFullCellSize;
    cfg.fullPalSize = kDemoFullPalSize;
    resetDocuments();

    Sheets sheets{&full, &part, kDemoFullCharSize};
    if (!saveCells(cells, art, sheets, error)) return false;

    Documents& d = documents();
    if (!buildTownMap(town, cells, d.mapData, error)) return false;
    if (!saveMapFile(kMapPath)) {
        error = "saving the map: " + g_reported;
        return false;
    }

    // The definitions come from the sxy folder copied in from the project sources.
    resetSxyDefinitions();
    readSxyDefinitions();
    if (sxyDefinitions().fieldCounts[SECTION_OBJ] == 0) {
        error = "sxy/sxy_def.c defines no OBJ field";
        return false;
    }
    if (!buildTownEvents(src + "events.txt", town.areaX, town.areaY, d.sxyData, error)) return false;
    // Saved as written in events.txt; the editor puts the letter case right
    // when it loads the file, and the event export lower-cases the labels.
    if (!saveEventFile(kEventPath)) {
        error = "saving the events: " + g_reported;
        return false;
    }

    // The paths are recorded and the system file is written last, when every file it names already
    // exists.
    copyPath(cfg.fullCharFile, kFullCharPath);
    copyPath(cfg.partCharFile, kPartCharPath);
    copyPath(cfg.fullCellFile, kFullCellPath);
    copyPath(cfg.partCellFile, kPartCellPath);
    copyPath(cfg.mapFile, kMapPath);
    copyPath(cfg.sxyFile, kEventPath);
    if (!writeSystemFileAt("save/system.c")) {
        error = "cannot write save/system.c";
        return false;
    }
    return true;
}

bool loadDemoProject(const std::string& projectDir, std::string& error) {
    InProject in(projectDir);
    resetSystemConfig();
    readSystemFile();   // as the editor starts: also records the start directory
    resetSxyDefinitions();
    readSxyDefinitions();
    resetDocuments();
    SystemConfig& cfg = systemConfig();
    Documents& d = documents();
    char path[kPathSize];
    // Loaders take a writable char*, so each config slot is first copied into path.
    auto load = [&](bool (*loader)(char*), const char* slot) {
        std::memcpy(path, slot, kPathSize);
        return loader(path);
    };
    // The full bank's files load first. Both bank selectors then switch to the part bank for its
    // files and afterwards go back to the full bank.
    bool ok = load(loadCharFile, cfg.fullCharFile) && load(loadCellFile, cfg.fullCellFile);
    d.charBank = kPartBank;
    d.cellBank = kPartBank;
    ok = ok && load(loadCharFile, cfg.partCharFile) && load(loadCellFile, cfg.partCellFile);
    d.charBank = kFullBank;
    d.cellBank = kFullBank;
    ok = ok && loadMapFile(cfg.mapFile) && loadEventFile(cfg.sxyFile);
    // A report through the sink fails the load even when every loader returned true.
    if (!ok || !g_reported.empty()) {
        error = "loading the demo project: " + (g_reported.empty() ? std::string("a loader failed") : g_reported);
        return false;
    }
    return true;
}

}  // namespace bf::demo
