// The random-input run over the whole editor, a few seeds of 20,000 frames
// each (tests/support/monkey.h says what it presses and what it checks). The
// longer run over many seeds is monkey_run (tests/monkey).
#include <gtest/gtest.h>

#include "support/monkey.h"

namespace bf {
namespace {

class RandomInput : public testing::TestWithParam<std::uint32_t> {};

TEST_P(RandomInput, KeepsTheInvariantsForTwentyThousandFrames) {
    MonkeyOptions options;
    options.seed = GetParam();
    options.frames = 20000;
    const MonkeyResult result = runMonkey(options);
    ASSERT_TRUE(result.passed) << result.failure;
    EXPECT_GE(result.frames, options.frames);
    // The run reached the files: something was loaded or saved through the dialogs.
    EXPECT_GT(result.loads + result.saves, 0) << "seed " << options.seed;
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomInput, testing::Values(1u, 2u, 3u));

}  // namespace
}  // namespace bf
