// The headless twin: the platform table filled from scripts instead of a
// window. Everything it shows or is asked is recorded for the tests.
#include "platform/headless.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <deque>

#include "platform/file_dialog.h"

namespace bf {
namespace {

// A scripted answer to one file dialog: ok false stands for a cancel, and its path is then never
// used.
struct FileChoice {
    bool ok;
    std::string path;
};

// All of the twin's state lives in one value, so a reset is just assigning a fresh one; every
// deque is consumed from its front, in the order the test queued.
struct HeadlessState {
    std::deque<PlatformEvent> events;
    std::deque<bool> answers;
    std::deque<FileChoice> fileChoices;
    std::vector<MessageRecord> messages;
    std::vector<FileDialogRecord> fileDialogs;
    HeadlessDisplay display;
    HeldKeyTable held;
    std::uint32_t clock = 0;
    bool lost = false;
    bool refuseFullScreen = false;
    // Watched folders by their identity on disk, so that any name of a
    // folder finds it, as the kernel's watches do; the id is the index.
    struct Folder {
        dev_t device;
        ino_t inode;
    };
    // A folder is never removed one at a time, only all at once by unwatchFolders, so an id stays
    // valid until then.
    std::vector<Folder> folders;
    std::deque<FileNotice> notices;
};

// Constructed on first use, so the queue functions work even before installHeadlessPlatform.
HeadlessState& state() {
    static HeadlessState s;
    return s;
}

bool openDisplay(bool fullScreen, const char* caption) {
    HeadlessState& s = state();
    // Only a full-screen request can fail here; a windowed open always succeeds, and opening again
    // overwrites the caption.
    if (fullScreen && s.refuseFullScreen) return false;
    s.display.open = true;
    s.display.fullScreen = fullScreen;
    s.display.caption = caption != nullptr ? caption : "";
    return true;
}

// The caption, cursor and frame count are kept, so a test can still read them after closing.
void closeDisplay() {
    state().display.open = false;
    state().display.fullScreen = false;
}

bool setFullScreen(bool fullScreen) {
    HeadlessState& s = state();
    if (!s.display.open) return false;
    if (fullScreen && s.refuseFullScreen) return false;
    s.display.fullScreen = fullScreen;
    return true;
}

void present(const Surface&) { ++state().display.presentedFrames; }

// The held-key table is updated when an event is taken, not when it is queued, so keyHeld sees
// only keys the editor has already polled.
bool pollEvent(PlatformEvent& event) {
    HeadlessState& s = state();
    if (s.events.empty()) return false;
    event = s.events.front();
    s.events.pop_front();
    noteHeldKey(s.held, event);
    return true;
}

void waitEvent() { ++state().display.waits; }

std::uint32_t ticks() { return state().clock; }

bool keyHeld(HeldKey key) { return isHeld(state().held, key); }

// Slot 0 and anything from kCursorCount up are refused; the size and hotspot arguments are
// ignored.
bool createCursor(int slot, const std::uint32_t* argb, int, int, int, int) {
    if (slot < 1 || slot >= kCursorCount || argb == nullptr) return false;
    state().display.cursorMade[slot] = true;
    return true;
}

void releaseCursors() {
    for (bool& made : state().display.cursorMade) made = false;
}

void setCursor(int slot) { state().display.cursor = slot; }

// Warnings and other non-questions are answered true without touching the answer queue; only
// questions consume answers.
bool messageBox(const char* title, const char* text, MessageKind kind) {
    HeadlessState& s = state();
    MessageRecord record;
    record.title = title != nullptr ? title : "";
    record.text = text != nullptr ? text : "";
    record.kind = kind;
    if (kind != MessageKind::Question) {
        record.answer = true;
    } else if (!s.answers.empty()) {
        record.answer = s.answers.front();
        s.answers.pop_front();
    } else {
        record.answer = false;
        record.scripted = false;
    }
    s.messages.push_back(record);
    return record.answer;
}

// One showing of the dialog: the next scripted choice, recorded.
bool showScriptedDialog(const FileDialogRequest& request, char* path, void*) {
    HeadlessState& s = state();
    FileDialogRecord record;
    record.save = request.save;
    record.initialPath = request.initialPath != nullptr ? request.initialPath : "";
    for (int i = 0; i < request.filterCount; ++i) {
        record.descriptions.emplace_back(request.filters[i].description);
        record.patterns.emplace_back(request.filters[i].pattern);
    }
    if (request.defaultExtension != nullptr) record.defaultExtension = request.defaultExtension;
    // With nothing queued, record.ok keeps its default false, so the showing counts as a cancel
    // but is still recorded.
    if (!s.fileChoices.empty()) {
        const FileChoice choice = s.fileChoices.front();
        s.fileChoices.pop_front();
        record.ok = choice.ok;
        record.path = choice.path;
    }
    s.fileDialogs.push_back(record);
    if (!record.ok) return false;
    // The path is cut to kPathScratchSize - 1 bytes here; the length check against the editor's
    // buffer is left to runFileDialog.
    std::snprintf(path, kPathScratchSize, "%s", record.path.c_str());
    return true;
}

// runFileDialog may show the dialog more than once for one request, for example asking again after
// an Open of a missing file; each showing takes the next scripted choice and adds its own record.
FileDialogResult fileDialog(const FileDialogRequest& request) {
    return runFileDialog(request, showScriptedDialog, nullptr);
}

// Reports the loss once: reading clears the flag, so a second call returns false until
// headlessLoseSurfaces is called again.
bool surfacesLost() {
    const bool lost = state().lost;
    state().lost = false;
    return lost;
}

// Ignored while the display is closed, so the recorded caption stays the one from the last open.
void setTitle(const char* caption) {
    HeadlessState& s = state();
    if (s.display.open) s.display.caption = caption != nullptr ? caption : "";
}

// A folder is known by device and inode, so "/tmp/x" and "/tmp/x/." give the same pair; a path
// that is missing or not a directory fails.
bool folderIdentity(const char* folder, dev_t& device, ino_t& inode) {
    struct stat info {};
    if (::stat(folder, &info) != 0 || !S_ISDIR(info.st_mode)) return false;
    device = info.st_dev;
    inode = info.st_ino;
    return true;
}

int findFolder(const char* folder) {
    dev_t device;
    ino_t inode;
    if (!folderIdentity(folder, device, inode)) return -1;
    const auto& folders = state().folders;
    for (std::size_t i = 0; i < folders.size(); ++i)
        if (folders[i].device == device && folders[i].inode == inode) return static_cast<int>(i);
    return -1;
}

// A second name of an already watched folder returns its existing id rather than adding a
// duplicate: watching "/tmp/x" gives 0, then "/tmp/x/." gives 0 again.
int watchFolder(const char* folder) {
    if (const int known = findFolder(folder); known >= 0) return known;
    dev_t device;
    ino_t inode;
    if (!folderIdentity(folder, device, inode)) return -1;
    state().folders.push_back({device, inode});
    return static_cast<int>(state().folders.size() - 1);
}

bool takeFileNotice(FileNotice& notice) {
    HeadlessState& s = state();
    if (s.notices.empty()) return false;
    notice = s.notices.front();
    s.notices.pop_front();
    return true;
}

// Pending notices are dropped along with the ids, and the next folder watched gets id 0 again.
void unwatchFolders() {
    state().folders.clear();
    state().notices.clear();
}

}  // namespace

// The path splits at its last '/': "a/b.cel" gives folder "a" and name "b.cel", "/b.cel" gives
// folder "/", and "b.cel" gives folder ".". The name, with its terminator, must fit in
// kNoticeNameSize.
bool headlessQueueFileNotice(const std::string& path, FileNoticeKind kind) {
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const int id = findFolder(folder.c_str());
    if (id < 0 || name.size() >= kNoticeNameSize) return false;
    FileNotice notice;
    notice.folder = id;
    notice.kind = kind;
    std::memcpy(notice.name, name.c_str(), name.size() + 1);
    state().notices.push_back(notice);
    return true;
}

// No folder is looked up, so an overflow is queued even when nothing is watched.
void headlessQueueNoticeOverflow() {
    FileNotice notice;
    notice.kind = FileNoticeKind::Overflow;
    state().notices.push_back(notice);
}

int headlessWatchedFolders() { return static_cast<int>(state().folders.size()); }

// Everything goes: queues, records, watched folders, held keys, the clock and the refusal flag.
void resetHeadlessPlatform() { state() = HeadlessState{}; }

// The table's entries are given in the order of Platform's fields.
void installHeadlessPlatform() {
    resetHeadlessPlatform();
    installPlatform(Platform{openDisplay, closeDisplay, setFullScreen, present, pollEvent, waitEvent,
                             ticks, keyHeld, createCursor, releaseCursors, setCursor, messageBox,
                             fileDialog, surfacesLost, setTitle, watchFolder, takeFileNotice,
                             unwatchFolders});
}

void headlessQueueEvent(const PlatformEvent& event) { state().events.push_back(event); }

void headlessQueueKeyDown(std::uint32_t virtualKey) {
    headlessQueueEvent({EventKind::KeyDown, virtualKey, 0, 0});
}

void headlessQueueKeyUp(std::uint32_t virtualKey) {
    headlessQueueEvent({EventKind::KeyUp, virtualKey, 0, 0});
}

// For example, 'a' queues a key-down of 'A' (0x41) and then the Char 'a'.
void headlessQueueChar(std::uint32_t characterCode) {
    headlessQueueKeyDown(virtualKeyOfCharacter(characterCode));
    headlessQueueEvent({EventKind::Char, characterCode, 0, 0});
}

// Coordinates are narrowed to 16 bits, as the event stores them.
void headlessQueuePointer(int x, int y) {
    headlessQueueEvent({EventKind::PointerMove, 0, static_cast<std::int16_t>(x),
                        static_cast<std::int16_t>(y)});
}

void headlessQueueButton(bool left, bool down, int x, int y) {
    const EventKind kind = left ? (down ? EventKind::LeftDown : EventKind::LeftUp)
                                : (down ? EventKind::RightDown : EventKind::RightUp);
    headlessQueueEvent({kind, 0, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)});
}

