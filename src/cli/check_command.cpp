// brindlefax-export check: the project checks over a map file and an event
// file. Exit status 0 when nothing is found, 1 when something is (or a file
// cannot be read), so a build stops on a broken map.
#include "cli/check_command.h"
#include "cli/run_checks.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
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
    static SxyData* events = new SxyData();
    return *events;
}

}  // namespace

const SxyData* readStoredEvents(const std::string& path, EventFileCounts* storedCounts) {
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
    if (storedCounts) *storedCounts = counts;
    return &events;
}

namespace {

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

// Shift-JIS (CP932) text as UTF-8; a byte that does not convert is written as
// the four characters \xNN, so nothing is lost and the result stays UTF-8.
std::string shiftJisToUtf8(std::string_view text) {
    std::string out;
    iconv_t cd = ::iconv_open("UTF-8", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1)) return out;
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    char buffer[256];
    while (inLeft > 0) {
        char* to = buffer;
        std::size_t toLeft = sizeof buffer;
        const std::size_t done = ::iconv(cd, &in, &inLeft, &to, &toLeft);
        out.append(buffer, static_cast<std::size_t>(to - buffer));
        if (done == static_cast<std::size_t>(-1) && errno != E2BIG) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned char>(*in));
            out += escaped;
            ++in;
            --inLeft;
            ::iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    ::iconv_close(cd);
    return out;
}

// The length of the UTF-8 sequence at the start of `text`, 0 when there is none.
std::size_t utf8Length(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k)
        if ((static_cast<unsigned char>(text[k]) >> 6) != 0x2) return 0;
    return length;
}

// JSON is UTF-8. The findings are UTF-8 (this system's texts and file names)
// with pieces of the project's own Shift-JIS files in them (the field names
// of the definitions): each piece that is not UTF-8 is converted from
// Shift-JIS, a character (two bytes, or one for half-width katakana) at a time.
std::string toUtf8(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        if (const std::size_t n = utf8Length(text.substr(i))) {
            out.append(text.substr(i, n));
            i += n;
            continue;
        }
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t n = std::min<std::size_t>(lead >= 0xA1 && lead <= 0xDF ? 1 : 2, text.size() - i);
        std::string converted = shiftJisToUtf8(text.substr(i, n));
        if (converted.find("\\x") != std::string::npos) {
            n = 1;   // not a Shift-JIS character either: the byte is escaped
            converted = shiftJisToUtf8(text.substr(i, 1));
        }
        out += converted;
        i += n;
    }
    return out;
}

void printJsonText(std::string_view text) {
    const std::string utf8 = toUtf8(text);
    std::putchar('"');
    for (char c : utf8) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') std::printf("\\%c", c);
        else if (u < 0x20) std::printf("\\u%04x", u);
        else std::putchar(c);
    }
    std::putchar('"');
}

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
        if (file->empty() || !readWholeFile(listPath.c_str(), bytes, kMaxTextFileBytes)) continue;
        const std::string text(bytes.begin(), bytes.end());
        const std::vector<ConflictSquare> squares = conflictSquaresOfList(text);
        const long count = std::count(text.begin(), text.end(), '\n');
        findings.push_back({FindingKind::MergeConflict, which, squares.empty() ? 0 : squares[0].x,
                            squares.empty() ? 0 : squares[0].y,
                            formatText(tr("%s に挙げられたマージの衝突 %ld 件が解決されていません"), listPath.c_str(),
                                       count)});
    }
}

}  // namespace

namespace {
EventFileCounts gCheckedCounts{};

// Records past the 256th of a kind are never read by the editor or exported.
void addRecordOverflow(std::vector<Finding>& findings) {
    static constexpr const char* kNames[kSxyKindCount] = {"OBJ", "EXIT", "POS", "BG"};
    std::vector<Finding> overflow;
    for (int k = 0; k < kSxyKindCount; ++k)
        if (gCheckedCounts.stored[k] > kSxyRecordCount)
            overflow.push_back({FindingKind::TooManyRecords, FindingFile::Events, 0, 0,
                                std::string(kNames[k]) + ": " + std::to_string(gCheckedCounts.stored[k]) +
                                    " records; only the first 256 are read, and the export refuses the file"});
    findings.insert(findings.begin(), overflow.begin(), overflow.end());
}
}  // namespace

bool loadForCheck(const CheckedFiles& files, bool withMap, const SxyData*& events) {
    Documents& docs = documents();
    bool ok = true;
    if (withMap) {
        const SystemConfig& config = systemConfig();
        ok = loadSlot(slotText(config.fullCellFile), [](char* p) { return loadCellFile(p); });
        docs.cellBank = kPartBank;
        ok = loadSlot(slotText(config.partCellFile), [](char* p) { return loadCellFile(p); }) && ok;
        docs.cellBank = kFullBank;
        // A fresh process: the grid is clear, and nothing here is ever undone.
        if (files.map.empty()) clearMap(docs.mapData);
        ok = loadSlot(files.map, [](char* p) { return loadMapFileForReading(p, true); }) && ok;
    }
    events = nullptr;
    if (!files.events.empty()) {
        events = readStoredEvents(files.events, &gCheckedCounts);
        ok = events != nullptr && ok;
    }
    return ok;
}

int runCheckCommand(const ToolArguments& args) {
    CheckedFiles files;
    if (args.files.size() == 2) {
        files = {args.files[0], args.files[1]};
    } else {
        files = {slotText(systemConfig().mapFile), slotText(systemConfig().sxyFile)};
    }
    if (files.map.empty()) {
        std::fprintf(stderr, "brindlefax-export: check: %s\n", tr("マップファイルの指定がなく、save/system.c にもマップファイルがありません"));
        return kExitFailed;
    }
    // The fields are judged by their definitions: without them every finding
    // about a field would be missing, and an empty list would say all is well.
    if (!files.events.empty() && !eventDefinitionsReady()) return kExitFailed;
    const SxyData* events = nullptr;
    if (!loadForCheck(files, true, events)) return kExitFailed;
    ProjectCheckResult result = runChecks(events);
    addConflictLists(files, result.findings);
    addRecordOverflow(result.findings);
    printFindings(result.findings, files, args.json);
    if (!standardOutputWritten()) return kExitFailed;
    return result.findings.empty() ? kExitSuccess : kExitFailed;
}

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
                const int column = map.areaX + x, row = map.areaY + y;
                if (reach.inside(column, row) && !reach.squareReached(column, row) &&
                    mapBlockedAt(column, row) == 0)
                    overlay.marks[static_cast<std::size_t>(y) * overlay.width + x] |= kOverlayTint;
            }
    for (const Finding& f : result.findings) {
        const int x = f.x - map.areaX, y = f.y - map.areaY;
        if (x >= 0 && x < overlay.width && y >= 0 && y < overlay.height)
            overlay.marks[static_cast<std::size_t>(y) * overlay.width + x] |= kOverlayFrame;
    }
    return true;
}

}  // namespace bf
