// The fast blitter. The rectangles are checked once, a plan (row pointers,
// pitches, the source column of every destination column) is made, and one
// row loop picked from a small table by pixel size, key and whether columns
// map one to one runs for every destination row. Whole-frame keyed copies use
// SSE2 when the compiler targets it.
#include <algorithm>
#include <cstring>

#include "platform/surface.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace bf {
namespace {

// Destination widths up to this use the column table; wider ones (never seen
// in the editor) take the reference path.
constexpr int kMaxMappedWidth = 4096;

using RowFn = void (*)(std::uint8_t* dst, const std::uint8_t* src, const int* columns, int count,
                       std::uint32_t key);

// --- one-to-one rows ------------------------------------------------------

void copyRow4(std::uint8_t* dst, const std::uint8_t* src, const int*, int count, std::uint32_t) {
    std::memmove(dst, src, static_cast<std::size_t>(count) * 4);
}

void copyRow3(std::uint8_t* dst, const std::uint8_t* src, const int*, int count, std::uint32_t) {
    std::memmove(dst, src, static_cast<std::size_t>(count) * 3);
}

// Sixteen pixels a step: runs that are wholly key are skipped without a
// store, runs without key are copied, and only mixed ones blend.
void keyRow4(std::uint8_t* dst, const std::uint8_t* src, const int*, int count, std::uint32_t key) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i k = _mm_set1_epi32(static_cast<int>(key));
    for (; i + 16 <= count; i += 16) {
        const auto* s = reinterpret_cast<const __m128i*>(src + i * 4);
        auto* d = reinterpret_cast<__m128i*>(dst + i * 4);
        const __m128i a[4] = {_mm_loadu_si128(s), _mm_loadu_si128(s + 1), _mm_loadu_si128(s + 2),
                              _mm_loadu_si128(s + 3)};
        const __m128i m[4] = {_mm_cmpeq_epi32(a[0], k), _mm_cmpeq_epi32(a[1], k),
                              _mm_cmpeq_epi32(a[2], k), _mm_cmpeq_epi32(a[3], k)};
        const int any = _mm_movemask_epi8(_mm_or_si128(_mm_or_si128(m[0], m[1]), _mm_or_si128(m[2], m[3])));
        if (any == 0) {
            for (int j = 0; j < 4; ++j) _mm_storeu_si128(d + j, a[j]);
            continue;
        }
        const int all = _mm_movemask_epi8(_mm_and_si128(_mm_and_si128(m[0], m[1]), _mm_and_si128(m[2], m[3])));
        if (all == 0xFFFF) continue;
        for (int j = 0; j < 4; ++j) {
            const __m128i old = _mm_loadu_si128(d + j);
            _mm_storeu_si128(d + j, _mm_or_si128(_mm_and_si128(m[j], old), _mm_andnot_si128(m[j], a[j])));
        }
    }
    for (; i + 4 <= count; i += 4) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i * 4));
        const __m128i m = _mm_cmpeq_epi32(a, k);
        auto* d = reinterpret_cast<__m128i*>(dst + i * 4);
        _mm_storeu_si128(d, _mm_or_si128(_mm_and_si128(m, _mm_loadu_si128(d)), _mm_andnot_si128(m, a)));
    }
#endif
    for (; i < count; ++i) {
        std::uint32_t p;
        std::memcpy(&p, src + i * 4, 4);
        if (p != key) std::memcpy(dst + i * 4, &p, 4);
    }
}

inline std::uint32_t load3(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16;
}

inline void store3(std::uint8_t* p, std::uint32_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
    p[2] = static_cast<std::uint8_t>(v >> 16);
}

#if defined(__SSE2__)
// Bytes j+K of the 32-byte pair (x, next) at position j.
template <int K>
inline __m128i later(__m128i x, __m128i next) {
    return _mm_or_si128(_mm_srli_si128(x, K), _mm_slli_si128(next, 16 - K));
}
// Bytes j-K of the pair (previous, x) at position j.
template <int K>
inline __m128i earlier(__m128i x, __m128i previous) {
    return _mm_or_si128(_mm_slli_si128(x, K), _mm_srli_si128(previous, 16 - K));
}
#endif

