// A merge's conflicts in the editor: the listed squares framed over the map
// view, F3 stepping the view from one to the next, an edit resolving a
// square and the list file going with the last one (or on F4); an event
// file's conflicting records named in a message when it loads.
#include <gtest/gtest.h>

#include <fstream>

#include "document/documents.h"
#include "screens/map/cell_window/map_brush.h"
#include "screens/map/view/map_conflicts.h"
#include "screens/map/view/map_view.h"
#include "shell/shell_state.h"
#include "support/scenario.h"

namespace bf {
namespace {

constexpr const char* kList = "map/town.map.conflicts";

void listThreeSquares(const std::filesystem::path& dir) {
    std::ofstream(dir / kList) << "map/town.map: 2,1: ours cell 1 height 0 move 0, theirs cell 2 height 0 move 0 "
                                  "(base cell 0 height 0 move 0)\n"
                                  "map/town.map: area x: ours 2, theirs 3 (base 1)\n"
                                  "map/town.map: 3,2: ours ...\n"
                                  "map/town.map: 40,30: ours ...\n";
}

// A view square's top-left pixel and its centre, at zoom 0.
Point corner(int vx, int vy) { return {48 + 16 * vx, 40 + 16 * vy}; }
Point centre(int vx, int vy) { return {48 + 16 * vx + 8, 40 + 16 * vy + 8}; }

void toMapScreen(Scenario& s) {
    s.click(16, 48);
    s.frames(2);  // the entry, then its first composed frame
    ASSERT_EQ(shell().currentScreen, kMapScreen);
}

// One square painted with a one-square brush of cell 5.
void paint(Scenario& s, Point at) {
    MapBrush& b = mapBrush();
    b.entries[0] = MapSquare{5, 0, 0};
    b.width = b.height = 16;
    s.move(at.x, at.y);
    s.click(at.x, at.y);
    s.frames(1);  // the list sees the edit in the frame after it
}

TEST(MergeConflicts, FramedSteppedResolvedAndTheListRemoved) {
    Scenario s{"project", listThreeSquares};
    toMapScreen(s);
    EXPECT_EQ(mapConflicts().left, 3);
    EXPECT_EQ(s.pixel(corner(2, 1).x, corner(2, 1).y), kConflictFrameColour);
    EXPECT_EQ(s.pixel(corner(3, 2).x + 13, corner(3, 2).y + 13), kConflictFrameColour);
    EXPECT_NE(s.pixel(centre(2, 1).x, centre(2, 1).y), kConflictFrameColour);
    EXPECT_NE(s.pixel(corner(4, 2).x + 8, corner(4, 2).y), kConflictFrameColour);  // an unlisted neighbour
    s.screenshot("merge_conflicts_framed");

    // F3 goes through the list in its order; the third lies out of view.
    s.key(kNextConflictKey);
    s.key(kNextConflictKey);
    EXPECT_EQ(mapView().scrollX, 0);
    s.key(kNextConflictKey);
    EXPECT_EQ(mapView().scrollX, 40 - 17);
    EXPECT_EQ(mapView().scrollY, 30 - 13);
    EXPECT_EQ(s.pixel(corner(17, 13).x, corner(17, 13).y), kConflictFrameColour);
    s.screenshot("merge_conflicts_stepped");

    paint(s, centre(17, 13));
    EXPECT_EQ(s.map().squares[30][40].cell, 5);
    EXPECT_EQ(mapConflicts().left, 2);
    EXPECT_NE(s.pixel(corner(17, 13).x, corner(17, 13).y), kConflictFrameColour);
    EXPECT_TRUE(s.fileExists(kList));

    s.key(kNextConflictKey);  // back to the first
    EXPECT_EQ(mapView().scrollX, 0);
    paint(s, centre(2, 1));
    paint(s, centre(3, 2));
    EXPECT_FALSE(s.fileExists(kList));
    EXPECT_EQ(mapConflicts().left, 0);
    EXPECT_NE(s.pixel(corner(3, 2).x, corner(3, 2).y), kConflictFrameColour);
}

TEST(MergeConflicts, F4DropsTheListAndOpeningAnotherMapForgetsIt) {
    Scenario s{"project", listThreeSquares};
    toMapScreen(s);
    s.key(kDropConflictsKey);
    EXPECT_FALSE(s.fileExists(kList));
    EXPECT_NE(s.pixel(corner(2, 1).x, corner(2, 1).y), kConflictFrameColour);

    listThreeSquares(s.dir());
    s.answerOpenDialog("map/town.map");
    s.click(16, 112);  // Open
    EXPECT_EQ(mapConflicts().left, 3);
    EXPECT_EQ(s.pixel(corner(2, 1).x, corner(2, 1).y), kConflictFrameColour);
}

TEST(MergeConflicts, AnEventFilesConflictsAreNamedWhenItLoads) {
    Scenario s{"project", [](const std::filesystem::path& dir) {
                   std::ofstream(dir / "events/town.evt.conflicts")
                       << "events/town.evt: OBJ 0: ours has 3,4 alias 0 HERO; theirs has 5,4 alias 0 HERO; base had "
                          "3,3 alias 0 HERO\n";
               }};
    ASSERT_EQ(s.messages().size(), 1u);
    EXPECT_EQ(s.messages()[0].title, kEventConflictTitle);
    EXPECT_NE(s.messages()[0].text.find("events/town.evt: OBJ 0: ours has 3,4"), std::string::npos);
    EXPECT_NE(s.messages()[0].text.find("events/town.evt.conflicts"), std::string::npos);
}

}  // namespace
}  // namespace bf
