// The tool-mode engine both screens share; see tool_engine.h for the pattern.
#include "screens/screen_kit/tool_engine.h"

#include "render/controls.h"
#include "shell/mode_flags.h"

namespace bf {

// Runs the handler in the slot itself or in a new child of it. It returns the slot used, or −1
// when no child slot is free.
int runControlHandler(int slot, std::uint8_t code, TaskCallback handler, bool asChild) {
    int target = slot;
    if (asChild) {
        const std::uint8_t child = spawnChild(slot);
        if (child == kNoFreeSlot) return -1;
        target = child;
    }
    TaskSlot& task = taskTable().slots[target];
    task.words[0] = code;
    // Word 2 starts at 0, so an arrow's repeat counter steps on its first frame.
    task.words[2] = 0;
    swapCallback(target, handler);
    return target;
}

const ScreenTool* activeScreenMode(const ToolbarTable& toolbar) {
    for (const ToolbarSlot& entry : toolbar) {
        const ScreenTool* tool = entry.tool;
        if (!tool || !testModeFlags(tool->modeBit)) continue;
        // The first tool in toolbar order whose mode flag is set and that has any of these four. A
        // tool that is on but has none of them is passed over.
        if (tool->undo || tool->clear || tool->showWindow || tool->slotTool) return tool;
    }
    return nullptr;
}

void switchToolOn(int slot, const ScreenTool& tool) {
    const ToolScreen& screen = *tool.screen;
    // The flag and the pressed button come before the tool's task and its prepare, which receives
    // the same slot.
    setModeFlags(tool.modeBit);
    screen.drawToolbarSlot(tool.slot, true);
    if (screen.showFrame) screen.showFrame(false);
    // Written straight in: savedCallback still names the dispatcher.
    taskTable().slots[slot].callback = tool.task;
    if (tool.prepare) tool.prepare(slot);
}

void switchToolOff(int slot, const ScreenTool& tool) {
    const ToolScreen& screen = *tool.screen;
    clearModeFlags(tool.modeBit);
    screen.drawToolbarSlot(tool.slot, false);
    if (screen.showFrame) screen.showFrame(true);
    // The slot returns to the dispatcher before cleanUp runs.
    restoreCallback(slot);
    if (tool.cleanUp) tool.cleanUp();
}

void runToolClick(int slot, const ScreenTool& tool) {
    const ToolScreen& screen = *tool.screen;
    const std::uint8_t ownCode = static_cast<std::uint8_t>(screen.toolbarFirstCode + tool.slot);
    const PushStep step = followPushButton(screen.hotSpot() == ownCode);
    // While the button is still held over its own toolbar slot, nothing changes.
    if (step == PushStep::Held) return;
    const bool on = testModeFlags(tool.modeBit);
    if (step == PushStep::Released) {
        if (on) switchToolOff(slot, tool);
        else switchToolOn(slot, tool);
        return;
    }
    // The pointer left the button: the press is used up and the mode stays.
    screen.drawToolbarSlot(tool.slot, on);
    // The slot goes back to the tool's task while its mode stays on, or to the saved callback when
    // it is off.
    if (on) taskTable().slots[slot].callback = tool.task;
    else restoreCallback(slot);
}

ToolPress routeToolPress(int slot, const ScreenTool& tool, std::uint8_t code) {
    if (!input().leftHeld) return ToolPress::None;
    const ToolScreen& screen = *tool.screen;
    // A thumb drag is tried before anything else.
    if (screen.startThumbDrag && screen.startThumbDrag(slot)) return ToolPress::Taken;
    if (inHotSpotSet(tool.keepsOn, code)) {
        // These codes start a child and leave the tool on.
        screen.startChild(slot, code);
        return ToolPress::Taken;
    }
    if (code == screen.toolbarFirstCode + tool.slot) {
        // A press on the tool's own button is handed to its click handler from the next frame.
        taskTable().slots[slot].callback = tool.click;
        return ToolPress::Taken;
    }
    if (inHotSpotSet(tool.ownArea, code)) return ToolPress::Own;
    // A press anywhere else switches the tool off and is reported as taken.
    switchToolOff(slot, tool);
    return ToolPress::Taken;
}

}  // namespace bf
