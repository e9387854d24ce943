// Graphics that skips a frame whose drawing is the same as the last one's.
// It records a frame's drawing calls and, at the end of the frame, compares
// them with the last frame it drew: the same calls with the same arguments,
// and no off-screen image changed, give the same picture, so the real
// graphics is not asked to draw it again (and the window need not present
// it). A still room therefore costs almost nothing. Anything else is played
// to the real graphics in the order it came.
//
// Calls outside a frame, and the off-screen image calls whose answer the app
// reads (create, exists, free), go to the real graphics at once.
#pragma once

#include <vector>

#include "engine/services.hpp"

namespace ts {

class SameFrameSkip final : public Graphics {
 public:
  explicit SameFrameSkip(Graphics& real) : real_(real) {}

  // True when the last frame that ended was drawn (and should be presented).
  bool drew_last_frame() const { return drew_; }
  // The next frame is drawn whatever it holds (the window lost its picture).
  void invalidate() { force_ = true; }
  long frames_drawn() const { return drawn_; }
  long frames_skipped() const { return skipped_; }

  bool active() const override { return real_.active(); }
  void begin_frame(int room_width, int room_height, Colour background) override;
  void end_frame() override;
  void draw_sprite(const SpriteInfo& sprite, int frame, double x, double y, double xscale, double yscale,
                   double angle, Colour tint, double alpha) override;
  void set_colour(Colour colour) override;
  void fill_circle(double x, double y, double radius) override;
  void set_blend_normal() override;
  SurfaceId surface_create(int width, int height) override;
  bool surface_exists(SurfaceId id) const override { return real_.surface_exists(id); }
  void surface_clear(SurfaceId id, Colour colour, double alpha) override;
  void surface_set_target(SurfaceId id) override;
  void surface_reset_target() override;
  void draw_surface(SurfaceId id, double x, double y) override;
  void surface_free(SurfaceId id) override;
  bool save_png(const std::string& path) override { return real_.save_png(path); }

 private:
  enum class Op { Begin, Sprite, Colour, Circle, Blend, Clear, Target, ResetTarget, Surface };
  struct Call {
    Op op;
    const SpriteInfo* sprite = nullptr;
    int whole = 0;  // sprite frame, surface id, room width
    int whole2 = 0;  // room height
    double a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;
    Colour colour{};
    bool operator==(const Call&) const = default;
  };
  // Records a call inside a frame, or plays it at once outside one.
  void add(const Call& call);
  void play(const Call& call);

  Graphics& real_;
  std::vector<Call> calls_;
  std::vector<Call> last_;
  bool in_frame_ = false;
  bool changed_ = true;  // an off-screen image changed since the last frame drawn
  bool force_ = true;
  bool drew_ = false;
  long drawn_ = 0;
  long skipped_ = 0;
};

}  // namespace ts
