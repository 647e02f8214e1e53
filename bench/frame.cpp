// The frame's fixed costs: composing four full planes and 64 visible objects
// into the back buffer, and one pass of the task run loop with sixteen tasks,
// against a memcpy of one 640x480 32-bit frame measured in the same run.
//
// A counting operator new proves that nothing allocates per frame: each
// benchmark reports `allocs_per_iter`, which must be 0, the whole editor frame
// (BM_EditorFrame) included.
#include <benchmark/benchmark.h>

#include "bench_support.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/headless.h"
#include "render/display_list.h"
#include "render/surface_set.h"
#include "shell/frame_loop.h"
#include "shell/tasks.h"
#include "support/scenario.h"


namespace bf {
namespace {

using bench::kFrameBytes;

void BM_MemcpyFrame(benchmark::State& state) { bench::memcpyFrame(state); }
BENCHMARK(BM_MemcpyFrame);

// Four planes filled edge to edge with opaque colours (every pixel passes the
// key test) and 64 visible objects of the brush plane.
//   mapScreen: as the map edit screen with its event markers shows: 48 markers
//     16x16 in object layer 1 over the map, 16 window pieces in layer 0 (32x32,
//     a quarter scaled to 64x64).
//   allLayers: the worst case, 32x32 objects (a quarter scaled) spread over all
//     five object layers, so no plane can be merged with another.
enum class Spread { MapScreen, AllLayers };

void addBenchObject(int i, std::uint16_t src, std::uint16_t size, int layer) {
    DisplayObject t{};
    t.surface = SurfaceRef::BrushPlane;
    t.srcWidth = t.srcHeight = static_cast<std::int16_t>(src);
    t.width = t.height = size;
    t.layer = static_cast<std::uint8_t>(layer);
    t.order = static_cast<std::uint16_t>(i % 7);
    addObject(t, static_cast<std::int16_t>((i % 8) * 72), static_cast<std::int16_t>((i / 8) * 52), false);
}

void setUpFrame(Spread spread) {
    installHeadlessPlatform();
    resetSurfaceSet();
    platform().openDisplay(false, "bench");
    createSurfaces(kScreenWidth, kScreenHeight, 32, false);
    SurfaceSet& set = surfaceSet();
    for (int layer = 0; layer < kLayerCount; ++layer)
        fillSurface(set.layerSurfaces[layer], 0x102030u * static_cast<std::uint32_t>(layer + 1));
    fillSurface(set.brushPlane, 0x00FF00);
    resetDisplayList();
    for (int i = 0; i < 64; ++i) {
        std::uint16_t size = (i % 4 == 0) ? 64 : 32;
        if (spread == Spread::AllLayers)
            addBenchObject(i, 32, size, i % kObjectLayers);
        else if (i < 48)
            addBenchObject(i, 16, 16, 1);
        else
            addBenchObject(i, 32, size, 0);
    }
}

void BM_ComposeScreen(benchmark::State& state) {
    setUpFrame(static_cast<Spread>(state.range(0)));
    composeScreen();
    long before = bench::allocationCount();
    for (auto _ : state) {
        composeScreen();
        benchmark::DoNotOptimize(surfaceSet().backBuffer.pixels.data());
        benchmark::ClobberMemory();
    }
    bench::reportAllocations(state, before);
    releaseAll();
    platform().closeDisplay();
}
BENCHMARK(BM_ComposeScreen)->ArgName("allLayers")->Arg(0)->Arg(1);

// The passes composition is made of, for reading the figures above: one fill
// and one keyed whole-plane blit. The fill finds the back buffer drawn all
// over, as a composed frame leaves it (a fill skips blocks that already hold
// its colour).
void BM_FillFrame(benchmark::State& state) {
    setUpFrame(Spread::MapScreen);
    Surface& back = surfaceSet().backBuffer;
    for (auto _ : state) {
        markSurfaceDrawn(back, 0, 0, back.width, back.height);
        fillSurface(back, 0x808080);
        benchmark::ClobberMemory();
    }
    releaseAll();
    platform().closeDisplay();
}
BENCHMARK(BM_FillFrame);

void BM_KeyedPlaneBlit(benchmark::State& state) {
    setUpFrame(Spread::MapScreen);
    SurfaceSet& set = surfaceSet();
    for (auto _ : state) {
        blitSurface(set.layerSurfaces[1], {0, 0, 640, 480}, set.backBuffer, {0, 0, 640, 480}, 0);
        benchmark::ClobberMemory();
    }
    releaseAll();
    platform().closeDisplay();
}
BENCHMARK(BM_KeyedPlaneBlit);

// Sixteen tasks that each do a little of a toolbar's work: read their words.
std::int16_t gSink;
void benchTask(int slot) { gSink = static_cast<std::int16_t>(gSink + taskTable().slots[slot].words[0]); }

void BM_RunTasks(benchmark::State& state) {
    resetAllTasks();
    for (int i = 0; i < kTaskSlots; ++i) addTask(benchTask, static_cast<std::uint8_t>(i % 3 * 4));
    long before = bench::allocationCount();
    for (auto _ : state) {
        runTasks();
        benchmark::DoNotOptimize(gSink);
    }
    bench::reportAllocations(state, before);
}
BENCHMARK(BM_RunTasks);

// One whole pass of the editor's loop on the fixture project, the cell edit
// screen showing: events, lost-surface check, cursor, the screen's tasks and
// composition, the frame-rate face, presentation on the headless twin.
void BM_EditorFrame(benchmark::State& state) {
    Scenario s{"project"};
    s.frames(2);
    long before = bench::allocationCount();
    for (auto _ : state) runLoopOnce();
    bench::reportAllocations(state, before);
}
BENCHMARK(BM_EditorFrame);

}  // namespace
}  // namespace bf

BENCHMARK_MAIN();
