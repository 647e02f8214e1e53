// The event markers: while the event editor is open every used event of the
// shown kinds stands on the map view as a display object of DisplayList layer
// 1 (between the BG1 plane and the overlay plane) — a field object as its
// object picture, the other kinds as a 16x16 icon — bottom-aligned and
// centred on its square, cut at the view's edges and scaled with the zoom.
//
// The table holds at most kEventMarkerCount markers, kept in namedObjects
// slots kEventMarkerSlotFirst and up (0xFFFF when free); each marker object
// also carries its group and event in its state words. A marker exists only
// while some of it lies in the view: placing one that left the view frees it,
// and the next refresh makes it again when it comes back. The operations the
// other units of the editor call are in event_editor.h.
#pragma once
#include <cstdint>

#include "document/documents.h"

namespace bf {

inline constexpr int kEventMarkerSlotFirst = 24;
inline constexpr std::uint8_t kNoMarker = 255;

// Marker groups, in the order the marker table names them.
enum MarkerGroup : std::uint8_t { kGroupObj = 0, kGroupBg = 1, kGroupPos = 2, kGroupExit = 3 };
// The event table of a group: OBJ, BG, POS, EXIT.
SxyKind tableOfMarkerGroup(int group);

// Where one picture of a frame's size stands on the view for the event on
// (column, row): the part of the frame that shows and where it is drawn.
struct MarkerPicture {
    std::int16_t srcX, srcY, srcWidth, srcHeight;
    std::int16_t x, y;
    std::uint16_t width, height;
};
// The scroll position and zoom the picture is placed for.
struct MarkerView {
    int scrollX, scrollY, zoomShift;
};
// Bottom-aligned on the square and centred on it, in zoom-0 pixels shrunk by
// the zoom: what lies left of or above the view is cut from the frame, what
// runs past its right or bottom edge is cut off; the second frame lies
// `frameWidth` to the right of the first. False when nothing of it shows (the
// drawn rectangle would not start inside the view or is empty).
bool placeMarkerPicture(int column, int row, int frameWidth, int frameHeight, bool secondFrame,
                        const MarkerView& view, MarkerPicture& out);

// Makes the marker of a used event (priority 10 or 15) when the table and
// the display list have room and some of it lies in the view: its number, or
// kNoMarker.
std::uint8_t createMarker(std::uint8_t group, std::uint8_t event, std::uint16_t priority);
// Positions and cuts it for the view as it is now; frees it when it left.
void placeMarker(std::uint8_t marker);
// The first (0) or second (1) frame of an object picture.
void setMarkerLook(std::uint8_t marker, std::uint8_t altLook);
// The marker of an event, or kNoMarker.
std::uint8_t markerOfEvent(std::uint8_t group, std::uint8_t event);
// The number of markers in the table.
int eventMarkerCount();

}  // namespace bf