// 24-bit keyed row. Sixteen pixels are 48 bytes, three registers: compare
// every byte with the key byte of its position, AND the three bytes of each
// pixel at its first byte, then spread that pixel mask back over its bytes.
void keyRow3(std::uint8_t* dst, const std::uint8_t* src, const int*, int count, std::uint32_t key) {
    int i = 0;
#if defined(__SSE2__)
    alignas(16) std::uint8_t pattern[48];
    alignas(16) std::uint8_t starts[48];
    for (int j = 0; j < 48; ++j) {
        pattern[j] = static_cast<std::uint8_t>(key >> (8 * (j % 3)));
        starts[j] = j % 3 == 0 ? 0xFF : 0;
    }
    const __m128i k0 = _mm_load_si128(reinterpret_cast<const __m128i*>(pattern));
    const __m128i k1 = _mm_load_si128(reinterpret_cast<const __m128i*>(pattern + 16));
    const __m128i k2 = _mm_load_si128(reinterpret_cast<const __m128i*>(pattern + 32));
    const __m128i s0 = _mm_load_si128(reinterpret_cast<const __m128i*>(starts));
    const __m128i s1 = _mm_load_si128(reinterpret_cast<const __m128i*>(starts + 16));
    const __m128i s2 = _mm_load_si128(reinterpret_cast<const __m128i*>(starts + 32));
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= count; i += 16) {
        const std::uint8_t* s = src + i * 3;
        std::uint8_t* d = dst + i * 3;
        const __m128i a0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
        const __m128i a1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 16));
        const __m128i a2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 32));
        const __m128i e0 = _mm_cmpeq_epi8(a0, k0);
        const __m128i e1 = _mm_cmpeq_epi8(a1, k1);
        const __m128i e2 = _mm_cmpeq_epi8(a2, k2);
        // Wholly key: nothing to write. No byte like the key's: copy.
        const __m128i e = _mm_and_si128(e0, _mm_and_si128(e1, e2));
        if (_mm_movemask_epi8(e) == 0xFFFF) continue;
        if (_mm_movemask_epi8(_mm_or_si128(e0, _mm_or_si128(e1, e2))) == 0) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d), a0);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 16), a1);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 32), a2);
            continue;
        }
        const __m128i t0 = _mm_and_si128(
            s0, _mm_and_si128(e0, _mm_and_si128(later<1>(e0, e1), later<2>(e0, e1))));
        const __m128i t1 = _mm_and_si128(
            s1, _mm_and_si128(e1, _mm_and_si128(later<1>(e1, e2), later<2>(e1, e2))));
        const __m128i t2 = _mm_and_si128(
            s2, _mm_and_si128(e2, _mm_and_si128(later<1>(e2, zero), later<2>(e2, zero))));
        if (_mm_movemask_epi8(_mm_or_si128(t0, _mm_or_si128(t1, t2))) == 0) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d), a0);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 16), a1);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 32), a2);
            continue;
        }
        const __m128i m0 = _mm_or_si128(t0, _mm_or_si128(earlier<1>(t0, zero), earlier<2>(t0, zero)));
        const __m128i m1 = _mm_or_si128(t1, _mm_or_si128(earlier<1>(t1, t0), earlier<2>(t1, t0)));
        const __m128i m2 = _mm_or_si128(t2, _mm_or_si128(earlier<1>(t2, t1), earlier<2>(t2, t1)));
        const __m128i d0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
        const __m128i d1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + 16));
        const __m128i d2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + 32));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d),
                         _mm_or_si128(_mm_and_si128(m0, d0), _mm_andnot_si128(m0, a0)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 16),
                         _mm_or_si128(_mm_and_si128(m1, d1), _mm_andnot_si128(m1, a1)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 32),
                         _mm_or_si128(_mm_and_si128(m2, d2), _mm_andnot_si128(m2, a2)));
    }
#endif
    for (; i < count; ++i) {
        const std::uint32_t p = load3(src + i * 3);
        if (p != key) store3(dst + i * 3, p);
    }
}

