/*
 * Replaces the global operator new and delete so that every allocation anywhere in the process
 * bumps one relaxed atomic counter, which allocationCount reads and reportAllocations turns into a
 * per-iteration figure. new is plain malloc and delete plain free, so the two stay paired. The
 * frame-copy helpers give the 640x480 32-bit memcpy that other work is timed against, either as
 * its own benchmark or through buffers kept for the program's life.
 */
#include "bench_support.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

namespace {
std::atomic<long> gAllocations{0};
}  // namespace

// GCC takes free() on memory from operator new for a mismatch; here new is malloc.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    // A zero-byte request asks malloc for one byte, so a null that malloc(0) may return is not
    // taken for a failure.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace bf::bench {

long allocationCount() { return gAllocations.load(std::memory_order_relaxed); }

void reportAllocations(benchmark::State& state, long before) {
    // The count is process-wide between `before` and now, so anything allocating in the loop is
    // included; for example, 5 allocations over 10 iterations gives 0.5.
    state.counters["allocs_per_iter"] =
        static_cast<double>(allocationCount() - before) / static_cast<double>(state.iterations());
}

std::uint8_t* frameCopySource() {
    // Made on the first call and kept, so repeated benchmarks reuse the same touched memory
    // instead of allocating per run.
    static std::vector<std::uint8_t> frame(kFrameBytes, 0x5A);
    return frame.data();
}

std::uint8_t* frameCopyTarget() {
    static std::vector<std::uint8_t> frame(kFrameBytes);
    return frame.data();
}

void memcpyFrame(benchmark::State& state) {
    std::vector<std::uint8_t> from(kFrameBytes, 0x5A), to(kFrameBytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), kFrameBytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kFrameBytes);
}

}  // namespace bf::bench
