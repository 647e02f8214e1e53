// The three value tools of the cell edit screen, one design: the attribute tool
// (slot 9, ModeFlags 0x10: the A, M and L parts of a cell's attribute word and
// move value), the extended attribute tool (slot 11, ModeFlags 0x40: eight bit
// fields of the extended word) and the palette tool (slot 10, ModeFlags 0x20:
// the palette of chosen char entries). Each shows its value over every visible
// cell, takes a value from the keyboard, outlines a rectangle with a drag and
// applies the value with a click inside it, and can dim what differs.
#pragma once
#include <cstdint>

#include "document/documents.h"
#include "screens/cell/cell_tools.h"

namespace bf {

enum ValueToolId : std::uint8_t { kAttributeTool = 0, kPaletteTool = 1, kExtAttributeTool = 2 };
inline constexpr int kValueToolCount = 3;

// The three rows, by ValueToolId.
extern const ScreenTool kValueTools[kValueToolCount];

// The state of one tool; switching it on sets all three to 0.
struct ValueToolState {
    std::uint8_t kind;     // attribute 0..2 (A, M, L), extended 0..7; palette unused
    std::uint16_t value;
    std::uint8_t filter;   // 1: cells whose value differs are dimmed
};
ValueToolState& valueToolState(ValueToolId tool);
void resetValueTools();

// Attribute kinds and extended fields as the cell record holds them.
std::uint16_t attributeKindValue(const Cell& cell, int kind);
void setAttributeKindValue(Cell& cell, int kind, std::uint16_t value);
// The largest value of each extended field (511, 31, 15, 63, 7, 3, 3, 1).
std::uint16_t extFieldMaximum(int kind);

// One key of the value entry (InputState's code) applied to the tool's value.
void editToolValue(ValueToolId tool, std::uint32_t keyCode);
// The tool's value written into every cell (or unit) of the cell-pane frame.
void applyToolValue(ValueToolId tool);
// The value of every visible cell over the pane; nothing while the tool is off.
void drawToolOverlay(ValueToolId tool);
// Filter button, kind button, label and value; then the pane and the overlay.
void drawToolControls(ValueToolId tool);
// The tool's filter test for the pane's dimming rule.
bool toolDims(ValueToolId tool, int cellNo, int entry);

}  // namespace bf
