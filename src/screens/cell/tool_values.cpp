// The attribute, extended attribute and palette tools. They share one engine:
// the switching click, the idle task with its key entry and presses, the kind
// and filter buttons, the outlining drag and the click that applies. What
// differs — which part of a cell a kind names, how a key changes the value,
// where the controls stand, cells or units — is in the tool's row below.
#include "screens/cell/tool_values.h"

#include "document/documents.h"
#include "document/edit_history.h"
#include "render/controls.h"
#include "render/display_list.h"
#include "render/draw.h"
#include "render/grid.h"
#include "render/surface_set.h"
#include "screens/cell/brush.h"
#include "screens/cell/cell_hot_spots.h"
#include "screens/cell/cell_pane.h"
#include "screens/cell/cell_screen.h"
#include "screens/cell/tool_copy.h"
#include "shell/mode_flags.h"
#include "shell/shell_state.h"
#include "shell/tasks.h"

namespace bf {

namespace {

// --- where the controls stand (tool controls area (352,464)..(511,479)) ---
constexpr int kControlsY = 464;
// The filter button is the first 16-pixel square of the controls strip, and the kind button is the
// next.
constexpr int kFilterX = 352;
constexpr int kKindX = 368;
// Row of the chrome sheet for the filter button; column 0 is drawn up and column 1 down.
constexpr int kChromeFilterRow = 1;      // the patterned button: column 0 off, 1 on
constexpr int kChromeLetterRow = 3;      // A; M and L follow
constexpr std::uint32_t kBlack = 0x000000;

// The palette chart's swatches, drawn into the chart's own picture.
constexpr int kSwatchLeft = 16, kSwatchTop = 16, kSwatchPitch = 15, kSwatchSize = 12;

// Labels, drawn in the bitmap font; '-' is the minus glyph.
constexpr const char* kAttributeLabels[3] = {"Attribute", "Move", "Level"};
// One label per extended-attribute kind, naming the bit range of the ext word that the kind edits.
constexpr const char* kExtLabels[8] = {"Bits 0-8",   "Bits 9-13",  "Bits 14-17", "Bits 18-23",
                                       "Bits 24-26", "Bits 27-28", "Bits 29-30", "Bit 31"};
constexpr const char* kPaletteLabel = "Palette";

// Each maximum fills its field's width. Bits 0-8 are nine bits, so 511; bit 31 is one bit, so 1.
constexpr std::uint16_t kExtMaximum[8] = {511, 31, 15, 63, 7, 3, 3, 1};

// Everything that tells the three tools apart.
struct ValueToolRow {
    std::uint8_t modeBit;
    std::uint8_t slot;
    std::uint8_t icon;
    std::uint8_t hotSpot;
    // This count is also the modulus the kind button cycles through.
    std::uint8_t kindCount;     // 0: no kind button
    // The grid step of the outline and the brush size: attribute tools work on 32-pixel cells, the
    // palette tool on 16-pixel units.
    std::uint8_t step;          // 32 whole cells, 16 units
    std::uint16_t clearWidth;   // of the controls strip when switched off
    std::int16_t labelX;
    std::int16_t valueX;        // black field 24 wide; kinds of one digit sit 16 further right
};

// The rows are indexed by ValueToolId in the order attribute, palette, extended. cellPress's
// kKinds array relies on the same order.
constexpr ValueToolRow kRows[kValueToolCount] = {
    {mode::kCellAttribute, 9, 9, kHotAttribute, 3, 32, 200, 392, 480},
    {mode::kCellPalette, 10, 14, kHotPalette, 0, 16, 160, 384, 480},
    {mode::kCellExtAttribute, 11, 17, kHotExtAttribute, 8, 32, 200, 392, 472},
};

// Kind, value and filter for each tool. switchOn resets its tool's state and resetValueTools
// resets all of them.
ValueToolState gState[kValueToolCount]{};

Surface& overlayPlane() { return surfaceSet().layerSurfaces[LayerOverlay]; }

bool toolOn(ValueToolId tool) { return testModeFlags(kRows[tool].modeBit); }

// Digits the value shows in the controls: one for the attribute tool's move
// and level kinds, three otherwise.
int valueDigits(ValueToolId tool) {
    // Move and level take one decimal digit, so one digit is shown. Everything else shows three
    // hex digits.
    return tool == kAttributeTool && gState[tool].kind != 0 ? 1 : 3;
}

// Each character takes 8 pixels. A character with no glyph leaves a gap rather than shifting the
// rest.
void drawLabel(const char* text, int x) {
    for (int i = 0; text[i]; ++i) {
        const std::uint8_t code = text[i] == '-' ? std::uint8_t{GlyphMinus} : glyphCode(text[i]);
        if (code != GlyphEnd) drawGlyph(overlayPlane(), code, x + 8 * i, kControlsY, StyleOutlined);
    }
}

const char* labelOf(ValueToolId tool) {
    switch (tool) {
    // The modulus keeps any kind value inside the label table.
    case kAttributeTool: return kAttributeLabels[gState[tool].kind % 3];
    case kExtAttributeTool: return kExtLabels[gState[tool].kind % 8];
    default: return kPaletteLabel;
    }
}

// Drawn down while pressed, and also whenever the filter is on.
void drawFilterButton(ValueToolId tool, bool pressed) {
    drawChromeCell(overlayPlane(), kChromeFilterRow, pressed || gState[tool].filter ? 1 : 0, kFilterX,
                   kControlsY);
}

void drawKindButton(ValueToolId tool, bool pressed) {
    if (kRows[tool].kindCount == 0) return;
    // The extended tool always shows A: its eight kinds have no letters of their own.
    const int row = kChromeLetterRow + (tool == kAttributeTool ? gState[tool].kind : 0);
    drawChromeCell(overlayPlane(), row, pressed ? 1 : 0, kKindX, kControlsY);
}

void drawToolLabel(ValueToolId tool) {
    // The two tools with kinds blank 96 pixels from x 384 first, so a shorter label leaves none of
    // a longer one behind.
    if (tool != kPaletteTool) fillRect(overlayPlane(), kBlack, 384, kControlsY, 96, 16);
    drawLabel(labelOf(tool), kRows[tool].labelX);
}

// The black field is 24 pixels wide. A one-digit value goes 16 further right, at its end: for
// example 496 for the attribute tool.
void drawToolValue(ValueToolId tool) {
    const int x = kRows[tool].valueX;
    fillRect(overlayPlane(), kBlack, x, kControlsY, 24, 16);
    const int digits = valueDigits(tool);
    drawNumber(overlayPlane(), gState[tool].value, digits, digits == 1 ? x + 16 : x, kControlsY,
               StyleOutlined, NumberHex | NumberBlanks);
}

// Draws kPaletteCount rows of 16 swatches, colour 16*i + j. Swatches are 12 pixels square at a
// 15-pixel pitch, leaving 3-pixel gaps.
void fillPaletteChart() {
    Surface& chart = surfaceSet().imageAssets[AssetHexGrid];
    for (int i = 0; i < kPaletteCount; ++i)
        for (int j = 0; j < 16; ++j)
            fillRect(chart, paletteColour(16 * i + j, false), kSwatchLeft + kSwatchPitch * j,
                     kSwatchTop + kSwatchPitch * i, kSwatchSize, kSwatchSize);
}

void showPaletteChart(bool shown) {
    if (DisplayObject* chart = objectById(displayList().namedObjects[kObjPaletteChart]))
        chart->hidden = shown ? 0 : 1;
}

// The cells of the cell-pane frame, column by row, within the shown bank.
template <typename F>
void forEachFramedCell(F&& visit) {
    // Converts the frame from pixels to 32-pixel cells. For example, a frame at (384, 72) of 64 x
    // 32 gives column0 1 and row0 1, so it visits cells first + 9 and first + 10.
    const SelectionRect r = cellFrameRect();
    const int first = firstVisibleCell();
    const int limit = shownBankLimit();
    const int column0 = (r.x - kCellPaneLeft) / 32, row0 = (r.y - kCellPaneTop) / 32;
    for (int row = row0; row < row0 + r.height / 32; ++row)
        for (int column = column0; column < column0 + r.width / 32; ++column) {
            const int c = first + 8 * row + column;
            // Only cells inside the shown bank are visited.
            if (c >= 0 && c < limit) visit(documents().cellSet.cells[c]);
        }
}

// The entries of the units of the cell-pane frame in the chosen layer.
template <typename F>
void forEachFramedEntry(int layerBase, F&& visit) {
    const SelectionRect r = cellFrameRect();
    const int first = firstVisibleCell();
    const int limit = shownBankLimit();
    // Same as above, but in 16-pixel units, each mapped to its cell and its entry in the chosen
    // layer.
    const int u0 = (r.x - kCellPaneLeft) / 16, v0 = (r.y - kCellPaneTop) / 16;
    for (int v = v0; v < v0 + r.height / 16; ++v)
        for (int u = u0; u < u0 + r.width / 16; ++u) {
            const int c = unitCell(first, u, v);
            if (c >= 0 && c < limit)
                visit(documents().cellSet.cells[c].entries[layerBase + unitEntry(u, v)]);
        }
}

// BG0 entries (0) or BG1 entries (4) for the palette tool; -1 in ALL mode.
int paletteLayerBase() {
    // Returns -1 in ALL mode. Callers test for that and then read or change no palette.
    switch (layerMode()) {
    case kLayerModeBg0: return 0;
    case kLayerModeBg1: return kBg1First;
    default: return -1;
    }
}

// The attribute tool reads through its kind; the extended tool reads the field its kind names.
std::uint16_t cellValue(ValueToolId tool, const Cell& cell) {
    const int kind = gState[tool].kind;
    if (tool == kAttributeTool) return attributeKindValue(cell, kind);
    return static_cast<std::uint16_t>(extFieldValue(cell.ext, static_cast<ExtField>(kind)));
}

// Clearing the overlay also wipes the grid, so the grid is drawn again.
void clearPaneOverlay() {
    fillRect(overlayPlane(), transparentKey, kCellPaneLeft, kCellPaneTop, kCellPaneWidth,
             kCellPaneHeight);
    drawCellScreenGrid();
}

// Writes three hex digits near each cell's corner, at 360 + 32j, 56 + 32i. Cell numbers only grow,
// so the first one past the bank ends the drawing.
void drawCellValues(ValueToolId tool) {
    const int first = firstVisibleCell();
    const int limit = shownBankLimit();
    for (int i = 0; i < kPaneCellRows; ++i)
        for (int j = 0; j < kPaneCellColumns; ++j) {
            const int c = first + 8 * i + j;
            if (c < 0 || c >= limit) return;
            drawNumber(overlayPlane(), cellValue(tool, documents().cellSet.cells[c]), 3,
                       360 + 32 * j, 56 + 32 * i, StyleOutlined, NumberHex | NumberBlanks);
        }
}

// Writes one small hex digit per unit, at 360 + 16u, 48 + 16v, from the entries of the chosen
// layer.
void drawUnitPalettes(int layerBase) {
    const int first = firstVisibleCell();
    const int limit = shownBankLimit();
    for (int v = 0; v < 2 * kPaneCellRows; ++v)
        for (int u = 0; u < 2 * kPaneCellColumns; ++u) {
            const int c = unitCell(first, u, v);
            if (c < 0 || c >= limit) continue;
            const CharEntry& entry = documents().cellSet.cells[c].entries[layerBase + unitEntry(u, v)];
            drawNumber(overlayPlane(), entry.palette, 1, 360 + 16 * u, 48 + 16 * v, StyleSmall,
                       NumberHex | NumberLeft);
        }
}

// ---- the states of a tool's slot ----------------------------------------

template <ValueToolId T> void toolTask(int slot);
template <ValueToolId T> void toolClick(int slot);
template <ValueToolId T> void kindClick(int slot);
template <ValueToolId T> void filterClick(int slot);
template <ValueToolId T> void outlineTask(int slot);

void switchOn(ValueToolId tool) {
    const ValueToolRow& row = kRows[tool];
    // The brush preview is hidden and the brush takes the tool's step size.
    if (DisplayObject* preview = objectById(displayList().namedObjects[kObjBrushPreview]))
        preview->hidden = 1;
    brush().width = row.step;
    brush().height = row.step;
    // The frame starts on the pane's first cell or unit, snapping to the tool's step.
    startSelection(cellPaneFrameStep(row.step), kCellPaneLeft, kCellPaneTop, row.step, row.step);
    showCellPaneFrame(true);
    // Kind, value and filter all start at zero.
    gState[tool] = ValueToolState{};
    if (tool == kPaletteTool) {
        fillPaletteChart();
        showPaletteChart(true);
    }
    drawToolControls(tool);
}

void cleanUp(ValueToolId tool) {
    resetBrush();
    // Clears only the width of controls this tool drew.
    fillRect(overlayPlane(), transparentKey, kFilterX, kControlsY, kRows[tool].clearWidth, 16);
    clearPaneOverlay();
    drawCellPane();
    if (tool == kPaletteTool) showPaletteChart(false);
}

// One ScreenTool per tool. The lambdas reach T as a template argument, so they capture nothing.
template <ValueToolId T>
const ScreenTool kTool{
    .screen = &cellToolScreen(),
    .modeBit = kRows[T].modeBit,
    .slot = kRows[T].slot,
    .icon = kRows[T].icon,
    .click = toolClick<T>,
    .task = toolTask<T>,
    .prepare = [](int) { switchOn(T); },
    .cleanUp = [] { cleanUp(T); },
    .redraw = [] { drawToolControls(T); },
    .drawOverlay = [] { drawToolOverlay(T); },
    .dims = [](int cellNo, int entry) { return toolDims(T, cellNo, entry); },
    .keepsOn = kPaneToolControls,
    .ownArea = hotSpotSet({kHotCellPane}),
};

// A half-open test: the right and bottom edges are outside.
bool inRect(int x, int y, int left, int top, int width, int height) {
    return x >= left && x < left + width && y >= top && y < top + height;
}

bool pointerOnControl(int x) {
    const InputState& in = input();
    return inRect(in.mouseX, in.mouseY, x, kControlsY, 16, 16);
}

// A press on the pane: inside the outlined rectangle it applies the value at
// once; elsewhere it starts outlining a new rectangle from the cell (or unit)
// under the press.
template <ValueToolId T>
void cellPress(int slot) {
    InputState& in = input();
    const int px = in.leftPressX, py = in.leftPressY;
    const SelectionRect r = cellFrameRect();
    // A press within the outlined rectangle, minus its last two pixel columns and rows, applies
    // the value.
    if (inRect(px, py, r.x, r.y, r.width - 2, r.height - 2)) {
        // Clearing the held flag consumes the press, so the next toolTask frame does not treat it
        // as a new one.
        in.leftHeld = 0;
        // The palette tool in ALL mode names no layer and changes nothing, so
        // it leaves the undo copy and the modified flags alone.
        if (T != kPaletteTool || paletteLayerBase() >= 0) {
            // Indexed by T, so it relies on the ValueToolId order.
            constexpr EditKind kKinds[] = {EditKind::Attribute, EditKind::Palette, EditKind::ExtAttribute};
            snapshotCells(kKinds[T]);
            applyToolValue(T);
        }
        drawToolOverlay(T);
        drawCellPane();
        return;
    }
    const int step = kRows[T].step;
    // Snaps the press to the step. With step 32 and px = 400, the outline starts at x 352 + 32 =
    // 384.
    startSelection(cellPaneFrameStep(static_cast<std::uint8_t>(step)),
                   static_cast<std::uint16_t>(kCellPaneLeft + step * ((px - kCellPaneLeft) / step)),
                   static_cast<std::uint16_t>(kCellPaneTop + step * ((py - kCellPaneTop) / step)),
                   static_cast<std::uint16_t>(step), static_cast<std::uint16_t>(step));
    taskTable().slots[slot].callback = outlineTask<T>;
}

template <ValueToolId T>
void toolTask(int slot) {
    // Each frame checks in this order: status line, undo, key entry, then a press on the thumb,
    // the kind button, the filter button or the pane.
    InputState& in = input();
    drawStatusLine();
    if (runCellClassicUndo()) return;
    if (in.keyDown) {
        // The value changes, so the pane is redrawn too: toolDims compares cells against it when
        // the filter is on.
        editToolValue(T, in.keyCode);
        drawToolValue(T);
        // Clearing the flag makes each key count once.
        in.keyDown = 0;
        drawCellPane();
        drawToolOverlay(T);
    }
    if (!in.leftHeld) return;
    if (startCellThumbDrag(slot)) return;
    if (kRows[T].kindCount && pointerOnControl(kKindX)) {
        drawKindButton(T, true);
        taskTable().slots[slot].callback = kindClick<T>;
        return;
    }
    if (pointerOnControl(kFilterX)) {
        drawFilterButton(T, true);
        taskTable().slots[slot].callback = filterClick<T>;
        return;
    }
    if (routeToolPress(slot, kTool<T>, cellHotSpot()) == ToolPress::Own) cellPress<T>(slot);
}

template <ValueToolId T>
void toolClick(int slot) {
    runToolClick(slot, kTool<T>);
}

template <ValueToolId T>
void kindClick(int slot) {
    // Held keeps waiting. Released acts. Any other step only redraws the button up.
    const PushStep step = followPushButton(pointerOnControl(kKindX));
    if (step == PushStep::Held) return;
    if (step == PushStep::Released) {
        // Kinds cycle, for example 0, 1, 2, 0 for the attribute tool. The value drops to 0 because
        // each kind has its own range.
        gState[T].kind = static_cast<std::uint8_t>((gState[T].kind + 1) % kRows[T].kindCount);
        gState[T].value = 0;
        drawToolOverlay(T);
    }
    drawKindButton(T, false);
    drawToolLabel(T);
    drawToolValue(T);
    taskTable().slots[slot].callback = toolTask<T>;
}

template <ValueToolId T>
void filterClick(int slot) {
    const PushStep step = followPushButton(pointerOnControl(kFilterX));
    if (step == PushStep::Held) return;
    if (step == PushStep::Released) {
        // Toggles between 0 and 1. The pane is redrawn because toolDims depends on the filter.
        gState[T].filter = static_cast<std::uint8_t>(1 - gState[T].filter);
        drawFilterButton(T, false);
        drawCellPane();
    } else {
        drawFilterButton(T, false);
    }
    taskTable().slots[slot].callback = toolTask<T>;
}

template <ValueToolId T>
void outlineTask(int slot) {
    followSelection();
    drawStatusLine();
    // The outline follows the pointer until release. The rectangle it leaves is the one cellPress
    // tests.
    if (!input().leftHeld) taskTable().slots[slot].callback = toolTask<T>;
}

}  // namespace

const ScreenTool& attributeTool() { return kTool<kAttributeTool>; }
const ScreenTool& paletteTool() { return kTool<kPaletteTool>; }
const ScreenTool& extAttributeTool() { return kTool<kExtAttributeTool>; }

ValueToolState& valueToolState(ValueToolId tool) { return gState[tool]; }
void resetValueTools() {
    for (ValueToolState& s : gState) s = ValueToolState{};
}

// Kind 0 is the attribute word's low 12 bits, kind 1 the move value, and any other kind the word's
// high 4 bits.
std::uint16_t attributeKindValue(const Cell& cell, int kind) {
    switch (kind) {
    case 0: return attrLow12(cell.attr);
    case 1: return cell.move;
    default: return attrHigh4(cell.attr);
    }
}

void setAttributeKindValue(Cell& cell, int kind, std::uint16_t value) {
    switch (kind) {
    // Keeps the other part of the word. For attr 0x3ABC, kind 0 with value 0x123 gives 0x3123, and
    // kind 2 with value 5 gives 0x5ABC.
    case 0: cell.attr = static_cast<std::uint16_t>((cell.attr & 0xF000) | (value & 0x0FFF)); break;
    // The move value keeps only the low 8 bits.
    case 1: cell.move = static_cast<std::uint8_t>(value); break;
    default:
        cell.attr = static_cast<std::uint16_t>(((value & 0x0F) << 12) | (cell.attr & 0x0FFF));
        break;
    }
}

// Masking with 7 keeps the index inside the table.
std::uint16_t extFieldMaximum(int kind) { return kExtMaximum[kind & 7]; }

void editToolValue(ValueToolId tool, std::uint32_t keyCode) {
    std::uint16_t& value = gState[tool].value;
    const std::uint16_t before = value;
    const int kind = gState[tool].kind;
    switch (tool) {
    case kAttributeTool:
        if (kind == 0) {
            enterHexKey(value, keyCode, 3);
        } else {
            // One decimal digit that replaces the value; too large keeps it,
            // any other key clears it.
            value = keyCode >= '0' && keyCode <= '9' ? static_cast<std::uint16_t>(keyCode - '0') : 0;
            // Move accepts 0 or 1 and level 0 to 2. With kind 1, key '5' gives 5, which is too
            // large, so the earlier value comes back.
            if (value >= (kind == 1 ? 2 : 3)) value = before;
        }
        break;
    case kExtAttributeTool:
        // For fields whose maximum is at most 15, each key starts again from 0. Any entry above
        // the field's maximum brings back the earlier value.
        if (extFieldMaximum(kind) <= 15) value = 0;
        enterHexKey(value, keyCode, 3);
        if (value > extFieldMaximum(kind)) value = before;
        break;
    case kPaletteTool:
        // Each key replaces the one palette digit.
        value = 0;
        enterHexKey(value, keyCode, 1);
        break;
    }
}

// Attribute and extended values go to whole framed cells. The palette goes to framed unit entries,
// only its low nibble, and only when a single layer is chosen.
void applyToolValue(ValueToolId tool) {
    const ValueToolState& s = gState[tool];
    switch (tool) {
    case kAttributeTool:
        forEachFramedCell([&](Cell& cell) { setAttributeKindValue(cell, s.kind, s.value); });
        break;
    case kExtAttributeTool:
        forEachFramedCell([&](Cell& cell) {
            cell.ext = withExtField(cell.ext, static_cast<ExtField>(s.kind), s.value);
        });
        break;
    case kPaletteTool:
        if (const int base = paletteLayerBase(); base >= 0)
            forEachFramedEntry(base, [&](CharEntry& entry) {
                entry.palette = static_cast<std::uint8_t>(s.value & 0x0F);
            });
        break;
    }
}

// Draws nothing unless this tool's mode bit is set.
void drawToolOverlay(ValueToolId tool) {
    if (!toolOn(tool)) return;
    clearPaneOverlay();
    if (tool != kPaletteTool)
        drawCellValues(tool);
    else if (const int base = paletteLayerBase(); base >= 0)
        drawUnitPalettes(base);
}

// The palette tool blackens 144 pixels from x 368, the others 128 from x 384. The key flag is
// cleared so a key pressed before switching is not taken as entry.
void drawToolControls(ValueToolId tool) {
    fillRect(overlayPlane(), kBlack, tool == kPaletteTool ? kKindX : 384, kControlsY,
             tool == kPaletteTool ? 144 : 128, 16);
    drawFilterButton(tool, false);
    drawKindButton(tool, false);
    drawToolLabel(tool);
    drawToolValue(tool);
    input().keyDown = 0;
    if (tool == kPaletteTool) fillPaletteChart();
    drawCellPane();
    drawToolOverlay(tool);
}

// True only when the cell screen is current, this tool is on and its filter is 1. Then the cell's
// value, or for the palette tool the entry's palette, must differ from the tool's value.
// Out-of-range cell or entry numbers give false.
bool toolDims(ValueToolId tool, int cellNo, int entry) {
    if (shell().currentScreen != kCellScreen || !toolOn(tool) || gState[tool].filter != 1)
        return false;
    if (cellNo < 0 || cellNo >= kCellCount) return false;
    const Cell& cell = documents().cellSet.cells[cellNo];
    if (tool == kPaletteTool)
        return entry >= 0 && entry < kCellEntryCount && cell.entries[entry].palette != gState[tool].value;
    return cellValue(tool, cell) != gState[tool].value;
}

}  // namespace bf
