// The fast blitter. The rectangles are checked once, a plan (row pointers,
// pitches, the source column of every destination column) is made, and one
// row loop picked from a small table by pixel size, key and whether columns
// map one to one runs for every destination row. Keyed rows use the widest
// vector kernels the processor has (AVX2, else SSE2/SSSE3), chosen at start.
// Unscaled keyed blits read only the source blocks that something was drawn
// into (the block flags of Surface); the chars' 2x enlargement has its own
// loops; a repeated piece is laid out in a row buffer once per source row.
#include <algorithm>
#include <cstring>

#include "platform/surface.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#include <tmmintrin.h>
#define BF_HAVE_X86_KERNELS 1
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

void keyRow4Plain(std::uint8_t* dst, const std::uint8_t* src, const int*, int count,
                  std::uint32_t key) {
    for (int i = 0; i < count; ++i) {
        std::uint32_t p;
        std::memcpy(&p, src + i * 4, 4);
        if (p != key) std::memcpy(dst + i * 4, &p, 4);
    }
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
void keyRow3Plain(std::uint8_t* dst, const std::uint8_t* src, const int*, int count,
                  std::uint32_t key) {
    for (int i = 0; i < count; ++i) {
        const std::uint32_t p = load3(src + i * 3);
        if (p != key) store3(dst + i * 3, p);
    }
}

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

#if defined(BF_HAVE_X86_KERNELS)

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


#if defined(BF_HAVE_X86_KERNELS)
// 32-bit keyed row with AVX2: 32 pixels a step, as keyRow4 does with 16.
__attribute__((target("avx2"))) void keyRow4Avx2(std::uint8_t* dst, const std::uint8_t* src,
                                                  const int* columns, int count, std::uint32_t key) {
    const __m256i k = _mm256_set1_epi32(static_cast<int>(key));
    int i = 0;
    for (; i + 32 <= count; i += 32) {
        const auto* s = reinterpret_cast<const __m256i*>(src + i * 4);
        auto* d = reinterpret_cast<__m256i*>(dst + i * 4);
        const __m256i a[4] = {_mm256_loadu_si256(s), _mm256_loadu_si256(s + 1), _mm256_loadu_si256(s + 2),
                              _mm256_loadu_si256(s + 3)};
        const __m256i m[4] = {_mm256_cmpeq_epi32(a[0], k), _mm256_cmpeq_epi32(a[1], k),
                              _mm256_cmpeq_epi32(a[2], k), _mm256_cmpeq_epi32(a[3], k)};
        const int any = _mm256_movemask_epi8(
            _mm256_or_si256(_mm256_or_si256(m[0], m[1]), _mm256_or_si256(m[2], m[3])));
        if (any == 0) {
            for (int j = 0; j < 4; ++j) _mm256_storeu_si256(d + j, a[j]);
            continue;
        }
        const int all = _mm256_movemask_epi8(
            _mm256_and_si256(_mm256_and_si256(m[0], m[1]), _mm256_and_si256(m[2], m[3])));
        if (all == -1) continue;
        for (int j = 0; j < 4; ++j) {
            const int part = _mm256_movemask_epi8(m[j]);
            if (part == -1) continue;
            if (part == 0) {
                _mm256_storeu_si256(d + j, a[j]);
                continue;
            }
            _mm256_storeu_si256(d + j, _mm256_blendv_epi8(a[j], _mm256_loadu_si256(d + j), m[j]));
        }
    }
    for (; i + 8 <= count; i += 8) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i * 4));
        const __m256i m = _mm256_cmpeq_epi32(a, k);
        auto* d = reinterpret_cast<__m256i*>(dst + i * 4);
        _mm256_storeu_si256(d, _mm256_blendv_epi8(a, _mm256_loadu_si256(d), m));
    }
    if (i < count) keyRow4Plain(dst + i * 4, src + i * 4, columns, count - i, key);
}

__attribute__((target("avx2"))) inline __m256i loadTwo(const std::uint8_t* low, const std::uint8_t* high) {
    return _mm256_inserti128_si256(
        _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(low))),
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(high)), 1);
}

