// Where the cell edit screen's tools and the settings window are on the
// screen, and small set-ups of cells, shared by the tools' and the settings'
// scenarios.
#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "document/documents.h"
#include "support/scenario.h"

namespace bf::toolscenario {

// Centre of toolbar slot k.
inline Point toolbarSlot(int k) { return {16, 48 + 32 * k}; }
inline const Point kCopyButton = toolbarSlot(5);
inline const Point kEraserButton = toolbarSlot(6);
inline const Point kAttributeButton = toolbarSlot(9);
inline const Point kPaletteButton = toolbarSlot(10);
inline const Point kExtButton = toolbarSlot(11);
inline const Point kUndoButton = toolbarSlot(4);
inline const Point kSysButton = toolbarSlot(13);

// Centre of unit (u, v) of the cell pane, and of its cell (column, row).
inline Point unit(int u, int v) { return {352 + 16 * u + 8, 40 + 16 * v + 8}; }
inline Point cellAt(int column, int row) { return {352 + 32 * column + 16, 40 + 32 * row + 16}; }

inline constexpr Point kLayerAllButton{528, 472};
inline constexpr Point kLayerBg0Button{560, 472};
inline constexpr Point kLayerBg1Button{592, 472};
inline constexpr Point kFilterButton{360, 472};
inline constexpr Point kKindButton{376, 472};
inline constexpr Point kCloseCorner{632, 6};

// A file's bytes as text (a system file, a recovery file).
inline std::string fileText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The settings window at (120, 128), its picture shown twice its size.
inline constexpr Point kFullScreenBox{150, 160};
inline constexpr Point kClassicBox{150, 200};
inline constexpr Point kCharSizeBox{400, 240};
inline constexpr Point kPaletteSizeBox{400, 280};
inline constexpr Point kCellSizeBox{400, 320};
inline constexpr Point kConfirm{456, 160};
inline constexpr Point kCancel{488, 160};

inline void clickAt(Scenario& s, Point p) { s.click(p.x, p.y); }

// A right drag on the pane from one unit to another (the copy tool's take).
inline void rightDrag(Scenario& s, Point from, Point to) {
    s.move(from.x, from.y);
    s.rightPress(from.x, from.y);
    s.move(to.x, to.y);
    s.rightRelease();
}

// A cell whose entries and attribute values tell where they came from; its
// chars are among the fixture's first six, which have pictures.
inline Cell taggedCell(int tag) {
    Cell c{};
    for (int e = 0; e < kCellEntryCount; ++e) {
        c.entries[e].charNo = static_cast<std::uint16_t>((tag + e) % 6 + 1);
        c.entries[e].hFlip = static_cast<std::uint8_t>(e & 1);
        c.entries[e].vFlip = static_cast<std::uint8_t>((e >> 1) & 1);
        c.entries[e].palette = static_cast<std::uint8_t>((tag + e) & 0x03);
    }
    c.attr = static_cast<std::uint16_t>(0x1000 + tag);
    c.move = static_cast<std::uint8_t>(tag & 1);
    c.ext = 0x80000000u | static_cast<std::uint32_t>(tag);
    return c;
}

inline bool sameEntries(const Cell& a, const Cell& b) {
    for (int e = 0; e < kCellEntryCount; ++e) {
        const CharEntry& x = a.entries[e];
        const CharEntry& y = b.entries[e];
        if (x.charNo != y.charNo || x.hFlip != y.hFlip || x.vFlip != y.vFlip ||
            x.palette != y.palette || x.mark != y.mark)
            return false;
    }
    return true;
}

}  // namespace bf::toolscenario
