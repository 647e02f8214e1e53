// The thin platform interface: everything the editor needs from the desktop
// (the display, events, the clock, cursors, message boxes and file dialogs)
// as one table of function pointers. The SDL backend (platform/sdl/) or the
// headless twin (platform/headless.h) fills it at start-up; the rest of the
// program only ever calls through bf::platform().
#pragma once
#include <cstdint>

namespace bf {

struct Surface;

// Windows virtual-key codes the editor tests for. Letters are 0x41.. and
// digits 0x30.. as their ASCII codes.
enum VirtualKey : std::uint32_t {
    VK_BACK = 0x08, VK_TAB = 0x09, VK_RETURN = 0x0D, VK_SHIFT = 0x10, VK_CONTROL = 0x11,
    VK_MENU = 0x12, VK_ESCAPE = 0x1B, VK_SPACE = 0x20, VK_PRIOR = 0x21, VK_NEXT = 0x22,
    VK_END = 0x23, VK_HOME = 0x24, VK_LEFT = 0x25, VK_UP = 0x26, VK_RIGHT = 0x27,
    VK_DOWN = 0x28, VK_INSERT = 0x2D, VK_DELETE = 0x2E,
    VK_F1 = 0x70,
};

// What the window procedure receives. Codes and coordinates as the Windows
// messages carried them, so a frame sees what the Windows edition saw.
enum class EventKind : std::uint8_t {
    None,
    KeyDown,       // code = virtual-key code
    Char,          // code = character code (after the key-down of a character key)
    KeyUp,         // code = virtual-key code
    PointerMove,   // x, y in 0..639 / 0..479
    LeftDown,      // x, y where it went down
    LeftUp,
    RightDown,
    RightUp,
    Minimise,      // the window was minimised: frames stop
    Restore,       // the window came back: frames run again
    Activate,      // the focus changed: code bit 0 set when gained, bit 1 set while minimised
    CloseRequest,  // close box or window manager asked the window to close
};

struct PlatformEvent {
    EventKind kind = EventKind::None;
    std::uint32_t code = 0;
    std::int16_t x = 0;
    std::int16_t y = 0;
};

// Keys whose up/down state the walk preview asks for between events.
enum class HeldKey : std::uint8_t { Enter, Space, Shift, Left, Up, Right, Down, Count };

enum class MessageKind : std::uint8_t {
    Warning,    // OK button, warning icon; the answer is always true
    Question,   // Yes and No buttons, question icon; true only for Yes
    Notice,     // OK button, information icon; the answer is always true
};

// One row of a file dialog's filter list: a description shown to the user and
// a pattern list separated by ';' ("*.cell;*.cel").
struct FileFilter {
    const char* description;
    const char* pattern;
};

constexpr int kDialogPathSize = 256;   // the dialogs' path buffer, terminator included

struct FileDialogRequest {
    bool save = false;                 // Save dialog (else Open)
    const FileFilter* filters = nullptr;
    int filterCount = 0;
    const char* initialPath = "";      // shown as the chosen name when the dialog opens
    bool mustExist = false;            // Open: a chosen file that does not exist asks again
    bool confirmOverwrite = false;     // Save: an existing file is confirmed first
    const char* defaultExtension = nullptr;  // Save: added to a name without one ("cel" or "*.cel")
};

struct FileDialogResult {
    bool ok = false;                   // false on cancel
    char path[kDialogPathSize] = {};   // full path when ok
    int extensionOffset = 0;           // index of the first character after the file name's
                                       // last '.', 0 when the file name has no extension
};

// A file of a watched folder that changed on disk. Written covers a file
// closed after writing and a file renamed into the folder (the way converters
// and git replace a file); Removed a file deleted or renamed away.
enum class FileNoticeKind : std::uint8_t { Written, Created, Removed, Overflow };
constexpr int kNoticeNameSize = 256;   // a file name with its terminator

struct FileNotice {
    int folder = -1;                    // the id watchFolder gave; -1 with Overflow
    FileNoticeKind kind = FileNoticeKind::Written;
    char name[kNoticeNameSize] = {};    // the file's name within the folder
};

// Cursor slots: 0 the system arrow, 1..4 the editor's colour cursors.
constexpr int kCursorCount = 5;

struct Platform {
    // The display: a 640x480 window with the caption, or full screen with a
    // 640x480 logical size. Closing is harmless when nothing is open.
    bool (*openDisplay)(bool fullScreen, const char* caption);
    void (*closeDisplay)();
    bool (*setFullScreen)(bool fullScreen);   // switch an open display

    // Shows a 640x480 surface (24- or 32-bit) after the vertical blank; where
    // the display does not wait for it, paces to 60 frames a second.
    void (*present)(const Surface& backBuffer);

    // Takes the next waiting event; false when none is waiting.
    bool (*pollEvent)(PlatformEvent& event);
    // Blocks until an event is waiting (used while minimised), or until a
    // termination signal came (platform/termination.h).
    void (*waitEvent)();

    std::uint32_t (*ticks)();              // milliseconds
    bool (*keyHeld)(HeldKey key);          // up/down state between events

    // Colour cursors: slot 1..4 from a 32x32 picture of 0xAARRGGBB pixels
    // (alpha 0 is transparent), with its hot spot. Failing to make one (as
    // under a dummy video driver) is not an error: that slot shows the arrow.
    bool (*createCursor)(int slot, const std::uint32_t* argb, int width, int height,
                         int hotX, int hotY);
    void (*releaseCursors)();
    void (*setCursor)(int slot);

    // Modal message box with UTF-8 title and text; see MessageKind.
    bool (*messageBox)(const char* title, const char* text, MessageKind kind);

    // Modal Open or Save dialog.
    FileDialogResult (*fileDialog)(const FileDialogRequest& request);

    // True once after the display lost its surfaces (render targets or device
    // reset); the caller re-creates them and redraws.
    bool (*surfacesLost)();

    // The window's caption, changed while the display is open.
    void (*setTitle)(const char* caption);

    // Watching folders for files that other programs change. watchFolder
    // gives the folder's id (the same folder, under any name, the same id),
    // -1 when it cannot be watched. takeFileNotice never waits: false when no
    // notice is waiting. Overflow says notices were lost: anything may have
    // changed. unwatchFolders forgets every folder.
    int (*watchFolder)(const char* folder);
    bool (*takeFileNotice)(FileNotice& notice);
    void (*unwatchFolders)();
};

// The installed platform. Before anything is installed every call is a
// harmless no-op (no display, no events, clock 0, message boxes answer No).
Platform& platform();

// Installs a complete table (any null entry becomes the no-op).
void installPlatform(const Platform& table);

// The no-op table.
Platform nullPlatform();

// The virtual-key code of the key that types this character on a US layout
// (letters and digits as their capitals, VK_SPACE, the OEM keys), or 0.
std::uint32_t virtualKeyOfCharacter(std::uint32_t character);

// Own up/down table of the held keys, fed from key events: SDL's keyboard
// state misses quick taps between two polls and keys pushed by tests.
struct HeldKeyTable {
    bool down[static_cast<int>(HeldKey::Count)] = {};
};
void noteHeldKey(HeldKeyTable& table, const PlatformEvent& event);
bool isHeld(const HeldKeyTable& table, HeldKey key);

}  // namespace bf
