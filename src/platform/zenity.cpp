// zenity as the editor's message boxes and file dialogs.
#include "platform/zenity.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/file_dialog.h"
#include "platform/messages.h"
#include "platform/termination.h"

// The process environment, which runDialogProgram copies into each dialog's environment.
extern char** environ;

namespace bf {
namespace {

// zenity's status when GTK cannot start (no display) or the options are wrong.
bool startedProperly(int status) { return status == 0 || status == 1; }

// The seconds field is 0, so ms must stay below 1000. The callers pass 10 and 16. A signal may end
// the sleep early, which only makes the caller's loop check the termination note sooner.
void sleepMilliseconds(long ms) {
    timespec t{0, ms * 1000000L};
    nanosleep(&t, nullptr);
}

// Ends a dialog the user can no longer answer: asked politely, then, if it
// has not gone within a quarter of a second, killed. Always reaped.
void endDialog(pid_t pid) {
    kill(pid, SIGTERM);
    // 25 checks 10 ms apart give the dialog about a quarter of a second to exit after SIGTERM.
    for (int i = 0; i < 25; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        sleepMilliseconds(10);
    }
    kill(pid, SIGKILL);
    // This is a blocking reap after SIGKILL. Termination signals interrupt the wait instead of
    // restarting it, so EINTR is retried; any other error ends the loop.
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
}

// The interruption value is tested first so it is never reported as Unavailable. 0 is Ok and 1 is
// Cancelled. Any other status, including -1 from a failed spawn or an abnormal exit, becomes
// Unavailable.
ZenityStatus statusOf(int status) {
    if (status == kDialogInterrupted) return ZenityStatus::Interrupted;
    if (!startedProperly(status)) return ZenityStatus::Unavailable;
    return status == 0 ? ZenityStatus::Ok : ZenityStatus::Cancelled;
}

// The path a chooser printed, without its line end; false when it printed none.
bool chosenPath(std::string& output) {
    while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) output.pop_back();
    // For example, "/tmp/a.txt\r\n" becomes "/tmp/a.txt". Output made only of line ends leaves an
    // empty string and gives false.
    return !output.empty();
}

std::string replaceAll(std::string text, char from, char to) {
    for (char& c : text)
        if (c == from) c = to;
    return text;
}

}  // namespace

std::vector<std::string> zenityMessageArguments(const ZenityHost& host, const char* title,
                                                const char* text, MessageKind kind) {
    std::vector<std::string> args;
    // The question layout puts the ok label at index 1 and the cancel label at index 2.
    // zenityChoiceArguments overwrites those two slots by position.
    if (kind == MessageKind::Question) {
        args = {"--question", std::string("--ok-label=") + tr("はい"), std::string("--cancel-label=") + tr("いいえ")};
    } else if (kind == MessageKind::Notice) {
        args = {"--info", "--ok-label=OK"};
    } else {
        args = {"--warning", "--ok-label=OK"};
    }
    args.push_back(std::string("--title=") + (title != nullptr ? title : ""));
    args.push_back(std::string("--text=") + (text != nullptr ? text : ""));
    args.emplace_back("--no-markup");   // file names may hold '<' or '&'
    // A window id of 0 means there is no window to attach the dialog to.
    if (host.window != 0) args.push_back("--attach=" + std::to_string(host.window));
    return args;
}

std::vector<std::string> zenityFileArguments(const ZenityHost& host,
                                             const FileDialogRequest& request) {
    std::vector<std::string> args = {"--file-selection"};
    args.push_back(std::string("--title=") + (request.save ? tr("名前を付けて保存") : tr("開く")));
    if (request.save) {
        args.emplace_back("--save");
        if (request.confirmOverwrite) args.emplace_back("--confirm-overwrite");
    }
    for (int i = 0; i < request.filterCount; ++i) {
        // zenity separates the patterns of one filter with spaces.
        args.push_back(std::string("--file-filter=") + request.filters[i].description + " | " +
                       replaceAll(request.filters[i].pattern, ';', ' '));
    }
    // A null initialPath is treated like an empty one. The working directory gets a trailing '/'
    // so the chooser opens inside it. If getcwd fails, no --filename is passed.
    std::string initial = request.initialPath != nullptr ? request.initialPath : "";
    if (initial.empty()) {
        // Like the Windows dialogs without an initial folder: the working directory.
        char cwd[kPathScratchSize];
        if (getcwd(cwd, sizeof cwd) != nullptr) initial = std::string(cwd) + "/";
    }
    if (!initial.empty()) args.push_back("--filename=" + initial);
    if (host.window != 0) args.push_back("--attach=" + std::to_string(host.window));
    return args;
}

