// The map eraser: the brush is the one-square cursor while it is on.
#include "screens/map/tools/map_eraser_tool.h"

#include "render/controls.h"
#include "screens/map/cell_window/map_brush.h"
#include "screens/map/tools/map_tools.h"
#include "shell/mode_flags.h"

namespace bf {
namespace {

void switchOn(int) { resetMapBrush(); }

// Besides the shared controls, only the undo and window toggle hot spots are listed in keepsOn; a
// press on the view is the tool's own area.
const ScreenTool kMapEraserTool{
    .screen = &mapToolScreen(),
    .modeBit = mode::kEraser,
    .slot = 6,
    .icon = 6,
    .click = mapEraserClick,
    .task = mapEraserTask,
    .prepare = switchOn,
    .keepsOn = kMapSharedControls | hotSpotSet({kMapHotUndo, kMapHotWindowToggle}),
    .ownArea = hotSpotSet({kMapHotView}),
};

}  // namespace

const ScreenTool& mapEraserTool() { return kMapEraserTool; }

void mapEraserClick(int slot) { runToolClick(slot, kMapEraserTool); }

void mapEraserTask(int slot) {
    const std::uint8_t code = mapHotSpot();
    updateMapCursor(code);
    // Returns early in the frame of a classic undo, so that frame never reads the left button.
    if (classicUndo()) return;
    // Checked before the tool's routing: the cell window lies over the view.
    if (routeCellWindowPress(slot, kMapEraserTool)) return;
    // A press on the view erases in a child slot; with no free slot it starts nothing.
    if (routeToolPress(slot, kMapEraserTool, code) == ToolPress::Own) {
        const std::uint8_t child = spawnChild(slot);
        if (child != kNoFreeSlot) startErasing(child);
    }
}

}  // namespace bf
