// Software surfaces: the fast blitter against the reference over many sizes,
// formats, keys and mirrors; rectangles outside a surface; fills.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/surface.h"

namespace bf {
namespace {

constexpr std::uint32_t kKey = 0x000008;

// A surface of random pixels from a few colours, so that keyed runs of every
// length occur. Besides the key there are colours that differ from it in one
// byte only, and colours whose bytes make the key's bytes across two pixels.
Surface noisySurface(int width, int height, int bytesPerPixel, std::mt19937& random) {
    static constexpr std::uint32_t kColours[] = {kKey,     0x000009, 0x000108, 0x010008,
                                                 0x080000, 0x000800, 0x123456, 0xFFFFFF};
    Surface s;
    createSurface(s, width, height, bytesPerPixel);
    std::uniform_int_distribution<int> pick(0, 7);
    std::bernoulli_distribution keyRun(0.5);
    for (int y = 0; y < height; ++y) {
        const bool keyed = keyRun(random);   // half the rows are mostly key
        for (int x = 0; x < width; ++x)
            writePixel(s, x, y, keyed && pick(random) < 5 ? kKey : kColours[pick(random)]);
    }
    return s;
}

void expectSamePixels(const Surface& a, const Surface& b) {
    ASSERT_EQ(a.width, b.width);
    ASSERT_EQ(a.height, b.height);
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            ASSERT_EQ(readPixel(a, x, y), readPixel(b, x, y)) << "at " << x << "," << y;
}

struct BlitCase {
    int sw, sh, dw, dh;
};

// Every kernel set the processor has, the best one restored afterwards.
template <typename Body>
void forEachKernelSet(Body body) {
    for (BlitKernels kernels : {BlitKernels::Plain, BlitKernels::Sse, BlitKernels::Avx2}) {
        if (!useBlitKernels(kernels)) continue;
        SCOPED_TRACE(testing::Message() << "kernels " << static_cast<int>(kernels));
        body();
    }
    useBlitKernels(bestBlitKernels());
}

TEST(SurfaceBlit, FastPathsMatchTheReference) {
    // Unscaled widths around the 4- and 16-pixel steps of the vector loops,
    // the char blit 8 -> 16, shrinking, and uneven stretches.
    static constexpr BlitCase kCases[] = {
        {1, 1, 1, 1},    {3, 2, 3, 2},    {13, 5, 13, 5},  {16, 3, 16, 3},  {17, 4, 17, 4},
        {47, 3, 47, 3},  {64, 9, 64, 9},  {8, 8, 16, 16},  {16, 16, 8, 8},  {7, 5, 23, 11},
        {30, 20, 9, 31}, {1, 6, 5, 1},    {33, 7, 66, 7},  {5, 3, 10, 6},  {40, 2, 40, 2},
        {71, 3, 71, 3},  {96, 2, 96, 2},
    };
    forEachKernelSet([&] {
    std::mt19937 random(7);
    for (int bpp : {3, 4})
        for (bool keyed : {false, true})
            for (int mirror = 0; mirror < 4; ++mirror)
                for (const BlitCase& c : kCases) {
                    SCOPED_TRACE(testing::Message() << "bpp " << bpp << " key " << keyed << " mirror "
                                                    << mirror << " " << c.sw << "x" << c.sh << "->"
                                                    << c.dw << "x" << c.dh);
                    Surface source = noisySurface(c.sw + 3, c.sh + 2, bpp, random);
                    if (keyed) setSurfaceKey(source, kKey);
                    Surface fast = noisySurface(c.dw + 5, c.dh + 4, bpp, random);
                    Surface slow = fast;
                    const BlitRect from{2, 1, c.sw, c.sh};
                    const BlitRect to{3, 2, c.dw, c.dh};
                    ASSERT_TRUE(blitSurface(source, from, fast, to, mirror));
                    ASSERT_TRUE(blitSurfaceReference(source, from, slow, to, mirror));
                    expectSamePixels(fast, slow);
                }
    });
}

TEST(SurfaceBlit, WholeKeyedFrameMatchesTheReference) {
    forEachKernelSet([] {
    std::mt19937 random(11);
    for (int bpp : {3, 4}) {
        Surface source = noisySurface(640, 480, bpp, random);
        setSurfaceKey(source, kKey);
        Surface fast = noisySurface(640, 480, bpp, random);
        Surface slow = fast;
        blitSurface(source, {0, 0, 640, 480}, fast, {0, 0, 640, 480}, 0);
        blitSurfaceReference(source, {0, 0, 640, 480}, slow, {0, 0, 640, 480}, 0);
        expectSamePixels(fast, slow);
    }
    });
}

// A plane cleared with its key, then drawn into by every kind of operation at
// places that do not fall on block edges: keyed blits from it must draw what
// the reference draws, so no block with a drawn pixel may be taken as blank.
TEST(SurfaceBlit, KeyedBlitsFromAClearedPlaneSeeEverythingDrawnIntoIt) {
    std::mt19937 random(5);
    const auto expectLikeReference = [&](const Surface& from) {
        for (const BlitRect r : {BlitRect{0, 0, 200, 90}, BlitRect{5, 7, 131, 70}}) {
            Surface fast = noisySurface(210, 95, from.bytesPerPixel, random);
            Surface slow = fast;
            blitSurface(from, r, fast, {3, 2, r.width, r.height}, 0);
            blitSurfaceReference(from, r, slow, {3, 2, r.width, r.height}, 0);
            expectSamePixels(fast, slow);
        }
    };
    const auto clearedPlane = [](int bpp) {
        Surface plane;
        createSurface(plane, 200, 90, bpp);
        setSurfaceKey(plane, kKey);
        fillSurface(plane, kKey);
        return plane;
    };
    for (int bpp : {3, 4}) {
        SCOPED_TRACE(bpp);
        Surface plane = clearedPlane(bpp);
        Surface piece = noisySurface(21, 13, bpp, random);
        setSurfaceKey(piece, kKey);
        fillSurfaceRect(plane, 0x123456, 3, 5, 30, 2);            // a colour
        fillSurfaceRect(plane, 0x654321, 40, 10, 50, 30);
        fillSurfaceRect(plane, kKey, 41, 11, 47, 27);               // key over most of it again
        writePixel(plane, 199, 89, 0x00FF00);                        // the last pixel
        writePixel(plane, 120, 3, 0x000009);                         // one byte off the key
        blitSurface(piece, {0, 0, 21, 13}, plane, {150, 60, 21, 13}, 0);
        blitSurfaceTiled(piece, {0, 0, 7, 5}, plane, {100, 40, 30, 11});
        expectLikeReference(plane);
        Surface other = plane;                                       // a copy keeps its blocks
        setSurfaceKey(other, 0x123456);                              // a key that is not the blank colour
        expectLikeReference(other);

        Surface locked = clearedPlane(bpp);
        const SurfaceLock lock = lockSurface(locked);
        lock.pixels[static_cast<std::size_t>(77) * lock.pitch + 5 * bpp] = 0x42;   // written directly
        unlockSurface(locked);
        expectLikeReference(locked);
    }
}

TEST(SurfaceBlit, TiledBlitIsOneBlitPerCopy) {
    struct Case {
        BlitRect from, to;
    };
    static constexpr Case kCases[] = {
        {{2, 1, 8, 8}, {3, 4, 256, 416}},   // a frame's interior, whole copies
        {{0, 0, 5, 3}, {1, 1, 23, 8}},      // copies cut at the right and bottom
        {{4, 2, 16, 1}, {0, 9, 64, 1}},     // a one-row edge piece
        {{1, 0, 1, 16}, {7, 0, 1, 60}},     // a one-column edge piece
        {{0, 0, 9, 9}, {2, 2, 4, 4}},       // smaller than one copy
    };
    std::mt19937 random(9);
    forEachKernelSet([&] {
        for (int bpp : {3, 4})
            for (bool keyed : {false, true})
                for (const Case& c : kCases) {
                    Surface piece = noisySurface(24, 20, bpp, random);
                    if (keyed) setSurfaceKey(piece, kKey);
                    Surface fast = noisySurface(270, 430, bpp, random);
                    Surface slow = fast;
                    ASSERT_TRUE(blitSurfaceTiled(piece, c.from, fast, c.to));
                    for (int y = 0; y < c.to.height; y += c.from.height)
                        for (int x = 0; x < c.to.width; x += c.from.width) {
                            const int w = std::min(c.from.width, c.to.width - x);
                            const int h = std::min(c.from.height, c.to.height - y);
                            blitSurfaceReference(piece, {c.from.x, c.from.y, w, h}, slow,
                                                 {c.to.x + x, c.to.y + y, w, h}, 0);
                        }
                    expectSamePixels(fast, slow);
                }
    });
    Surface piece, dest;
    createSurface(piece, 8, 8, 4);
    createSurface(dest, 16, 16, 4);
    EXPECT_FALSE(blitSurfaceTiled(piece, {0, 0, 8, 8}, dest, {10, 0, 8, 8}));   // past the edge
}

TEST(SurfaceBlit, OverlappingBlitWithinOneSurfaceReadsTheOldPixels) {
    std::mt19937 random(3);
    for (int bpp : {3, 4})
        for (int mirror = 0; mirror < 4; ++mirror) {
            Surface fast = noisySurface(40, 30, bpp, random);
            setSurfaceKey(fast, kKey);
            Surface slow = fast;
            blitSurface(fast, {0, 0, 20, 20}, fast, {5, 3, 20, 20}, mirror);
            blitSurfaceReference(slow, {0, 0, 20, 20}, slow, {5, 3, 20, 20}, mirror);
            expectSamePixels(fast, slow);
        }
}

TEST(SurfaceBlit, MirrorThreeTurnsByHalfACircleAndTwiceGivesTheOriginal) {
    Surface picture;
    createSurface(picture, 3, 2, 4);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) writePixel(picture, x, y, static_cast<std::uint32_t>(0x10 * y + x + 1));
    Surface turned;
    createSurface(turned, 3, 2, 4);
    blitSurface(picture, {0, 0, 3, 2}, turned, {0, 0, 3, 2}, MirrorBoth);
    EXPECT_EQ(readPixel(turned, 0, 0), 0x13u);   // bottom right comes to the top left
    EXPECT_EQ(readPixel(turned, 2, 1), 0x01u);
    EXPECT_EQ(readPixel(turned, 1, 0), 0x12u);
    Surface back;
    createSurface(back, 3, 2, 4);
    blitSurface(turned, {0, 0, 3, 2}, back, {0, 0, 3, 2}, MirrorBoth);
    expectSamePixels(back, picture);
}

TEST(SurfaceBlit, NothingIsDrawnForRectanglesOutsideOrMismatchedSurfaces) {
    Surface source;
    createSurface(source, 16, 16, 4);
    fillSurface(source, 0xABCDEF);
    struct Case {
        BlitRect from, to;
    };
    static constexpr Case kRefused[] = {
        {{-1, 0, 8, 8}, {0, 0, 8, 8}},    // source starts outside
        {{10, 10, 8, 8}, {0, 0, 8, 8}},   // source runs past its edge
        {{0, 0, 8, 8}, {28, 0, 8, 8}},    // destination runs past its edge
        {{0, 0, 8, 8}, {0, -4, 8, 8}},    // destination starts above
        {{0, 0, 0, 8}, {0, 0, 8, 8}},     // empty source
        {{0, 0, 8, 8}, {0, 0, 8, -2}},    // negative height
    };
    for (const Case& c : kRefused) {
        Surface dest;
        createSurface(dest, 32, 32, 4);
        EXPECT_FALSE(blitSurface(source, c.from, dest, c.to, 0));
        EXPECT_FALSE(blitSurfaceReference(source, c.from, dest, c.to, 0));
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) ASSERT_EQ(readPixel(dest, x, y), 0u);
    }
    Surface other;
    createSurface(other, 32, 32, 3);
    EXPECT_FALSE(blitSurface(source, {0, 0, 8, 8}, other, {0, 0, 8, 8}, 0));
    Surface empty;
    EXPECT_FALSE(blitSurface(empty, {0, 0, 1, 1}, other, {0, 0, 1, 1}, 0));
}

