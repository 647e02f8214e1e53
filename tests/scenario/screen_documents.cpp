// What the window's title and the Save dialog say on each screen: the title
// names the document the screen edits and the project folder; Save opens on
// that same document, in its folder.
#include <gtest/gtest.h>

#include <string>

#include "scenario/cell_screen_support.h"
#include "shell/shell_state.h"

namespace bf {
namespace {

using namespace cellscenario;

constexpr Point kEventsButton{16, 48 + 32 * 10};

std::string title(const Scenario& s, const std::string& document, bool marked = false) {
    return document + " — " + s.dir().string() + " — Brindlefax Ver.1.33" + (marked ? " *" : "");
}

// The Save dialog's offer, the dialog cancelled.
std::string offered(Scenario& s) {
    s.cancelDialog();
    clickAt(s, toolbar(1));
    return s.fileDialogs().empty() ? std::string() : s.fileDialogs().back().initialPath;
}

TEST(ScreenDocuments, TheTitleAndSaveNameTheDocumentOfEachScreen) {
    Scenario s;
    const HeadlessDisplay& display = headlessDisplay();
    EXPECT_EQ(display.caption, title(s, "cells/town.cel"));
    EXPECT_EQ(offered(s), s.path("cells/town.cel").string());
    clickAt(s, kCellBank);   // the part bank's cells
    EXPECT_EQ(display.caption, title(s, "cells/town_part.cel"));
    EXPECT_EQ(offered(s), s.path("cells/town_part.cel").string());

    clickAt(s, toolbar(0));
    s.frames(1);
    ASSERT_EQ(shell().currentScreen, kMapScreen);
    EXPECT_EQ(display.caption, title(s, "map/town.map"));
    EXPECT_EQ(offered(s), s.path("map/town.map").string());

    clickAt(s, kEventsButton);
    ASSERT_EQ(shell().currentScreen, kMapScreenWithEvents);
    EXPECT_EQ(display.caption, title(s, "events/town.evt"));
    EXPECT_EQ(offered(s), s.path("events/town.evt").string());
}

// What a user met: events saved while on the map screen, then Save again on
// the map screen offered the event file and saved the events a second time.
TEST(ScreenDocuments, AfterSavingTheEventsTheMapScreenOffersTheMapAndSavesIt) {
    Scenario s;
    clickAt(s, toolbar(0));
    s.frames(1);
    clickAt(s, kEventsButton);
    s.answerSaveDialog("events/room1.evt");
    clickAt(s, toolbar(1));
    ASSERT_TRUE(s.fileExists("events/room1.evt"));
    clickAt(s, kEventsButton);   // back to the map alone
    ASSERT_EQ(shell().currentScreen, kMapScreen);

    snapshotMap();
    s.map().squares[2][2].cell = 3;
    s.docs().mapModified = true;
    s.frames(1);
    EXPECT_EQ(headlessDisplay().caption, title(s, "map/town.map", true));
    EXPECT_EQ(offered(s), s.path("map/town.map").string());
    s.answerSaveDialog("map/room1.map");   // the name typed over the offered one
    clickAt(s, toolbar(1));
    EXPECT_TRUE(s.fileExists("map/room1.map"));
    EXPECT_FALSE(s.docs().mapModified);
    EXPECT_EQ(headlessDisplay().caption, title(s, "map/room1.map"));
}

// A document without a file: "無題", and Save opens in the folder of the
// file chosen last, with no name offered.
TEST(ScreenDocuments, ADocumentWithoutAFileIsUntitledAndSaveOffersOnlyAFolder) {
    Scenario s;
    clickAt(s, toolbar(0));
    s.frames(1);
    s.answerQuestion(true);
    clickAt(s, toolbar(3));   // Clear: the map and its file name
    ASSERT_EQ(s.config().mapFile[0], '\0');
    EXPECT_EQ(headlessDisplay().caption, title(s, "無題"));
    s.answerOpenDialog("events/town.evt");
    clickAt(s, toolbar(2));
    EXPECT_EQ(offered(s), s.path("events/").string());
}

}  // namespace
}  // namespace bf