// 24-bit keyed row with AVX2, 32 pixels (96 bytes) a step. Each 128-bit lane
// takes four pixels (12 bytes, loaded as 16) so that a shuffle gathers them
// into 32-bit lanes for whole-pixel compares. The pixel masks are spread back
// over the pixels' bytes and moved, 32-bit word by word, into the row's own
// byte order, so that mixed steps blend three whole registers of source and
// destination. Reads up to four bytes past the last pixel, which every
// surface row allows (the next row, or the slack after the last row).
__attribute__((target("avx2"))) void keyRow3Avx2(std::uint8_t* dst, const std::uint8_t* src,
                                                  const int* columns, int count, std::uint32_t key) {
    const __m256i gather = _mm256_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1, 0, 1,
                                            2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    const __m256i spread = _mm256_setr_epi8(0, 0, 0, 4, 4, 4, 8, 8, 8, 12, 12, 12, -1, -1, -1, -1, 0,
                                            0, 0, 4, 4, 4, 8, 8, 8, 12, 12, 12, -1, -1, -1, -1);
    // Group g's 24 mask bytes are words 0-2 and 4-6 of its register; in the
    // row they are words 6g..6g+5 of the three output registers.
    const __m256i firstSix = _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 0, 1);     // out0: g0 0-5, g1 0-1
    const __m256i secondFour = _mm256_setr_epi32(2, 4, 5, 6, 0, 1, 2, 4);   // out1: g1 2-5, g2 0-3
    const __m256i lastSix = _mm256_setr_epi32(5, 6, 0, 1, 2, 4, 5, 6);      // out2: g2 4-5, g3 0-5
    const __m256i k = _mm256_set1_epi32(static_cast<int>(key));
    int i = 0;
    for (; i + 32 <= count; i += 32) {
        const std::uint8_t* s = src + i * 3;
        std::uint8_t* d = dst + i * 3;
        __m256i m[4];
        for (int g = 0; g < 4; ++g)
            m[g] = _mm256_cmpeq_epi32(_mm256_shuffle_epi8(loadTwo(s + 24 * g, s + 24 * g + 12), gather), k);
        const int any = _mm256_movemask_epi8(
            _mm256_or_si256(_mm256_or_si256(m[0], m[1]), _mm256_or_si256(m[2], m[3])));
        const __m256i a0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s));
        const __m256i a1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + 32));
        const __m256i a2 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + 64));
        auto* out = reinterpret_cast<__m256i*>(d);
        if (any == 0) {
            _mm256_storeu_si256(out, a0);
            _mm256_storeu_si256(out + 1, a1);
            _mm256_storeu_si256(out + 2, a2);
            continue;
        }
        const int all = _mm256_movemask_epi8(
            _mm256_and_si256(_mm256_and_si256(m[0], m[1]), _mm256_and_si256(m[2], m[3])));
        if (all == -1) continue;
        __m256i b[4];
        for (int g = 0; g < 4; ++g) b[g] = _mm256_shuffle_epi8(m[g], spread);
        const __m256i k0 = _mm256_blend_epi32(_mm256_permutevar8x32_epi32(b[0], firstSix),
                                              _mm256_permutevar8x32_epi32(b[1], firstSix), 0xC0);
        const __m256i k1 = _mm256_blend_epi32(_mm256_permutevar8x32_epi32(b[1], secondFour),
                                              _mm256_permutevar8x32_epi32(b[2], secondFour), 0xF0);
        const __m256i k2 = _mm256_blend_epi32(_mm256_permutevar8x32_epi32(b[2], lastSix),
                                              _mm256_permutevar8x32_epi32(b[3], lastSix), 0xFC);
        _mm256_storeu_si256(out, _mm256_blendv_epi8(a0, _mm256_loadu_si256(out), k0));
        _mm256_storeu_si256(out + 1, _mm256_blendv_epi8(a1, _mm256_loadu_si256(out + 1), k1));
        _mm256_storeu_si256(out + 2, _mm256_blendv_epi8(a2, _mm256_loadu_si256(out + 2), k2));
    }
    if (i < count) keyRow3Ssse3(dst + i * 3, src + i * 3, columns, count - i, key);
}
#endif

// --- the chars' enlargement: every source pixel twice -------------------

// A 24-bit pixel is read as a word (the byte after it is always inside the
// surface) and its two copies written as four bytes and two.
template <int Bpp, bool Keyed, bool Reversed>
void doubleRow(std::uint8_t* dst, const std::uint8_t* src, int sourceCount, std::uint32_t key) {
    for (int u = 0; u < sourceCount; ++u) {
        const std::uint8_t* p = src + (Reversed ? sourceCount - 1 - u : u) * Bpp;
        std::uint32_t v;
        std::memcpy(&v, p, 4);
        if constexpr (Bpp == 3) v &= 0xFFFFFF;
        if (Keyed && v == key) continue;
        std::uint8_t* q = dst + 2 * u * Bpp;
        if constexpr (Bpp == 4) {
            const std::uint64_t two = static_cast<std::uint64_t>(v) << 32 | v;
            std::memcpy(q, &two, 8);
        } else {
            const std::uint32_t head = v | v << 24;
            const auto tail = static_cast<std::uint16_t>(v >> 8);
            std::memcpy(q, &head, 4);
            std::memcpy(q + 4, &tail, 2);
        }
    }
}

