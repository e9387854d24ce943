#include "platform/sdl/frame_scaler.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ts {

namespace {

// Pixels are blended two channels at a time: blue and red in the even bytes,
// green and the top byte in the odd ones, each in 16 bits of a 32-bit
// number; weights add up to 256, so no channel's sum overflows into the next.
constexpr std::uint32_t kEven = 0x00ff00ffu;
constexpr std::uint32_t kHalf = 0x00800080u;  // rounds each channel to the nearest
constexpr int kOne = 256;

inline std::uint32_t pack(std::uint32_t even, std::uint32_t odd) {
  return (((even + kHalf) >> 8) & kEven) | ((odd + kHalf) & ~kEven);
}

// One picture pixel from the `width` room pixels `from[index[k]]`.
inline Uint32 blend_one(const Uint32* from, const int* index, const std::uint16_t* weight, int width) {
  std::uint32_t even = 0, odd = 0;
  for (int k = 0; k < width; ++k) {
    const std::uint32_t p = from[index[k]];
    even += weight[k] * (p & kEven);
    odd += weight[k] * ((p >> 8) & kEven);
  }
  return pack(even, odd);
}

// Blends across: picture columns [c0, c0 + n) from one row of room pixels
// (`from` indexed by room column), W taps each.
template <int W>
void blend_across(const FrameScaler::Taps& t, int c0, int n, const Uint32* from, Uint32* to) {
  const int width = W > 0 ? W : t.width;
  const int* index = t.index.data() + static_cast<std::ptrdiff_t>(c0) * width;
  const std::uint16_t* weight = t.weight.data() + static_cast<std::ptrdiff_t>(c0) * width;
  int x = 0;
#if defined(__SSE2__)
  if constexpr (W == 2 || W == 3) {
    // Taps side by side in the row (bilinear, and averages over up to three
    // room pixels): a picture pixel's first two room pixels come in one
    // load and their weights in one more, two picture pixels at a time; the
    // taps a pixel does not use weigh nothing. Where the row would be read
    // past its end, the pixels are blended as below.
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128);
    const int* first = t.first.data() + c0;
    const std::int16_t* wide = t.wide.data() + static_cast<std::ptrdiff_t>(c0) * 16;
    // The weighted first two room pixels of picture pixel i, a channel a lane, each pixel in one half.
    const auto two = [&](int i) {
      return _mm_mullo_epi16(
          _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(from + first[i])), zero),
          _mm_loadu_si128(reinterpret_cast<const __m128i*>(wide + 16 * i)));
    };
    // The weighted third, in the low half.
    const auto third = [&](int i) {
      return _mm_mullo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(from[first[i] + 2])), zero),
                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(wide + 16 * i + 8)));
    };
    for (; x + 2 <= n; x += 2, index += 2 * W, weight += 2 * W) {
      if (first[x + 1] + W > t.size) {
        for (int i = 0; i < 2; ++i) to[x + i] = blend_one(from, index + W * i, weight + W * i, W);
        continue;
      }
      const __m128i a = two(x), b = two(x + 1);
      __m128i sum = _mm_add_epi16(_mm_unpacklo_epi64(a, b), _mm_unpackhi_epi64(a, b));
      if constexpr (W == 3) sum = _mm_add_epi16(sum, _mm_unpacklo_epi64(third(x), third(x + 1)));
      sum = _mm_srli_epi16(_mm_add_epi16(sum, half), 8);
      _mm_storel_epi64(reinterpret_cast<__m128i*>(to + x), _mm_packus_epi16(sum, zero));
    }
  } else if constexpr (W > 0) {
    // Two picture pixels at a time, each channel in 16 bits: the same sums
    // and the same rounding as below.
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128);
    for (; x + 2 <= n; x += 2, index += 2 * W, weight += 2 * W) {
      __m128i sum = zero;
      for (int k = 0; k < W; ++k) {
        const __m128i p = _mm_unpacklo_epi8(
            _mm_set_epi32(0, 0, static_cast<int>(from[index[W + k]]), static_cast<int>(from[index[k]])), zero);
        const short a = static_cast<short>(weight[k]), b = static_cast<short>(weight[W + k]);
        sum = _mm_add_epi16(sum, _mm_mullo_epi16(p, _mm_set_epi16(b, b, b, b, a, a, a, a)));
      }
      sum = _mm_srli_epi16(_mm_add_epi16(sum, half), 8);
      _mm_storel_epi64(reinterpret_cast<__m128i*>(to + x), _mm_packus_epi16(sum, zero));
    }
  }
