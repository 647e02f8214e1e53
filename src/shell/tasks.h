// The cooperative task table: sixteen slots, each holding the callback that is a
// toolbar, an open window, a held button or a drag, polled once per frame in the
// order of the run list. A task's state is its callback; it moves between states
// by writing a new callback into its own slot.
#pragma once
#include <cstdint>

namespace bf {

using TaskCallback = void (*)(int slot);

inline constexpr int kTaskSlots = 16;
inline constexpr int kTaskWords = 13;
inline constexpr std::uint8_t kNoFreeSlot = 255;   // addTask / spawnChild without a free slot
inline constexpr std::uint8_t kNoTask = 16;        // findTask without a match

struct TaskSlot {
    TaskCallback callback;
    std::uint8_t active;
    std::uint8_t priority;               // larger runs earlier; 255 in a free slot
    std::int16_t words[kTaskWords];      // the task's own fields (positions, counters, ids)
    std::int16_t parentSlot;             // a child's suspended parent
    TaskCallback savedCallback;          // what swapCallback put aside
};

struct TaskTable {
    TaskSlot slots[kTaskSlots];
    std::uint8_t runList[kTaskSlots];    // each slot index exactly once, in run order
};

TaskTable& taskTable();

void idleTask(int slot);
void resumeParent(int slot);

void resetAllTasks();
void runTasks();
void sortRunList();
std::uint8_t addTask(TaskCallback callback, std::uint8_t priority);
void freeTask(int slot);
std::uint8_t findTask(TaskCallback callback);
void swapCallback(int slot, TaskCallback callback);
void restoreCallback(int slot);

// Suspends `parent` behind a new child slot (priority 0) that resumes it when the
// child's callback becomes resumeParent again. Without a free slot nothing changes
// and 255 comes back: the caller ignores the click.
std::uint8_t spawnChild(int parent);

// A free slot: idle callback and inactive.
bool taskSlotFree(int slot);

}  // namespace bf
