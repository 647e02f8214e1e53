// The map screen's eraser (toolbar slot 6, ModeFlags 0x01): a drag over the
// view outlines squares whose cell, height and move flag become zero.
#pragma once
#include "screens/screen_kit/tool_engine.h"

namespace bf {

const ScreenTool& mapEraserTool();
void mapEraserClick(int slot);
void mapEraserTask(int slot);

}  // namespace bf
