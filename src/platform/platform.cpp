// The installed platform table, its harmless default, and the up/down table
// of the held keys that both backends keep.
#include "platform/platform.h"

namespace bf {
namespace {

// Each stub does nothing and reports failure or absence, so code can call the platform before any
// backend is installed.
bool noOpen(bool, const char*) { return false; }
void noClose() {}
bool noFullScreen(bool) { return false; }
void noPresent(const Surface&) {}
bool noPoll(PlatformEvent&) { return false; }
void noWait() {}
std::uint32_t noTicks() { return 0; }
bool noKeyHeld(HeldKey) { return false; }
bool noCursor(int, const std::uint32_t*, int, int, int, int) { return false; }
void noReleaseCursors() {}
void noSetCursor(int) {}
bool noMessage(const char*, const char*, MessageKind) { return false; }
FileDialogResult noFileDialog(const FileDialogRequest&) { return {}; }
bool noLost() { return false; }
void noTitle(const char*) {}
int noWatch(const char*) { return -1; }
bool noNotice(FileNotice&) { return false; }
void noUnwatch() {}

// The table starts as the null table and is replaced as a whole by installPlatform.
Platform& installed() {
    static Platform table = nullPlatform();
    return table;
}

// Only an empty slot is filled, so a backend's own function always wins over the stub.
template <typename F>
void fill(F& slot, F fallback) {
    if (slot == nullptr) slot = fallback;
}

// Which held key a virtual-key code is, or Count.
HeldKey heldKeyOf(std::uint32_t code) {
    switch (code) {
        case VK_RETURN: return HeldKey::Enter;
        case VK_SPACE: return HeldKey::Space;
        case VK_SHIFT: return HeldKey::Shift;
        case VK_LEFT: return HeldKey::Left;
        case VK_UP: return HeldKey::Up;
        case VK_RIGHT: return HeldKey::Right;
        case VK_DOWN: return HeldKey::Down;
        // Every other code maps to Count, which noteHeldKey ignores.
        default: return HeldKey::Count;
    }
}

}  // namespace

Platform nullPlatform() {
    return Platform{noOpen, noClose, noFullScreen, noPresent, noPoll, noWait, noTicks,
                    noKeyHeld, noCursor, noReleaseCursors, noSetCursor, noMessage,
                    noFileDialog, noLost, noTitle, noWatch, noNotice, noUnwatch};
}

Platform& platform() { return installed(); }

// A backend may leave slots null; each gap gets its stub before the table is installed, so callers
// can call every entry of platform() without checking for null.
void installPlatform(const Platform& table) {
    Platform t = table;
    const Platform n = nullPlatform();
    fill(t.openDisplay, n.openDisplay);
    fill(t.closeDisplay, n.closeDisplay);
    fill(t.setFullScreen, n.setFullScreen);
    fill(t.present, n.present);
    fill(t.pollEvent, n.pollEvent);
    fill(t.waitEvent, n.waitEvent);
    fill(t.ticks, n.ticks);
    fill(t.keyHeld, n.keyHeld);
    fill(t.createCursor, n.createCursor);
    fill(t.releaseCursors, n.releaseCursors);
    fill(t.setCursor, n.setCursor);
    fill(t.messageBox, n.messageBox);
    fill(t.fileDialog, n.fileDialog);
    fill(t.surfacesLost, n.surfacesLost);
    fill(t.setTitle, n.setTitle);
    fill(t.watchFolder, n.watchFolder);
    fill(t.takeFileNotice, n.takeFileNotice);
    fill(t.unwatchFolders, n.unwatchFolders);
    installed() = t;
}

// Only key-down and key-up events change the table; a repeated key-down leaves the key held, and
// the last event for a key decides its state.
void noteHeldKey(HeldKeyTable& table, const PlatformEvent& event) {
    if (event.kind != EventKind::KeyDown && event.kind != EventKind::KeyUp) return;
    const HeldKey key = heldKeyOf(event.code);
    if (key == HeldKey::Count) return;
    table.down[static_cast<int>(key)] = event.kind == EventKind::KeyDown;
}

// Letters map to their upper-case code and digits to themselves: 'a' gives 0x41 and '7' gives
// 0x37. A shifted character shares its key with the unshifted one, so ':' gives the same key as
// ';', and a character found in no table gives 0.
std::uint32_t virtualKeyOfCharacter(std::uint32_t c) {
    if (c >= 'a' && c <= 'z') return c - 'a' + 'A';
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return c;
    struct OemKey {
        char character;
        std::uint32_t key;
    };
    // The OEM keys of a US keyboard, unshifted and shifted.
    static constexpr OemKey kOemKeys[] = {
        {' ', VK_SPACE}, {';', 0xBA}, {':', 0xBA}, {'=', 0xBB}, {'+', 0xBB}, {',', 0xBC},
        {'<', 0xBC},     {'-', 0xBD}, {'_', 0xBD}, {'.', 0xBE}, {'>', 0xBE}, {'/', 0xBF},
        {'?', 0xBF},     {'`', 0xC0}, {'~', 0xC0}, {'[', 0xDB}, {'{', 0xDB}, {'\\', 0xDC},
        {'|', 0xDC},     {']', 0xDD}, {'}', 0xDD}, {'\'', 0xDE}, {'"', 0xDE},
    };
    // The character is compared as an unsigned byte, and the first match in the table is returned.
    for (const OemKey& k : kOemKeys)
        if (static_cast<std::uint32_t>(static_cast<unsigned char>(k.character)) == c) return k.key;
    return 0;
}

bool isHeld(const HeldKeyTable& table, HeldKey key) {
    const int i = static_cast<int>(key);
    // The range check makes Count, or any value cast from outside the enum, read as not held.
    return i >= 0 && i < static_cast<int>(HeldKey::Count) && table.down[i];
}

}  // namespace bf
