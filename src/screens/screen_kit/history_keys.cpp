// Ctrl+Z, Ctrl+Y, Ctrl+Shift+Z and Ctrl+H.
#include "screens/screen_kit/history_keys.h"

#include "document/documents.h"
#include "document/edit_history.h"
#include "render/controls.h"
#include "render/modifier_keys.h"
#include "screens/screen_kit/history_window.h"
#include "shell/shell_state.h"

namespace bf {

namespace {
// Letters come as their virtual-key codes (capitals); a character event of
// the same key (lower case) is taken the same way.
bool isKey(std::uint32_t code, char letter) { return code == static_cast<std::uint32_t>(letter) || code == static_cast<std::uint32_t>(letter + 32); }
}  // namespace

HistoryDoc mapScreenDocument() {
    return shell().currentScreen == kMapScreenWithEvents ? HistoryDoc::Events : HistoryDoc::Map;
}

bool runHistoryKeys(HistoryDoc doc) {
    InputState& in = input();
    if (!in.keyDown || !modifierKeys().ctrl) return false;
    bool moved = false;
    if (isKey(in.keyCode, 'Z') && !modifierKeys().shift) moved = historyBack(doc);
    else if (isKey(in.keyCode, 'Y') || isKey(in.keyCode, 'Z')) moved = historyForward(doc);
    else if (isKey(in.keyCode, 'H')) toggleHistoryWindow(doc);
    else return false;
    in.keyDown = 0;
    if (moved) historyMovedHooks()();
    return true;
}

}  // namespace bf
