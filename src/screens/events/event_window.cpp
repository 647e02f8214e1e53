// The event window: opening and closing the editor, the window task that
// takes every press while the editor is open, the window's hot spots, the
// kind buttons, NEW, COPY and ALL, the close button, the window toggle and
// the window's redraw.
#include "screens/events/event_window.h"

#include <cstring>
#include <iterator>
#include <utility>

#include "document/commands.h"
#include "document/edit_history.h"
#include "document/system_file.h"
#include "render/display_list.h"
#include "render/display_list_templates.h"
#include "render/draw.h"
#include "render/surface_set.h"
#include "screens/events/event_delete_tool.h"
#include "screens/events/event_editor.h"
#include "screens/events/event_window_layout.h"
#include "screens/map/map_host.h"
#include "screens/screen_kit/file_name_field.h"
#include "screens/screen_kit/floating_window.h"
#include "screens/screen_kit/screen_glue.h"
#include "shell/exit_check.h"
#include "shell/mode_flags.h"
#include "shell/push_button.h"
#include "shell/shell_state.h"

namespace bf {
namespace {

// --- the window's codes and hot spots -------------------------------------------

enum EventWindowCode : std::uint8_t {
    kEvTitle = 0,
    kEvTitleGap = 1,
    kEvClose = 2,
    kEvNew = 3,
    kEvCopy = 4,
    kEvAll = 5,
    kEvKindFirst = 6,          // EXIT, POS, BG, OBJ
    kEvCheckBoxFirst = 10,     // + row 0..14
    kEvRow15 = 25,
    kEvListButtonFirst = 26,   // + field 0..13
    kEvCodeCount = 40,
};

constexpr HotSpotRow box(int left, int top, int right, int bottom, int code) {
    return {static_cast<std::int16_t>(left), static_cast<std::int16_t>(top), static_cast<std::int16_t>(right),
            static_cast<std::int16_t>(bottom), static_cast<std::uint8_t>(code)};
}
constexpr HotSpotRow rowBox(int x, int k, int code) {
    return box(x, eventRowY(k), x + kEventButtonSize - 1, eventRowY(k) + kEventRowHeight - 1, code);
}
constexpr HotSpotRow checkBox(int k) { return rowBox(kEventCheckBoxX, k, kEvCheckBoxFirst + k); }
constexpr HotSpotRow listButton(int k) { return rowBox(kEventListButtonX, k, kEvListButtonFirst + k); }

// Tested in this order; relative to the window's top-left corner.
constexpr HotSpotRow kWindowHotSpots[] = {
    box(2, 2, 213, 17, kEvTitle),        box(214, 2, 229, 17, kEvTitleGap), box(230, 2, 245, 17, kEvClose),
    box(4, 292, 35, 307, kEvNew),        box(36, 292, 67, 307, kEvCopy),    box(68, 292, 99, 307, kEvAll),
    box(116, 292, 147, 307, 6),          box(148, 292, 179, 307, 7),        box(180, 292, 211, 307, 8),
    box(212, 292, 243, 307, 9),
    checkBox(0),  checkBox(1),  checkBox(2),  checkBox(3),  checkBox(4),  checkBox(5),  checkBox(6),
    checkBox(7),  checkBox(8),  checkBox(9),  checkBox(10), checkBox(11), checkBox(12), checkBox(13),
    checkBox(14),
    box(kEventAltLookCheckBoxX, kEventObjectRowY, 172, 303, kEvRow15),
    listButton(0), listButton(1), listButton(2),  listButton(3),  listButton(4),  listButton(5),  listButton(6),
    listButton(7), listButton(8), listButton(9), listButton(10), listButton(11), listButton(12), listButton(13),
};
static_assert(std::size(kWindowHotSpots) == kEvCodeCount, "one row per window code");

// The kind buttons EXIT, POS, BG, OBJ: their rows in the text-button bitmap
// and the section each chooses (OBJ: the first OBJ record's).
constexpr int kKindButtonX[4] = {116, 148, 180, 212};
constexpr int kKindButtonRow[4] = {64, 128, 48, 32};
constexpr int kNewRow = 0, kAllRow = 16, kCopyRow = 144;
constexpr int kButtonY = 292;
constexpr std::uint32_t kTitleBlue = 0x0000FF;

// The text box stands below the view while the window is in its upper part.
constexpr int kTextBoxX = 56, kTextBoxLowY = 424, kTextBoxHighY = 40;

void followWindow(int x, int y);

const FloatingWindow kEventWindow{kMapObjEventWindow, kMapObjEventWindow, kWindowHotSpots, followWindow};

DisplayObject* named(int slot) { return objectById(displayList().namedObjects[slot]); }

void followWindow(int x, int y) {
    if (DisplayObject* list = named(kMapObjOptionList)) {
        list->x = static_cast<std::int16_t>(x);
        list->y = static_cast<std::int16_t>(y + 16);
    }
    if (DisplayObject* box = named(kMapObjTextBox)) {
        box->x = kTextBoxX;
        box->y = y - kEventWindowStartY < (416 - kEventWindowHeight) / 2 ? kTextBoxLowY : kTextBoxHighY;
    }
}

// The event window with the option list and the text box.
void hideEventWindows() {
    showFloatingWindow(kEventWindow, false);
    constexpr std::uint8_t kFollowers[] = {kMapObjOptionList, kMapObjTextBox};
    showNamedObjects(kFollowers, false);
}

// --- drawing ----------------------------------------------------------------------

void drawTextButton(int row, bool pressed, int x) {
    blit(surfaceSet().imageAssets[AssetTextButtons], pressed ? 32 : 0, row, 32, 16, eventWindowImage(), x,
         kButtonY, 32, 16);
}

int kindButtonOfSection(std::uint8_t section) {
    switch (section) {
        case SECTION_EXIT: return 0;
        case SECTION_POS: return 1;
        case SECTION_BG: return 2;
        default: return 3;
    }
}

void drawKindButtons(int pressed) {
    for (int b = 0; b < 4; ++b) drawTextButton(kKindButtonRow[b], b == pressed, kKindButtonX[b]);
}

void drawAllButton(bool pressed) { drawTextButton(kAllRow, pressed || eventEditor().allKinds, 68); }
void drawCloseButton(bool pressed) { drawChromeCell(eventWindowImage(), 2, pressed ? 1 : 0, 230, 2); }

void drawTitle() {
    drawFileNameFieldAt(eventWindowImage(), systemConfig().sxyFile, 4, 2, 26, kTitleBlue);
    fillRect(eventWindowImage(), kTitleBlue, 2, 2, 2, 16);
    fillRect(eventWindowImage(), kTitleBlue, 4 + 8 * 26, 2, 214 - (4 + 8 * 26), 16);
    drawCloseButton(false);
}

// --- the press handlers (children of the window task) -------------------------------

enum : int { kWordCode = 0 };

std::uint8_t codeOf(int slot) { return static_cast<std::uint8_t>(taskTable().slots[slot].words[kWordCode]); }

void closeButtonTask(int slot) {
    const PushStep step = pushButtonFrame(slot, eventWindowHotSpot() == kEvClose);
    if (step == PushStep::Held) return;
    if (step == PushStep::Released) {
        hideEventWindows();
        drawWindowToggleButton(false);
    }
    drawCloseButton(false);
}

// The first record of the current section's table that is not in use, or -1.
int firstFreeRecord() {
    const SxyKind kind = tableOfSection(eventEditor().section);
    const SxyTable& table = documents().sxyData.tables[kind];
    for (int i = 0; i < kSxyRecordCount; ++i)
        if (!sxyRecordUsed(kind, table.records[i])) return i;
    return -1;
}

void placeAtViewCorner(SxyRecord& record) {
    record.x = mapView().scrollX;
    record.y = mapView().scrollY;
}

// NEW and COPY take no undo snapshot, but the event they add is work the
// files do not hold yet: the exit must ask before it is dropped.
void markEventsChanged() { documents().sxyModified = true; }

void newEvent() {
    const int free = firstFreeRecord();
    if (free < 0) return;
    EventEditorState& editor = eventEditor();
    const SxyKind kind = tableOfSection(editor.section);
    editor.event = static_cast<std::uint8_t>(free);
    SxyRecord& record = currentEventRecord();
    // A new field object is always an OBJ: the OBJ table resets with the OBJ defaults.
    resetSxyRecord(kind, record);
    setSxyRecordUsed(kind, record, true);
    placeAtViewCorner(record);
    markEventsChanged();
    showCurrentEvent();
    prepareRowInput(false);
    refreshEventMarkers();
}

void copyEvent() {
    const int free = firstFreeRecord();
    if (free < 0) return;
    EventEditorState& editor = eventEditor();
    SxyTable& table = currentEventTable();
    table.records[free] = table.records[editor.event];
    editor.event = static_cast<std::uint8_t>(free);
    placeAtViewCorner(currentEventRecord());
    markEventsChanged();
    prepareRowInput(false);
    refreshEventMarkers();
}

void newButtonTask(int slot) {
    const std::uint8_t code = codeOf(slot);
    const PushStep step = pushButtonFrame(slot, eventWindowHotSpot() == code);
    if (step == PushStep::Held) return;
    if (step == PushStep::Released) {
        if (code == kEvNew) newEvent();
        else copyEvent();
    }
    drawTextButton(code == kEvNew ? kNewRow : kCopyRow, false, code == kEvNew ? 4 : 36);
}

void allButtonTask(int slot) {
    const PushStep step = pushButtonFrame(slot, eventWindowHotSpot() == kEvAll);
    if (step == PushStep::Held) return;
    if (step == PushStep::Released) {
        EventEditorState& editor = eventEditor();
        editor.allKinds = editor.allKinds ? 0 : 1;
        showAllKindsMarkers(editor.allKinds != 0);
    }
    drawAllButton(false);
}

void chooseKind(std::uint8_t code) {
    EventEditorState& editor = eventEditor();
    switch (code - kEvKindFirst) {
        case 0: editor.section = SECTION_EXIT; break;
        case 1: editor.section = SECTION_POS; break;
        case 2: editor.section = SECTION_BG; break;
        default: editor.section = objSectionOf(documents().sxyData.tables[SXY_OBJ].records[0]); break;
    }
    editor.event = 0;
    drawKindButtons(kindButtonOfSection(editor.section));
    removeAllMarkers();
    drawEventRows();
    prepareRowInput(false);   // the row's field of the other kind: its text, or no box
    createEventMarkers();
}

void kindButtonTask(int slot) {
    const std::uint8_t code = codeOf(slot);
    const PushStep step = pushButtonFrame(slot, eventWindowHotSpot() == code);
    if (step == PushStep::Held) return;
    if (step == PushStep::Released) chooseKind(code);
    else drawKindButtons(kindButtonOfSection(eventEditor().section));
}

int startChild(int slot, std::uint8_t code, TaskCallback handler) {
    return runControlHandler(slot, code, handler, true);
}

void windowPress(int slot) {
    const std::uint8_t code = eventWindowHotSpot();
    EventEditorState& editor = eventEditor();
    if (code == kEvTitle) {
        startFloatingWindowTitleDrag(slot, kEventWindow, code);
    } else if (code == kEvClose) {
        drawCloseButton(true);
        startChild(slot, code, closeButtonTask);
    } else if (code == kEvNew || code == kEvCopy) {
        drawTextButton(code == kEvNew ? kNewRow : kCopyRow, true, code == kEvNew ? 4 : 36);
        startChild(slot, code, newButtonTask);
    } else if (code == kEvAll) {
        drawAllButton(true);
        startChild(slot, code, allButtonTask);
    } else if (code >= kEvKindFirst && code < kEvKindFirst + 4) {
        drawKindButtons(code - kEvKindFirst);
        startChild(slot, code, kindButtonTask);
    } else if (code >= kEvCheckBoxFirst && code <= kEvRow15) {
        editor.row = static_cast<std::uint8_t>(code - kEvCheckBoxFirst);
        editor.cursor = 0;
        snapshotSxy(EditKind::EventField);
        drawEventCheckBoxes();
        prepareRowInput(true);
        startChild(slot, code, waitForReleaseTask);
    } else if (code >= kEvListButtonFirst && code < kEvCodeCount) {
        editor.row = static_cast<std::uint8_t>(code - kEvListButtonFirst);
        editor.cursor = 0;
        input().leftHeld = 0;   // consumed: the list's own presses start afresh
        startOptionList(slot);
    } else {
        startChild(slot, code, waitForReleaseTask);
    }
}

// --- the tool row ----------------------------------------------------------------

void switchClick(int slot) { runToolClick(slot, kMapEventsTool); }

void createWindows() {
    DisplayList& list = displayList();
    const bool shown = cellWindowShown();
    DisplayObject window = makeTemplate(assetSurface(AssetEventWindow), 0, 0, kEventWindowWidth,
                                        kEventWindowHeight, kEventWindowWidth, kEventWindowHeight, 0, 1);
    DisplayObject options =
        makeTemplate(assetSurface(AssetListWindow), 0, 0, 248, 296, 248, 296, 0, 0);
    DisplayObject textBox = makeTemplate(SurfaceRef::BrushPlane, 0, 0, 528, 32, 528, 32, 0, 2);
    list.namedObjects[kMapObjEventWindow] =
        addObject(window, kEventWindowStartX, kEventWindowStartY, !shown);
    showCellWindowGroup(false);
    list.namedObjects[kMapObjOptionList] =
        addObject(options, kEventWindowStartX, kEventWindowStartY + 16, true);
    list.namedObjects[kMapObjTextBox] = addObject(textBox, kTextBoxX, kTextBoxLowY, false);
}

void freeWindow(int slot) {
    DisplayList& list = displayList();
    removeObject(list.namedObjects[slot]);
    list.namedObjects[slot] = kNoObject;
}

// The first record and the first row, the section following its alias.
void startAtFirstEvent() {
    EventEditorState& editor = eventEditor();
    editor.event = 0;
    editor.row = 0;
    editor.cursor = 0;
    followCurrentAlias();
}

void openEditor(int) {
    setCurrentScreenNumber(kMapScreenWithEvents);
    startAtFirstEvent();
    resetMapBrush();
    createWindows();
    prepareRowInput(true);
    removeAllMarkers();
    redrawEventWindow();
    createEventMarkers();
}

void closeEditor() {
    setCurrentScreenNumber(kMapScreen);
    showCellWindowGroup(eventWindowShown());
    freeWindow(kMapObjEventWindow);
    freeWindow(kMapObjOptionList);
    freeWindow(kMapObjTextBox);
    removeAllMarkers();
    clearBrushPlane();
}

// The window toggle button while the editor is open.
void showEventWindow(bool shown) {
    if (!shown) {
        hideEventWindows();
        return;
    }
    showFloatingWindow(kEventWindow, true);
    prepareRowInput(false);   // the text box comes back on a text row
}

void clearEvents() { clearSxyData(); }

// --- the views the commands and loaders refresh ------------------------------------

void showFreshEvents(bool objKind) {
    if (!eventEditorOpen()) return;
    if (objKind) eventEditor().section = SECTION_OBJ;
    startAtFirstEvent();
    removeAllMarkers();
    redrawEventWindow();
    prepareRowInput(true);
    createEventMarkers();
}

// A loaded event file shows its first field object.
void eventsLoaded() { showFreshEvents(true); }
void eventsCleared() { showFreshEvents(false); }
// Definitions or object pictures read again: the same event, its fields
// and the markers drawn with what was read.
void definitionsLoaded() {
    if (!eventEditorOpen()) return;
    removeAllMarkers();
    redrawEventWindow();
    prepareRowInput(true);
    createEventMarkers();
}
void eventsSaved() {
    if (eventEditorOpen()) drawTitle();
}

const ScreenTool* slotTool(int slot) { return slot == 6 ? &eventDeleteTool() : nullptr; }

}  // namespace

const ScreenTool kMapEventsTool{
    .screen = &mapToolScreen(),
    .modeBit = mode::kMapEvents,
    .slot = 10,
    .icon = 12,
    .click = switchClick,
    .task = eventWindowTask,
    .prepare = openEditor,
    .cleanUp = closeEditor,
    .redraw = redrawEventWindows,
    // The map screen's controls that work while the editor is open; a press on
    // a square holding no event of the shown kind does nothing.
    .keepsOn = kMapSharedControls | hotSpotSet({kMapHotSave, kMapHotOpen, kMapHotClear, kMapHotUndo,
                                                kMapHotEraser, kMapHotZoom, kMapHotWalk, kMapHotWindowToggle}),
    .ownArea = hotSpotSet({kMapHotView}),
    .undo = eventUndoSwap,
    .clear = clearEvents,
    .windowShown = eventWindowShown,
    .showWindow = showEventWindow,
    .slotTool = slotTool,
};

namespace {
// The history moved the events: the window shows the current event as it is now.
void eventsHistoryMoved() {
    if (shell().currentScreen != kMapScreenWithEvents) return;
    showCurrentEvent();
    prepareRowInput(false);
}
}  // namespace

void wireEventEditor() {
    editorWiring().resetScreens.add(resetEventEditorState);
    addMapOverlay(refreshEventMarkers);
    documentHooks().sxyLoaded.add(eventsLoaded);
    documentHooks().sxySaved.add(eventsSaved);
    documentHooks().definitionsLoaded.add(definitionsLoaded);
    historyMovedHooks().add(eventsHistoryMoved);
    commandHooks().sxyCleared.add(eventsCleared);
}

Surface& eventWindowImage() { return surfaceSet().imageAssets[AssetEventWindow]; }
bool eventWindowShown() { return floatingWindowShown(kEventWindow); }
bool pointerOnEventWindow() { return pointerOnFloatingWindow(kEventWindow); }
int eventWindowX() { return floatingWindowX(kEventWindow); }
int eventWindowY() { return floatingWindowY(kEventWindow); }

std::uint8_t eventWindowHotSpot() {
    const std::uint8_t code = floatingWindowHotSpot(kEventWindow);
    if (code >= kEvListButtonFirst && code < kEvCodeCount &&
        currentFieldDef(code - kEvListButtonFirst).type != SELECT)
        return kNoHotSpot;
    return code;
}

void openEventWindows(int slot) { switchToolOn(slot, kMapEventsTool); }
void closeEventWindows(int slot) { switchToolOff(slot, kMapEventsTool); }

void eventWindowTask(int slot) {
    const std::uint8_t code = mapHotSpot();
    // The map cursor marks a square of the view, not one under the window.
    updateMapCursor(pointerOnFloatingWindow(kEventWindow) ? std::uint8_t{kMapHotNone} : code);
    if (eventClassicUndo()) return;
    InputState& in = input();
    if (in.keyDown) {
        eventKeyInput();
        return;
    }
    if (!in.leftHeld) return;
    if (pointerOnCloseCorner()) {
        swapCallback(slot, closeCornerHandler);
        return;
    }
    if (startMapThumbPress(slot)) return;
    if (eventWindowShown() && pressBeganOnFloatingWindow(kEventWindow)) {
        windowPress(slot);
        return;
    }
    // A press starts only what it began on.
    if (mapHotSpotAt(in.leftPressX, in.leftPressY) != code) return;
    if (code == kMapHotView && pickEventAtPointer(slot)) return;
    routeToolPress(slot, kMapEventsTool, code);
}

void drawEventCheckBoxes() {
    Surface& image = eventWindowImage();
    const int row = eventEditor().row;
    // Every box white, then the check mark on the current row's.
    for (int k = 0; k < 15; ++k) drawCheckBox(image, kEventCheckBoxX, eventRowY(k), 0xFFFFFF);
    drawCheckBox(image, kEventAltLookCheckBoxX, kEventObjectRowY, 0xFFFFFF);
    if (row == kEventAltLookRow) drawCheckBox(image, kEventAltLookCheckBoxX, kEventObjectRowY, 0);
    else drawCheckBox(image, kEventCheckBoxX, eventRowY(row), 0);
}

void drawEventRows() {
    for (int k = 0; k < kSxyFieldCount; ++k) drawFieldRow(k);
    drawObjectRows();
}

void showCurrentEvent() {
    followCurrentAlias();
    drawKindButtons(kindButtonOfSection(eventEditor().section));
    drawEventRows();
}

void redrawEventWindow() {
    drawTitle();
    drawKindButtons(kindButtonOfSection(eventEditor().section));
    drawTextButton(kNewRow, false, 4);
    drawTextButton(kCopyRow, false, 36);
    drawAllButton(false);
    drawEventCheckBoxes();
    drawEventRows();
}

void redrawEventWindows() {
    redrawEventWindow();
    prepareRowInput(false);
    if (currentFieldDef(eventEditor().row).type == SELECT && eventEditor().row < kSxyFieldCount)
        redrawOptionList();
}

void eventUndoSwap() {
    // The last change moved the map and its events together (a shift of the
    // cell change tool): taking back one kind alone would leave the others
    // standing on the shifted map, so the map and all events go back together.
    if (undoCoversEvents()) {
        undoMap();
        showCurrentEvent();
        prepareRowInput(false);
        return;
    }
    const SxyKind kind = tableOfSection(eventEditor().section);
    // After a save, an undo (or its redo) is unsaved work.
    Documents& docs = documents();
    if (!docs.sxyModified &&
        std::memcmp(&docs.sxyData.tables[kind], &sxyUndo().tables[kind], sizeof(SxyTable)) != 0)
        docs.sxyModified = true;
    historyBeforeSwap(HistoryDoc::Events);
    swapEventTableWithUndo(kind);
    historyAfterSwap(HistoryDoc::Events);
    refreshEventMarkers();
    showCurrentEvent();
    prepareRowInput(false);
}

bool eventClassicUndo() {
    InputState& in = input();
    if (!classicModeOn() || !in.rightHeld) return false;
    in.rightHeld = 0;
    eventUndoSwap();
    return true;
}

}  // namespace bf
