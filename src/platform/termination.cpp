// The termination signals: a handler that only notes the signal, and the end
// of the process by that signal once the program has tidied up.
#include "platform/termination.h"

#include <signal.h>

#include <csignal>

namespace bf {

namespace {

volatile std::sig_atomic_t gSignal = 0;

constexpr int kTerminationSignals[] = {SIGTERM, SIGINT, SIGHUP};

void noteTerminationSignal(int signal) { requestTermination(signal); }

}  // namespace

// A second signal (a session that sends SIGTERM and then SIGHUP, or an
// impatient second Ctrl+C) keeps the first note: the handler stays installed,
// so the unsaved work is still written before the program ends.
void catchTerminationSignals() {
    struct sigaction action {};
    action.sa_handler = noteTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;   // no SA_RESTART: a blocking wait returns with EINTR
    for (int signal : kTerminationSignals) sigaction(signal, &action, nullptr);
}

bool terminationRequested() { return gSignal != 0; }

int terminationSignal() { return gSignal; }

void requestTermination(int signal) {
    if (gSignal == 0) gSignal = signal;
}

void resetTermination() { gSignal = 0; }

void endByTerminationSignal() {
    const int signal = gSignal;
    if (signal == 0) return;
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
    sigset_t unblock;
    sigemptyset(&unblock);
    sigaddset(&unblock, signal);
    sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
    raise(signal);
}

}  // namespace bf
