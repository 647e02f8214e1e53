// The map screen's copy tool (toolbar slot 5, ModeFlags 0x02): a right drag
// over the view takes the outlined squares, whole, into the map brush; a left
// press paints with it as in normal mode.
#pragma once
#include "screens/screen_kit/tool_engine.h"

namespace bf {

const ScreenTool& mapCopyTool();
void mapCopyClick(int slot);
void mapCopyTask(int slot);
void mapCopyDrag(int slot);

}  // namespace bf
