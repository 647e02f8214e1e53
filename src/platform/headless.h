// The headless twin of the platform: the same interface without a window.
// Tests and the scenario driver script the events, the clock, the answers to
// questions and file dialogs, and read back a record of every message box,
// every file dialog and every presented frame.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace bf {

// Installs the twin as bf::platform() and brings it to its fresh state.
void installHeadlessPlatform();
// Fresh state: empty queues and records, clock 0, display closed.
void resetHeadlessPlatform();

// Events, taken by pollEvent in the order queued.
void headlessQueueEvent(const PlatformEvent& event);
void headlessQueueKeyDown(std::uint32_t virtualKey);
void headlessQueueKeyUp(std::uint32_t virtualKey);
// The key-down of the character's key (its virtual-key code, 0 when it has
// none of its own) followed by the character message, as a typed character
// arrives; the key-up is left to the caller so a frame can see the key.
void headlessQueueChar(std::uint32_t characterCode);
void headlessQueuePointer(int x, int y);
void headlessQueueButton(bool left, bool down, int x, int y);
int headlessPendingEvents();

// The manual clock: ticks() returns what was set.
void headlessSetClock(std::uint32_t milliseconds);
void headlessAdvanceClock(std::uint32_t milliseconds);

// Answers to the next questions (Yes = true), in order. A question without a
// scripted answer is answered No and recorded as unanswered.
void headlessQueueAnswer(bool yes);
int headlessPendingAnswers();

// Answers to the next file dialogs, in order: a path (chosen) or a cancel. A
// dialog without a scripted answer is cancelled.
void headlessQueueFileChoice(const std::string& path);
void headlessQueueFileCancel();
int headlessPendingFileChoices();

// File notices, as the kernel gives them for a watched folder: a notice for a
// file whose folder is not watched is not queued (false), as the kernel would
// never send it. A path without "/" lies in the working folder.
bool headlessQueueFileNotice(const std::string& path, FileNoticeKind kind);
// Notices were lost: the watcher must look at everything it watches.
void headlessQueueNoticeOverflow();
int headlessWatchedFolders();

// Makes surfacesLost() report true once.
void headlessLoseSurfaces();
// While set, the display refuses full screen (a display that cannot take the mode).
void headlessRefuseFullScreen(bool refuse);

struct MessageRecord {
    std::string title;
    std::string text;
    MessageKind kind = MessageKind::Warning;
    bool answer = false;
    bool scripted = true;     // false when no answer was queued for a question
};
const std::vector<MessageRecord>& headlessMessages();
void headlessClearMessages();

struct FileDialogRecord {
    bool save = false;
    std::string initialPath;
    std::vector<std::string> descriptions;   // the filter list, in order
    std::vector<std::string> patterns;
    std::string defaultExtension;
    bool ok = false;
    std::string path;                        // the result when ok
};
const std::vector<FileDialogRecord>& headlessFileDialogs();
void headlessClearFileDialogs();

struct HeadlessDisplay {
    bool open = false;
    bool fullScreen = false;
    std::string caption;                  // as opened, then as setTitle changed it
    int cursor = 0;                       // last slot set
    bool cursorMade[kCursorCount] = {};   // slots that createCursor filled
    std::uint32_t presentedFrames = 0;
    int waits = 0;                        // blocking waits asked for
};
const HeadlessDisplay& headlessDisplay();

}  // namespace bf
