// Start-up, the message loop that doubles as the frame loop, the per-frame
// sequence every screen runs inside, and the switch between window and full
// screen.
#pragma once
#include <cstdint>

namespace bf {

// Steps of start-up up to the loop: reset and read the system file, read the game
// definition files, open the display, set up the surfaces. False when the
// display or the surfaces cannot be set up: the program then ends with code 0.
bool startEditor();

// One pass of the message loop: every waiting event, then one frame with its
// presentation and the exit check while the window is not minimised, or a
// blocking wait while it is. False once the program is to end; after a
// termination signal that is at once, the modified documents written to the
// recovery folder first.
bool runLoopOnce();

// Releases the surfaces and closes the display.
void shutdownEditor();

// startEditor, the loop until it ends, shutdownEditor. The exit code: 0, or 1
// when the exit could not write the system file or no window could be opened
// (said on standard error).
int runEditor();
// "brindlefax: no display was found: <detail>" on standard error.
void reportNoDisplay(const char* detail);

// The per-frame sequence: lost surfaces, cursor, frame function, frame-rate
// face, diagnostics for MASTER.
void runFrame();

// Frames in the last full second; 1 until the first second has passed.
std::uint16_t measureFrameRate();
void drawFrameRateFace(std::uint16_t framesPerSecond);
void drawDiagnostics(std::uint16_t framesPerSecond);

void toggleFullScreen();

// Ends the program without the exit confirmation (the window was destroyed).
void destroyWindow();

// The exit check the loop uses until one is wired: ends the program when a quit
// was requested, without questions.
bool exitWhenRequested();

}  // namespace bf
