// Events to InputState. A character key arrives as its key-down and then its
// character, both before the next frame, so a frame sees the character code for
// character keys and the virtual-key code for the others (arrows, delete,
// backspace).
#include "shell/window_procedure.h"

#include "render/modifier_keys.h"
#include "shell/shell_state.h"

namespace bf {

namespace {
std::uint16_t clampTo(int v, int limit) {
    if (v < 0) return 0;
    if (v >= limit) return static_cast<std::uint16_t>(limit - 1);
    return static_cast<std::uint16_t>(v);
}
}  // namespace

void windowProcedure(const PlatformEvent& event) {
    InputState& in = input();
    ShellState& sh = shell();
    switch (event.kind) {
        case EventKind::KeyDown:
            if (event.code == VK_CONTROL) modifierKeys().ctrl = 1;
            if (event.code == VK_SHIFT) modifierKeys().shift = 1;
            in.keyCode = event.code;
            in.keyDown = 1;
            break;
        case EventKind::Char:
            in.keyCode = event.code;
            in.keyDown = 1;
            break;
        case EventKind::KeyUp:
            if (event.code == VK_CONTROL) modifierKeys().ctrl = 0;
            if (event.code == VK_SHIFT) modifierKeys().shift = 0;
            in.keyDown = 0;
            break;
        case EventKind::PointerMove:
            in.mouseX = clampTo(event.x, 640);
            in.mouseY = clampTo(event.y, 480);
            break;
        case EventKind::LeftDown:   // the press position only; mouseX/mouseY stay
            in.leftPressX = clampTo(event.x, 640);
            in.leftPressY = clampTo(event.y, 480);
            in.leftHeld = 1;
            break;
        case EventKind::LeftUp:
            in.leftHeld = 0;
            break;
        case EventKind::RightDown:
            in.rightHeld = 1;
            break;
        case EventKind::RightUp:
            in.rightHeld = 0;
            break;
        case EventKind::Minimise:
            sh.windowActive = 0;
            break;
        case EventKind::Restore:
            sh.windowActive = 1;
            break;
        case EventKind::Activate:
            // Focus alone does not stop frames: a window left inactive behind
            // another keeps running as long as it is not minimised. The
            // modifiers' key-ups went to another window, so they count as up.
            modifierKeys().ctrl = 0;
            modifierKeys().shift = 0;
            break;
        case EventKind::CloseRequest:
            // Like a click on the close corner: the exit check at the end of the
            // frame asks about unsaved work before anything ends.
            sh.quitRequested = 1;
            break;
        case EventKind::None:
            break;
    }
}

}  // namespace bf
