// The fixed table from SDL key codes to Windows virtual-key codes: letters
// 0x41.., digits 0x30.., the arrows 0x25..0x28, and the editing and OEM keys.
#include "platform/sdl/sdl_keys.h"

#include "platform/platform.h"

namespace bf {
namespace {

// One pairing of an SDL key code with the virtual-key code reported for it. Several SDL keys may
// share a code, such as both Shift keys giving VK_SHIFT.
struct KeyRow {
    SDL_Keycode sdl;
    std::uint32_t vk;
};

// virtualKeyOfSdlKey scans this front to back, so the first matching row wins. Keypad digits and
// operators get 0x60..0x6F, apart from the main row's digits.
constexpr KeyRow kKeyTable[] = {
    {SDLK_BACKSPACE, VK_BACK},  {SDLK_TAB, VK_TAB},       {SDLK_RETURN, VK_RETURN},
    {SDLK_KP_ENTER, VK_RETURN}, {SDLK_LSHIFT, VK_SHIFT},  {SDLK_RSHIFT, VK_SHIFT},
    {SDLK_LCTRL, VK_CONTROL},   {SDLK_RCTRL, VK_CONTROL}, {SDLK_LALT, VK_MENU},
    {SDLK_RALT, VK_MENU},       {SDLK_ESCAPE, VK_ESCAPE}, {SDLK_SPACE, VK_SPACE},
    {SDLK_PAGEUP, VK_PRIOR},    {SDLK_PAGEDOWN, VK_NEXT}, {SDLK_END, VK_END},
    {SDLK_HOME, VK_HOME},       {SDLK_LEFT, VK_LEFT},     {SDLK_UP, VK_UP},
    {SDLK_RIGHT, VK_RIGHT},     {SDLK_DOWN, VK_DOWN},     {SDLK_INSERT, VK_INSERT},
    {SDLK_DELETE, VK_DELETE},   {SDLK_KP_0, 0x60},        {SDLK_KP_1, 0x61},
    {SDLK_KP_2, 0x62},          {SDLK_KP_3, 0x63},        {SDLK_KP_4, 0x64},
    {SDLK_KP_5, 0x65},          {SDLK_KP_6, 0x66},        {SDLK_KP_7, 0x67},
    {SDLK_KP_8, 0x68},          {SDLK_KP_9, 0x69},        {SDLK_KP_MULTIPLY, 0x6A},
    {SDLK_KP_PLUS, 0x6B},       {SDLK_KP_MINUS, 0x6D},    {SDLK_KP_PERIOD, 0x6E},
    {SDLK_KP_DIVIDE, 0x6F},     {SDLK_SEMICOLON, 0xBA},   {SDLK_EQUALS, 0xBB},
    {SDLK_COMMA, 0xBC},         {SDLK_MINUS, 0xBD},       {SDLK_PERIOD, 0xBE},
    {SDLK_SLASH, 0xBF},         {SDLK_BACKQUOTE, 0xC0},   {SDLK_LEFTBRACKET, 0xDB},
    {SDLK_BACKSLASH, 0xDC},     {SDLK_RIGHTBRACKET, 0xDD}, {SDLK_QUOTE, 0xDE},
};

}  // namespace

std::uint32_t virtualKeyOfSdlKey(SDL_Keycode key) {
    // Relies on SDLK_a..SDLK_z being consecutive: SDLK_c is two past SDLK_a, giving 'A' + 2 = 'C'
    // (0x43).
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<std::uint32_t>(key - SDLK_a) + 'A';
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<std::uint32_t>(key - SDLK_0) + '0';
    // F1..F12 map to consecutive codes from VK_F1, so F3 gives 0x72.
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<std::uint32_t>(key - SDLK_F1) + VK_F1;
    // Reached only for keys outside the three ranges above; a key missing from the table falls
    // through to 0.
    for (const KeyRow& row : kKeyTable)
        if (row.sdl == key) return row.vk;
    return 0;
}

}  // namespace bf
