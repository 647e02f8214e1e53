// Hot-spot maps as data: one fixed array of rows {rectangle, code} per screen
// or window, tested in order, the first row holding the point giving the code.
#pragma once
#include <cstdint>
#include <span>

namespace bf {

struct HotSpotRow {
    std::int16_t left, top, right, bottom;  // inclusive
    std::uint8_t code;
};

inline constexpr std::uint8_t kNoHotSpot = 255;

// A row from plain numbers (a table's own helpers stay short).
constexpr HotSpotRow hotSpotBox(int left, int top, int right, int bottom, int code) {
    return {static_cast<std::int16_t>(left), static_cast<std::int16_t>(top), static_cast<std::int16_t>(right),
            static_cast<std::int16_t>(bottom), static_cast<std::uint8_t>(code)};
}

// The code of the first row holding (x, y), or kNoHotSpot.
constexpr std::uint8_t findHotSpot(std::span<const HotSpotRow> rows, int x, int y) {
    for (const HotSpotRow& row : rows) {
        if (x >= row.left && x <= row.right && y >= row.top && y <= row.bottom) return row.code;
    }
    return kNoHotSpot;
}

// Toolbar slot k of either screen: 32x32 at (0, 32 + 32k).
constexpr HotSpotRow toolbarHotSpotRow(int k, int firstCode) {
    return {0, static_cast<std::int16_t>(32 + 32 * k), 31, static_cast<std::int16_t>(63 + 32 * k),
            static_cast<std::uint8_t>(firstCode + k)};
}

}  // namespace bf