#endif
  for (; x < n; ++x, index += width, weight += width) to[x] = blend_one(from, index, weight, width);
}

void blend_across(const FrameScaler::Taps& t, int c0, int n, const Uint32* from, Uint32* to) {
  switch (t.width) {
    case 1: return blend_across<1>(t, c0, n, from, to);
    case 2: return blend_across<2>(t, c0, n, from, to);
    case 3: return blend_across<3>(t, c0, n, from, to);
    case 4: return blend_across<4>(t, c0, n, from, to);
    default: return blend_across<0>(t, c0, n, from, to);
  }
}

// Where the compiler can make a copy of a function for AVX2 and pick one
// at load time by the processor, the passes down get one: a byte of a
// channel at a time, each sum in 16 bits, so that it fills whole vectors.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__gnu_linux__)
#define TS_AVX2_CLONE __attribute__((target_clones("avx2", "default")))
#else
#define TS_AVX2_CLONE
#endif

// Channel bytes [0, n) of a picture row from two, three or four room rows,
// with the same sums and rounding as two channels a word (weights add up to
// 256, so a sum stays below 2^16).
TS_AVX2_CLONE void down_bytes(const std::uint8_t* a, const std::uint8_t* b, std::uint16_t wa, std::uint16_t wb,
                              std::size_t n, std::uint8_t* out) {
  for (std::size_t i = 0; i < n; ++i)
    out[i] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(a[i] * wa + b[i] * wb + 128) >> 8);
}
TS_AVX2_CLONE void down_bytes(const std::uint8_t* a, const std::uint8_t* b, const std::uint8_t* c, std::uint16_t wa,
                              std::uint16_t wb, std::uint16_t wc, std::size_t n, std::uint8_t* out) {
  for (std::size_t i = 0; i < n; ++i)
    out[i] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(a[i] * wa + b[i] * wb + c[i] * wc + 128) >> 8);
}
TS_AVX2_CLONE void down_bytes(const std::uint8_t* a, const std::uint8_t* b, const std::uint8_t* c,
                              const std::uint8_t* d, std::uint16_t wa, std::uint16_t wb, std::uint16_t wc,
                              std::uint16_t wd, std::size_t n, std::uint8_t* out) {
  for (std::size_t i = 0; i < n; ++i)
    out[i] = static_cast<std::uint8_t>(
        static_cast<std::uint16_t>(a[i] * wa + b[i] * wb + c[i] * wc + d[i] * wd + 128) >> 8);
}

// Blends down: one picture row, `n` pixels wide, from the rows it reads of
// `from` (indexed by room row, `pitch` pixels apart), W taps each.
template <int W>
void blend_down(const FrameScaler::Taps& t, int row, const Uint32* from, std::ptrdiff_t pitch, int n, Uint32* to) {
  const int width = W > 0 ? W : t.width;
  const int* index = t.index.data() + static_cast<std::ptrdiff_t>(row) * width;
  const std::uint16_t* weight = t.weight.data() + static_cast<std::ptrdiff_t>(row) * width;
  if constexpr (W >= 2 && W <= 4) {
    const auto rowb = [&](int k) { return reinterpret_cast<const std::uint8_t*>(from + index[k] * pitch); };
    auto* out = reinterpret_cast<std::uint8_t*>(to);
    const auto bytes = static_cast<std::size_t>(n) * 4;
    if constexpr (W == 2) down_bytes(rowb(0), rowb(1), weight[0], weight[1], bytes, out);
    if constexpr (W == 3) down_bytes(rowb(0), rowb(1), rowb(2), weight[0], weight[1], weight[2], bytes, out);
    if constexpr (W == 4)
      down_bytes(rowb(0), rowb(1), rowb(2), rowb(3), weight[0], weight[1], weight[2], weight[3], bytes, out);
  } else {
    for (int x = 0; x < n; ++x) {
      std::uint32_t even = 0, odd = 0;
      for (int k = 0; k < width; ++k) {
        const std::uint32_t p = from[index[k] * pitch + x];
        even += weight[k] * (p & kEven);
        odd += weight[k] * ((p >> 8) & kEven);
      }
      to[x] = pack(even, odd);
    }
  }
}

