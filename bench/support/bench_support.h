// Shared pieces of the benchmark programs: a count of every operator new in
// the process (to show that nothing allocates per frame, per square or per
// record), and the memcpy of one 640x480 32-bit frame that speed targets are
// measured against in the same run.
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>

namespace bf::bench {

constexpr std::size_t kFrameBytes = 640 * 480 * 4;

// Number of operator new calls since the program started.
long allocationCount();

// Reports the operator new calls made since `before` (a count taken just
// before the timed loop) per iteration, as the counter `allocs_per_iter`.
void reportAllocations(benchmark::State& state, long before);

// One iteration copies a whole 640x480 32-bit frame.
void memcpyFrame(benchmark::State& state);

}  // namespace bf::bench
