// The held modifier keys.
#include "render/modifier_keys.h"

namespace bf {

namespace {
ModifierKeys gModifiers{};
}  // namespace

ModifierKeys& modifierKeys() { return gModifiers; }
void resetModifierKeys() { gModifiers = ModifierKeys{}; }

}  // namespace bf