#if defined(__x86_64__) && defined(__GNUC__)
#include <tmmintrin.h>
#define BF_HAVE_SSSE3_ROWS 1

// The 24-bit keyed row with SSSE3, where the processor has it: each group
// of four pixels is gathered into 32-bit lanes and compared with the key
// whole, and the lane masks are spread back over the pixels' bytes. Reads up
// to four bytes past the last pixel, which every surface row allows (the
// next row, or the slack after the last row).
__attribute__((target("ssse3"))) void keyRow3Ssse3(std::uint8_t* dst, const std::uint8_t* src,
                                                    const int* columns, int count,
                                                    std::uint32_t key) {
    const __m128i gather = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    const __m128i spread = _mm_setr_epi8(0, 0, 0, 4, 4, 4, 8, 8, 8, 12, 12, 12, -1, -1, -1, -1);
    const __m128i k = _mm_set1_epi32(static_cast<int>(key));
    int i = 0;
    for (; i + 16 <= count; i += 16) {
        const std::uint8_t* s = src + i * 3;
        auto* d = reinterpret_cast<__m128i*>(dst + i * 3);
        const __m128i a0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
        const __m128i a1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 16));
        const __m128i a2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 32));
        const __m128i q1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 12));
        const __m128i q2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 24));
        const __m128i q3 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 36));
        const __m128i m0 = _mm_cmpeq_epi32(_mm_shuffle_epi8(a0, gather), k);
        const __m128i m1 = _mm_cmpeq_epi32(_mm_shuffle_epi8(q1, gather), k);
        const __m128i m2 = _mm_cmpeq_epi32(_mm_shuffle_epi8(q2, gather), k);
        const __m128i m3 = _mm_cmpeq_epi32(_mm_shuffle_epi8(q3, gather), k);
        const int any = _mm_movemask_epi8(_mm_or_si128(_mm_or_si128(m0, m1), _mm_or_si128(m2, m3)));
        if (any == 0) {
            _mm_storeu_si128(d, a0);
            _mm_storeu_si128(d + 1, a1);
            _mm_storeu_si128(d + 2, a2);
            continue;
        }
        const int all = _mm_movemask_epi8(_mm_and_si128(_mm_and_si128(m0, m1), _mm_and_si128(m2, m3)));
        if (all == 0xFFFF) continue;
        const __m128i b0 = _mm_shuffle_epi8(m0, spread);
        const __m128i b1 = _mm_shuffle_epi8(m1, spread);
        const __m128i b2 = _mm_shuffle_epi8(m2, spread);
        const __m128i b3 = _mm_shuffle_epi8(m3, spread);
        const __m128i n0 = _mm_or_si128(b0, _mm_slli_si128(b1, 12));
        const __m128i n1 = _mm_or_si128(_mm_srli_si128(b1, 4), _mm_slli_si128(b2, 8));
        const __m128i n2 = _mm_or_si128(_mm_srli_si128(b2, 8), _mm_slli_si128(b3, 4));
        _mm_storeu_si128(d, _mm_or_si128(_mm_and_si128(n0, _mm_loadu_si128(d)), _mm_andnot_si128(n0, a0)));
        _mm_storeu_si128(d + 1, _mm_or_si128(_mm_and_si128(n1, _mm_loadu_si128(d + 1)), _mm_andnot_si128(n1, a1)));
        _mm_storeu_si128(d + 2, _mm_or_si128(_mm_and_si128(n2, _mm_loadu_si128(d + 2)), _mm_andnot_si128(n2, a2)));
    }
    if (i < count) keyRow3(dst + i * 3, src + i * 3, columns, count - i, key);
}
#endif

// --- rows through the column table (scaled or mirrored) -------------------

void mapRow4(std::uint8_t* dst, const std::uint8_t* src, const int* columns, int count,
             std::uint32_t) {
    auto* d = reinterpret_cast<std::uint32_t*>(dst);
    for (int i = 0; i < count; ++i) std::memcpy(d + i, src + columns[i], 4);
}

void mapRow4Key(std::uint8_t* dst, const std::uint8_t* src, const int* columns, int count,
                std::uint32_t key) {
    for (int i = 0; i < count; ++i) {
        std::uint32_t p;
        std::memcpy(&p, src + columns[i], 4);
        if (p != key) std::memcpy(dst + i * 4, &p, 4);
    }
}

