// What keeps the user's files safe around the readers and writers of
// file_io: where an output may go, the names of temporary files, and the
// temporary files that a termination signal must not leave behind.
//
// An output replaces only a regular file or a missing name. A symbolic link
// is followed, so that the file it names is the one replaced; a device, a
// FIFO, a socket or a folder is never replaced. A program that reads and
// writes in one run (the command-line exporter) can have every file it read
// remembered, and an output that is one of them (the same device and inode,
// whatever path leads there) is refused.
#pragma once
#include <sys/types.h>

#include <string>

#include "platform/messages.h"


namespace bf {

enum class OutputRefusal { None, NotRegularFile, IsAnInput };

// The texts of the two refusals (the file's name goes on the line above).
inline constexpr const char* kOutputNotRegular = N_("通常のファイルではないため、書き出せません");
inline constexpr const char* kOutputIsInput = N_("読み込んだファイルと同じファイルのため、書き出せません");

// The file an output to `path` replaces: a symbolic link resolved to the file
// it names (a dangling link stays as it is and is replaced), and whether that
// file exists now, with its permission bits. `refusal` says why it must not
// be replaced. One lstat and one stat, plus realpath for a link.
struct OutputTarget {
    std::string path;
    bool exists = false;
    mode_t mode = 0;
    OutputRefusal refusal = OutputRefusal::None;
};
OutputTarget resolveOutputTarget(const char* path);

// The refusal of the last output that was refused, None after one that was
// not; the exports use it to tell the user why nothing was written.
OutputRefusal lastOutputRefusal();
// The refusal's text, or `otherwise` when the last output was not refused.
const char* outputFailureText(const char* otherwise);

// Remembering the inputs of a run. Off by default (the editor never needs
// it); while on, every file the readers of file_io open is noted.
void rememberInputs(bool on);
void noteInputFile(dev_t device, ino_t inode);
// Notes a file that is read later in the run; false when it does not exist.
bool noteInputPath(const char* path);
bool isRememberedInput(dev_t device, ino_t inode);

// The mkstemp pattern of a temporary file beside `target`: its name followed
// by ".XXXXXX", the name cut short where that would pass the file-name limit,
// so that any target that can be written has a temporary name too.
std::string temporaryPatternFor(const std::string& target);

// Creates a new temporary file from a pattern ending in "XXXXXX" (the X's are
// replaced, as mkstemp does) and holds its name: the handlers of
// removeTemporariesOnSignals remove every held file. The name is held before
// the file is created, so no signal finds a file it does not know. The file
// descriptor, -1 on failure; `slot` is for releaseTemporary.
int createHeldTemporary(std::string& pattern, int& slot);
// Once the file is renamed into place or removed.
void releaseTemporary(int slot);
// Installs handlers for SIGINT, SIGTERM and SIGHUP that remove every held
// temporary file and then end the program by the signal. For programs that
// end at once on a signal (the command-line exporter); the editor keeps its
// own handlers, which let the frame loop recover the unsaved work.
void removeTemporariesOnSignals();

}  // namespace bf
