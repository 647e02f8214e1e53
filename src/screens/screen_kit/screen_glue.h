// The few pieces of shell state the screens read and write, in one place: the
// current screen number, the frame and redraw functions, classic mode and the
// quit request.
#pragma once
#include <cstdint>

namespace bf {

std::uint8_t currentScreenNumber();
void setCurrentScreenNumber(std::uint8_t screen);
void installFrameFunction(void (*function)());
void installRedrawFunction(void (*function)());
bool classicModeOn();
void requestQuit();

}  // namespace bf