void blend_down(const FrameScaler::Taps& t, int row, const Uint32* from, std::ptrdiff_t pitch, int n, Uint32* to) {
  if (t.count[static_cast<std::size_t>(row)] == 1) {
    std::copy_n(from + t.index[static_cast<std::size_t>(row) * static_cast<std::size_t>(t.width)] * pitch, n, to);
    return;
  }
  switch (t.width) {
    case 2: return blend_down<2>(t, row, from, pitch, n, to);
    case 3: return blend_down<3>(t, row, from, pitch, n, to);
    case 4: return blend_down<4>(t, row, from, pitch, n, to);
    default: return blend_down<0>(t, row, from, pitch, n, to);
  }
}

}  // namespace

// A few threads that share out the bands of a picture with the caller.
class FrameScaler::Workers {
 public:
  explicit Workers(int helpers) {
    for (int i = 0; i < helpers; ++i) threads_.emplace_back([this, i] { loop(i + 1); });
  }
  ~Workers() {
    {
      std::lock_guard lock(m_);
      stop_ = true;
    }
    start_.notify_all();
    for (std::thread& t : threads_) t.join();
  }
  int size() const { return static_cast<int>(threads_.size()) + 1; }
  // Runs job(j, worker) for j in [0, jobs) and returns when all are done;
  // the caller is worker 0.
  void run(int jobs, const std::function<void(int, int)>& job) {
    {
      std::lock_guard lock(m_);
      job_ = &job;
      jobs_ = jobs;
      next_ = 0;
      busy_ = static_cast<int>(threads_.size());
      ++generation_;
    }
    start_.notify_all();
    for (int j; (j = next_++) < jobs;) job(j, 0);
    std::unique_lock lock(m_);
    done_.wait(lock, [this] { return busy_ == 0; });
  }

 private:
  void loop(int worker) {
    long seen = 0;
    std::unique_lock lock(m_);
    for (;;) {
      start_.wait(lock, [&] { return stop_ || generation_ != seen; });
      if (stop_) return;
      seen = generation_;
      const auto* job = job_;
      const int jobs = jobs_;
      lock.unlock();
      for (int j; (j = next_++) < jobs;) (*job)(j, worker);
      lock.lock();
      if (--busy_ == 0) done_.notify_one();
    }
  }

  std::mutex m_;
  std::condition_variable start_, done_;
  const std::function<void(int, int)>* job_ = nullptr;
  int jobs_ = 0;
  std::atomic<int> next_{0};
  int busy_ = 0;
  long generation_ = 0;
  bool stop_ = false;
  std::vector<std::thread> threads_;
};

FrameScaler::FrameScaler() = default;
FrameScaler::~FrameScaler() = default;

