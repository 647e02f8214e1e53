// Message boxes and file dialogs from zenity, the desktop's GTK dialog
// program. It is started as a child process with an argument vector (never
// through a shell) and stays above the editor's window; while it is open the
// caller's keep-alive callback keeps the editor's window painted. A
// termination signal closes it (and starts no other): the program is ending.
#pragma once
#include <string>
#include <vector>

#include "platform/platform.h"

namespace bf {

struct ZenityHost {
    unsigned long window = 0;                 // X11 window id to stay above, 0 for none
    void (*keepAlive)(void* context) = nullptr;   // called about every 16 ms while open
    void* context = nullptr;
};

// Interrupted: a termination signal came, the dialog was closed unanswered.
enum class ZenityStatus { Ok, Cancelled, Unavailable, Interrupted };

// The argument vectors (without the program name), for inspection by tests.
std::vector<std::string> zenityMessageArguments(const ZenityHost& host, const char* title,
                                                const char* text, MessageKind kind);
std::vector<std::string> zenityFileArguments(const ZenityHost& host,
                                             const FileDialogRequest& request);

// Ok = OK or Yes; Cancelled = No, cancel or closed; Unavailable = zenity is
// missing or could not start (the caller falls back).
ZenityStatus zenityMessage(const ZenityHost& host, const char* title, const char* text,
                           MessageKind kind);
// On Ok, path holds the chosen path (at most kPathScratchSize bytes).
ZenityStatus zenityFile(const ZenityHost& host, const FileDialogRequest& request, char* path);

// The folder chooser: `title`, opening in `initialFolder` (may be empty). On
// Ok, `folder` holds the chosen folder.
std::vector<std::string> zenityFolderArguments(const ZenityHost& host, const char* title,
                                               const std::string& initialFolder);
ZenityStatus zenityFolder(const ZenityHost& host, const char* title, const std::string& initialFolder,
                          std::string& folder);

// A question with three answers: the OK button (the default), an extra
// button, and the cancel button (closing the dialog is a cancel too).
// Ok, Extra, Cancelled, or Unavailable / Interrupted as above.
enum class ZenityChoice { Ok, Extra, Cancelled, Unavailable, Interrupted };
struct ZenityChoiceLabels {
    const char* ok;
    const char* extra;
    const char* cancel;
};
std::vector<std::string> zenityChoiceArguments(const ZenityHost& host, const char* title, const char* text,
                                               const ZenityChoiceLabels& labels);
ZenityChoice zenityChoice(const ZenityHost& host, const char* title, const char* text,
                          const ZenityChoiceLabels& labels);

// What runDialogProgram returns when a termination signal came before or while
// the program ran (it is then ended, or never started).
constexpr int kDialogInterrupted = -2;

// Runs a program with the arguments and collects its standard output;
// returns its exit status, -1 when it could not be started or was killed, or
// kDialogInterrupted.
int runDialogProgram(const char* program, const std::vector<std::string>& arguments,
                     const ZenityHost& host, std::string& output);

}  // namespace bf
