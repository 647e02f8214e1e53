// brindlefax-export merge BASE OURS THEIRS [PATH]: the merge driver a git
// repository names for the editor's files (git passes %O %A %B %P). The
// result replaces OURS, written by the editor's own savers; conflicts keep
// our side, are printed one a line against PATH and are kept beside PATH in
// PATH.conflicts, where the editor's map screen finds them. Exit status 0 for
// a clean merge, 1 with conflicts, 2 when an input cannot be read (OURS is
// then left as it was, and git reports the file as conflicting).
#include <cstdio>
#include <string>
#include <vector>

#include "cli/export_tool.h"
#include "document/cell_file.h"
#include "document/error_sink.h"
#include "document/event_file.h"
#include "document/file_guard.h"
#include "document/file_io.h"
#include "document/file_merge.h"
#include "document/map_file.h"
#include "platform/messages.h"

namespace bf {

namespace {

// The kind by the name git gives (PATH, else OURS); a file without a known
// extension is tried as a map (whose length proves it), then events, then
// cells, and `kind` becomes the one that read.
bool mergeAny(MergeKind& kind, const MergeInput& in, std::vector<MergeConflict>& conflicts, const char*& damaged) {
    switch (kind) {
    case MergeKind::Map: return mergeMapFiles(in, conflicts, damaged);
    case MergeKind::Events: return mergeEventFiles(in, conflicts, damaged);
    case MergeKind::Cells: return mergeCellFiles(in, conflicts, damaged);
    case MergeKind::Unknown: break;
    }
    for (MergeKind k : {MergeKind::Map, MergeKind::Events, MergeKind::Cells}) {
        conflicts.clear();
        if (mergeAny(k, in, conflicts, damaged)) {
            kind = k;
            return true;
        }
    }
    return false;
}

bool writeMerged(MergeKind kind, const char* path) {
    switch (kind) {
    case MergeKind::Map: return writeMapFile(path);
    case MergeKind::Events: return writeEventFile(path);
    case MergeKind::Cells: return writeCellFile(path);
    case MergeKind::Unknown: break;
    }
    return false;
}

}  // namespace

int runMergeCommand(const ToolArguments& args) {
    const std::string& oursPath = args.files[1];
    const std::string path = args.files.size() > 3 ? args.files[3] : oursPath;
    const char* roles[3] = {"base", "ours", "theirs"};
    std::vector<std::uint8_t> bytes[3];
    // Every file read is remembered, so that no output replaces one; OURS is
    // the output, read last with that off.
    for (int i : {0, 2, 1}) {
        if (i == 1) rememberInputs(false);
        if (!readWholeFile(args.files[static_cast<std::size_t>(i)].c_str(), bytes[i])) {
            std::fprintf(stderr, "brindlefax-export: %s: %s\n", path.c_str(),
                         formatText(tr("%s（%s）を読み込めないため、マージしていません"),
                                    args.files[static_cast<std::size_t>(i)].c_str(), roles[i])
                             .c_str());
            return kExitMergeRefused;
        }
    }

    MergeKind kind = mergeKindOfName(path);
    std::vector<MergeConflict> conflicts;
    const char* damaged = "";
    if (!mergeAny(kind, {&bytes[0], &bytes[1], &bytes[2]}, conflicts, damaged)) {
        showError(kFileDamaged);
        reportErrors(path + " (" + damaged + ")");
        std::fprintf(stderr, "brindlefax-export: %s: %s\n", path.c_str(), tr("マージしていません"));
        return kExitMergeRefused;
    }
    if (!writeMerged(kind, oursPath.c_str())) {
        showError(kSaveFailed);
        reportErrors(oursPath);
        return kExitMergeRefused;
    }

    std::string list;
    for (const MergeConflict& c : conflicts) list += path + ": " + c.text + "\n";
    std::fputs(list.c_str(), stdout);
    if (conflicts.empty()) return kExitSuccess;
    const std::string listPath = conflictListPath(path);
    if (!writeFileAtomically(listPath.c_str(), list.data(), list.size()))
        std::fprintf(stderr, "brindlefax-export: %s: %s\n", listPath.c_str(), tr("衝突の一覧を書き出せませんでした"));
    return kExitFailed;
}

}  // namespace bf
