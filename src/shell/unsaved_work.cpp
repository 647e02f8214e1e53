// The title mark, the recovery on a termination signal and the notice that
// follows at the next start.
#include "shell/unsaved_work.h"

#include <cstdio>
#include <string>

#include "document/documents.h"
#include "document/recovery.h"
#include "platform/messages.h"
#include "platform/platform.h"
#include "shell/shell_state.h"

namespace bf {

namespace {

constexpr const char* kRecoveryIntro = N_("前回の終了時に保存されていなかった変更を、次のフォルダに書き出しました。");
constexpr const char* kRecoveryAdvice = N_("開いて確かめ、必要なら元のファイルに保存し直してください。");

bool anyDocumentModified() {
    const Documents& docs = documents();
    return docs.fullCellsModified || docs.partCellsModified || docs.mapModified || docs.sxyModified;
}

}  // namespace

void updateUnsavedMark() {
    ShellState& sh = shell();
    const std::uint8_t marked = anyDocumentModified() ? 1 : 0;
    if (marked == sh.titleMarked) return;
    sh.titleMarked = marked;
    platform().setTitle(marked ? kWindowTitleUnsaved : kWindowTitle);
}

void recoverUnsavedWork() {
    RecoveryReport report;
    writeRecoveryFiles(report);
    for (int i = 0; i < report.writtenCount; ++i)
        std::fprintf(stderr, "brindlefax: %s\n",
                     formatText(tr("保存されていない変更を %s に書き出しました"), report.written[i].c_str()).c_str());
    for (int i = 0; i < report.failedCount; ++i)
        std::fprintf(stderr, "brindlefax: %s\n",
                     formatText(tr("%s の保存されていない変更を %s、%s、%s のどこにも書き出せませんでした"), report.failed[i],
                                recoveryFolderPath().c_str(), stateRecoveryFolder().c_str(),
                                temporaryRecoveryFolder().c_str())
                         .c_str());
    std::fflush(stderr);
}

void showRecoveryNotice() {
    std::string files;
    if (!readRecoveryNote(files)) return;
    std::string text = std::string(tr(kRecoveryIntro)) + "\n" + recoveryFolderPath() + "\n";
    std::size_t at = 0;
    while (at < files.size()) {
        std::size_t end = files.find('\n', at);
        if (end == std::string::npos) end = files.size();
        const std::string line = files.substr(at, end - at);
        at = end + 1;
        if (!line.empty()) text += "  " + line.substr(line.find_last_of('/') + 1) + "\n";
    }
    text += tr(kRecoveryAdvice);
    platform().messageBox(tr(kRecoveryTitle), text.c_str(), MessageKind::Warning);
    removeRecoveryNote();
}

}  // namespace bf
