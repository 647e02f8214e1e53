// The delete tool of the event editor. Its click handler runs in a child of
// the event window task and becomes the tool's task when the tool switches
// on; switching off gives the slot back to the window task. While it is on:
// a right press on the view picks among the events of the square (without a
// snapshot or a drag), a left press on the view deletes on the release, the
// scrolling, layer, grid, undo and window-toggle controls keep working, a
// press on the event window or on any other control ends the tool.
#include "screens/events/event_delete_tool.h"

#include "document/edit_history.h"
#include "document/error_sink.h"
#include "platform/messages.h"
#include "render/controls.h"
#include "screens/events/event_editor.h"
#include "screens/events/event_moving.h"
#include "screens/events/event_placement.h"
#include "screens/map/cell_window/map_brush.h"
#include "screens/map/tools/map_tools.h"
#include "shell/mode_flags.h"

namespace bf {
namespace {

constexpr const char* kNotTheCurrentEvent =
    N_("表示されているOBJと選択されたOBJが違います。\n右クリックで表示するOBJを取得できます。");

void deleteClick(int slot);
void deleteTask(int slot);

const ScreenTool kEventDeleteTool{
    .screen = &mapToolScreen(),
    .modeBit = mode::kEraser,
    .slot = 6,
    .icon = 6,
    .asChild = true,
    .click = deleteClick,
    .task = deleteTask,
    .keepsOn = kMapSharedControls | hotSpotSet({kMapHotUndo, kMapHotWindowToggle}),
    .ownArea = hotSpotSet({kMapHotView}),
};

void deleteClick(int slot) { runToolClick(slot, kEventDeleteTool); }

bool pointerOnEventWindow() {
    const InputState& in = input();
    const int x = eventWindowX(), y = eventWindowY();
    return eventWindowShown() && in.mouseX >= x && in.mouseX < x + kEventWindowWidth && in.mouseY >= y &&
           in.mouseY < y + kEventWindowHeight;
}

void showPickedEvent() {
    showCurrentEvent();
    prepareRowInput(true);
}

// The current event is deleted only where it stands; events of the square
// that are not current are picked first with a right click.
void deleteOnSquare(int column, int row) {
    std::uint8_t events[kSxyRecordCount];
    const int count = eventsAtSquare(column, row, events);
    if (count == 0) return;
    EventEditorState& editor = eventEditor();
    bool standsHere = false;
    for (int i = 0; i < count; ++i) standsHere = standsHere || events[i] == editor.event;
    if (!standsHere) {
        showError(kNotTheCurrentEvent);
        return;
    }
    snapshotSxy(EditKind::EventDelete);
    freeEventMarker(markerGroupOfSection(editor.section), editor.event);
    clearDeletedRecord(tableOfSection(editor.section), currentEventRecord());
    showPickedEvent();
}

// A child of the tool's task from a left press on the view: deletes on the
// release; leaving the view (or moving onto the event window) uses the
// press up and deletes nothing.
void deleteOnRelease(int slot) {
    InputState& in = input();
    if (mapHotSpot() != kMapHotView || pointerOnEventWindow()) {
        in.leftHeld = 0;
        restoreCallback(slot);
        return;
    }
    if (in.leftHeld) return;
    int column = 0, row = 0;
    if (squareUnderPointer(column, row)) deleteOnSquare(column, row);
    restoreCallback(slot);
}

void deleteTask(int slot) {
    InputState& in = input();
    const std::uint8_t code = mapHotSpot();
    updateMapCursor(code);
    in.keyDown = 0;  // no key means anything here; none is left for the window
    if (in.rightHeld && code == kMapHotView) {
        in.rightHeld = 0;
        if (!pointerOnEventWindow() && pickEventUnderPointer()) showPickedEvent();
        return;
    }
    if (in.leftHeld && pointerOnEventWindow()) {
        switchToolOff(slot, kEventDeleteTool);
        return;
    }
    if (routeToolPress(slot, kEventDeleteTool, code) != ToolPress::Own) return;
    const std::uint8_t child = spawnChild(slot);
    if (child != kNoFreeSlot) swapCallback(child, deleteOnRelease);
}

}  // namespace

const ScreenTool& eventDeleteTool() { return kEventDeleteTool; }

}  // namespace bf
