// Ctrl and Shift held: written by the window procedure from their key-downs
// and key-ups (a focus change lets both go, as their key-ups then reach
// another window), read by the edit history's keys.
#pragma once
#include <cstdint>

namespace bf {

struct ModifierKeys {
    std::uint8_t ctrl, shift;
};

ModifierKeys& modifierKeys();
void resetModifierKeys();

}  // namespace bf