void FrameScaler::Taps::make(int out0, int out_n, double edge, double scale, int size, bool side_by_side) {
  const auto n = static_cast<std::size_t>(out_n);
  this->size = size;
  first.assign(n, 0);
  count.assign(n, 0);
  std::vector<std::vector<int>> all(n);
  std::vector<double> w;
  width = 1;
  for (std::size_t i = 0; i < n; ++i) {
    const int o = out0 + static_cast<int>(i);
    int lo = 0;
    w.clear();
    if (scale < 1) {
      // The room span under the picture pixel, each room pixel weighed by how much of it lies there.
      const double u0 = std::clamp((o - edge) / scale, 0.0, static_cast<double>(size));
      const double u1 = std::clamp((o + 1 - edge) / scale, 0.0, static_cast<double>(size));
      lo = std::min(static_cast<int>(std::floor(u0)), size - 1);
      const int hi = std::max(lo + 1, static_cast<int>(std::ceil(u1)));
      for (int k = lo; k < hi; ++k) w.push_back(std::max(0.0, std::min(u1, k + 1.0) - std::max(u0, double(k))));
    } else {
      // The two room pixels whose centres lie either side of the pixel's centre.
      const double u = std::clamp((o + 0.5 - edge) / scale - 0.5, 0.0, size - 1.0);
      lo = static_cast<int>(std::floor(u));
      const double f = u - lo;
      w.push_back(1 - f);
      if (lo + 1 < size) w.push_back(f);
    }
    // In whole 256ths that add up to one exactly; weights too small to count
    // are left out at either end.
    double total = 0;
    for (double x : w) total += x;
    std::vector<int>& fixed = all[i];
    int sum = 0;
    std::size_t biggest = 0;
    for (std::size_t k = 0; k < w.size(); ++k) {
      fixed.push_back(total > 0 ? static_cast<int>(std::lround(w[k] / total * kOne)) : (k == 0 ? kOne : 0));
      sum += fixed.back();
      if (fixed.back() > fixed[biggest]) biggest = k;
    }
    fixed[biggest] += kOne - sum;
    std::size_t b = 0, e = fixed.size();
    while (b + 1 < e && fixed[b] == 0) ++b;
    while (e > b + 1 && fixed[e - 1] == 0) --e;
    fixed = std::vector<int>(fixed.begin() + static_cast<long>(b), fixed.begin() + static_cast<long>(e));
    first[i] = lo + static_cast<int>(b);
    count[i] = static_cast<int>(fixed.size());
    width = std::max(width, count[i]);
  }
  index.assign(n * static_cast<std::size_t>(width), 0);
  weight.assign(n * static_cast<std::size_t>(width), 0);
  for (std::size_t i = 0; i < n; ++i)
    for (int k = 0; k < width; ++k) {
      const std::size_t at = i * static_cast<std::size_t>(width) + static_cast<std::size_t>(k);
      const bool real = k < count[i];
      index[at] = first[i] + (real ? k : 0);
      weight[at] = static_cast<std::uint16_t>(real ? all[i][static_cast<std::size_t>(k)] : 0);
    }
  // Two or three taps read side by side (across a row): each entry's weights
  // four times over, a channel each, sixteen lanes an entry.
  wide.clear();
  if (side_by_side && (width == 2 || width == 3)) {
    wide.assign(n * 16, 0);
    const auto w = static_cast<std::size_t>(width);
    for (std::size_t i = 0; i < n; ++i)
      for (std::size_t lane = 0; lane < 4 * w; ++lane)
        wide[i * 16 + lane] = static_cast<std::int16_t>(weight[i * w + lane / 4]);
  }
}

void FrameScaler::Taps::reaching(int lo, int hi, int& from, int& to) const {
  // Both the first and the last room index read grow with the picture index.
  const int n = static_cast<int>(first.size());
  int a = 0, b = n;
  while (a < b) {
    const int m = (a + b) / 2;
    if (last(m) < lo) {
      a = m + 1;
    } else {
      b = m;
    }
  }
  from = a;
  b = n;
  while (a < b) {
    const int m = (a + b) / 2;
    if (first[static_cast<std::size_t>(m)] < hi) {
      a = m + 1;
    } else {
      b = m;
    }
  }
  to = a;
}

void FrameScaler::map(int out_w, int out_h, int room_w, int room_h) {
  if (out_w == out_w_ && out_h == out_h_ && room_w == room_w_ && room_h == room_h_) return;
  out_w_ = out_w, out_h_ = out_h, room_w_ = room_w, room_h_ = room_h;
  fit_ = Letterbox::fit(out_w, out_h, room_w, room_h);
  const Letterbox& b = fit_;
  const int x0 = std::clamp(static_cast<int>(std::lround(b.x)), 0, out_w);
  const int y0 = std::clamp(static_cast<int>(std::lround(b.y)), 0, out_h);
  const int x1 = std::clamp(static_cast<int>(std::lround(b.x + room_w * b.scale)), x0, out_w);
  const int y1 = std::clamp(static_cast<int>(std::lround(b.y + room_h * b.scale)), y0, out_h);
  box_ = {x0, y0, x1 - x0, y1 - y0};
  same_size_ = out_w == room_w && out_h == room_h;
  cols_.make(x0, box_.w, b.x, b.scale, room_w, true);
  rows_.make(y0, box_.h, b.y, b.scale, room_h, false);
}

bool FrameScaler::scale(SdlGraphics& frame, SDL_Surface* out, const SDL_Rect& r) {
  // Read where they are when the frame lets its pixels be read so, at once.
  int pitch = 0;
  if (const Uint32* pixels = frame.frame_pixels(pitch)) return scale_from(pixels, 0, 0, pitch, out, r);
  // Else copied in slabs of picture rows that read about a third of a
  // 1080-row room each: a whole picture read at once would hold a copy of
  // the whole frame (8 MB at 1920 x 1080), and smaller slabs leave the
  // workers idle more.
  constexpr double kSlabRoomRows = 360;
  const int slab = std::max(32, static_cast<int>(kSlabRoomRows * fit_.scale) / 32 * 32);
  for (int y = r.y; y < r.y + r.h; y += slab)
    if (!scale_slab(frame, out, SDL_Rect{r.x, y, r.w, std::min(slab, r.y + r.h - y)})) return false;
  return true;
}

