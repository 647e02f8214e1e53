// The exit confirmation. The questions come in a fixed order — resident cells,
// non-resident cells, map, SXY data — and the first No ends the check, so the
// user is never asked about the rest once they chose to stay. Chars have no
// question: the editor never changes them.
#include "shell/exit_check.h"

#include "document/documents.h"
#include "document/system_file.h"
#include "platform/platform.h"
#include "render/controls.h"
#include "render/draw.h"
#include "render/surface_set.h"
#include "shell/shell_state.h"
#include "shell/tasks.h"

namespace bf {

namespace {

constexpr const char* kExitTitle = "終了";
constexpr const char* kFarewell = "Brindlefaxを終了します。\nお疲れさまでした。";

constexpr int kCornerX = 624;
constexpr int kCornerRow = 2;  // the close cross of the window-chrome cells

struct ExitQuestion {
    bool Documents::*modified;
    const char* text;
};

constexpr ExitQuestion kQuestions[] = {
    {&Documents::fullCellsModified, "常駐セルが変更されています。\n終了してもよろしいですか？"},
    {&Documents::partCellsModified, "非常駐セルが変更されています。\n終了してもよろしいですか？"},
    {&Documents::mapModified, "マップが変更されています。\n終了してもよろしいですか？"},
    {&Documents::sxyModified, "SXYデータが変更されています。\n終了してもよろしいですか？"},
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
        if (!platform().messageBox(kExitTitle, q.text, MessageKind::Question)) {
            sh.quitRequested = 0;
            return false;
        }
    }
    writeSystemFile();
    platform().messageBox(kExitTitle, kFarewell, MessageKind::Notice);
    return true;
}

}  // namespace bf
