// Events added without an undo snapshot are still unsaved work: NEW and COPY
// mark the events modified, so the exit asks before it drops them. (Found by
// the random-input run.)
#include <gtest/gtest.h>

#include "document/documents.h"
#include "screens/events/event_editor.h"
#include "shell/shell_state.h"
#include "support/scenario.h"
#include "tools_support.h"

namespace bf {
namespace {

using toolscenario::clickAt;
using toolscenario::toolbarSlot;

constexpr Point kNewButton{344 + 20, 40 + 300};
constexpr Point kCopyButton{344 + 52, 40 + 300};
constexpr const char* kAskSxy = "SXYデータが変更されています。\n終了してもよろしいですか？";

class UnsavedEvents : public testing::TestWithParam<Point> {};

TEST_P(UnsavedEvents, AnEventAddedAfterASaveIsAskedAboutAtTheExit) {
    Scenario s{"project"};
    s.click(16, 48);   // the map screen
    s.frames(1);
    clickAt(s, toolbarSlot(10));
    ASSERT_EQ(shell().currentScreen, kMapScreenWithEvents);
    s.answerSaveDialog("events/town.evt");
    clickAt(s, toolbarSlot(1));
    ASSERT_FALSE(s.docs().sxyModified);
    const std::uint8_t before = eventEditor().event;

    clickAt(s, GetParam());
    ASSERT_NE(eventEditor().event, before);   // a record was added
    EXPECT_TRUE(s.docs().sxyModified);
    EXPECT_TRUE(headlessDisplay().caption.ends_with(" — Brindlefax Ver.1.33 *")) << headlessDisplay().caption;

    s.clearMessages();
    s.answerQuestion(false);
    clickAt(s, {630, 6});   // the close corner
    EXPECT_TRUE(s.running());
    ASSERT_FALSE(s.messages().empty());
    EXPECT_EQ(s.messages()[0].text, kAskSxy);
}

INSTANTIATE_TEST_SUITE_P(Buttons, UnsavedEvents, testing::Values(kNewButton, kCopyButton),
                         [](const testing::TestParamInfo<Point>& param) { return param.index == 0 ? "New" : "Copy"; });

}  // namespace
}  // namespace bf
