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

// Each screen's wiring registers its entry function under its currentScreen
// number (kCellScreen, kMapScreen).
void registerScreenEntry(std::uint8_t screen, void (*entry)());
// Installs that screen's entry as the frame function: the next frame builds
// the screen. A screen never registered leaves the frame function as it is.
void switchToScreen(std::uint8_t screen);

}  // namespace bf
