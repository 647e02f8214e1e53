// A held push button's frame: wait while held over it, end on release or when
// the pointer leaves (then the click is used up).
#include "shell/push_button.h"

#include "shell/tasks.h"

namespace bf {

PushStep pushButtonFrame(int slot, bool pointerOver) {
    PushStep step = followPushButton(pointerOver);
    if (step != PushStep::Held) restoreCallback(slot);
    return step;
}

}  // namespace bf
