// The shell state: what the frame loop needs between frames — the current frame
// function and redraw, which screen is showing, whether frames run, the quit
// request and the frame-rate measurement — and the editor's wiring, which the
// program sets once and no reset touches.
#pragma once
#include <cstdint>

#include "document/hook_list.h"
#include "platform/platform.h"
#include "render/controls.h"   // InputState, written by the window procedure

namespace bf {

using FrameFunction = void (*)();

// The editor's name, at the end of the window's title (shell/unsaved_work.h).
inline constexpr const char* kWindowTitle = "Brindlefax Ver.1.33";
// Room for the title: a document path and the project folder.
inline constexpr int kTitleSize = 640;

// currentScreen values.
inline constexpr std::uint8_t kCellScreen = 0;
inline constexpr std::uint8_t kMapScreen = 1;
inline constexpr std::uint8_t kMapScreenWithEvents = 2;

struct FrameRateState {
    std::uint32_t frameCount;
    std::uint32_t sampleCount;       // frame count at the last sample
    std::uint32_t sampleTime;        // milliseconds
    std::uint16_t framesLastSecond;
    std::uint16_t faceCounter;       // 0..63, the face changes expression at 32
    std::uint8_t sampled;            // a first sample was taken
};

// The events of one pass of the loop. A release (or key-up) whose press came
// in the same pass is held back for the next pass, so that a quick tap is seen
// by one frame as a press and by the next as a release, instead of by none.
struct EventBatch {
    std::uint8_t leftDown, rightDown, keyDown;  // came in this pass
    std::uint8_t hasHeldBack;
    PlatformEvent heldBack;
};

struct ShellState {
    FrameFunction frameFunction;     // start scene, a screen's entry or its frame function
    FrameFunction redrawScreen;      // refills the planes; empty before the first screen
    std::uint8_t currentScreen;
    std::uint16_t windowActive;      // not minimised: frames run
    std::uint8_t quitRequested;      // close corner or the window's close request
    std::uint8_t ended;              // the window was destroyed: the loop ends at once
    std::uint8_t titleMarked;        // the title carries the unsaved-work mark
    char title[kTitleSize];          // the title as last set
    std::uint8_t exitStatus;         // the program's exit status: 1 when the settings could not be written
    FrameRateState frameRate;
    EventBatch batch;
};

ShellState& shell();

// The editor's wiring: set once by the program (and the scenario driver, which
// runs the same wiring), kept across resets.
struct EditorWiring {
    FrameFunction firstScreen;       // the entry the start scene installs; null: a plain screen
    bool (*exitCheck)();             // after each presented frame; true ends the program
    HookList<> resetScreens;         // the screens' own start-up state (layer mode, scrolls, zoom)
};
EditorWiring& editorWiring();
// Empties the wiring, so that the program (or a scenario) wires it afresh.
void resetEditorWiring();

// Zeroes the shell state, InputState, SystemConfig, ModeFlags, the grid flag, the
// documents and their banks and modified flags, the tasks and display objects and
// the screens' state, then reads the system file.
void resetShellState();

// Calls redrawScreen when a screen has installed one.
void callRedrawScreen();

}  // namespace bf
