// The termination signals: the handler notes the first one, and the program
// ends by that same signal once it has tidied up.
#include <gtest/gtest.h>

#include <signal.h>

#include <csignal>
#include <cstdlib>

#include "platform/termination.h"

namespace bf {
namespace {

void restoreDefaultHandlers() {
    for (int s : {SIGTERM, SIGINT, SIGHUP}) std::signal(s, SIG_DFL);
}

TEST(Termination, TheHandlerNotesTheFirstSignalAndKeepsItThroughASecond) {
    resetTermination();
    catchTerminationSignals();
    EXPECT_FALSE(terminationRequested());
    raise(SIGHUP);
    EXPECT_TRUE(terminationRequested());
    EXPECT_EQ(terminationSignal(), SIGHUP);
    raise(SIGTERM);   // still caught: the process lives on to write its work
    EXPECT_EQ(terminationSignal(), SIGHUP);
    raise(SIGINT);
    EXPECT_EQ(terminationSignal(), SIGHUP);
    restoreDefaultHandlers();
    resetTermination();
}

TEST(Termination, TheProcessEndsByTheNotedSignal) {
    EXPECT_EXIT(
        {
            catchTerminationSignals();
            raise(SIGTERM);
            endByTerminationSignal();
            std::exit(3);   // not reached
        },
        ::testing::KilledBySignal(SIGTERM), "");
    // Without a signal it returns, and the program ends as it would have.
    resetTermination();
    endByTerminationSignal();
}

}  // namespace
}  // namespace bf
