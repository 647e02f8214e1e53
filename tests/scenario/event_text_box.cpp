// The event window's text box on the demo project: shown only while the
// current row is a text field, and always showing that field of the event
// shown, whatever changed the kind, the event or the row.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "render/display_list.h"
#include "render/surface_set.h"
#include "screens/events/event_editor.h"
#include "screens/map/layout/map_objects.h"
#include "shell/shell_state.h"
#include "support/scenario.h"

namespace bf {
namespace {

constexpr Point kMapButton{16, 48};
constexpr Point kEventsButton{16, 48 + 32 * 10};
// The kind buttons at the window's foot, the window at its start place.
constexpr Point kPosButton{344 + 164, 40 + 300};
constexpr Point kBgButton{344 + 196, 40 + 300};
constexpr Point kObjButton{344 + 228, 40 + 300};

bool textBoxShown() {
    const DisplayObject* box = objectById(displayList().namedObjects[kMapObjTextBox]);
    return box != nullptr && !box->hidden;
}

// The box's picture on the brush plane: frame, cursor and text.
std::vector<std::uint32_t> textBoxPicture() {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 528; ++x) pixels.push_back(readPixel(surfaceSet().brushPlane, x, y));
    return pixels;
}

void click(Scenario& s, Point p) { s.click(p.x, p.y); }

TEST(EventTextBox, FollowsTheRowOfEachKind) {
    Scenario s{BF_DEMO_TEMPLATE};
    click(s, kMapButton);
    s.frames(1);
    click(s, kEventsButton);
    ASSERT_EQ(shell().currentScreen, kMapScreenWithEvents);
    ASSERT_EQ(eventEditor().section, SECTION_OBJ);
    EXPECT_TRUE(textBoxShown());   // the girl's ObjID
    const std::vector<std::uint32_t> girl = textBoxPicture();

    click(s, kBgButton);   // row 0 of a sign is its kind, a list
    ASSERT_EQ(eventEditor().section, SECTION_BG);
    EXPECT_FALSE(textBoxShown());
    s.screenshot("event_text_box_bg");

    click(s, kObjButton);
    EXPECT_TRUE(textBoxShown());
    EXPECT_TRUE(textBoxPicture() == girl);

    click(s, kPosButton);   // row 0 of a position event is a text: its own
    ASSERT_EQ(eventEditor().section, SECTION_POS);
    EXPECT_TRUE(textBoxShown());
    const std::vector<std::uint32_t> afterKind = textBoxPicture();
    EXPECT_TRUE(afterKind != girl);
    s.key(VK_DOWN);   // the row entered afresh draws the box from the field
    s.key(VK_UP);
    ASSERT_EQ(eventEditor().row, 0);
    EXPECT_TRUE(textBoxPicture() == afterKind);
    s.screenshot("event_text_box_pos");
}

}  // namespace
}  // namespace bf
