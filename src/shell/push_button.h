// The push-button protocol as run by a handler in a task slot (its own or a
// child's): one call per frame while the button is held. When the button acts
// or the pointer left it, the slot's callback is restored so that the owner
// resumes; the caller then draws the button released and, for Released, acts.
//
//   void gridButton(int slot) {
//       PushStep step = pushButtonFrame(slot, hotSpot() == kGridButton);
//       if (step == PushStep::Held) return;
//       if (step == PushStep::Released) toggleGrid();
//       drawGridButtonReleased();
//   }
#pragma once
#include "render/controls.h"

namespace bf {

PushStep pushButtonFrame(int slot, bool pointerOver);

}  // namespace bf
