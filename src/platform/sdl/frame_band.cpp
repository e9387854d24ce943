/*
 * Maps a band's rows between two inaccessible pages. reserve() enlarges the mapping when a band
 * needs more rows, and begin_frame() shrinks it again. Rows move and lose their contents whenever
 * it is remapped, so rows() must be read again after either call.
 */
#include "platform/sdl/frame_band.hpp"

#include <sys/mman.h>

#include <algorithm>
#include <unistd.h>

namespace ts {

FrameBand::FrameBand(std::size_t row_bytes, int rows) : row_bytes_(row_bytes), usual_(rows) {
  const long page = sysconf(_SC_PAGESIZE);
  if (page > 0) page_ = static_cast<std::size_t>(page);
  map(rows);
}

FrameBand::~FrameBand() { unmap(); }

bool FrameBand::map(int rows) {
  // With 4096-byte pages, 10 rows of 1000 bytes take 12288 bytes, and the rows start 2288 bytes
  // in.
  const std::size_t body = (static_cast<std::size_t>(rows) * row_bytes_ + page_ - 1) / page_ * page_;
  const std::size_t total = body + 2 * page_;
  void* m = mmap(nullptr, total, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (m == MAP_FAILED) return false;
  auto* bytes = static_cast<std::uint8_t*>(m);
  if (mprotect(bytes + page_, body, PROT_READ | PROT_WRITE) != 0) {
    munmap(m, total);
    return false;
  }
  // The old mapping goes only once the new one is ready, so a failure leaves it usable.
  unmap();
  mapping_ = m;
  mapped_ = total;
  // The rows end where the guard page after them begins.
  rows_ = bytes + page_ + (body - static_cast<std::size_t>(rows) * row_bytes_);
  capacity_ = rows;
  return true;
}

void FrameBand::unmap() {
  if (mapping_) munmap(mapping_, mapped_);
  mapping_ = nullptr;
  mapped_ = 0;
  rows_ = nullptr;
  capacity_ = 0;
}

void FrameBand::begin_frame() {
  if (capacity_ > usual_ && tallest_ <= usual_) map(usual_);
  tallest_ = 0;
}

bool FrameBand::reserve(int rows) {
  tallest_ = std::max(tallest_, rows);
  return rows <= capacity_ || map(rows);
}

}  // namespace ts
