// The zoom tool of the map screen (toolbar slot 7, ModeFlags 0x04): a left
// click on the view zooms in one step, centring the view on the clicked
// square; a right click zooms out one step. The cursor frame shows the part
// of the map that fills the view after zooming in.
#pragma once
#include "screens/screen_kit/tool_engine.h"

namespace bf {

const ScreenTool& mapZoomTool();
void mapZoomClick(int slot);
void mapZoomTask(int slot);

// One step in, centred on the square under the pointer; one step out, the
// view growing to the right and downward. Both keep the scroll position
// within the new zoom's maxima, so the view never reaches past the grid, and
// rebuild the view.
void zoomIn();
void zoomOut();

}  // namespace bf
