// The signals that ask the program to end: SIGTERM (a logout, a shutdown,
// `kill`), SIGINT (Ctrl+C in the terminal) and SIGHUP (the terminal went
// away). The handler only notes which signal came; the frame loop sees the
// note, writes the unsaved work where it can be found again and ends. Every
// wait of the platform layer (a minimised window, an open dialog) gives up
// when the note is set, so the loop always gets to see it.
#pragma once

namespace bf {

// Installs the handlers. Blocking calls are interrupted rather than
// restarted, so that a wait returns when a signal comes.
void catchTerminationSignals();

// True once a termination signal came (or requestTermination was called).
bool terminationRequested();
// The signal that came first, 0 when none.
int terminationSignal();

// What the handler does: notes the signal unless one was noted already.
void requestTermination(int signal);
// Forgets the note (a fresh start of the scenario driver).
void resetTermination();

// After the program has tidied up: ends the process by the noted signal with
// its default action, so that the shell or service manager that sent it sees
// the program ended by it. Returns only when no signal was noted.
void endByTerminationSignal();

}  // namespace bf
