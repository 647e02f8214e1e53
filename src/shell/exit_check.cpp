// The exit confirmation. The questions come in a fixed order — resident cells,
// non-resident cells, map, SXY data — and the first No ends the check, so the
// user is never asked about the rest once they chose to stay. Chars have no
// question: the editor never changes them.
#include "shell/exit_check.h"

#include <sys/stat.h>

#include <string>

#include "document/documents.h"
#include "document/error_sink.h"
#include "document/project_lock.h"
#include "document/recovery.h"
#include "document/system_file.h"
#include "platform/messages.h"
#include "platform/platform.h"
#include "render/controls.h"
#include "render/draw.h"
#include "render/surface_set.h"
#include "shell/shell_state.h"
#include "shell/tasks.h"

namespace bf {

namespace {

constexpr const char* kExitTitle = N_("終了");
constexpr const char* kFarewell = N_("Brindlefaxを終了します。\nお疲れさまでした。");

// The system file at exit and at start-up.
constexpr const char* kSettingsNotSaved = N_("設定を保存できませんでした。");
constexpr const char* kKeptIntro = N_("開始時に読み込めなかった設定ファイルを、次の名前で残しました。");
constexpr const char* kKeptOutro = N_("新しい設定は次のファイルに保存しました。");
constexpr const char* kSystemFileTitle = N_("設定ファイル");
constexpr const char* kSystemFileUnreadable = N_("設定ファイルを読み込めません。");
constexpr const char* kNotASystemFile = N_("設定ファイルの形式ではありません。");
constexpr const char* kStartsOnDefaults =
    N_("既定の設定で起動します。このファイルは上書きせず、終了時に .unreadable を付けた名前で残します。");

constexpr int kCornerX = 624;
constexpr int kCornerRow = 2;  // the close cross of the window-chrome cells

struct ExitQuestion {
    bool Documents::*modified;
    const char* text;
};

constexpr ExitQuestion kQuestions[] = {
    {&Documents::fullCellsModified, N_("常駐セルが変更されています。\n終了してもよろしいですか？")},
    {&Documents::partCellsModified, N_("非常駐セルが変更されています。\n終了してもよろしいですか？")},
    {&Documents::mapModified, N_("マップが変更されています。\n終了してもよろしいですか？")},
    {&Documents::sxyModified, N_("SXYデータが変更されています。\n終了してもよろしいですか？")},
};

}  // namespace

bool pointerOnCloseCorner() { return input().mouseX >= kCornerX && input().mouseY <= 15; }

void drawCloseCorner(bool pressed) {
    drawChromeCell(surfaceSet().layerSurfaces[LayerOverlay], kCornerRow, pressed ? 1 : 0, kCornerX, 0);
}

void closeCornerHandler(int slot) {
    if (!pointerOnCloseCorner()) {
        // Not consumed: the dispatcher finds the button still held and takes
        // the press as its own.
        drawCloseCorner(false);
        restoreCallback(slot);
        return;
    }
    if (input().leftHeld) {
        drawCloseCorner(true);
        return;
    }
    drawCloseCorner(false);
    shell().quitRequested = 1;
    restoreCallback(slot);
}

bool exitCheck() {
    ShellState& sh = shell();
    if (!sh.quitRequested) return false;
    const Documents& docs = documents();
    for (const ExitQuestion& q : kQuestions) {
        if (!(docs.*q.modified)) continue;
        if (!platform().messageBox(tr(kExitTitle), tr(q.text), MessageKind::Question)) {
            sh.quitRequested = 0;
            return false;
        }
    }
    saveSettingsAtExit();
    platform().messageBox(tr(kExitTitle), tr(kFarewell), MessageKind::Notice);
    return true;
}

// The system file as the exit writes it. A failure is shown before the
// farewell and ends the program with status 1, so that a script or a session
// manager sees that the settings were lost; a file that could not be read at
// start-up was kept aside, and the user is told where.
void saveSettingsAtExit() {
    if (projectLock().readOnly) return;  // the session is the other editor's to keep
    // A folder that never was a game project (no system file at the start and
    // no save/ folder now) has nowhere the settings belong: nothing is written
    // and nothing fails.
    struct stat info {};
    if (systemFileState() == SystemFileState::Missing && ::stat(projectFilePath("save").c_str(), &info) != 0) return;
    const SystemFileWrite written = writeSystemFile();
    if (!written.ok) {
        showFileError(written.path, kSettingsNotSaved);
        shell().exitStatus = 1;
        return;
    }
    if (!written.keptAs.empty()) {
        const std::string text =
            std::string(tr(kKeptIntro)) + "\n" + written.keptAs + "\n" + tr(kKeptOutro) + "\n" + written.path;
        platform().messageBox(tr(kExitTitle), text.c_str(), MessageKind::Warning);
    }
}

void showSystemFileNotice() {
    const SystemFileState state = systemFileState();
    if (state != SystemFileState::NotReadable && state != SystemFileState::NotSystemFile) return;
    const char* why = state == SystemFileState::NotReadable ? kSystemFileUnreadable : kNotASystemFile;
    const std::string text = std::string(tr(why)) + "\n" + projectFilePath(kSystemFilePath) + "\n" + tr(kStartsOnDefaults);
    platform().messageBox(tr(kSystemFileTitle), text.c_str(), MessageKind::Warning);
}

}  // namespace bf