TEST(SurfaceFormat, TwentyFourBitPixelsAreBlueGreenRedAndTheKeyWorks) {
    Surface source;
    createSurface(source, 2, 1, 3);
    writePixel(source, 0, 0, kKey);
    writePixel(source, 1, 0, 0x112233);
    EXPECT_EQ(source.pixels[0], 0x08);
    EXPECT_EQ(source.pixels[1], 0x00);
    EXPECT_EQ(source.pixels[2], 0x00);
    EXPECT_EQ(source.pixels[3], 0x33);
    EXPECT_EQ(source.pixels[5], 0x11);
    setSurfaceKey(source, kKey);
    Surface dest;
    createSurface(dest, 2, 1, 3);
    fillSurface(dest, 0x445566);
    blitSurface(source, {0, 0, 2, 1}, dest, {0, 0, 2, 1}, 0);
    EXPECT_EQ(readPixel(dest, 0, 0), 0x445566u);
    EXPECT_EQ(readPixel(dest, 1, 0), 0x112233u);
}

TEST(SurfaceFormat, RowsArePaddedToFourBytes) {
    Surface s;
    ASSERT_TRUE(createSurface(s, 13, 2, 3));
    EXPECT_EQ(s.pitch, 40);
    EXPECT_FALSE(createSurface(s, 0, 5, 4));
    EXPECT_TRUE(s.empty());
    EXPECT_FALSE(createSurface(s, 5, 5, 2));
}

