// The application's icon for the desktop's menus and task switcher: the map
// screen's toolbar button (the folder whose arrow points at the grid), the
// same picture the editor shows, as PNGs at the usual sizes and as one
// scalable SVG with a square per pixel.
#pragma once
#include <string>

#include "art.h"

namespace bf::art {

// The sizes written as brindlefax-<size>.png, beside brindlefax.svg.
inline constexpr int kAppIconSizes[] = {16, 32, 48, 64, 128, 256};

// The 32x32 picture the icon is made from.
Canvas makeAppIcon(const Art& a);

// Writes brindlefax.svg and brindlefax-<size>.png into the folder.
void writeAppIcons(const Art& a, const Palette& p, const std::string& folder);

}  // namespace bf::art
