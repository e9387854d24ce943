// The memory a frame drawn in bands is drawn into: room-wide rows, a band of
// them at a time, with pages no one may touch on either side, so that a
// drawing that strayed out of its band stops the program where it happened
// rather than writing over something else.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ts {

class FrameBand {
 public:
  // Rows `row_bytes` long; room for `rows` of them, the usual band.
  FrameBand(std::size_t row_bytes, int rows);
  ~FrameBand();
  FrameBand(const FrameBand&) = delete;
  FrameBand& operator=(const FrameBand&) = delete;

  // A frame begins: room made for a band taller than the usual goes back to
  // the system when the last frame drew none (a drawing that a clip would
  // not cut exactly makes a band as tall as itself, 3 MB for a 400-row one).
  void begin_frame();
  // Room for at least `rows` rows; false when the memory cannot be had.
  bool reserve(int rows);
  std::uint8_t* rows() const { return rows_; }
  int capacity() const { return capacity_; }
  std::size_t bytes() const { return static_cast<std::size_t>(capacity_) * row_bytes_; }

 private:
  bool map(int rows);
  void unmap();

  std::size_t row_bytes_;
  std::size_t page_ = 4096;
  void* mapping_ = nullptr;
  std::size_t mapped_ = 0;
  std::uint8_t* rows_ = nullptr;
  int capacity_ = 0;
  int usual_ = 0;    // rows of the usual band
  int tallest_ = 0;  // rows of the tallest band of the frame
};

}  // namespace ts
