// Shared by the loader fuzz targets: the loaders read real files, so each
// input is written to a file in a folder of this process, and every error
// text goes nowhere.
#pragma once
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "document/definitions.h"
#include "document/documents.h"
#include "document/error_sink.h"
#include "document/event_file.h"
#include "document/system_file.h"

namespace bf::fuzz {

inline const std::string& fuzzFolder()
{
    static const std::string folder = [] {
        // A file system in memory where there is one: on a disk each input's
        // write, truncation and sync would cost more than its load.
        const char* base = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        std::string f = std::string(base) + "/bf_fuzz_" + std::to_string(::getpid());
        std::system(("mkdir -p '" + f + "/sxy' '" + f + "/obj_char'").c_str());
        // Removed at the end; the command is kept apart from `folder`, which
        // is gone by the time the exit handlers run.
        static char removal[256];
        std::snprintf(removal, sizeof removal, "rm -rf '%s'", f.c_str());
        std::atexit([] { std::system(removal); });
        return f;
    }();
    return folder;
}

inline std::string writeInput(const std::string& name, const std::uint8_t* data, std::size_t size)
{
    const std::string path = fuzzFolder() + "/" + name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) std::abort();
    if (size > 0) std::fwrite(data, 1, size, f);
    std::fclose(f);
    return path;
}

inline void ignoreErrors(std::string_view, std::string_view) {}

// The editor's start-up state with chars loaded, so every loader gets past its
// preconditions. The first call resets every document; later calls reset all
// but the two map grids (eight megabytes, which would cost each input more than
// its load): only the map loader writes them, and it clears the grid itself
// before it fills it, so no input sees what an earlier one left there. A
// target whose inputs never reach the events passes `withEvents` false, and
// the two event tables (two megabytes) stay as the first reset left them.
inline void freshStart(bool withEvents = true)
{
    setErrorSink(ignoreErrors);
    resetSystemConfig();
    SystemConfig& c = systemConfig();
    c.colorMode = 32;
    c.fullCharSize = 512;
    c.fullCellSize = 512;
    c.fullPalSize = 8;
    c.fullCharFile[0] = 'x';
    static bool everReset = false;
    Documents& d = documents();
    if (!everReset) {
        resetDocuments();
        everReset = true;
    } else {
        mapUndoToReplace();  // a pending undo fill of the last load is dropped
        sxyUndoToReplace();
        std::memset(&d.charSet, 0, sizeof d.charSet);
        std::memset(&d.paletteSet, 0, sizeof d.paletteSet);
        std::memset(&d.cellSet, 0, sizeof d.cellSet);
        std::memset(&d.cellUndo, 0, sizeof d.cellUndo);
        if (withEvents) {
            std::memset(&d.sxyData, 0, sizeof d.sxyData);
            std::memset(&d.sxyUndoStore, 0, sizeof d.sxyUndoStore);
        }
        d.charBank = d.cellBank = kFullBank;
        d.fullCellsModified = d.partCellsModified = d.mapModified = d.sxyModified = false;
    }
    d.cellSet.cells[0].entries[0].charNo = 1;
}

// The input cut at each "\n===\n" into `count` parts (the missing ones empty).
inline std::vector<std::string_view> splitInput(const std::uint8_t* data, std::size_t size, int count)
{
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> parts;
    std::size_t at = 0;
    for (int i = 0; i < count; ++i) {
        std::size_t end = i + 1 == count ? std::string_view::npos : all.find("\n===\n", at);
        if (end == std::string_view::npos) end = all.size();
        parts.push_back(at <= all.size() ? all.substr(at, end - at) : std::string_view{});
        at = end + 5;
    }
    return parts;
}

inline std::string writePart(const std::string& name, std::string_view part)
{
    return writeInput(name, reinterpret_cast<const std::uint8_t*>(part.data()), part.size());
}

// A loader may never leave a text field without its terminator.
inline void checkEvents()
{
    char last = 0;
    for (const SxyTable& table : documents().sxyData.tables)
        for (const SxyRecord& record : table.records)
            for (const auto& field : record.fields) last = static_cast<char>(last | field[kSxyFieldSize - 1]);
    if (last != '\0') std::abort();
}

// The event loader's part of the event targets: case rules defined once, the
// input loaded; after a load no field lacks its terminator.
inline bool loadFuzzedEvents(const std::uint8_t* data, std::size_t size)
{
    SxyDefinitions& defs = sxyDefinitions();
    if (defs.fieldCounts[SECTION_OBJ] == 0) {
        for (auto& count : defs.fieldCounts) count = kSxyFieldCount;
        defs.sections[SECTION_OBJ][0].type = B_MOJI;
        defs.sections[SECTION_OBJ][9].type = S_MOJI;
        defs.sections[SECTION_ALIAS][1].type = B_MOJI;
        defs.sections[SECTION_BG][0].type = SELECT;
        defs.sections[SECTION_POS][2].defaultCode = kDefaultNull;
    }
    const std::string path = writeInput("in.evt", data, size);
    if (!loadEventFile(path.c_str())) return false;
    checkEvents();
    return true;
}

// The system file reader's part of the system targets: whatever the file
// holds, the sizes the rest of the editor sees stay within the settings
// window's ranges; and the line parser takes one raw piece, as a long line
// arrives. The settings read are returned.
inline SystemConfig readFuzzedSystemFile(const std::uint8_t* data, std::size_t size)
{
    resetSystemConfig();
    const std::string path = writeInput("system.c", data, size);
    readSystemFileAt(path.c_str());
    const SystemConfig read = systemConfig();
    if (read.fullCharSize < kMinFullCharSize || read.fullCharSize > kMaxFullCharSize) std::abort();
    if (read.fullCellSize < kMinFullCellSize || read.fullCellSize > kMaxFullCellSize) std::abort();
    if (read.fullPalSize < kMinFullPalSize || read.fullPalSize > kMaxFullPalSize) std::abort();
    if (read.colorMode != 24 && read.colorMode != 32) std::abort();
    char piece[kPathSize] = {};
    std::memcpy(piece, data, size < kPathSize ? size : kPathSize);
    parseSystemLine(piece);
    return read;
}

}  // namespace bf::fuzz
