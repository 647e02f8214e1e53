// The shell state: what the frame loop needs between frames — the current frame
// function and redraw, which screen is showing, whether frames run, the quit
// request and the frame-rate measurement — and the editor's wiring, which the
// program sets once and no reset touches.
#pragma once
#include <cstdint>

#include "render/controls.h"   // InputState, written by the window procedure

namespace bf {

using FrameFunction = void (*)();

inline constexpr const char* kWindowTitle = "Brindlefax Ver.1.33";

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

// A press or key-down that no frame has seen yet keeps its held state until one
// frame has run with it: a quick tap, whose down and up arrive between two
// frames, is then seen as a press in one frame and a release in the next.
struct InputLatch {
    std::uint8_t leftUnseen, leftUpPending;
    std::uint8_t rightUnseen, rightUpPending;
    std::uint8_t keyUnseen, keyUpPending;
};

struct ShellState {
    FrameFunction frameFunction;     // start scene, a screen's entry or its frame function
    FrameFunction redrawScreen;      // refills the planes; empty before the first screen
    std::uint8_t currentScreen;
    std::uint16_t windowActive;      // not minimised: frames run
    std::uint8_t quitRequested;      // close corner or the window's close request
    std::uint8_t ended;              // the window was destroyed: the loop ends at once
    FrameRateState frameRate;
    InputLatch latch;
};

ShellState& shell();

// The editor's wiring: set once by the program (and the scenario driver, which
// runs the same wiring), kept across resets.
struct EditorWiring {
    FrameFunction firstScreen;       // the entry the start scene installs; null: a plain screen
    bool (*exitCheck)();             // after each presented frame; true ends the program
    void (*resetScreens)();          // the screens' own start-up state (layer mode, scrolls, zoom)
};
EditorWiring& editorWiring();

// Zeroes the shell state, InputState, SystemConfig, ModeFlags, the grid flag, the
// documents and their banks and modified flags, the tasks and display objects and
// the screens' state, then reads the system file.
void resetShellState();

// Calls redrawScreen when a screen has installed one.
void callRedrawScreen();

}  // namespace bf