using DoubleFn = void (*)(std::uint8_t*, const std::uint8_t*, int, std::uint32_t);
// By [4-byte][keyed][reversed].
constexpr DoubleFn kDoubleTable[2][2][2] = {
    {{doubleRow<3, false, false>, doubleRow<3, false, true>},
     {doubleRow<3, true, false>, doubleRow<3, true, true>}},
    {{doubleRow<4, false, false>, doubleRow<4, false, true>},
     {doubleRow<4, true, false>, doubleRow<4, true, true>}},
};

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

bool processorHas(BlitKernels kernels) {
    switch (kernels) {
        case BlitKernels::Plain: return true;
#if defined(BF_HAVE_X86_KERNELS)
        case BlitKernels::Sse: return true;
        case BlitKernels::Avx2: return __builtin_cpu_supports("avx2") != 0;
#endif
        default: return false;
    }
}

BlitKernels bestAvailable() {
    if (processorHas(BlitKernels::Avx2)) return BlitKernels::Avx2;
    if (processorHas(BlitKernels::Sse)) return BlitKernels::Sse;
    return BlitKernels::Plain;
}

// Row loops by [4-byte][keyed][mapped]; the keyed one-to-one rows follow the kernels.
RowFn gRowTable[2][2][2] = {
    {{copyRow3, mapRow3}, {keyRow3Plain, mapRow3Key}},
    {{copyRow4, mapRow4}, {keyRow4Plain, mapRow4Key}},
};
BlitKernels gKernels = BlitKernels::Plain;

void installKernels(BlitKernels kernels) {
    gKernels = kernels;
    RowFn row3 = keyRow3Plain;
    RowFn row4 = keyRow4Plain;
#if defined(BF_HAVE_X86_KERNELS)
    if (kernels == BlitKernels::Sse) {
        row3 = __builtin_cpu_supports("ssse3") ? keyRow3Ssse3 : keyRow3;
        row4 = keyRow4;
    } else if (kernels == BlitKernels::Avx2) {
        row3 = keyRow3Avx2;
        row4 = keyRow4Avx2;
    }
#endif
    gRowTable[0][1][0] = row3;
    gRowTable[1][1][0] = row4;
}

[[maybe_unused]] const bool gKernelsChosen = [] {
    installKernels(bestAvailable());
    return true;
}();

int gColumns[kMaxMappedWidth];
Surface gOverlapCopy;   // source copy for a blit within one surface; grows once
// One row of a repeated piece, laid out across the destination's width, with
// slack for the kernels' reads past the last pixel.
std::uint8_t gTiledRow[kMaxMappedWidth * 4 + 32];

bool overlaps(BlitRect a, BlitRect b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

bool refused(const Surface& source, BlitRect from, const Surface& dest, BlitRect to) {
    return source.empty() || dest.empty() || source.bytesPerPixel != dest.bytesPerPixel ||
           !rectInsideSurface(source, from.x, from.y, from.width, from.height) ||
           !rectInsideSurface(dest, to.x, to.y, to.width, to.height);
}

// An unscaled, unmirrored keyed blit that reads only the source blocks that
// may hold something other than the key: the others would draw nothing.
void blitDrawnBlocks(const Surface& src, BlitRect from, Surface& dest, BlitRect to, RowFn row) {
    const int bpp = src.bytesPerPixel;
    const int firstColumn = from.x / kSurfaceTileWidth;
    const int lastColumn = (from.x + from.width - 1) / kSurfaceTileWidth;
    int y = 0;
    while (y < from.height) {
        const int sy = from.y + y;
        const int tileRow = sy / kSurfaceTileHeight;
        const int bandEnd = std::min(from.height, (tileRow + 1) * kSurfaceTileHeight - from.y);
        const std::uint8_t* flags = src.tiles.data() + static_cast<std::size_t>(tileRow) * src.tileColumns;
        // Runs of drawn blocks in this band, as source pixel ranges.
        int runs[kMaxMappedWidth / kSurfaceTileWidth + 1][2];
        int runCount = 0;
        for (int c = firstColumn; c <= lastColumn;) {
            if (!flags[c]) {
                ++c;
                continue;
            }
            const int start = c;
            while (c <= lastColumn && flags[c]) ++c;
            runs[runCount][0] = std::max(from.x, start * kSurfaceTileWidth);
            runs[runCount][1] = std::min(from.x + from.width, c * kSurfaceTileWidth);
            ++runCount;
        }
        if (runCount > 0) {
            for (int r = y; r < bandEnd; ++r) {
                const std::uint8_t* srcRow = src.pixels.data() + static_cast<std::size_t>(from.y + r) * src.pitch;
                std::uint8_t* dstRow = dest.pixels.data() + static_cast<std::size_t>(to.y + r) * dest.pitch;
                for (int k = 0; k < runCount; ++k)
                    row(dstRow + (to.x + runs[k][0] - from.x) * bpp, srcRow + runs[k][0] * bpp, nullptr,
                        runs[k][1] - runs[k][0], src.colorKey);
            }
        }
        y = bandEnd;
    }
}

}  // namespace

