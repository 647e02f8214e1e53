// The window procedure: turns the platform's events into InputState and the
// shell flags. It writes nothing else; the tasks poll what it recorded.
#pragma once
#include "platform/platform.h"

namespace bf {

void windowProcedure(const PlatformEvent& event);

// After a frame has run: the presses and keys it saw count as seen, and a
// release that came in before the frame saw its press takes effect now.
void inputSeenByFrame();

}  // namespace bf
