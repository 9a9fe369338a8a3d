#include "hfc/HfcBlendRow.h"

#include <cstring>

#include "hfc/CHfcDrawContext.h"

// The wide paths need SSE2 in the baseline (always so on x86-64).
#if (defined(__x86_64__) || defined(__i386__)) && defined(__SSE2__)
#include <immintrin.h>
#define HFC_BLEND_X86 1
#endif

// The blend widens each 8-bit value v to v x 256 + 255 and computes, with
// a = As x 256 + 255 and n = 65535 - a, colour = (d' n + s' a) >> 24 and
// alpha = min(255, (d' + a) >> 8). Expanded, the widened terms cancel to
// (d (255 - As) + s As + s + 254) >> 8 exactly, for every d, s and As, which
// fits in 16 bits; every row kernel below uses that form.
void HfcBlendPixel(std::uint8_t* d, const std::uint8_t* s, std::uint32_t sourceAlpha) {
    const std::uint32_t A = sourceAlpha, keep = 255 - A;
    for (int i = 0; i < 3; ++i)
        d[i] = static_cast<std::uint8_t>((d[i] * keep + s[i] * A + s[i] + 254) >> 8);
    const std::uint32_t alpha = d[3] + A + 1;
    d[3] = static_cast<std::uint8_t>(alpha > 255 ? 255 : alpha);
}

namespace {

// Per 16-bit lane with A the pixel's alpha: colour = (d (255 - A) + s (A + 1)
// + 254) >> 8, at most 65534, and alpha = min(255, d + A + 1). A source alpha
// of 255 gives the source itself.

using Lanes = std::uint16_t __attribute__((vector_size(16)));
using LaneBytes = std::uint8_t __attribute__((vector_size(8)));

// Two pixels at a time in 16-bit lanes; lanes 3 and 7 are the alphas.
template <bool Mapped>
void PortableRow(std::uint8_t* d, const std::uint8_t* s, int count, const std::uint8_t* alphaMap) {
    const Lanes isAlpha = {0, 0, 0, 0xFFFF, 0, 0, 0, 0xFFFF};
    int x = 0;
    for (; x + 2 <= count; x += 2, d += 8, s += 8) {
        const std::uint16_t a0 = Mapped ? alphaMap[s[3]] : s[3];
        const std::uint16_t a1 = Mapped ? alphaMap[s[7]] : s[7];
        if ((a0 & a1) == 255) {
            std::memcpy(d, s, 8);
            continue;
        }
        LaneBytes db, sb;
        std::memcpy(&db, d, 8);
        std::memcpy(&sb, s, 8);
        const Lanes dv = __builtin_convertvector(db, Lanes);
        const Lanes sv = __builtin_convertvector(sb, Lanes);
        Lanes A;
        if (Mapped) {
            A = Lanes{a0, a0, a0, a0, a1, a1, a1, a1};
        } else {
#ifdef __clang__
            A = __builtin_shufflevector(sv, sv, 3, 3, 3, 3, 7, 7, 7, 7);
#else
            A = __builtin_shuffle(sv, Lanes{3, 3, 3, 3, 7, 7, 7, 7});
#endif
        }
        const Lanes colour = (dv * (255 - A) + sv * A + sv + 254) >> 8;
        Lanes alpha = dv + A + 1;
        alpha = alpha > 255 ? 255 : alpha;
        const Lanes result = (colour & ~isAlpha) | (alpha & isAlpha);
        const LaneBytes rb = __builtin_convertvector(result, LaneBytes);
        std::memcpy(d, &rb, 8);
    }
    if (x < count)
        HfcBlendPixel(d, s, Mapped ? alphaMap[s[3]] : s[3]);
}

void PlainRow(std::uint8_t* d, const std::uint8_t* s, int count, const std::uint8_t* alphaMap) {
    if (alphaMap)
        PortableRow<true>(d, s, count, alphaMap);
    else
        PortableRow<false>(d, s, count, nullptr);
}

#ifdef HFC_BLEND_X86

// Four pixels: the two halves widened to 16-bit lanes, blended, and packed
// back with unsigned saturation, which is the alpha's clamp at 255. Inlined
// into each kernel, so that the AVX2 one keeps one instruction encoding.
__attribute__((always_inline)) inline __m128i Blend4(__m128i dv, __m128i sv) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i isAlpha = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    const __m128i c255 = _mm_set1_epi16(255), c254 = _mm_set1_epi16(254), one = _mm_set1_epi16(1);
    __m128i half[2];
    for (int h = 0; h < 2; ++h) {
        const __m128i d16 = h ? _mm_unpackhi_epi8(dv, zero) : _mm_unpacklo_epi8(dv, zero);
        const __m128i s16 = h ? _mm_unpackhi_epi8(sv, zero) : _mm_unpacklo_epi8(sv, zero);
        const __m128i A = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, 0xFF), 0xFF);
        const __m128i colour =
            _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(d16, _mm_sub_epi16(c255, A)),
                                                       _mm_mullo_epi16(s16, _mm_add_epi16(A, one))),
                                         c254),
                           8);
        const __m128i alpha = _mm_add_epi16(_mm_add_epi16(d16, A), one);
        half[h] = _mm_or_si128(_mm_andnot_si128(isAlpha, colour), _mm_and_si128(isAlpha, alpha));
    }
    return _mm_packus_epi16(half[0], half[1]);
}

