// The settings window (toolbar slot 13, ModeFlags 0x80) as the cell edit
// screen's toolbar runs it: the window itself lives in the shell
// (shell/settings_window.h); the screen opens it in a child of its dispatcher
// and tells it what to redraw once a bank size change emptied the documents.
#pragma once
#include "screens/screen_kit/tool_engine.h"

namespace bf {

extern const ScreenTool kCellSettingsTool;

}  // namespace bf
