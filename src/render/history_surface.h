// The surface of the edit history's window (screens/screen_kit/history_window):
// made and released with the planes, shown by a display object through its
// own surface number.
#pragma once
#include "render/display_list.h"

namespace bf {

struct Surface;

// The window: a title row and 17 rows of 10 pixels.
constexpr int kHistoryWindowWidth = 200;
constexpr int kHistoryWindowHeight = 184;
constexpr SurfaceRef kHistoryWindowSurface = static_cast<SurfaceRef>(8);   // after BackBuffer

Surface& historyWindowSurface();

}  // namespace bf
