// The event editor's delete tool: map toolbar slot 6 (the eraser icon,
// ModeFlags kEraser) while the editor is open. A left click on a square
// deletes the current event when it stands there; a right click picks one of
// the events standing on the square first.
#pragma once
#include "screens/screen_kit/tool_engine.h"

namespace bf {

const ScreenTool& eventDeleteTool();

}  // namespace bf