bool FrameScaler::scale_slab(SdlGraphics& frame, SDL_Surface* out, const SDL_Rect& r) {
  if (r.w <= 0 || r.h <= 0) return true;
  // The room block that the rectangle reads, read once.
  const int cx = r.x - box_.x, cy = r.y - box_.y;
  const int sx0 = cols_.first[static_cast<std::size_t>(cx)], sx1 = cols_.last(cx + r.w - 1);
  const int sy0 = rows_.first[static_cast<std::size_t>(cy)], sy1 = rows_.last(cy + r.h - 1);
  const int sw = sx1 - sx0 + 1, sh = sy1 - sy0 + 1;
  src_.resize(static_cast<std::size_t>(sw) * sh);
  if (!frame.read_frame(SDL_Rect{sx0, sy0, sw, sh}, src_.data(), sw * 4)) return false;
  return scale_from(src_.data(), sx0, sy0, sw, out, r);
}

bool FrameScaler::scale_from(const Uint32* src, int sx0, int sy0, int sw, SDL_Surface* out, const SDL_Rect& r) {
  if (r.w <= 0 || r.h <= 0) return true;

  // Straight into the picture's pixels when they are laid out as the frame's
  // (32 bits, red green blue from the top; any top byte), else through a
  // conversion.
  const Uint32 format = out->format->format;
  const bool same = format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
  if (SDL_MUSTLOCK(out) && SDL_LockSurface(out) != 0) return false;
  Uint32* dst = nullptr;
  int dst_pitch = 0;
  if (same) {
    dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + r.y * out->pitch) + r.x;
    dst_pitch = out->pitch / 4;
  } else {
    dst_.resize(static_cast<std::size_t>(r.w) * r.h);
    dst = dst_.data();
    dst_pitch = r.w;
  }

  // Bands of rows; a large rectangle's bands are shared out over a few threads.
  constexpr int kBandRows = 32;
  constexpr long kShareFrom = 256 * 256;  // picture pixels
  const int bands = (r.h + kBandRows - 1) / kBandRows;
  const auto band = [&](int b, int worker) {
    const int y = r.y + b * kBandRows;
    scale_band(SDL_Rect{r.x, y, r.w, std::min(kBandRows, r.y + r.h - y)}, src, sx0, sy0, sw,
               dst + static_cast<std::ptrdiff_t>(b) * kBandRows * dst_pitch, dst_pitch,
               scratch_[static_cast<std::size_t>(worker)]);
  };
  if (static_cast<long>(r.w) * r.h >= kShareFrom && bands > 1) {
    if (!workers_) {
      const int cores = static_cast<int>(std::thread::hardware_concurrency());
      workers_ = std::make_unique<Workers>(std::clamp(cores, 1, 4) - 1);
    }
    scratch_.resize(static_cast<std::size_t>(workers_->size()));
    workers_->run(bands, band);
  } else {
    scratch_.resize(std::max<std::size_t>(scratch_.size(), 1));
    for (int b = 0; b < bands; ++b) band(b, 0);
  }

  bool ok = true;
  if (!same) {
    auto* at = static_cast<Uint8*>(out->pixels) + r.y * out->pitch + r.x * out->format->BytesPerPixel;
    ok = SDL_ConvertPixels(r.w, r.h, SDL_PIXELFORMAT_ARGB8888, dst_.data(), r.w * 4, format, at, out->pitch) == 0;
  }
  if (SDL_MUSTLOCK(out)) SDL_UnlockSurface(out);
  return ok;
}

