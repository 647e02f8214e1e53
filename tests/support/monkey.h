// The random-input run: the real editor driven by a seeded stream of pointer
// presses, drags, right presses, keys, typed characters and dialog answers,
// biased towards the controls (toolbar slots, the map view and the panes, the
// floating windows, the layer and bank buttons, the scroll bars, the keys the
// fields take), with invariants checked after every frame:
//
//   - no document differs from what was last loaded, saved or cleared while
//     its modified flag is clear (full cells, part cells, map, events), and
//     the title carries the unsaved mark exactly while a flag is set;
//   - the tables the editor indexes hold ids and counts in range (task run
//     list, display-object lists, cells, markers, map squares, view, event
//     editor state, banks; the map area may pass the grid, so that is left
//     to the sanitizers while the run saves the map picture);
//   - the working folder stays the project copy.
//
// The sanitizers of the ASan tree watch every read and write on the way. A
// seed gives the same run on every machine (std::mt19937 with our own
// distributions). When an invariant fails the report names the seed, the
// frame and the last actions, so `monkey_run --seed S --frames F` replays it.
// The editor leaving (the close corner or the window's close request) starts
// it again on its own project folder, as a person would.
#pragma once
#include <cstdint>
#include <string>

namespace bf {

struct MonkeyOptions {
    std::uint32_t seed = 1;
    int frames = 20000;
    bool verbose = false;    // each action on standard output as it runs
};

struct MonkeyResult {
    bool passed = true;
    int frames = 0;          // frames run
    int actions = 0;
    int restarts = 0;        // the editor left and started again
    int saves = 0;           // successful saves, loads and clears seen, for a look at coverage
    int loads = 0;
    int clears = 0;
    // Frames seen with each ModeFlags bit set, per screen (0 cell, 1 map,
    // 2 map with the event editor): which tools and windows the run reached.
    int modeFrames[3][8] = {};
    std::string failure;     // seed, frame, invariant and the last actions
};

MonkeyResult runMonkey(const MonkeyOptions& options);

}  // namespace bf
