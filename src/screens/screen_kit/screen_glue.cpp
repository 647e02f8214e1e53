// The shell state the screens use.
#include "screens/screen_kit/screen_glue.h"

#include "document/system_file.h"
#include "shell/shell_state.h"

namespace bf {
std::uint8_t currentScreenNumber() { return shell().currentScreen; }
void setCurrentScreenNumber(std::uint8_t screen) { shell().currentScreen = screen; }
void installFrameFunction(void (*function)()) { shell().frameFunction = function; }
void installRedrawFunction(void (*function)()) { shell().redrawScreen = function; }
// Read from the system configuration, not from the shell state.
bool classicModeOn() { return systemConfig().classicMode; }
void requestQuit() { shell().quitRequested = 1; }

void switchToScreen(std::uint8_t screen) {
    // Any screen number other than kMapScreen enters the cell screen.
    installFrameFunction(screen == kMapScreen ? enterMapScreen : enterCellScreen);
}

}  // namespace bf