BlitKernels bestBlitKernels() { return bestAvailable(); }
BlitKernels blitKernelsInUse() { return gKernels; }

bool useBlitKernels(BlitKernels kernels) {
    if (!processorHas(kernels)) return false;
    installKernels(kernels);
    return true;
}

bool blitSurface(const Surface& source, BlitRect from, Surface& dest, BlitRect to, int mirror) {
    if (refused(source, from, dest, to)) return false;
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
        markSurfaceDrawn(copy, 0, 0, copy.width, copy.height);
        copy.hasKey = source.hasKey;
        copy.colorKey = source.colorKey;
        src = &copy;
        from.x = 0;
        from.y = 0;
    }
    markSurfaceDrawn(dest, to.x, to.y, to.width, to.height);

    const int bpp = src->bytesPerPixel;
    const bool keyed = src->hasKey;
    if (to.width == 2 * from.width && to.height == 2 * from.height) {
        const DoubleFn twice = kDoubleTable[bpp == 4][keyed][(mirror & MirrorLeftRight) != 0];
        const std::uint8_t* srcFirst = src->pixels.data() + from.x * bpp;
        std::uint8_t* dstRow = dest.pixels.data() + static_cast<std::size_t>(to.y) * dest.pitch + to.x * bpp;
        for (int dy = 0; dy < to.height; ++dy, dstRow += dest.pitch) {
            int v = dy / 2;
            if (mirror & MirrorUpDown) v = from.height - 1 - v;
            twice(dstRow, srcFirst + static_cast<std::size_t>(from.y + v) * src->pitch, from.width,
                  src->colorKey);
        }
        return true;
    }

    const bool mapped = from.width != to.width || (mirror & MirrorLeftRight) != 0;
    const RowFn row = gRowTable[bpp == 4][keyed][mapped];
    const bool sameHeight = from.height == to.height;
    if (keyed && !mapped && sameHeight && mirror == 0 && src->colorKey == src->blankColour) {
        blitDrawnBlocks(*src, from, dest, to, row);
        return true;
    }
    if (mapped) {
        for (int dx = 0; dx < to.width; ++dx) {
            int u = static_cast<int>(static_cast<long long>(dx) * from.width / to.width);
            if (mirror & MirrorLeftRight) u = from.width - 1 - u;
            gColumns[dx] = u * bpp;
        }
    }
    const std::uint8_t* srcFirst = src->pixels.data() + from.x * bpp;
    std::uint8_t* dstRow = dest.pixels.data() + static_cast<std::size_t>(to.y) * dest.pitch + to.x * bpp;
    for (int dy = 0; dy < to.height; ++dy, dstRow += dest.pitch) {
        int v = sameHeight ? dy : static_cast<int>(static_cast<long long>(dy) * from.height / to.height);
        if (mirror & MirrorUpDown) v = from.height - 1 - v;
        row(dstRow, srcFirst + static_cast<std::size_t>(from.y + v) * src->pitch, gColumns, to.width,
            src->colorKey);
    }
    return true;
}

bool blitSurfaceTiled(const Surface& source, BlitRect from, Surface& dest, BlitRect to) {
    if (refused(source, from, dest, to)) return false;
    if (to.width > kMaxMappedWidth || (&source == &dest && overlaps(from, to))) {
        // Piece by piece, each copy seeing what the ones before it drew.
        for (int y = 0; y < to.height; y += from.height)
            for (int x = 0; x < to.width; x += from.width) {
                const int w = std::min(from.width, to.width - x);
                const int h = std::min(from.height, to.height - y);
                blitSurface(source, {from.x, from.y, w, h}, dest, {to.x + x, to.y + y, w, h}, 0);
            }
        return true;
    }
    markSurfaceDrawn(dest, to.x, to.y, to.width, to.height);
    const int bpp = source.bytesPerPixel;
    const RowFn row = gRowTable[bpp == 4][source.hasKey][0];
    const std::size_t pieceBytes = static_cast<std::size_t>(from.width) * bpp;
    const std::size_t rowBytes = static_cast<std::size_t>(to.width) * bpp;
    for (int v = 0; v < std::min(from.height, to.height); ++v) {
        const std::uint8_t* piece = source.pixels.data() + static_cast<std::size_t>(from.y + v) * source.pitch +
                                    from.x * bpp;
        for (std::size_t at = 0; at < rowBytes; at += pieceBytes)
            std::memcpy(gTiledRow + at, piece, std::min(pieceBytes, rowBytes - at));
        for (int dy = v; dy < to.height; dy += from.height)
            row(dest.pixels.data() + static_cast<std::size_t>(to.y + dy) * dest.pitch + to.x * bpp, gTiledRow,
                nullptr, to.width, source.colorKey);
    }
    return true;
}

}  // namespace bf