TEST(SurfaceFill, FillsExactlyTheRectangleOrNothing) {
    for (int bpp : {3, 4}) {
        Surface s;
        createSurface(s, 10, 8, bpp);
        fillSurfaceRect(s, 0x0A0B0C, 2, 3, 5, 4);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 10; ++x) {
                const bool inside = x >= 2 && x < 7 && y >= 3 && y < 7;
                ASSERT_EQ(readPixel(s, x, y), inside ? 0x0A0B0Cu : 0u) << x << "," << y;
            }
        fillSurfaceRect(s, 0xFFFFFF, 8, 0, 3, 1);   // reaches past the right edge
        fillSurfaceRect(s, 0xFFFFFF, 0, -1, 2, 2);
        EXPECT_EQ(readPixel(s, 9, 0), 0u);
        EXPECT_EQ(readPixel(s, 0, 0), 0u);
    }
}

// Fills of the blank colour write only blocks that may hold something else:
// after a random mix of drawing and clearing, every pixel must still be what
// a plain model of the same operations says.
TEST(SurfaceFill, ClearingWritesEveryPixelThatWasDrawn) {
    constexpr int kW = 75, kH = 37;
    std::mt19937 random(13);
    std::uniform_int_distribution<int> px(0, kW - 1), py(0, kH - 1), colourPick(0, 3);
    static constexpr std::uint32_t kColours[] = {kKey, 0x102030, 0x000009, 0xFFFFFF};
    for (int bpp : {3, 4}) {
        Surface s;
        createSurface(s, kW, kH, bpp);
        std::vector<std::uint32_t> model(kW * kH, 0);
        const auto fillModel = [&](std::uint32_t c, int x, int y, int w, int h) {
            for (int yy = y; yy < y + h; ++yy)
                for (int xx = x; xx < x + w; ++xx) model[static_cast<std::size_t>(yy * kW + xx)] = c;
        };
        fillSurface(s, kKey);
        fillModel(kKey, 0, 0, kW, kH);
        for (int step = 0; step < 300; ++step) {
            const int x = px(random), y = py(random);
            const int w = std::uniform_int_distribution<int>(1, kW - x)(random);
            const int h = std::uniform_int_distribution<int>(1, kH - y)(random);
            const std::uint32_t c = kColours[colourPick(random)];
            if (step % 3 == 0) {
                writePixel(s, x, y, c);
                fillModel(c, x, y, 1, 1);
            } else {
                fillSurfaceRect(s, c, x, y, w, h);
                fillModel(c, x, y, w, h);
            }
            if (step % 50 == 49) {   // now and then the whole surface, in a new colour
                fillSurface(s, c);
                fillModel(c, 0, 0, kW, kH);
            }
            for (int yy = 0; yy < kH; ++yy)
                for (int xx = 0; xx < kW; ++xx)
                    ASSERT_EQ(readPixel(s, xx, yy), model[static_cast<std::size_t>(yy * kW + xx)])
                        << "step " << step << " at " << xx << "," << yy;
        }
    }
}

}  // namespace
}  // namespace bf
