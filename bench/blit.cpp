// Speed of the surface primitives against SDL's software blitter and a plain
// memcpy of the same bytes, measured in the same run:
//   keyed full-frame blit 640x480 (32- and 24-bit), the 8x8 -> 16x16 keyed
//   char blit, and a 640x480 fill.
// Targets: ours no slower than SDL's for the same work, and the keyed frame
// at most three times the memcpy of its bytes.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/surface.h"

namespace {

constexpr int kW = 640;
constexpr int kH = 480;
constexpr std::uint32_t kKey = 0x000001;

// A plane as the screens leave it: panes and labels over transparent areas,
// about half the pixels keyed, in runs of varying length.
std::uint32_t planePixel(int x, int y) {
    const bool drawn = ((x / 24 + y / 16) % 3 != 0) && !((x * 7 + y * 3) % 11 == 0);
    return drawn ? static_cast<std::uint32_t>(0x204060 + (x ^ y) % 97) : kKey;
}

bf::Surface ourPlane(int bpp) {
    bf::Surface s;
    bf::createSurface(s, kW, kH, bpp);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) bf::writePixel(s, x, y, planePixel(x, y));
    bf::setSurfaceKey(s, kKey);
    return s;
}

SDL_Surface* sdlSurface(int w, int h, int bpp) {
    return SDL_CreateRGBSurfaceWithFormat(0, w, h, bpp * 8,
                                          bpp == 4 ? SDL_PIXELFORMAT_XRGB8888 : SDL_PIXELFORMAT_BGR24);
}

SDL_Surface* sdlPlane(int bpp) {
    SDL_Surface* s = sdlSurface(kW, kH, bpp);
    bf::Surface ours = ourPlane(bpp);
    for (int y = 0; y < kH; ++y)
        std::memcpy(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch,
                    ours.pixels.data() + static_cast<std::size_t>(y) * ours.pitch,
                    static_cast<std::size_t>(kW) * bpp);
    SDL_SetColorKey(s, SDL_TRUE, kKey);
    return s;
}

void BM_KeyedFrame_Ours(benchmark::State& state) {
    const int bpp = static_cast<int>(state.range(0));
    const bf::Surface plane = ourPlane(bpp);
    bf::Surface back;
    bf::createSurface(back, kW, kH, bpp);
    for (auto _ : state) {
        bf::blitSurface(plane, {0, 0, kW, kH}, back, {0, 0, kW, kH}, 0);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kW * kH * bpp);
}

void BM_KeyedFrame_Sdl(benchmark::State& state) {
    const int bpp = static_cast<int>(state.range(0));
    SDL_Surface* plane = sdlPlane(bpp);
    SDL_Surface* back = sdlSurface(kW, kH, bpp);
    for (auto _ : state) {
        SDL_BlitSurface(plane, nullptr, back, nullptr);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kW * kH * bpp);
    SDL_FreeSurface(plane);
    SDL_FreeSurface(back);
}

void BM_Memcpy_Frame(benchmark::State& state) {
    const std::size_t bytes = static_cast<std::size_t>(kW) * kH * static_cast<std::size_t>(state.range(0));
    std::vector<std::uint8_t> from(bytes, 7), to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}

// The char pane's work: one packed 8x8 char, keyed, enlarged to 16x16,
// repeated over a 16x16 block of cells of the destination.
void BM_CharBlit_Ours(benchmark::State& state) {
    const int bpp = static_cast<int>(state.range(0));
    bf::Surface scratch;
    bf::createSurface(scratch, 8, 8, bpp);
    for (int i = 0; i < 64; ++i) bf::writePixel(scratch, i % 8, i / 8, i % 5 == 0 ? kKey : 0x336699u + i);
    bf::setSurfaceKey(scratch, kKey);
    bf::Surface dest;
    bf::createSurface(dest, kW, kH, bpp);
    for (auto _ : state) {
        for (int cell = 0; cell < 256; ++cell)
            bf::blitSurface(scratch, {0, 0, 8, 8}, dest, {16 * (cell % 16), 16 * (cell / 16), 16, 16}, 0);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 256);
}

void BM_CharBlit_Sdl(benchmark::State& state) {
    const int bpp = static_cast<int>(state.range(0));
    SDL_Surface* scratch = sdlSurface(8, 8, bpp);
    bf::Surface ours;
    bf::createSurface(ours, 8, 8, bpp);
    for (int i = 0; i < 64; ++i) bf::writePixel(ours, i % 8, i / 8, i % 5 == 0 ? kKey : 0x336699u + i);
    for (int y = 0; y < 8; ++y)
        std::memcpy(static_cast<std::uint8_t*>(scratch->pixels) + y * scratch->pitch,
                    ours.pixels.data() + static_cast<std::size_t>(y) * ours.pitch,
                    static_cast<std::size_t>(8 * bpp));
    SDL_SetColorKey(scratch, SDL_TRUE, kKey);
    SDL_Surface* dest = sdlSurface(kW, kH, bpp);
    for (auto _ : state) {
        for (int cell = 0; cell < 256; ++cell) {
            SDL_Rect to{16 * (cell % 16), 16 * (cell / 16), 16, 16};
            SDL_BlitScaled(scratch, nullptr, dest, &to);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 256);
    SDL_FreeSurface(scratch);
    SDL_FreeSurface(dest);
}

void BM_Fill_Ours(benchmark::State& state) {
    const int bpp = static_cast<int>(state.range(0));
    bf::Surface s;
    bf::createSurface(s, kW, kH, bpp);
    for (auto _ : state) {
        bf::fillSurfaceRect(s, 0x00000001, 0, 0, kW, kH);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kW * kH * bpp);
}

void BM_Fill_Sdl(benchmark::State& state) {
    const int bpp = static_cast<int>(state.range(0));
    SDL_Surface* s = sdlSurface(kW, kH, bpp);
    for (auto _ : state) {
        SDL_FillRect(s, nullptr, 0x00000001);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kW * kH * bpp);
    SDL_FreeSurface(s);
}

}  // namespace

BENCHMARK(BM_KeyedFrame_Ours)->Arg(4)->Arg(3);
BENCHMARK(BM_KeyedFrame_Sdl)->Arg(4)->Arg(3);
BENCHMARK(BM_Memcpy_Frame)->Arg(4)->Arg(3);
BENCHMARK(BM_CharBlit_Ours)->Arg(4)->Arg(3);
BENCHMARK(BM_CharBlit_Sdl)->Arg(4)->Arg(3);
BENCHMARK(BM_Fill_Ours)->Arg(4)->Arg(3);
BENCHMARK(BM_Fill_Sdl)->Arg(4)->Arg(3);

BENCHMARK_MAIN();