int headlessPendingEvents() { return static_cast<int>(state().events.size()); }

void headlessSetClock(std::uint32_t milliseconds) { state().clock = milliseconds; }
// Unsigned arithmetic: advancing past the top of 32 bits wraps around to small values.
void headlessAdvanceClock(std::uint32_t milliseconds) { state().clock += milliseconds; }

void headlessQueueAnswer(bool yes) { state().answers.push_back(yes); }
int headlessPendingAnswers() { return static_cast<int>(state().answers.size()); }

void headlessQueueFileChoice(const std::string& path) { state().fileChoices.push_back({true, path}); }
void headlessQueueFileCancel() { state().fileChoices.push_back({false, {}}); }
int headlessPendingFileChoices() { return static_cast<int>(state().fileChoices.size()); }

void headlessLoseSurfaces() { state().lost = true; }
void headlessRefuseFullScreen(bool refuse) { state().refuseFullScreen = refuse; }

const std::vector<MessageRecord>& headlessMessages() { return state().messages; }
void headlessClearMessages() { state().messages.clear(); }

const std::vector<FileDialogRecord>& headlessFileDialogs() { return state().fileDialogs; }
void headlessClearFileDialogs() { state().fileDialogs.clear(); }

const HeadlessDisplay& headlessDisplay() { return state().display; }

}  // namespace bf
