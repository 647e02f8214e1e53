// The event editor of the map edit screen: while it is open (ModeFlags
// kMapEvents, currentScreen 2) the event window floats over the map view and
// shows one event, the current event, of one kind; the events of that kind
// (or of all kinds) stand on the map as markers, and the map view is where
// events are picked, moved and deleted.
//
// Units: event_editor_state.cpp (this state), event_window.cpp (opening,
// closing, the window task, the kind buttons, NEW, COPY, ALL), event_fields.cpp
// and event_typing.cpp (the rows and the keyboard), event_option_list.cpp (the
// option list of SELECT fields), event_markers.cpp (the markers),
// event_placement.cpp (picking, moving, the OBJ/ALIAS conversion, the delete
// tool).
#pragma once
#include <cstdint>

#include "document/definitions.h"
#include "document/documents.h"

namespace bf {

struct Surface;

// --- the editor's state --------------------------------------------------------

inline constexpr int kEventRowCount = 16;      // 14 fields, alias (14), altLook (15)
inline constexpr int kEventAliasRow = 14;
inline constexpr int kEventAltLookRow = 15;

struct EventEditorState {
    std::uint8_t section;    // SxySection of the current event; OBJ table: follows alias
    std::uint8_t event;      // record index in the current section's table
    std::uint8_t row;        // 0..15: the row that takes the keys
    std::uint8_t cursor;     // 0..63: the character position in a text or number field
    std::uint8_t overwrite;  // text typing: 0 insert, 1 overwrite
    std::uint8_t allKinds;   // 1: the markers of all four kinds are on the map
};

EventEditorState& eventEditor();
// Start-up: section OBJ, everything 0.
void resetEventEditorState();

// The event table of a section: OBJ for OBJ and ALIAS, else its own kind.
SxyKind tableOfSection(std::uint8_t section);
SxyTable& currentEventTable();
SxyRecord& currentEventRecord();
// The definition of field `row` (0..13) of the current section.
const SxyFieldDef& currentFieldDef(int row);
// The section a record of the OBJ table shows: OBJ for alias 0, ALIAS for
// anything else (a file may hold other values).
std::uint8_t objSectionOf(const SxyRecord& record);
// The section follows the current record when it lies in the OBJ table.
void followCurrentAlias();
// ModeFlags kMapEvents is set.
bool eventEditorOpen();

// --- the event window (event_window.cpp) --------------------------------------

inline constexpr int kEventWindowWidth = 248;
inline constexpr int kEventWindowHeight = 312;
inline constexpr int kEventWindowStartX = 344;
inline constexpr int kEventWindowStartY = 40;

// The window picture that the window's texts are drawn into.
Surface& eventWindowImage();
bool eventWindowShown();
// The pointer is on the shown event window.
bool pointerOnEventWindow();
int eventWindowX();
int eventWindowY();

// The ScreenTool row of toolbar slot 10 (the editor's switch) is
// kMapEventsTool in event_window.cpp; these are its steps.
void openEventWindows(int slot);
void closeEventWindows(int slot);
void eventWindowTask(int slot);
// The window code 0..39 under the pointer, or 255.
std::uint8_t eventWindowHotSpot();
void redrawEventWindow();
// The map screen's redraw while the editor is open.
void redrawEventWindows();
void drawEventCheckBoxes();
// The window shows the current event: the section follows its alias, the 14
// field rows and rows 14 and 15 are redrawn.
void showCurrentEvent();
void drawEventRows();
// The classic-mode undo: a right press undoes. True when it did (the frame
// does nothing else).
bool eventClassicUndo();

// --- field rows and keys (event_fields.cpp, event_typing.cpp) -----------------

void drawFieldRow(int k);
void drawObjectRows();
// Shows or hides the text box for the current row and draws it; entering
// also places the cursor.
void prepareRowInput(bool entering);
// The keyboard rules, on input().keyCode; called while keyDown is set.
void eventKeyInput();
// Another row takes the keys: cursor 0, the undo snapshot, the check boxes,
// prepareRowInput(true).
void goToEventRow(int row);

// --- the option list (event_option_list.cpp) -----------------------------------

// Starts the option list of the current row (a SELECT field) as a child of `slot`.
void startOptionList(int slot);
void redrawOptionList();

// --- markers (event_markers.cpp) -----------------------------------------------

// Marker groups: 0 field objects (OBJ table), 1 BG, 2 POS, 3 EXIT.
inline constexpr int kMarkerGroupCount = 4;
inline constexpr int kEventMarkerCount = 232;
std::uint8_t markerGroupOfSection(std::uint8_t section);
// The markers of every used record of the shown groups (table empty before).
void createEventMarkers();
void refreshEventMarkers();
void removeAllMarkers();
// ALL switched: the other groups' markers made (priority 15) or freed.
void showAllKindsMarkers(bool all);
// The marker of one event freed / made again (a new object picture).
void freeEventMarker(std::uint8_t group, std::uint8_t event);
void remakeEventMarker(std::uint8_t group, std::uint8_t event);
void setEventMarkerLook(std::uint8_t group, std::uint8_t event, std::uint8_t altLook);

// --- picking, moving, deleting (event_placement.cpp) ----------------------------

// The used records of the current section's table on the square, in table
// order; returns their count.
int eventsAtSquare(int column, int row, std::uint8_t (&out)[256]);
// A left press on the map view while the window task runs: picks and starts
// moving when events of the current section stand on the square under the
// pointer. False when none stands there.
bool pickEventAtPointer(int slot);

}  // namespace bf
