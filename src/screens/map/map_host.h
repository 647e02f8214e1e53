// What a mode of the map edit screen may use: the event editor and the cell
// change tool are modes, not screens, and reach the map screen through this
// header alone. It gives them the hot-spot codes and the display-object slots,
// the pieces of the screen they redraw, the view (geometry, squares, the one
// redraw path and its overlays), the map cursor, the brush and the undo, the
// cell window's group, and the tool engine's screen with the shared controls.
// The map screen includes no mode; app/ hands it the modes' rows.
#pragma once

#include "screens/map/cell_window/cell_window.h"
#include "screens/map/cell_window/map_brush.h"
#include "screens/map/layout/map_hot_spots.h"
#include "screens/map/layout/map_objects.h"
#include "screens/map/layout/map_screen_parts.h"
#include "screens/map/tools/map_tools.h"
#include "screens/map/view/map_view.h"