int runDialogProgram(const char* program, const std::vector<std::string>& arguments,
                     const ZenityHost& host, std::string& output) {
    output.clear();
    // A termination signal noted before the call means no dialog is started at all.
    if (terminationRequested()) return kDialogInterrupted;
    std::vector<char*> argv;
    // The argv entries point into program and arguments, so both must outlive the spawn. The list
    // ends with a null entry, as exec requires.
    argv.push_back(const_cast<char*>(program));
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    // The environment with GSETTINGS_BACKEND=memory (silences GTK's D-Bus warnings).
    std::vector<char*> envp;
    static char gsettings[] = "GSETTINGS_BACKEND=memory";
    for (char** e = environ; e != nullptr && *e != nullptr; ++e)
        if (std::strncmp(*e, "GSETTINGS_BACKEND=", 18) != 0) envp.push_back(*e);
    envp.push_back(gsettings);
    envp.push_back(nullptr);

    int pipeFds[2];
    // Both ends are close-on-exec. The dup2 onto stdout makes a copy without that flag, so the
    // child keeps only its stdout.
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    pid_t pid = 0;
    // posix_spawnp searches PATH for the program. If it fails, the result is -1, which callers map
    // to Unavailable.
    const int spawned = posix_spawnp(&pid, program, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent closes its write end so that, once the child exits, reads reach end of file
    // instead of waiting on a writer that still exists.
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        return -1;
    }
    // Reads are non-blocking so the loop can alternate between draining output, polling the child,
    // keeping the host alive and sleeping 16 ms.
    fcntl(pipeFds[0], F_SETFL, O_NONBLOCK);

    int status = 0;
    bool exited = false;
    char buffer[1024];
    while (!exited) {
        if (terminationRequested()) {
            endDialog(pid);
            close(pipeFds[0]);
            return kDialogInterrupted;
        }
        for (;;) {
            // read returns 0 at end of file, or -1 (EAGAIN) when the pipe is momentarily empty.
            // Either case stops the draining until the next pass.
            const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
            if (n > 0) {
                output.append(buffer, static_cast<std::size_t>(n));
                continue;
            }
            break;
        }
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            exited = true;
        } else if (done < 0 && errno != EINTR) {
            break;
        } else {
            // While the dialog is open, keepAlive runs about every 16 ms so the host can keep
            // servicing its own window.
            if (host.keepAlive != nullptr) host.keepAlive(host.context);
            sleepMilliseconds(16);
        }
    }
    // The pipe is drained again so output written just before exit is not lost.
    for (;;) {   // what the child wrote just before it ended
        const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        output.append(buffer, static_cast<std::size_t>(n));
    }
    close(pipeFds[0]);
    // Ctrl+C reaches the dialog too: it ended by the same signal.
    if (terminationRequested()) return kDialogInterrupted;
    // A child killed by a signal, or a failed wait, gives -1. Otherwise the result is zenity's
    // exit code.
    if (!exited || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

ZenityStatus zenityMessage(const ZenityHost& host, const char* title, const char* text,
                           MessageKind kind) {
    std::string output;
    return statusOf(
        runDialogProgram("zenity", zenityMessageArguments(host, title, text, kind), host, output));
}

std::vector<std::string> zenityFolderArguments(const ZenityHost& host, const char* title,
                                               const std::string& initialFolder) {
    std::vector<std::string> args = {"--file-selection", "--directory"};
    args.push_back(std::string("--title=") + (title != nullptr ? title : ""));
    // A trailing "/" opens the chooser inside the folder rather than on it.
    if (!initialFolder.empty()) args.push_back("--filename=" + initialFolder + "/");
    if (host.window != 0) args.push_back("--attach=" + std::to_string(host.window));
    return args;
}

ZenityStatus zenityFolder(const ZenityHost& host, const char* title, const std::string& initialFolder,
                          std::string& folder) {
    std::string output;
    const ZenityStatus status = statusOf(
        runDialogProgram("zenity", zenityFolderArguments(host, title, initialFolder), host, output));
    if (status != ZenityStatus::Ok) return status;
    // An Ok status with no printed path counts as a cancel.
    if (!chosenPath(output)) return ZenityStatus::Cancelled;
    folder = output;
    return ZenityStatus::Ok;
}

std::vector<std::string> zenityChoiceArguments(const ZenityHost& host, const char* title, const char* text,
                                               const ZenityChoiceLabels& labels) {
    std::vector<std::string> args = zenityMessageArguments(host, title, text, MessageKind::Question);
    // These assignments rely on the ok and cancel labels sitting at indexes 1 and 2 of the
    // question arguments.
    args[1] = std::string("--ok-label=") + labels.ok;
    args[2] = std::string("--cancel-label=") + labels.cancel;
    // The extra button is inserted at index 3, ahead of the title, text and attach options.
    args.insert(args.begin() + 3, std::string("--extra-button=") + labels.extra);
    return args;
}

// zenity ends with 1 for the cancel button, a closed dialog and the extra
// button alike; only the extra button prints its label.
ZenityChoice zenityChoice(const ZenityHost& host, const char* title, const char* text,
                          const ZenityChoiceLabels& labels) {
    std::string output;
    const ZenityStatus status =
        statusOf(runDialogProgram("zenity", zenityChoiceArguments(host, title, text, labels), host, output));
    switch (status) {
        case ZenityStatus::Ok: return ZenityChoice::Ok;
        case ZenityStatus::Unavailable: return ZenityChoice::Unavailable;
        case ZenityStatus::Interrupted: return ZenityChoice::Interrupted;
        case ZenityStatus::Cancelled: break;
    }
    // The line end is stripped so the printed label matches labels.extra exactly, for example
    // "X\n" becomes "X".
    chosenPath(output);
    return output == labels.extra ? ZenityChoice::Extra : ZenityChoice::Cancelled;
}

ZenityStatus zenityFile(const ZenityHost& host, const FileDialogRequest& request, char* path) {
    std::string output;
    const ZenityStatus status =
        statusOf(runDialogProgram("zenity", zenityFileArguments(host, request), host, output));
    if (status != ZenityStatus::Ok) return status;
    if (!chosenPath(output)) return ZenityStatus::Cancelled;
    // snprintf copies at most kPathScratchSize - 1 characters plus the terminator, so path must
    // have room for kPathScratchSize bytes.
    std::snprintf(path, kPathScratchSize, "%s", output.c_str());
    return ZenityStatus::Ok;
}

}  // namespace bf
