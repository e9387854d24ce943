// Graphics that draws again only what changed since the last frame. It
// records a frame's drawing calls and, at the end of the frame, compares the
// drawings that land on the frame with the last drawn frame's. The places
// where a drawing came, went, moved or changed, and where an off-screen image
// drawn on the frame was drawn on, are the frame's damage: the real graphics
// draws only those parts of the room again (the rest of its last frame
// stays), and the window has only them to show. A still room has no damage
// and costs almost nothing; a drag across the canvas costs the brush's path.
//
// Every call reaches the real graphics in the order it came, so off-screen
// images are drawn on exactly as asked whether or not the frame is drawn.
// Calls outside a frame, and the off-screen image calls whose answer the app
// reads (create, exists, free), go to the real graphics at once.
#pragma once

#include <unordered_map>
#include <vector>

#include "engine/damage_parts.hpp"
#include "engine/services.hpp"

namespace ts {

class FrameDamage final : public Graphics {
 public:
  // A frame drawn in passes, each over a few parts of the room, instead of
  // at once (a window that keeps no image of the whole room: each pass draws
  // into a small scratch image and shows it). The first pass plays every
  // call; the later ones only the drawings on the frame, so off-screen images
  // are drawn on once.
  class Passes {
   public:
    virtual ~Passes() = default;
    // Fills `passes` with the parts each pass draws, from the parts that
    // changed (the whole room when `whole`); with `one_pass`, a single pass.
    // `uncut`: where drawings lie that a part must hold whole or not at all.
    virtual void plan(int room_w, int room_h, const std::vector<PixelRect>& parts, bool whole, bool one_pass,
                      const std::vector<PixelRect>& uncut, std::vector<std::vector<PixelRect>>& passes) = 0;
    // The real graphics begins drawing the pass's parts (`first`: the
    // frame's first pass); its drawings follow, then `end_pass`.
    virtual void begin_pass(int room_w, int room_h, Colour background, const std::vector<PixelRect>& parts,
                            bool first) = 0;
    virtual void end_pass() = 0;
    // True when a sprite drawn so comes out the same cut by a part's edge as whole.
    virtual bool cut_exactly(const SpriteInfo&, double /*xscale*/, double /*yscale*/, double /*angle*/) const {
      return false;
    }
  };

  explicit FrameDamage(Graphics& real) : real_(real) {}

  // From now on frames are drawn through `passes` (null: at once).
  void draw_in_passes(Passes* passes) { passes_ = passes; }
  // Draws the last frame's drawings again through the passes, over the whole
  // room (the window lost its picture); false when there is none.
  bool redraw_last_frame();

  // True when the last frame that ended changed the picture (and should be
  // shown): then `damage()` holds the parts of the room it drew again.
  bool drew_last_frame() const { return drew_; }
  const std::vector<PixelRect>& damage() const { return damage_; }
  // True when the last frame drawn was drawn whole.
  bool drew_whole() const { return whole_; }
  // The next frame is drawn whole whatever it holds (the window lost its picture).
  void invalidate() { force_ = true; }
  // With false, a frame that changes is always drawn whole (the pixel tests
  // compare the two ways).
  void set_parts_only(bool on) { parts_only_ = on; }
  long frames_skipped() const { return skipped_; }

  bool active() const override { return real_.active(); }
  void begin_frame(int room_width, int room_height, Colour background) override;
  void end_frame() override;
  void draw_sprite(const SpriteInfo& sprite, int frame, double x, double y, double xscale, double yscale,
                   double angle, Colour tint, double alpha) override;
  void set_colour(Colour colour) override;
  void fill_circle(double x, double y, double radius) override;
  void fill_circles(const std::vector<Vec2>& centres, double radius) override;
  void set_blend_normal() override;
  SurfaceId surface_create(int width, int height) override;
  bool surface_exists(SurfaceId id) const override { return real_.surface_exists(id); }
  void surface_clear(SurfaceId id, Colour colour, double alpha) override;
  void surface_set_target(SurfaceId id) override;
  void surface_reset_target() override;
  void draw_surface(SurfaceId id, double x, double y) override;
  void draw_surface_faded(SurfaceId id, double x, double y, double alpha) override;
  void surface_free(SurfaceId id) override;
  std::optional<Rgba> surface_pixel(SurfaceId id, int x, int y) override { return real_.surface_pixel(id, x, y); }
  bool save_png(const std::string& path) override { return real_.save_png(path); }
  void release_sprites_not_in_last_frame() override { real_.release_sprites_not_in_last_frame(); }
  void room_entered() override { real_.room_entered(); }
  void expect_sprites(const std::vector<SpriteFrame>& images) override { real_.expect_sprites(images); }

