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

// One iteration copies a whole 640x480 32-bit frame.
void memcpyFrame(benchmark::State& state);

}  // namespace bf::bench
