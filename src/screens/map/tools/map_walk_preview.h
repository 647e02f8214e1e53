// The walk preview of the map edit screen (toolbar slot 8, the handheld
// console): a figure stands on the map and walks it square by square with the
// arrow keys under the walk rules (rules/walk_rules.h), jumps ledges with
// Enter, and the outline of the handheld's screen follows it. Space with an
// arrow scrolls the view while the figure keeps its square; a press on the
// view puts the figure down elsewhere.
//
// The figure is a display object showing one 16x24 picture of the walker's
// sprite sheet (rows: facing down, up, left, right; columns: the steps),
// scaled with the zoom; it lies between the BG0 and BG1 planes at an odd
// height (behind the cells' upper layers) and in front of both at an even
// one. The keys are read from the platform's held-key table, not from the
// frame's key message, so holding a key walks on.
#pragma once
#include <cstdint>

#include "rules/walk_rules.h"
#include "screens/screen_kit/tool_engine.h"

namespace bf {

struct WalkState {
    std::uint16_t playerX, playerY;   // the square the figure stands on
    std::uint8_t height;              // 0..15, the height the walker is at
    std::uint8_t moveKind;            // 0 none; 1..4 walk up, down, right, left; 5..8 jump
    std::uint8_t speed;               // pixels per frame of the move under way
    std::uint8_t stepCounter;         // 0..15, drives the walking pictures
    std::uint8_t jumpPhase;           // 0 over the first square of a jump, 1 over the second
    WalkDirection facing;
    std::uint16_t figure;             // display object ids, kNoObject while the preview is off
    std::uint16_t frame;
    // While the figure is being put down: where it stood before.
    std::uint16_t heldX, heldY;
    std::uint8_t heldHeight, heldShown;
};

WalkState& walkState();
void resetWalkState();

const ScreenTool& mapWalkTool();
void mapWalkClick(int slot);   // the button's push handler
void mapWalkTask(int slot);    // the mode's task in the dispatcher's slot

// After every scroll while the preview is on: the figure on the player's
// square, shown when that square is in view; then placeScreenFrame.
void placeWalkFigure();
// The screen frame around the figure, cut to the map view; shown while the
// figure is.
void placeScreenFrame();

// The preview's part of the screen's wiring: its overlay after scrolls and
// its start-up state in the shell's reset.
void wireWalkPreview();

// --- the figure (map_walk_figure.cpp) --------------------------------------

// Creates the figure (between the planes, facing down, first step) and the
// frame; frees them.
void createWalkObjects();
void freeWalkObjects();
// The figure's picture row for its facing, its layer for the walker's height.
void faceWalkFigure(WalkDirection d);
void layWalkFigureAtHeight();
// Puts the figure on the player's square, shown as `shown` says.
void setWalkFigureAtPlayer(bool shown);
// The player's square lies in the view.
bool playerInView();
// One frame of the move under way: the figure on by `speed` pixels, the
// player's square advanced when it reaches the next one, the move ended after
// one square (a walk) or two (a jump), the figure shown while it lies wholly
// in the view, and the next step picture.
void continueWalkMove();

}  // namespace bf
