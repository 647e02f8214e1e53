// Where the event window's parts lie in its picture, relative to its top-left:
// the field rows with their check boxes and list buttons, and the fifteenth
// line of the OBJ kind. The hot-spot table, the field drawing and the check
// marks all place themselves from here.
#pragma once

namespace bf {

// Row k of the fields (0..14) from y = 20, one every 18 pixels, 16 high.
inline constexpr int kEventRowTop = 20, kEventRowPitch = 18, kEventRowHeight = 16;
constexpr int eventRowY(int k) { return kEventRowTop + kEventRowPitch * k; }

inline constexpr int kEventCheckBoxX = 2;        // a row's check box, 16 square
inline constexpr int kEventRowX = 20;            // the row's black field
inline constexpr int kEventRowWidth = 226;
inline constexpr int kEventListButtonX = 230;    // the list button of a SELECT row, 16 square
inline constexpr int kEventButtonSize = 16;

// The fifteenth line: the alias and alternative look fields, the check box of
// the alternative look at x 125.
inline constexpr int kEventObjectRowY = 272;
inline constexpr int kEventAltLookCheckBoxX = 125;

}  // namespace bf
