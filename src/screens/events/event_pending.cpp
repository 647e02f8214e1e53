// PLACEHOLDERS, to be removed before the event editor is called done: the
// field rows, the option list and the markers are being written in their own
// units (event_fields.cpp, event_option_list.cpp, event_markers.cpp,
// event_placement.cpp). When one of those units defines a function below,
// delete it here.
#include "screens/events/event_editor.h"
#include "screens/events/event_delete_tool.h"

namespace bf {

std::uint8_t markerGroupOfSection(std::uint8_t) { return 0; }
void createEventMarkers() {}
void refreshEventMarkers() {}
void removeAllMarkers() {}
void showAllKindsMarkers(bool) {}
void remakeEventMarker(std::uint8_t, std::uint8_t) {}
void setEventMarkerLook(std::uint8_t, std::uint8_t, std::uint8_t) {}
bool pickEventAtPointer(int) { return false; }
const ScreenTool& eventDeleteTool() {
    static const ScreenTool kNone{};
    return kNone;
}

}  // namespace bf
