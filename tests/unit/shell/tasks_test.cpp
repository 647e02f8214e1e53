// The task scheduler: run-list order, child tasks and what the run loop sees
// when tasks are added, freed or re-activated while it runs.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "render/controls.h"
#include "shell/mode_flags.h"
#include "shell/push_button.h"
#include "shell/tasks.h"

namespace bf {
namespace {

std::vector<int> gCalls;   // slots in the order their callbacks ran

void recordA(int slot) { gCalls.push_back(slot); }
void recordB(int slot) { gCalls.push_back(100 + slot); }

class TaskTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetAllTasks();
        resetModeFlags();
        gCalls.clear();
    }
    static std::vector<int> tailOfRunList(int n) {
        const auto& list = taskTable().runList;
        return std::vector<int>(list + kTaskSlots - n, list + kTaskSlots);
    }
};

TEST_F(TaskTest, ResetLeavesSixteenFreeSlotsInIndexOrder) {
    addTask(recordA, 3);
    resetAllTasks();
    for (int i = 0; i < kTaskSlots; ++i) {
        EXPECT_TRUE(taskSlotFree(i));
        EXPECT_EQ(taskTable().slots[i].priority, 255);
        EXPECT_EQ(taskTable().runList[i], i);
    }
}

TEST_F(TaskTest, HigherPriorityAddedLaterRunsFirst) {
    EXPECT_EQ(addTask(recordA, 0), 0);
    EXPECT_EQ(taskTable().runList[15], 0);
    EXPECT_EQ(addTask(recordB, 8), 1);
    EXPECT_EQ(tailOfRunList(2), (std::vector<int>{1, 0}));
    runTasks();
    EXPECT_EQ(gCalls, (std::vector<int>{101, 0}));
}

TEST_F(TaskTest, EqualPrioritiesKeepTheOrderTheExchangesLeave) {
    addTask(recordA, 0);
    addTask(recordB, 0);
    EXPECT_EQ(tailOfRunList(2), (std::vector<int>{1, 0}));
    runTasks();
    EXPECT_EQ(gCalls, (std::vector<int>{101, 0}));
}

TEST_F(TaskTest, AddFailsWithoutAFreeSlotAndChangesNothing) {
    for (int i = 0; i < kTaskSlots; ++i) ASSERT_EQ(addTask(recordA, static_cast<std::uint8_t>(i)), i);
    TaskTable before = taskTable();
    EXPECT_EQ(addTask(recordB, 200), kNoFreeSlot);
    EXPECT_EQ(0, std::memcmp(&before, &taskTable(), sizeof before));
}

TEST_F(TaskTest, FreeClearsEveryWordAndDoesNotResort) {
    std::uint8_t s = addTask(recordA, 5);
    addTask(recordB, 0);
    auto& slot = taskTable().slots[s];
    slot.words[0] = 7;
    slot.words[12] = -3;
    slot.parentSlot = 4;
    swapCallback(s, recordB);
    std::uint8_t listBefore[kTaskSlots];
    std::memcpy(listBefore, taskTable().runList, sizeof listBefore);
    freeTask(s);
    EXPECT_TRUE(taskSlotFree(s));
    EXPECT_EQ(slot.priority, 255);
    for (auto w : slot.words) EXPECT_EQ(w, 0);
    EXPECT_EQ(slot.parentSlot, 0);
    EXPECT_EQ(slot.savedCallback, nullptr);
    EXPECT_EQ(0, std::memcmp(listBefore, taskTable().runList, sizeof listBefore));
}

TEST_F(TaskTest, FindTaskSeesSuspendedParentsAndReports16ForNone) {
    std::uint8_t parent = addTask(recordA, 0);
    std::uint8_t child = spawnChild(parent);
    ASSERT_NE(child, kNoFreeSlot);
    EXPECT_EQ(taskTable().slots[parent].active, 0);
    EXPECT_EQ(findTask(recordA), parent);
    EXPECT_EQ(findTask(resumeParent), child);
    EXPECT_EQ(findTask(recordB), kNoTask);
}

TEST_F(TaskTest, SwapAndRestoreCallback) {
    std::uint8_t s = addTask(recordA, 0);
    swapCallback(s, recordB);
    runTasks();
    restoreCallback(s);
    runTasks();
    EXPECT_EQ(gCalls, (std::vector<int>{100 + s, s}));
    EXPECT_EQ(taskTable().slots[s].savedCallback, recordA);   // left in place
}

// A failed child must leave the parent running and unchanged.
TEST_F(TaskTest, SpawnChildWithoutAFreeSlotLeavesTheParentAlone) {
    for (int i = 0; i < kTaskSlots; ++i) addTask(recordA, 0);
    EXPECT_EQ(spawnChild(3), kNoFreeSlot);
    EXPECT_EQ(taskTable().slots[3].active, 1);
    EXPECT_EQ(taskTable().slots[3].callback, recordA);
}

// --- the run loop while tasks change the table ---------------------------

void freeSelf(int slot) {
    gCalls.push_back(slot);
    freeTask(slot);
}

TEST_F(TaskTest, ATaskThatFreesItselfIsNotCalledAgainThatFrame) {
    addTask(freeSelf, 0);
    addTask(recordB, 0);
    runTasks();
    runTasks();
    EXPECT_EQ(gCalls, (std::vector<int>{101, 0, 101}));
}

// A handler in a child slot: on its first frame it ends, as a released button does.
void handlerEnds(int slot) {
    gCalls.push_back(200 + slot);
    restoreCallback(slot);
}

void toolbar(int slot) {
    gCalls.push_back(slot);
    if (taskTable().slots[slot].words[0]++ == 0) {
        std::uint8_t child = spawnChild(slot);
        swapCallback(child, handlerEnds);
    }
}

