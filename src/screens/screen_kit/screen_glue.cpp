// The shell state the screens use.
#include "screens/screen_kit/screen_glue.h"

#include <iterator>

#include "document/system_file.h"
#include "shell/shell_state.h"

namespace bf {
namespace {
// By currentScreen number: the cell edit screen, the map edit screen.
void (*gScreenEntries[2])() = {};
}  // namespace

std::uint8_t currentScreenNumber() { return shell().currentScreen; }
void setCurrentScreenNumber(std::uint8_t screen) { shell().currentScreen = screen; }
void installFrameFunction(void (*function)()) { shell().frameFunction = function; }
void installRedrawFunction(void (*function)()) { shell().redrawScreen = function; }
bool classicModeOn() { return systemConfig().classicMode; }
void requestQuit() { shell().quitRequested = 1; }

void registerScreenEntry(std::uint8_t screen, void (*entry)()) {
    if (screen < std::size(gScreenEntries)) gScreenEntries[screen] = entry;
}

void switchToScreen(std::uint8_t screen) {
    if (screen < std::size(gScreenEntries) && gScreenEntries[screen]) installFrameFunction(gScreenEntries[screen]);
}

}  // namespace bf