 private:
  enum class Op { Begin, Sprite, Colour, Circle, Circles, Blend, Clear, Target, ResetTarget, Surface };
  // One call, with the values its kind of call has (the rest stay 0).
  struct Call {
    Op op;
    const SpriteInfo* sprite = nullptr;
    int frame = 0;                // of the sprite
    SurfaceId surface = 0;        // cleared, made the target, or drawn
    int room_w = 0, room_h = 0;   // of a frame begun
    double x = 0, y = 0;          // where a sprite, circle or surface is drawn
    double xscale = 0, yscale = 0, angle = 0, alpha = 0;  // of a sprite; alpha also of a clear and a faded surface
    double radius = 0;            // of a circle or circles
    std::vector<Vec2> centres{};  // of circles stamped in one call
    Colour colour{};  // background, tint, clear or drawing colour; also the colour a circle on the frame was drawn in
    bool operator==(const Call&) const = default;
  };
  // A drawing that landed on the frame, and where it can have changed pixels.
  struct Drawing {
    Call call;
    PixelRect bounds;
    bool exact = true;  // cut off by a part, it draws the same pixels inside it
    bool operator==(const Drawing& o) const { return call == o.call; }
  };
  // What the app's drawing on an off-screen image has changed and the frame
  // has not yet shown, in the image's pixels.
  struct SurfaceState {
    int width = 0, height = 0;
    PixelRect unshown;      // at the start of the frame being followed
    PixelRect since_drawn;  // changed after it was last drawn on the frame
  };

  // Records a call inside a frame, or plays it at once outside one.
  void add(const Call& call);
  void play(const Call& call);
  // Follows a call's effect on the drawing state and the off-screen images:
  // a drawing on the frame is added to `drawings`, and where an off-screen
  // image it draws shows new pixels to `parts`.
  void follow(const Call& call, std::vector<Drawing>* drawings, std::vector<PixelRect>* parts);
  void surface_changed(SurfaceId id, const PixelRect& r);
  PixelRect bounds_of(const Call& call) const;
  // Plays the frame's calls through the passes; `again`: only its drawings on the frame.
  void play_in_passes(const std::vector<PixelRect>& parts, bool whole, bool again);
  // True when an off-screen image is drawn on the frame and then changed in the same frame.
  bool changes_what_it_drew() const;
  // The parts to draw again, or false when the frame is best drawn whole.
  bool find_parts(const std::vector<Drawing>& now, std::vector<PixelRect>& parts);

  Graphics& real_;
  Passes* passes_ = nullptr;
  std::vector<std::vector<PixelRect>> planned_;
  std::vector<Call> calls_;
  Call last_begin_{Op::Begin};
  std::vector<Drawing> last_drawings_;
  std::unordered_map<SurfaceId, SurfaceState> surfaces_;
  std::vector<PixelRect> damage_;
  DamageParts merge_;
  std::vector<PixelRect> changed_, uncut_;  // kept to reuse their memory
  static std::size_t hash_of(const Call& call);
  std::unordered_multimap<std::size_t, std::size_t> same_;  // the last frame's changed run, by hash
  std::vector<bool> unmatched_;
  int target_ = 0;  // followed: the surface drawn on, 0 for the frame
  Colour colour_{};
  bool in_frame_ = false;
  bool surfaces_drawn_on_ = false;  // this frame drew on an off-screen image
  bool force_ = true;
  bool parts_only_ = true;
  bool drew_ = false;
  bool whole_ = false;
  long skipped_ = 0;
};

}  // namespace ts
