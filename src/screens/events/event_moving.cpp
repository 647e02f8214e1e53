// Picking an event on the map view and dragging it. A left press on a square
// where events of the current section stand makes one of them current
// (cycling through them press by press) and starts the move task in a child
// of the event window task: the event follows the pointer square by square,
// its height field follows the map, and it goes back where it stood while the
// pointer is off the view. On the drop a field object turns into an ALIAS
// outside the map area or back into an OBJ inside it.
#include "document/documents.h"
#include "document/edit_history.h"
#include "render/controls.h"
#include "screens/events/event_editor.h"
#include "screens/events/event_moving.h"
#include "screens/events/event_placement.h"
#include "screens/map/cell_window/map_brush.h"
#include "screens/map/layout/map_hot_spots.h"
#include "screens/map/view/map_view.h"
#include "shell/tasks.h"

namespace bf {
namespace {

// The move task's words: where the event stood when the press picked it.
enum : int { kWordStartX = 0, kWordStartY = 1 };

void followMapHeight() {
    SxyRecord& record = currentEventRecord();
    writeHeightField(record, eventEditor().section, mapHeightAt(record.x, record.y));
}

void moveTask(int slot) {
    const TaskSlot& task = taskTable().slots[slot];
    SxyRecord& record = currentEventRecord();
    int column = 0, row = 0;
    if (squareUnderPointer(column, row)) {
        record.x = static_cast<std::uint16_t>(column);
        record.y = static_cast<std::uint16_t>(row);
    } else {
        record.x = static_cast<std::uint16_t>(task.words[kWordStartX]);
        record.y = static_cast<std::uint16_t>(task.words[kWordStartY]);
    }
    followMapHeight();
    refreshEventMarkers();
    if (input().leftHeld) return;
    if (tableOfSection(eventEditor().section) == SXY_OBJ && convertAtMapArea(record, documents().mapData)) {
        followCurrentAlias();
        refreshEventMarkers();  // the picture field may have moved, the look changed
    }
    followMapHeight();
    showCurrentEvent();
    prepareRowInput(true);
    restoreCallback(slot);
}

}  // namespace

bool squareUnderPointer(int& column, int& row) {
    if (mapHotSpot() != kMapHotView) return false;
    const MapViewState& view = mapView();
    const int p = mapCellSize(view.zoomShift);
    column = view.scrollX + (input().mouseX - kMapViewX) / p;
    row = view.scrollY + (input().mouseY - kMapViewY) / p;
    return column < kMapSize && row < kMapSize;
}

bool pickEventUnderPointer() {
    int column = 0, row = 0;
    if (!squareUnderPointer(column, row)) return false;
    std::uint8_t events[kSxyRecordCount];
    const int count = eventsAtSquare(column, row, events);
    if (count == 0) return false;
    EventEditorState& editor = eventEditor();
    editor.event = nextEventOnSquare(events, count, editor.event);
    return true;
}

bool pickEventAtPointer(int slot) {
    if (!pickEventUnderPointer()) return false;
    snapshotSxy(EditKind::EventMove);
    showCurrentEvent();
    prepareRowInput(true);
    updateMapCursor(kMapHotNone);
    const std::uint8_t child = spawnChild(slot);
    if (child == kNoFreeSlot) return true;  // picked; no room to drag it
    TaskSlot& task = taskTable().slots[child];
    const SxyRecord& record = currentEventRecord();
    task.words[kWordStartX] = static_cast<std::int16_t>(record.x);
    task.words[kWordStartY] = static_cast<std::int16_t>(record.y);
    swapCallback(child, moveTask);
    return true;
}

}  // namespace bf
