// A stand-in for the map edit screen, for the cell window's scenarios while
// the real screen and its brush are not in the tree: it builds the screen's
// cell window group, hands presses on the window to cellWindowClick, and
// keeps a plain map brush. tests/CMakeLists.txt builds it only then; once
// src/screens/map/map_screen.cpp and map_brush.cpp exist, the scenarios run
// against the real screen and this folder can go.
#pragma once

namespace bf {

// Installs the stand-in's entry as the frame function (the next frame enters it).
void installStandInMapScreen();

}  // namespace bf
