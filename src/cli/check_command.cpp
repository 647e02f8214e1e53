// brindlefax-export check: the project checks over a map file and an event
// file. Exit status 0 when nothing is found, 1 when something is (or a file
// cannot be read), so a build stops on a broken map.
#include "cli/check_command.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "document/cell_file.h"
#include "document/definitions.h"
#include "document/documents.h"
#include "document/error_sink.h"
#include "document/event_file.h"
#include "document/file_io.h"
#include "document/file_merge.h"
#include "document/map_file.h"
#include "document/system_file.h"
#include "export/object_bitmap.h"
#include "platform/messages.h"
#include "rules/ground.h"

namespace bf {

namespace {

// The events as the file stores them (decodeStoredEvents).
SxyData& storedEvents() {
    // One SxyData serves every call. Each readStoredEvents decodes over it, so a pointer returned
    // earlier then shows the newest file's events.
    static SxyData* events = new SxyData();
    return *events;
}

}  // namespace

// Decodes the file's stored form into storedEvents. A file that cannot be read reports
// kSxyMissing, and one that does not decode reports kFileDamaged. Either way, reportErrors is
// called with the path and nullptr is returned.
const SxyData* readStoredEvents(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    if (!readWholeFile(path.c_str(), bytes)) {
        showError(kSxyMissing);
        reportErrors(path);
        return nullptr;
    }
    SxyData& events = storedEvents();
    EventFileCounts counts{};
    if (!decodeStoredEvents(bytes.data(), bytes.size(), events, counts)) {
        showError(kFileDamaged);
        reportErrors(path);
        return nullptr;
    }
    return &events;
}

namespace {

// Passed to checkProject as pictureExists: an object picture counts only when it loads as an
// indexed bitmap. Each call overwrites the one static bitmap.
bool pictureReadable(int entry) {
    static IndexedBitmap picture;
    return loadIndexedBitmap(objCharTable().entries[entry].path, picture);
}

ProjectCheckResult runChecks(const SxyData* events) {
    ProjectCheckInput input;
    input.events = events;
    input.fullCellSize = systemConfig().fullCellSize;
    input.fullCharSize = systemConfig().fullCharSize;
    input.pictureExists = pictureReadable;
    return checkProject(input);
}

void printJsonText(std::string_view text) {
    std::putchar('"');
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') std::printf("\\%c", c);
        else if (u < 0x20) std::printf("\\u%04x", u);
        else std::putchar(c);
    }
    std::putchar('"');
}

// Plain text prints one "FILE: x,y: what" line per finding. JSON prints an array with one object
// per line and a comma before every object except the first; with no findings it prints "[]".
void printFindings(const std::vector<Finding>& findings, const CheckedFiles& files, bool json) {
    if (json) std::putchar('[');
    bool first = true;
    for (const Finding& f : findings) {
        const std::string& file = f.file == FindingFile::Map ? files.map : files.events;
        if (!json) {
            std::printf("%s: %d,%d: %s\n", file.c_str(), f.x, f.y, f.what.c_str());
            continue;
        }
        std::printf("%s\n  {\"file\": ", first ? "" : ",");
        printJsonText(file);
        std::printf(", \"x\": %d, \"y\": %d, \"kind\": \"%s\", \"what\": ", f.x, f.y, findingKindName(f.kind));
        printJsonText(f.what);
        std::putchar('}');
        first = false;
    }
    if (json) std::puts(first ? "]" : "\n]");
}

// A merge's conflict list still beside a checked file: someone has yet to
// resolve the conflicts in the editor. The finding stands on the first
// listed square (0,0 when the list names records or cells only).
void addConflictLists(const CheckedFiles& files, std::vector<Finding>& findings) {
    const std::pair<const std::string*, FindingFile> checked[] = {{&files.map, FindingFile::Map},
                                                                  {&files.events, FindingFile::Events}};
    for (const auto& [file, which] : checked) {
        std::vector<std::uint8_t> bytes;
        const std::string listPath = conflictListPath(*file);
        // Skipped when the file has no name or its list cannot be read within kMaxTextFileBytes.
        if (file->empty() || !readWholeFile(listPath.c_str(), bytes, kMaxTextFileBytes)) continue;
        const std::string text(bytes.begin(), bytes.end());
        const std::vector<ConflictSquare> squares = conflictSquaresOfList(text);
        // Each newline is counted as one conflict, so a last line without '\n' is not counted.
        const long count = std::count(text.begin(), text.end(), '\n');
        findings.push_back({FindingKind::MergeConflict, which, squares.empty() ? 0 : squares[0].x,
                            squares.empty() ? 0 : squares[0].y,
                            formatText(tr("%s に挙げられたマージの衝突 %ld 件が解決されていません"), listPath.c_str(),
                                       count)});
    }
}

}  // namespace

