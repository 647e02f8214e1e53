// The task table and its run loop. The loop reads each run-list entry only when it
// reaches it, so a task added mid-loop (which re-sorts at once) and a parent
// re-activated by its child are seen in the same frame if their place is still ahead.
#include "shell/tasks.h"

namespace bf {

namespace {
TaskTable freshTable() {
    TaskTable t{};
    for (int i = 0; i < kTaskSlots; ++i) {
        t.slots[i].callback = idleTask;
        t.slots[i].priority = 255;
        t.runList[i] = static_cast<std::uint8_t>(i);
    }
    return t;
}
TaskTable gTaskTable = freshTable();
}

TaskTable& taskTable() { return gTaskTable; }

void idleTask(int) {}

void resumeParent(int slot) {
    TaskSlot& self = gTaskTable.slots[slot];
    int parent = self.parentSlot;
    if (parent >= 0 && parent < kTaskSlots) gTaskTable.slots[parent].active = 1;
    freeTask(slot);
}

void freeTask(int slot) {
    if (slot < 0 || slot >= kTaskSlots) return;
    TaskSlot& s = gTaskTable.slots[slot];
    s = TaskSlot{};
    s.callback = idleTask;
    s.active = 0;
    s.priority = 255;
}

void resetAllTasks() {
    for (int i = 0; i < kTaskSlots; ++i) freeTask(i);
    for (int i = 0; i < kTaskSlots; ++i) gTaskTable.runList[i] = static_cast<std::uint8_t>(i);
}

void runTasks() {
    for (int p = 0; p < kTaskSlots; ++p) {
        int slot = gTaskTable.runList[p];
        TaskSlot& s = gTaskTable.slots[slot];
        if (s.active == 1 && s.callback) s.callback(slot);
    }
}

// Exchange sort by descending priority. Equal priorities are never exchanged with
// each other directly, so their order is whatever the other exchanges leave; the
// screens rely on that order (a toolbar added first ends up last).
void sortRunList() {
    std::uint8_t* list = gTaskTable.runList;
    for (int i = 0; i < kTaskSlots - 1; ++i) {
        for (int j = i + 1; j < kTaskSlots; ++j) {
            if (gTaskTable.slots[list[i]].priority < gTaskTable.slots[list[j]].priority) {
                std::uint8_t t = list[i];
                list[i] = list[j];
                list[j] = t;
            }
        }
    }
}

bool taskSlotFree(int slot) {
    const TaskSlot& s = gTaskTable.slots[slot];
    return s.callback == idleTask && s.active == 0;
}

std::uint8_t addTask(TaskCallback callback, std::uint8_t priority) {
    for (int i = 0; i < kTaskSlots; ++i) {
        if (!taskSlotFree(i)) continue;
        TaskSlot& s = gTaskTable.slots[i];
        s.callback = callback;
        s.active = 1;
        s.priority = priority;
        sortRunList();
        return static_cast<std::uint8_t>(i);
    }
    return kNoFreeSlot;
}

std::uint8_t findTask(TaskCallback callback) {
    for (int i = 0; i < kTaskSlots; ++i)
        if (gTaskTable.slots[i].callback == callback) return static_cast<std::uint8_t>(i);
    return kNoTask;
}

void swapCallback(int slot, TaskCallback callback) {
    if (slot < 0 || slot >= kTaskSlots) return;
    TaskSlot& s = gTaskTable.slots[slot];
    s.savedCallback = s.callback;
    s.callback = callback;
}

void restoreCallback(int slot) {
    if (slot < 0 || slot >= kTaskSlots) return;
    TaskSlot& s = gTaskTable.slots[slot];
    s.callback = s.savedCallback;
}

std::uint8_t spawnChild(int parent) {
    if (parent < 0 || parent >= kTaskSlots) return kNoFreeSlot;
    std::uint8_t child = addTask(resumeParent, 0);
    if (child == kNoFreeSlot) return kNoFreeSlot;
    gTaskTable.slots[child].parentSlot = static_cast<std::int16_t>(parent);
    gTaskTable.slots[parent].active = 0;
    return child;
}

}  // namespace bf
