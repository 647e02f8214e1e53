// The window procedure: turns the platform's events into InputState and the
// shell flags. It writes nothing else; the tasks poll what it recorded.
#pragma once
#include "platform/platform.h"

namespace bf {

void windowProcedure(const PlatformEvent& event);

}  // namespace bf