// Loads both cell banks named in the system settings, then the map, then the events. Every load
// runs even after one fails, so each failure is reported, and the result is true only if all loads
// succeeded. With withMap false, only the events are loaded and the map already in documents is
// used.
bool loadForCheck(const CheckedFiles& files, bool withMap, const SxyData*& events) {
    Documents& docs = documents();
    bool ok = true;
    if (withMap) {
        const SystemConfig& config = systemConfig();
        ok = loadSlot(slotText(config.fullCellFile), [](char* p) { return loadCellFile(p); });
        // The cell loader fills the bank that cellBank selects, so cellBank is switched to the
        // part bank for the second file and switched back afterwards.
        docs.cellBank = kPartBank;
        ok = loadSlot(slotText(config.partCellFile), [](char* p) { return loadCellFile(p); }) && ok;
        docs.cellBank = kFullBank;
        // A fresh process: the grid is clear, and nothing here is ever undone.
        if (files.map.empty()) clearMap(docs.mapData);
        ok = loadSlot(files.map, [](char* p) { return loadMapFileForReading(p, true); }) && ok;
    }
    events = nullptr;
    if (!files.events.empty()) {
        events = readStoredEvents(files.events);
        ok = events != nullptr && ok;
    }
    return ok;
}

int runCheckCommand(const ToolArguments& args) {
    CheckedFiles files;
    // When exactly two files are given, they are the map and the event file. Otherwise both come
    // from the system settings.
    if (args.files.size() == 2) {
        files = {args.files[0], args.files[1]};
    } else {
        files = {slotText(systemConfig().mapFile), slotText(systemConfig().sxyFile)};
    }
    if (files.map.empty()) {
        std::fprintf(stderr, "brindlefax-export: check: %s\n", tr("マップファイルの指定がなく、save/system.c にもマップファイルがありません"));
        return kExitFailed;
    }
    const SxyData* events = nullptr;
    if (!loadForCheck(files, true, events)) return kExitFailed;
    ProjectCheckResult result = runChecks(events);
    // Conflict lists are added after the checks, so they print last, and they alone are enough to
    // make the exit status 1.
    addConflictLists(files, result.findings);
    printFindings(result.findings, files, args.json);
    return result.findings.empty() ? kExitSuccess : kExitFailed;
}

// Builds the --reach marks for the map already loaded, loading only the event file. marks holds
// one byte per area square, in row-major order.
bool prepareReachOverlay(MapImageOverlay& overlay) {
    const SxyData* events = nullptr;
    const CheckedFiles files{std::string(), slotText(systemConfig().sxyFile)};
    if (!loadForCheck(files, false, events)) return false;
    const ProjectCheckResult result = runChecks(events);
    const MapData& map = documents().mapData;
    overlay.width = map.areaWidth;
    overlay.height = map.areaHeight;
    overlay.marks.assign(static_cast<std::size_t>(overlay.width) * overlay.height, 0);
    const Reach& reach = result.reach;
    // Without an exit nothing is reached, and nothing is tinted either.
    if (!reach.reached.empty() && !reach.reachedByOther.empty())
        for (int y = 0; y < overlay.height; ++y)
            for (int x = 0; x < overlay.width; ++x) {
                // Overlay squares are relative to the map area; for example, areaX 10 and x 3 give
                // column 13.
                const int column = map.areaX + x, row = map.areaY + y;
                if (reach.inside(column, row) && !reach.squareReached(column, row) &&
                    mapBlockedAt(column, row) == 0)
                    overlay.marks[static_cast<std::size_t>(y) * overlay.width + x] |= kOverlayTint;
            }
    for (const Finding& f : result.findings) {
        // Findings are in grid squares. For example, a finding at x 5 with areaX 10 gives -5, and
        // squares like that, outside the area, get no frame.
        const int x = f.x - map.areaX, y = f.y - map.areaY;
        if (x >= 0 && x < overlay.width && y >= 0 && y < overlay.height)
            overlay.marks[static_cast<std::size_t>(y) * overlay.width + x] |= kOverlayFrame;
    }
    return true;
}

}  // namespace bf