// The map screen's layout: toolbar (slot 0, priority 0) then status (slot 1,
// priority 8); the toolbar's child in slot 2 sits between them, so the parent it
// re-activates runs again in the same frame.
TEST_F(TaskTest, ParentAfterItsChildResumesInTheSameFrame) {
    addTask(toolbar, 0);
    addTask(recordB, 8);
    runTasks();   // status, toolbar spawns child 2 (after the toolbar's position has passed)
    EXPECT_EQ(tailOfRunList(3), (std::vector<int>{1, 2, 0}));
    gCalls.clear();
    runTasks();   // status, the child ends, resumeParent is its callback now
    runTasks();   // status, resumeParent re-activates slot 0 and frees 2, toolbar runs
    EXPECT_EQ(gCalls, (std::vector<int>{101, 202, 101, 0}));
    EXPECT_TRUE(taskSlotFree(2));
}

// Parent before the child in the run list: it waits for the next frame.
TEST_F(TaskTest, ParentBeforeItsChildResumesNextFrame) {
    addTask(recordB, 0);   // slot 0, filler
    std::uint8_t parent = addTask(toolbar, 8);   // slot 1, runs first
    runTasks();
    gCalls.clear();
    runTasks();   // child ends
    runTasks();   // resumeParent frees the child; the parent's position has passed
    runTasks();
    // child 2 sits between the parent (1) and the filler (0): 1, 2, 0
    EXPECT_EQ(gCalls, (std::vector<int>{202, 100, 100, parent, 100}));
}

void addLowPriority(int slot) {
    gCalls.push_back(slot);
    if (taskTable().slots[slot].words[0]++ == 0) addTask(recordB, 0);
}

// The loop reads each run-list entry when it gets there. Slot 0 (priority 5) adds
// a priority-0 task while it runs; the re-sort shifts the list so that the next
// position names slot 2, and slot 1 (priority 3) misses this frame while the new
// task already runs in it.
TEST_F(TaskTest, EntriesAreReadAsTheLoopReachesThem) {
    addTask(addLowPriority, 5);
    addTask(recordA, 3);
    addTask(recordA, 1);
    runTasks();
    EXPECT_EQ(gCalls, (std::vector<int>{0, 2, 103}));
    gCalls.clear();
    runTasks();
    EXPECT_EQ(gCalls, (std::vector<int>{0, 1, 2, 103}));
}

TEST(ModeFlagsTest, Operations) {
    resetModeFlags();
    setModeFlags(0x01);
    EXPECT_FALSE(testModeFlags(0x05));
    setModeFlags(0x04);
    EXPECT_TRUE(testModeFlags(0x05));
    toggleModeFlags(0x10);
    toggleModeFlags(0x10);
    EXPECT_EQ(modeFlags(), 0x05);
    clearModeFlags(0x01);
    EXPECT_EQ(modeFlags(), 0x04);
}

TEST(ModeFlagsTest, CursorRuleFirstMatchWins) {
    struct Case {
        std::uint8_t flags, screen;
        CursorId cursor;
    } cases[] = {
        {0x03, 0, kCursorCrossHair}, {0x03, 1, kCursorCrossHair}, {0x41, 1, kCursorEraser},
        {0x44, 0, kCursorArrow},     {0x44, 1, kCursorFrame},     {0x04, 2, kCursorMagnifier},
        {0x80, 1, kCursorArrow},     {0x00, 0, kCursorArrow},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cursorForModeFlags(c.flags, c.screen), c.cursor)
            << "flags " << int(c.flags) << " screen " << int(c.screen);
}

}  // namespace
}  // namespace bf

namespace bf {
namespace {

// A button handler run as a child task, as the toolbars run theirs.
bool gOverButton = false;
int gActs = 0;
int gDrawnReleased = 0;

void buttonHandler(int slot) {
    PushStep step = pushButtonFrame(slot, gOverButton);
    if (step == PushStep::Held) return;
    if (step == PushStep::Released) ++gActs;
    ++gDrawnReleased;
}

void buttonOwner(int slot) {
    if (!input().leftHeld) return;
    std::uint8_t child = spawnChild(slot);
    if (child != kNoFreeSlot) swapCallback(child, buttonHandler);
}

class PushButtonTaskTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetAllTasks();
        resetInput();
        gOverButton = true;
        gActs = gDrawnReleased = 0;
        owner = addTask(buttonOwner, 0);
    }
    std::uint8_t owner = 0;
};

TEST_F(PushButtonTaskTest, ReleasedOverTheButtonActsOnceAndTheOwnerResumes) {
    input().leftHeld = 1;
    runTasks();   // the owner hands the press to its child
    runTasks();   // held
    input().leftHeld = 0;
    runTasks();   // released over it: acts, ends
    runTasks();   // the child gives the slot back
    EXPECT_EQ(gActs, 1);
    EXPECT_EQ(gDrawnReleased, 1);
    EXPECT_EQ(taskTable().slots[owner].active, 1);
    EXPECT_EQ(findTask(buttonHandler), kNoTask);
}

TEST_F(PushButtonTaskTest, LeavingWhileHeldUsesUpTheClickEvenIfReleasedOverItLater) {
    input().leftHeld = 1;
    runTasks();
    gOverButton = false;
    runTasks();   // left: drawn released, the click is used up
    EXPECT_EQ(input().leftHeld, 0);
    gOverButton = true;
    for (int i = 0; i < 3; ++i) runTasks();   // back over it, button up
    EXPECT_EQ(gActs, 0);
    EXPECT_EQ(gDrawnReleased, 1);
    EXPECT_EQ(taskTable().slots[owner].active, 1);
}

}  // namespace
}  // namespace bf
