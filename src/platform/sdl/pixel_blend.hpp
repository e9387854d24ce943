// Blending a block of straight-alpha ARGB8888 pixels over others, pixel for
// pixel as SDL's software blitter does it for a blended copy without colour
// or alpha modulation: a transparent pixel leaves what is under it, an
// opaque one replaces it, and otherwise each colour channel becomes
// (s * a >> 8) + (d * (255 - a) >> 8) and alpha (a * 255 >> 8) +
// (d * (255 - a) >> 8). Images the app resamples itself (turned confetti)
// are blended straight into the frame so, without a texture to upload them
// to and a renderer call for each.
#pragma once

#include <cstddef>

#include <SDL.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ts {

inline Uint32 blend_pixel(Uint32 s, Uint32 d) {
  const Uint32 a = s >> 24;
  if (a == 0) return d;
  if (a == 255) return s;
  Uint32 out = 0;
  for (int c = 0; c < 4; ++c) {
    const Uint32 sc = (s >> (8 * c)) & 0xff, dc = (d >> (8 * c)) & 0xff;
    const Uint32 v = ((sc * (c == 3 ? 255 : a)) >> 8) + ((dc * (255 - a)) >> 8);
    out |= (v > 255 ? 255 : v) << (8 * c);
  }
  return out;
}

// Blends the w x h block `src` (rows `src_pitch` pixels apart) over `dst`
// (rows `dst_pitch` pixels apart).
inline void blend_block(const Uint32* src, std::ptrdiff_t src_pitch, Uint32* dst, std::ptrdiff_t dst_pitch, int w,
                        int h) {
  for (int y = 0; y < h; ++y, src += src_pitch, dst += dst_pitch) {
    int x = 0;
#if defined(__SSE2__)
    // Four pixels at a time, each channel in 16 bits.
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255);
    const __m128i alpha_lanes = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    const __m128i alpha_bits = _mm_set1_epi32(static_cast<int>(0xff000000u));
    const auto half = [&](__m128i s, __m128i d) {
      const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xff), 0xff);
      const __m128i times_s = _mm_srli_epi16(_mm_mullo_epi16(s, _mm_or_si128(a, alpha_lanes)), 8);
      const __m128i times_d = _mm_srli_epi16(_mm_mullo_epi16(d, _mm_sub_epi16(full, a)), 8);
      return _mm_add_epi16(times_s, times_d);
    };
    for (; x + 4 <= w; x += 4) {
      const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
      const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + x));
      const __m128i sa = _mm_and_si128(s, alpha_bits);
      const __m128i clear = _mm_cmpeq_epi32(sa, zero), opaque = _mm_cmpeq_epi32(sa, alpha_bits);
      if (_mm_movemask_epi8(clear) == 0xffff) continue;
      const __m128i mixed = _mm_packus_epi16(half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)),
                                             half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero)));
      const __m128i out = _mm_or_si128(_mm_and_si128(opaque, s),
                                       _mm_andnot_si128(opaque, _mm_or_si128(_mm_and_si128(clear, d),
                                                                             _mm_andnot_si128(clear, mixed))));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), out);
    }
#endif
    for (; x < w; ++x) dst[x] = blend_pixel(src[x], dst[x]);
  }
}

}  // namespace ts
