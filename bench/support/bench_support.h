// Shared pieces of the benchmark programs: a count of every operator new in
// the process (to show that nothing allocates per frame, per square or per
// record), and the memcpy of one 640x480 32-bit frame that speed targets are
// measured against in the same run.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace bf::bench {

constexpr std::size_t kFrameBytes = 640 * 480 * 4;

// Number of operator new calls since the program started.
long allocationCount();

// Reports the operator new calls made since `before` (a count taken just
// before the timed loop) per iteration, as the counter `allocs_per_iter`.
void reportAllocations(benchmark::State& state, long before);

// One iteration copies a whole 640x480 32-bit frame.
void memcpyFrame(benchmark::State& state);

// Two frame buffers made once, for the copy that work is measured beside.
std::uint8_t* frameCopySource();
std::uint8_t* frameCopyTarget();

// Each iteration copies one frame and then runs `work`, so that both see the
// same machine (a shared machine's load changes between two benchmarks run
// one after the other). The time reported is the work's (register the
// benchmark with UseManualTime()); the counter `frame_copy_us` is the copy's
// mean, `ratio` the work's total over the copy's, and `allocs_per_iter` the
// operator new calls of the work per iteration.
// `prepare`, when given, runs untimed before each iteration's copy (to undo
// what the last iteration's work did).
template <typename Work, typename Prepare = void (*)()>
void againstFrameCopy(benchmark::State& state, Work&& work, Prepare&& prepare = [] {}) {
    using Clock = std::chrono::steady_clock;
    std::uint8_t* from = frameCopySource();
    std::uint8_t* to = frameCopyTarget();
    double workTotal = 0;
    double copyTotal = 0;
    const long before = allocationCount();
    for (auto _ : state) {
        prepare();
        const Clock::time_point start = Clock::now();
        std::memcpy(to, from, kFrameBytes);
        benchmark::DoNotOptimize(to);
        benchmark::ClobberMemory();
        const Clock::time_point copied = Clock::now();
        work();
        benchmark::ClobberMemory();
        const double seconds = std::chrono::duration<double>(Clock::now() - copied).count();
        copyTotal += std::chrono::duration<double>(copied - start).count();
        workTotal += seconds;
        state.SetIterationTime(seconds);
    }
    reportAllocations(state, before);
    state.counters["frame_copy_us"] = copyTotal / static_cast<double>(state.iterations()) * 1e6;
    state.counters["ratio"] = workTotal / copyTotal;
}

}  // namespace bf::bench