void FrameScaler::scale_band(const SDL_Rect& r, const Uint32* src, int sx0, int sy0, int sw, Uint32* dst,
                             int dst_pitch, Scratch& s) const {
  const int cx = r.x - box_.x, cy = r.y - box_.y;  // the band's first tap column and row
  // `src` indexed by room column and row.
  const Uint32* room = src - static_cast<std::ptrdiff_t>(sy0) * sw - sx0;
  if (same_size_) {
    for (int y = 0; y < r.h; ++y)
      std::copy_n(room + static_cast<std::ptrdiff_t>(cy + y) * sw + cx, r.w, dst + static_cast<std::ptrdiff_t>(y) * dst_pitch);
    return;
  }
  const int bx0 = cols_.first[static_cast<std::size_t>(cx)], bx1 = cols_.last(cx + r.w - 1);
  const int bw = bx1 - bx0 + 1;
  if (fit_.scale < 1) {
    // Smaller: down first over the room columns the band reads (fewer rows
    // come out than go in), then across.
    s.mid.resize(static_cast<std::size_t>(bw) * r.h);
    for (int y = 0; y < r.h; ++y)
      blend_down(rows_, cy + y, room + bx0, sw, bw, s.mid.data() + static_cast<std::ptrdiff_t>(y) * bw);
    for (int y = 0; y < r.h; ++y)
      blend_across(cols_, cx, r.w, s.mid.data() + static_cast<std::ptrdiff_t>(y) * bw - bx0,
                   dst + static_cast<std::ptrdiff_t>(y) * dst_pitch);
  } else {
    // Larger: across first over the room rows the band reads (fewer than
    // come out), then down.
    const int by0 = rows_.first[static_cast<std::size_t>(cy)], by1 = rows_.last(cy + r.h - 1);
    const int bh = by1 - by0 + 1;
    s.mid.resize(static_cast<std::size_t>(r.w) * bh);
    for (int j = 0; j < bh; ++j)
      blend_across(cols_, cx, r.w, room + static_cast<std::ptrdiff_t>(by0 + j) * sw,
                   s.mid.data() + static_cast<std::ptrdiff_t>(j) * r.w);
    const Uint32* mid_room = s.mid.data() - static_cast<std::ptrdiff_t>(by0) * r.w;
    for (int y = 0; y < r.h; ++y)
      blend_down(rows_, cy + y, mid_room, r.w, r.w, dst + static_cast<std::ptrdiff_t>(y) * dst_pitch);
  }
}

void FrameScaler::bars(SDL_Surface* out) const {
  // Black only where the room does not reach (the letterbox's bars): the
  // room's box is written whole by the scaling, and at 3840 x 2160 a fill of
  // the whole picture alone is 33 MB written.
  const Uint32 black = SDL_MapRGB(out->format, 0, 0, 0);
  const SDL_Rect& b = box_;
  const SDL_Rect bars[] = {{0, 0, out->w, b.y},
                           {0, b.y + b.h, out->w, out->h - b.y - b.h},
                           {0, b.y, b.x, b.h},
                           {b.x + b.w, b.y, out->w - b.x - b.w, b.h}};
  for (const SDL_Rect& bar : bars)
    if (bar.w > 0 && bar.h > 0) SDL_FillRect(out, &bar, black);
}

bool FrameScaler::whole(SdlGraphics& frame, SDL_Surface* out) {
  if (!frame.has_frame()) {
    SDL_FillRect(out, nullptr, SDL_MapRGB(out->format, 0, 0, 0));
    return false;
  }
  map(out->w, out->h, frame.frame_width(), frame.frame_height());
  bars(out);
  return scale(frame, out, box_);
}

SDL_Rect FrameScaler::reaching(const PixelRect& p) const {
  int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  cols_.reaching(p.x, p.x + p.w, x0, x1);
  rows_.reaching(p.y, p.y + p.h, y0, y1);
  if (x1 <= x0 || y1 <= y0) return SDL_Rect{0, 0, 0, 0};
  return SDL_Rect{box_.x + x0, box_.y + y0, x1 - x0, y1 - y0};
}

PixelRect FrameScaler::reads(const SDL_Rect& r) const {
  const int cx = r.x - box_.x, cy = r.y - box_.y;
  const int x0 = cols_.first[static_cast<std::size_t>(cx)], x1 = cols_.last(cx + r.w - 1);
  const int y0 = rows_.first[static_cast<std::size_t>(cy)], y1 = rows_.last(cy + r.h - 1);
  return PixelRect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

bool FrameScaler::parts(SdlGraphics& frame, SDL_Surface* out, const std::vector<PixelRect>& parts,
                        std::vector<SDL_Rect>& drawn) {
  if (!frame.has_frame()) return false;
  map(out->w, out->h, frame.frame_width(), frame.frame_height());
  for (const PixelRect& p : parts) {
    const SDL_Rect r = reaching(p);
    if (SDL_RectEmpty(&r)) continue;
    if (!scale(frame, out, r)) return false;
    drawn.push_back(r);
  }
  return true;
}

}  // namespace ts
