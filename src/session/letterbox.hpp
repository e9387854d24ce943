// Where the room lies in an output of another size: scaled to fit whole,
// keeping its shape, centred, with bars on the two sides left over.
#pragma once

#include <algorithm>

namespace ts {

struct Letterbox {
  double x = 0;  // the room's left edge in output pixels
  double y = 0;  // its top edge
  double scale = 1;

  static Letterbox fit(int out_w, int out_h, int room_w, int room_h) {
    Letterbox b;
    if (out_w <= 0 || out_h <= 0 || room_w <= 0 || room_h <= 0) return b;
    b.scale = std::min(static_cast<double>(out_w) / room_w, static_cast<double>(out_h) / room_h);
    b.x = (out_w - room_w * b.scale) / 2;
    b.y = (out_h - room_h * b.scale) / 2;
    return b;
  }
  // An output point in room pixels (points on the bars lie outside the room).
  double room_x(double out_x) const { return (out_x - x) / scale; }
  double room_y(double out_y) const { return (out_y - y) / scale; }
};

}  // namespace ts