void mapRow3(std::uint8_t* dst, const std::uint8_t* src, const int* columns, int count,
             std::uint32_t) {
    for (int i = 0; i < count; ++i) store3(dst + i * 3, load3(src + columns[i]));
}

void mapRow3Key(std::uint8_t* dst, const std::uint8_t* src, const int* columns, int count,
                std::uint32_t key) {
    for (int i = 0; i < count; ++i) {
        const std::uint32_t p = load3(src + columns[i]);
        if (p != key) store3(dst + i * 3, p);
    }
}

RowFn bestKeyRow3() {
#if defined(BF_HAVE_SSSE3_ROWS)
    if (__builtin_cpu_supports("ssse3")) return keyRow3Ssse3;
#endif
    return keyRow3;
}

// Row loops by [4-byte][keyed][mapped].
const RowFn kRowTable[2][2][2] = {
    {{copyRow3, mapRow3}, {bestKeyRow3(), mapRow3Key}},
    {{copyRow4, mapRow4}, {keyRow4, mapRow4Key}},
};

int gColumns[kMaxMappedWidth];
Surface gOverlapCopy;   // source copy for a blit within one surface; grows once

bool overlaps(BlitRect a, BlitRect b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

}  // namespace

bool blitSurface(const Surface& source, BlitRect from, Surface& dest, BlitRect to, int mirror) {
    if (source.empty() || dest.empty() || source.bytesPerPixel != dest.bytesPerPixel) return false;
    if (!rectInsideSurface(source, from.x, from.y, from.width, from.height)) return false;
    if (!rectInsideSurface(dest, to.x, to.y, to.width, to.height)) return false;
    if (to.width > kMaxMappedWidth) return blitSurfaceReference(source, from, dest, to, mirror);

    const Surface* src = &source;
    if (src == &dest && overlaps(from, to)) {
        // Work from a copy of the source rectangle, so no pixel is read after it was written.
        Surface& copy = gOverlapCopy;
        if (copy.bytesPerPixel != source.bytesPerPixel || copy.width < from.width ||
            copy.height < from.height)
            createSurface(copy, std::max(from.width, copy.width), std::max(from.height, copy.height),
                          source.bytesPerPixel);
        for (int row = 0; row < from.height; ++row)
            std::memcpy(copy.pixels.data() + static_cast<std::size_t>(row) * copy.pitch,
                        source.pixels.data() + static_cast<std::size_t>(from.y + row) * source.pitch +
                            from.x * source.bytesPerPixel,
                        static_cast<std::size_t>(from.width) * source.bytesPerPixel);
        copy.hasKey = source.hasKey;
        copy.colorKey = source.colorKey;
        src = &copy;
        from.x = 0;
        from.y = 0;
    }

    const int bpp = src->bytesPerPixel;
    const bool mapped = from.width != to.width || (mirror & MirrorLeftRight) != 0;
    const RowFn row = kRowTable[bpp == 4][src->hasKey][mapped];
    if (mapped) {
        for (int dx = 0; dx < to.width; ++dx) {
            int u = static_cast<int>(static_cast<long long>(dx) * from.width / to.width);
            if (mirror & MirrorLeftRight) u = from.width - 1 - u;
            gColumns[dx] = u * bpp;
        }
    }
    const std::uint8_t* srcFirst = src->pixels.data() + from.x * bpp;
    std::uint8_t* dstRow = dest.pixels.data() + static_cast<std::size_t>(to.y) * dest.pitch + to.x * bpp;
    const bool sameHeight = from.height == to.height;
    for (int dy = 0; dy < to.height; ++dy, dstRow += dest.pitch) {
        int v = sameHeight ? dy : static_cast<int>(static_cast<long long>(dy) * from.height / to.height);
        if (mirror & MirrorUpDown) v = from.height - 1 - v;
        row(dstRow, srcFirst + static_cast<std::size_t>(from.y + v) * src->pitch, gColumns, to.width,
            src->colorKey);
    }
    return true;
}

}  // namespace bf
