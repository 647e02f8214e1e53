// The cell change tool of the map screen (toolbar slot 11, ModeFlags 0x08):
// the whole-map operations. A small window replaces one cell number by another
// everywhere, shifts the whole map one square at a time (with the map area,
// the markers and, unless the event lock is on, the events), and hands out the
// four marker shapes: a shape dragged out of the window onto the view becomes
// a marker, a marker is moved by dragging it and recoloured with the right
// button, and while the tool is on slot 6 is the marker eraser.
//
// Markers are the designer's own notes, stored with the map (MapData's 16
// marker slots); their pictures exist only while the window is open.
//
// Units: map_cell_change.cpp (the tool row, opening and closing, the task,
// the undo, replaceCell and shiftMap), map_cell_change_window.cpp (the window,
// its hot spots and its controls), map_markers.cpp (the marker pictures,
// moving, recolouring, the marker eraser).
#pragma once
#include <cstdint>

#include "screens/screen_kit/tool_engine.h"

namespace bf {

// The tool's state; the window's opening sets all of it to 0 (no images).
struct CellChangeState {
    std::uint16_t from;        // the cell number replaced
    std::uint16_t to;          // the cell number put in its place
    std::uint8_t eventLock;    // 1: shifting the map leaves the events where they are
    std::uint16_t markerImages[16];   // display objects of the markers in use, or kNoObject
};
CellChangeState& cellChangeState();
void resetCellChangeState();

const ScreenTool& mapCellChangeTool();
// ModeFlags kMapCellChange is set.
bool cellChangeOpen();

// Every square holding `from` gets `to` (both below 1024, else nothing): the
// map snapshotted first, then the view redrawn.
void replaceCell();
// The map, its area, its markers and (unless locked) its events moved by one
// step; the view and the markers redrawn. The caller has taken the snapshot.
void shiftMap(int dx, int dy);

// Adds the markers to the map view's overlays; called once by the map
// screen's wiring (whose reset resets the tool's state).
void wireCellChangeTool();

// --- the window (map_cell_change_window.cpp) ------------------------------------

inline constexpr int kCellChangeWindowX = 456;
inline constexpr int kCellChangeWindowY = 40;
inline constexpr int kCellChangeWindowWidth = 136;
inline constexpr int kCellChangeWindowHeight = 104;

void createCellChangeWindow(bool shown);
void freeCellChangeWindow();
bool cellChangeWindowShown();
void showCellChangeWindow(bool shown);
bool pointerOnCellChangeWindow();
// A left press that began on the shown window: its control's handler starts
// in a child of `slot`. False when the press is not the window's.
bool routeCellChangeWindowPress(int slot);
// The shapes, the shift buttons released, the event lock, the from and to numbers.
void drawCellChangeControls();
// The press in a child of `slot` that holds it, doing nothing, until the
// button is released (a press that is used up).
void holdPressUntilRelease(int slot);

// --- the markers (map_markers.cpp) ----------------------------------------------

// While the window is open, every marker in use has its picture, at its square
// at the view's scale, hidden while the square is out of view or off the grid;
// free slots have none. The map view's overlay: it follows every redraw.
void placeMarkerImages();
void freeMarkerImages();
// The slot 0..15 whose shown picture holds the pointer, or -1.
int markerUnderPointer();
// A new marker picture of the shape `kind` (hidden), or kNoObject.
std::uint16_t makeMarkerImage(int kind);
// Where the square under the pointer is drawn, when the pointer is on the map
// view over a square of the grid: true and the view square (vx, vy).
bool pointerOnGridSquare(int& vx, int& vy);
void putMarkerImage(std::uint16_t id, int vx, int vy);
// The left press on a shown marker: dragged in a child of `slot`. False when
// the press is on no marker.
bool startMarkerDrag(int slot);
// The right press on a marker: its next shape.
void recolourMarkerUnderPointer();

const ScreenTool& markerEraserTool();

}  // namespace bf
