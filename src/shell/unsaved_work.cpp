// The window's title with its unsaved-work mark, the recovery on a termination signal and the notice that
// follows at the next start.
#include "shell/unsaved_work.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "document/commands.h"
#include "document/documents.h"
#include "document/recovery.h"
#include "platform/messages.h"
#include "platform/platform.h"
#include "document/system_file.h"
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

void composeWindowTitle(char* out, std::size_t size, std::uint8_t screen, bool marked) {
    const char* document = screenDocumentSlot(screen);
    if (document[0] == '\0') document = kUntitledDocument;
    const SystemConfig& config = systemConfig();
    const char* folder = config.startDirectory;
    const char* home = std::getenv("HOME");
    const std::size_t homeLength = home != nullptr ? std::strlen(home) : 0;
    const bool inHome = homeLength > 1 && std::strncmp(folder, home, homeLength) == 0 &&
                        (folder[homeLength] == '/' || folder[homeLength] == '\0');
    std::snprintf(out, size, "%s — %s%s — %s%s", document, inHome ? "~" : "", folder + (inHome ? homeLength : 0),
                  kWindowTitle, marked ? " *" : "");
}

void updateWindowTitle() {
    ShellState& sh = shell();
    sh.titleMarked = anyDocumentModified() ? 1 : 0;
    char title[kTitleSize];
    composeWindowTitle(title, sizeof title, sh.currentScreen, sh.titleMarked != 0);
    if (std::strcmp(title, sh.title) == 0) return;
    std::memcpy(sh.title, title, sizeof title);
    platform().setTitle(title);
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
