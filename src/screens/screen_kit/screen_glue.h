// The few pieces of shell state the screens read and write, in one place: the
// current screen number, the frame and redraw functions, classic mode and the
// quit request; and the screens' entry functions, through which one screen's
// toolbar switches to the other without including it.
#pragma once
#include <cstdint>

namespace bf {

std::uint8_t currentScreenNumber();
void setCurrentScreenNumber(std::uint8_t screen);
void installFrameFunction(void (*function)());
void installRedrawFunction(void (*function)());
bool classicModeOn();
void requestQuit();

// The screens' entry functions, each defined by its screen's own unit: a
// build without one does not link, so the switch can never be a dead button.
void enterCellScreen();
void enterMapScreen();
// Installs the entry of kCellScreen or kMapScreen as the frame function: the
// next frame builds that screen.
void switchToScreen(std::uint8_t screen);

}  // namespace bf
