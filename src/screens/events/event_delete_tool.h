// The event editor's delete tool: toolbar slot 6 while the editor is open.
#pragma once
#include "screens/screen_kit/tool_engine.h"

namespace bf {

const ScreenTool& eventDeleteTool();

}  // namespace bf