// Pixels from `x` to the end in groups of four, and the last one to three
// one at a time.
__attribute__((always_inline)) inline void Groups4(std::uint8_t* d, const std::uint8_t* s, int x,
                                                   int count) {
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; x + 4 <= count; x += 4) {
        const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x * 4));
        __m128i* out = reinterpret_cast<__m128i*>(d + x * 4);
        // Four opaque sources are put down as they are.
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(sv, opaque), opaque)) == 0xFFFF) {
            _mm_storeu_si128(out, sv);
            continue;
        }
        _mm_storeu_si128(out, Blend4(_mm_loadu_si128(out), sv));
    }
    for (; x < count; ++x)
        HfcBlendPixel(d + x * 4, s + x * 4, s[x * 4 + 3]);
}

void Sse2Unmapped(std::uint8_t* d, const std::uint8_t* s, int count) {
    Groups4(d, s, 0, count);
}

// Eight pixels; unpacking and packing both work within each 128-bit half, so
// the pixels come back in their order.
__attribute__((target("avx2"), always_inline)) inline __m256i Blend8(__m256i dv, __m256i sv) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i c255 = _mm256_set1_epi16(255), c254 = _mm256_set1_epi16(254),
                  one = _mm256_set1_epi16(1);
    const __m256i alphaBytes = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    // Each pixel's alpha byte copied into its four bytes (within each 128-bit
    // half, as the byte shuffle works).
    const __m256i spreadAlpha =
        _mm256_setr_epi8(3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15, 3, 3, 3, 3, 7, 7,
                         7, 7, 11, 11, 11, 11, 15, 15, 15, 15);
    const __m256i A8 = _mm256_shuffle_epi8(sv, spreadAlpha);
    __m256i half[2];
    for (int h = 0; h < 2; ++h) {
        const __m256i d16 = h ? _mm256_unpackhi_epi8(dv, zero) : _mm256_unpacklo_epi8(dv, zero);
        const __m256i s16 = h ? _mm256_unpackhi_epi8(sv, zero) : _mm256_unpacklo_epi8(sv, zero);
        const __m256i A = h ? _mm256_unpackhi_epi8(A8, zero) : _mm256_unpacklo_epi8(A8, zero);
        half[h] = _mm256_srli_epi16(
            _mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(d16, _mm256_sub_epi16(c255, A)),
                                              _mm256_mullo_epi16(s16, _mm256_add_epi16(A, one))),
                             c254),
            8);
    }
    // The alpha bytes: min(255, d + A + 1) in saturating byte sums.
    const __m256i alpha = _mm256_adds_epu8(_mm256_adds_epu8(dv, A8), _mm256_set1_epi8(1));
    return _mm256_blendv_epi8(_mm256_packus_epi16(half[0], half[1]), alpha, alphaBytes);
}

__attribute__((target("avx2"))) void Avx2Unmapped(std::uint8_t* d, const std::uint8_t* s,
                                                  int count) {
    const __m256i opaque = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    int x = 0;
    for (; x + 8 <= count; x += 8) {
        const __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + x * 4));
        __m256i* out = reinterpret_cast<__m256i*>(d + x * 4);
        // Eight opaque sources are put down as they are.
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_and_si256(sv, opaque), opaque)) == -1) {
            _mm256_storeu_si256(out, sv);
            continue;
        }
        _mm256_storeu_si256(out, Blend8(_mm256_loadu_si256(out), sv));
    }
    if (x < count) {
        // The last one to seven pixels in one masked group: the masked loads
        // and the store touch only the row's own pixels.
        const __m256i inRow = _mm256_cmpgt_epi32(_mm256_set1_epi32(count - x),
                                                 _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
        int* out = reinterpret_cast<int*>(d + x * 4);
        const __m256i sv = _mm256_maskload_epi32(reinterpret_cast<const int*>(s + x * 4), inRow);
        _mm256_maskstore_epi32(out, inRow, Blend8(_mm256_maskload_epi32(out, inRow), sv));
    }
}

// A mapped row goes through the unmapped kernel in short runs: each run's
// source is copied with its alphas mapped. The colour never reads the source
// alpha byte, so this is the same blend.
template <void (*Unmapped)(std::uint8_t*, const std::uint8_t*, int)>
void WideRow(std::uint8_t* d, const std::uint8_t* s, int count, const std::uint8_t* alphaMap) {
    if (!alphaMap) {
        Unmapped(d, s, count);
        return;
    }
    constexpr int kRun = 64;
    std::uint8_t run[kRun * 4];
    for (int x = 0; x < count; x += kRun) {
        const int n = count - x < kRun ? count - x : kRun;
        std::memcpy(run, s + x * 4, static_cast<std::size_t>(n) * 4);
        for (int i = 0; i < n; ++i)
            run[i * 4 + 3] = alphaMap[run[i * 4 + 3]];
        Unmapped(d + x * 4, run, n);
    }
}

#endif // HFC_BLEND_X86

HfcBlend::RowFunction Widest() {
    HfcBlend::RowFunction rows[3];
    const char* names[3];
    const int n = HfcBlend::AvailableRows(rows, names, 3);
    return rows[n - 1];
}

} // namespace

namespace HfcBlend {

int AvailableRows(RowFunction* rows, const char** names, int max) {
    int n = 0;
    auto add = [&](RowFunction row, const char* name) {
        if (n < max) {
            rows[n] = row;
            names[n] = name;
            ++n;
        }
    };
    add(PlainRow, "plain");
#ifdef HFC_BLEND_X86
    __builtin_cpu_init();
    add(WideRow<Sse2Unmapped>, "sse2");
    if (__builtin_cpu_supports("avx2"))
        add(WideRow<Avx2Unmapped>, "avx2");
#endif
    return n;
}

} // namespace HfcBlend

void HfcBlendRow(std::uint8_t* d, const std::uint8_t* s, int count, const std::uint8_t* alphaMap) {
    static const HfcBlend::RowFunction row = Widest();
    row(d, s, count, alphaMap);
}
