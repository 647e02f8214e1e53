// Running one command of brindlefax-export: the project is prepared as the
// editor's start-up prepares it, then the exports run. Every text the loaders
// and exports send to the error sink is printed with the file it concerns, and
// any such text makes the exit status non-zero.
#include "cli/export_tool.h"
#include "cli/check_command.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <unistd.h>

#include "cli/run_checks.h"
#include "document/cell_file.h"
#include "document/char_file.h"
#include "document/definitions.h"
#include "document/documents.h"
#include "document/error_sink.h"
#include "document/event_file.h"
#include "document/file_guard.h"
#include "document/file_io.h"
#include "document/map_file.h"
#include "document/system_file.h"
#include "export/exports.h"
#include "platform/messages.h"

namespace bf {

namespace {

constexpr const char* kToolName = "brindlefax-export";

// Texts from the error sink wait here until the tool knows which file they concern.
std::vector<std::string>& pendingErrors() {
    static std::vector<std::string> errors;
    return errors;
}

// The file is left out: the tool names the one it was working on itself.
void collectError(std::string_view, std::string_view text) { pendingErrors().emplace_back(text); }

}  // namespace

std::string slotText(const char (&slot)[kPathSize]) { return std::string(slot, strnlen(slot, kPathSize)); }

bool reportErrors(std::string_view file) {
    std::vector<std::string>& errors = pendingErrors();
    for (const std::string& text : errors)
        std::fprintf(stderr, "%s: %.*s: %s\n", kToolName, static_cast<int>(file.size()), file.data(), text.c_str());
    bool any = !errors.empty();
    errors.clear();
    return any;
}

namespace {

void printWritten(const ExportReport& report) {
    for (int i = 0; i < report.writtenCount; ++i) std::printf("%s\n", report.written[i].c_str());
    std::fflush(stdout);
}

// One export; the report names the file a failure concerns.
template <typename Export>
bool runExport(std::string_view input, Export&& exportFile) {
    ExportReport report;
    bool ok = exportFile(report);
    printWritten(report);
    bool errors = reportErrors(report.failedFile.empty() ? input : std::string_view(report.failedFile));
    return ok && !errors;
}

// The map area the event export measures positions from: the one of the map
// file, read from its header alone (the events need no cells or chars).
bool takeMapArea(const std::string& mapPath) {
    std::vector<std::uint8_t> bytes;
    if (!readWholeFile(mapPath.c_str(), bytes, kMaxMapFileBytes)) {
        showError(kMapMissing);
        return false;
    }
    MapFileLayout layout{};
    if (!readMapFileLayout(bytes.data(), bytes.size(), layout)) {
        showError(kFileDamaged);
        return false;
    }
    documents().mapData.areaX = layout.areaX;
    documents().mapData.areaY = layout.areaY;
    documents().mapData.areaWidth = layout.areaWidth;
    documents().mapData.areaHeight = layout.areaHeight;
    return true;
}


// The documents named by the system file, in the order of the editor's start:
// full chars and cells, part chars and cells, the map, and the events when
// their objects are drawn. Every load is tried so that all faults are named.
bool loadProjectDocuments(bool withEvents) {
    const SystemConfig config = systemConfig();
    Documents& docs = documents();
    bool ok = loadSlot(slotText(config.fullCharFile), [](char* p) { return loadCharFile(p); });
    ok = loadSlot(slotText(config.fullCellFile), [](char* p) { return loadCellFile(p); }) && ok;
    docs.charBank = docs.cellBank = kPartBank;
    ok = loadSlot(slotText(config.partCharFile), [](char* p) { return loadCharFile(p); }) && ok;
    ok = loadSlot(slotText(config.partCellFile), [](char* p) { return loadCellFile(p); }) && ok;
    docs.charBank = docs.cellBank = kFullBank;
    // This process has no undo, and its grid has never been written.
    ok = loadSlot(slotText(config.mapFile), [](char* p) { return loadMapFileForReading(p, true); }) && ok;
    if (withEvents) ok = loadSlot(slotText(config.sxyFile), [](char* p) { return loadEventFile(p); }) && ok;
    return ok;
}

int runCommand(const ToolArguments& args) {
    bool ok = true;
    switch (args.command) {
    case ToolCommand::Cell:
        for (const std::string& file : args.files)
            ok = runExport(file, [&](ExportReport& r) { return exportCells(file, &r); }) && ok;
        break;
    case ToolCommand::Map:
        ok = runExport(args.files[0], [&](ExportReport& r) { return exportMap(args.files[0], &r); });
        break;
    case ToolCommand::Events: {
        if (!eventDefinitionsReady()) return kExitFailed;
        std::string mapPath = args.mapFile.empty() ? slotText(systemConfig().mapFile) : args.mapFile;
        if (!mapPath.empty()) {
            bool areaTaken = takeMapArea(mapPath);
            if (reportErrors(mapPath) || !areaTaken) return kExitFailed;
        }
        ok = runExport(args.files[0], [&](ExportReport& r) { return exportEvents(args.files[0], &r); });
        break;
    }
    case ToolCommand::Image: {
        // The documents of this fresh process are still all zero, which is their
        // cleared state, except for the map area that a cleared map has; the
        // loaders clear whatever they fill. (Resetting all of them would write
        // some twenty megabytes for nothing.)
        if (systemConfig().mapFile[0] == '\0') clearMap(documents().mapData);
        if (!loadProjectDocuments(args.drawEvents)) {
            std::fprintf(stderr, "%s: %s: %s\n", kToolName, args.files[0].c_str(), tr("書き出していません"));
            return kExitFailed;
        }
        noteCommandInputs(args);   // the object pictures, read while the picture is written
        MapImageOptions options{args.drawEvents, args.drawGrid};
        MapImageOverlay overlay;
        if (args.reach) {
            if (!prepareReachOverlay(overlay)) return kExitFailed;
            options.overlay = &overlay;
        }
        ok = runExport(args.files[0], [&](ExportReport& r) { return exportMapImage(args.files[0], options, &r); });
        break;
    }
    case ToolCommand::Check:
        return runCheckCommand(args);
    case ToolCommand::Dump:
        return runDumpCommand(args);
    case ToolCommand::Merge:
        return runMergeCommand(args);
    case ToolCommand::None:
    case ToolCommand::Init:   // before the project is read
        return kExitUsage;
    }
    return ok ? kExitSuccess : kExitFailed;
}

}  // namespace

int runExportTool(const ToolArguments& args) {
    if (!args.directory.empty() && chdir(args.directory.c_str()) != 0) {
        std::fprintf(stderr, "%s: %s: %s\n", kToolName, args.directory.c_str(), std::strerror(errno));
        return kExitFailed;
    }
    // An interrupted run leaves no temporary file behind, and no output of a
    // run replaces a file that the run reads.
    removeTemporariesOnSignals();
    if (args.command == ToolCommand::Init) return runInitCommand(args);
    rememberInputs(true);
    setErrorSink(collectError);
    // The editor's start-up: settings, then the game's definition files.
    // Without a system file there is no project to export.
    if (!readProjectSystemFile()) return args.command == ToolCommand::Merge ? kExitMergeRefused : kExitFailed;
    readSxyDefinitions();
    reportErrors("save/system.c");
    // The merge's inputs are noted as it reads them: OURS is its output.
    if (args.command != ToolCommand::Image && args.command != ToolCommand::Merge) noteCommandInputs(args);
    if (args.converter >= 0) systemConfig().converter = static_cast<std::uint8_t>(args.converter);
    return runCommand(args);
}

}  // namespace bf
