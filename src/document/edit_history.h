// The edit history: many steps of undo and redo for the cells (both banks),
// the map and the events, beside the one-step undo copies of documents.h.
//
// A step is what the editor does between two of its undo snapshots: the
// snapshot opens a step and the next snapshot, an undo swap, a move in the
// history or a save closes it. Closing compares the document with the state
// the step started from and keeps only what differs, so a step holds the
// squares, cells or records it changed (and the map's header fields), never a
// whole copy. A kept step holds the values its elements do NOT have in the
// document now: moving over it exchanges them, which takes it back or does it
// again.
//
// Where the start state comes from:
//   * cells and events: a base copy of each (the state at the history's
//     position), since their edits may come without a snapshot of their own
//     (typing into an event field, NEW);
//   * the map's grid and area: the undo copy. They change only after a
//     snapshotMap (or by the undo swap, which is recorded as it happens), so
//     a step that no snapshot opened changed no square; the markers and the
//     out-range block, which change without one, have a small base of their own.
//
// Memory: the steps of all documents together stay under historyBound()
// bytes (kDefaultHistoryBound, 64 MB), the oldest dropped first; a single step
// larger than the bound is still kept, as the only one. The base copies (under
// a megabyte) come on top.
#pragma once
#include <cstddef>
#include <cstdint>

#include "document/hook_list.h"

namespace bf {

enum class HistoryDoc : std::uint8_t { Cells = 0, Map = 1, Events = 2 };
constexpr int kHistoryDocCount = 3;

// What made a step: the label of the snapshot that opened it, shown in the
// history window.
enum class EditKind : std::uint8_t {
    Edit,           // a change no snapshot named (markers, the out-range block, NEW, COPY)
    Undo,           // the UNDO button's swap (or the classic right press)
    Stamp,          // cells: the brush stamped
    Paste,          // cells: the copy tool's paste
    EraseCells,     // cells: the eraser
    Attribute,      // cells: the attribute tool
    Palette,        // cells: the palette tool
    ExtAttribute,   // cells: the extended attribute tool
    Paint,          // map: a stroke of the brush
    EraseSquares,   // map: the eraser
    HeightMove,     // map: heights or move flags written
    MapArea,        // map: the area fields applied
    ReplaceCell,    // map: one cell number replaced everywhere
    Shift,          // map and events: the whole map shifted
    CellChange,     // map and events: the cell change window opened (markers follow)
    EventField,     // events: a row entered, then typed or chosen
    EventMove,      // events: an event picked and moved
    EventDelete,    // events: an event deleted
    Count
};
// Short upper-case names for the history window ("PAINT", "UNDO" ...).
const char* editKindName(EditKind kind);

constexpr std::size_t kDefaultHistoryBound = 64u << 20;

// The documents' snapshots (documents.h) with the name of what follows them:
// each closes the document's open step and opens one named `kind`. The plain
// snapshots open a step named EDIT.
void snapshotCells(EditKind kind);
void snapshotMap(EditKind kind);
void snapshotSxy(EditKind kind);
void snapshotMapAndSxy(EditKind kind);

// The history moved one or more documents: the screens redraw what shows
// them, each deciding by itself whether it is showing. Part of the documents'
// hooks (resetDocumentHooks empties it).
HookList<>& historyMovedHooks();

// ---- recording (called by the documents' snapshots and undo swaps) ---------

// A snapshot of `doc` is about to copy it into its undo copy: closes the open
// step and opens one labelled `kind`. For the map, true when the comparison
// has brought the undo copy's grid up to the map already (the grid part of
// the copy is then left out of the snapshot's own).
bool historySnapshot(HistoryDoc doc, EditKind kind);
// The map and the events are snapshotted together: their open steps are
// closed as one step in both, undone and redone together.
void historyLinkOpenSteps();
// Around an undo swap of `doc`: before closes the open step; after records
// what the swap changed as an UNDO step. `linked` pairs it with the other
// document's swap taken between the same calls (the map's undo that takes
// the events with it).
void historyBeforeSwap(HistoryDoc doc);
void historyAfterSwap(HistoryDoc doc);
void historyBeginLinkedSwap();
void historyEndLinkedSwap();

// A load or clear: the history of `doc` starts afresh from the document as it
// is now, which counts as saved (for cells, the bank `bank`; the other bank
// stays saved only when its modified flag is clear).
void historyStartAfresh(HistoryDoc doc, std::uint8_t bank = 0);
// A save of `doc` (cells: of `bank`) wrote the document as it is now.
void historySaved(HistoryDoc doc, std::uint8_t bank = 0);

// ---- moving ------------------------------------------------------------------

// One step back or forward; false when there is none. A step shared with the
// other document moves that document too. The modified flags follow: at the
// state last saved or loaded a flag is clear, elsewhere set.
bool historyBack(HistoryDoc doc);
bool historyForward(HistoryDoc doc);
// Back or forward until `position` steps are applied (0 = before the oldest
// kept step).
void historyJump(HistoryDoc doc, int position);

// ---- reading -----------------------------------------------------------------

struct HistoryStepInfo {
    EditKind kind;
    std::uint32_t changed;   // squares, cells or records
    bool header;             // map: the area, markers or out-range cells changed
    bool linked;             // shared with the other document
};
// Closes the open steps of `doc` (and its partner): the list then holds
// everything done so far. The readers below do not close.
void historyCloseOpenSteps(HistoryDoc doc);
int historyStepCount(HistoryDoc doc);
HistoryStepInfo historyStep(HistoryDoc doc, int index);   // 0 = oldest
int historyPosition(HistoryDoc doc);                        // steps applied
// The position of the state last saved or loaded, or -1 when no position of
// the history holds it (cells: of `bank`).
int historySavedPosition(HistoryDoc doc, std::uint8_t bank = 0);

// Changes whenever a history may have changed (the window's redraw).
std::uint32_t historyVersion();
std::size_t historyBytes();     // held by the steps of all documents
std::size_t historyBound();
void setHistoryBound(std::size_t bytes);

// Every history empty, the bases taken from the documents as they are.
void resetEditHistory();

}  // namespace bf
