// obj_tracer: the finger brush of a tracing room. It owns the nine-colour
// palette in the 192-pixel sidebar at the right edge (tap to choose, drag to
// scroll), the off-screen canvas left of it on which brush circles are
// stamped along the stroke, the completion test, and the celebration that
// follows it (three confetti bursts, a cheer, then Next and Refresh, and in
// an item's trace or guided step the write button to its next step). What
// the room's step asks beyond the checkpoints is its StepCheck's.
//
// For a left-handed child (the `palette_left` setting) the sidebar stands at
// the left edge instead, so that the hand reaching for a colour does not
// cover the canvas; the canvas lies right of it, and everything the room
// holds stands the sidebar's width further right (the tracer's layout
// shift), so the glyph keeps its place on the canvas. Every rule at the
// sidebar's edge holds mirrored: the edge itself belongs to the sidebar's
// drag but neither to a tap nor to the paint.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/colour.hpp"
#include "engine/instance.hpp"
#include "engine/named.hpp"
#include "engine/services.hpp"
#include "engine/settings.hpp"
#include "tracing/kinds.hpp"
#include "tracing/step_check.hpp"
#include "tracing/stroke_paths.hpp"
#include "tracing/stroke.hpp"  // kBrushSize

namespace ts::tracing {

inline constexpr double kTracerDepth = -5;
inline constexpr int kPaletteSize = 9;
inline constexpr std::array<Colour, kPaletteSize> kBrushColors{{
    {255, 0, 0},      // red
    {0, 128, 0},      // green
    {255, 255, 0},    // yellow
    {255, 0, 255},    // magenta
    {0, 255, 255},    // cyan
    {255, 160, 64},   // orange
    {128, 0, 128},    // purple
    {0, 0, 255},      // blue
    {0, 0, 0},        // black
}};
inline constexpr int kSpace = 192;         // sidebar width and swatch slot height
inline constexpr int kPaletteHeight = kSpace * kPaletteSize;  // 1728
inline constexpr double kSelectedScale = 1.2;
inline constexpr double kSwatchTapTolerance = 12;  // room px a swatch tap may move between press and release
inline constexpr int kConfettiCount = 300;
inline constexpr std::string_view kBurstPop = "sound1";  // each confetti burst
inline constexpr std::string_view kCheer = "snd_yeah";   // with the last burst
inline constexpr double kNextX = 1600, kNextY = 992;
inline constexpr double kRefreshX = 1408, kRefreshY = 992;
inline constexpr double kWriteX = 1216, kWriteY = 992;
inline constexpr std::string_view kNotYet = "snd_not_yet";  // a trace or a writing not taken yet
inline constexpr double kStepBackDelay = 1;  // seconds from the last "not yet" to the step before

// Where the sidebar and the canvas stand in a room `width` pixels wide.
struct CanvasSides {
  double sidebar_left = 0;  // the sidebar: sidebar_left to sidebar_left + kSpace
  double canvas_left = 0;   // the canvas: canvas_left to canvas_left + canvas_width
  int canvas_width = 0;
  bool left = false;        // the sidebar at the left edge
  // Strictly inside the sidebar's band, its inner edge excluded (a tap there chooses).
  bool in_sidebar(double x) const { return left ? x < kSpace : x > sidebar_left; }
  // Strictly on the canvas's side of the sidebar's inner edge (paint lands there).
  bool on_canvas(double x) const { return left ? x > kSpace : x < sidebar_left; }
};
CanvasSides canvas_sides(int width, const Settings& settings);
CanvasSides canvas_sides(const World& world);
// How far right of their layout a tracing room's instances stand.
inline double tracer_layout_shift(const Settings& settings) { return settings.palette_left ? kSpace : 0; }

class Tracer final : public Instance {
 public:
  explicit Tracer(const StrokePaths* paths = nullptr) : paths_(paths) {}
  void on_create() override;
  void on_step() override;
  void on_alarm(int index) override;
  void on_draw() override;
  void on_room_end() override;

  // State that tests and the draw read.
  Colour brushcolor = kBrushColors[0];
  double scroll = 0;
  double mouse_start = 0;
  double scroll_start = 0;
  int mouse_set = 0;
  // Where the next confetti burst goes up; after the left one come the buttons.
  enum class Burst { Middle, Right, Left };
  Burst next = Burst::Middle;
  SurfaceId srf = 0;  // 0: none
  const StepCheck& step_check() const { return check_; }

 private:
  void palette_tap();
  void palette_drag();
  void completion_test();
  void not_yet(int hint_stroke);
  void step_back();
  void expect_finished_glyph();
  void confetti_burst();
  void bring_up_buttons();
  void draw_canvas();

  CanvasSides sides_;  // fixed at creation, for the room's life
  const StrokePaths* paths_;
  StepCheck check_;
  double mouse_xprev = 0;
  double mouse_yprev = 0;
  int most_to_trace_ = 0;  // the most checkpoints and stars seen left to trace
  bool finished_glyph_expected_ = false;
  std::array<NamedKind, kCounted.size()> counted_ = named_all<Kind>(kCounted);
  NamedKind zero_{kZero};
  NamedKind hint_{kHint};
  NamedKind next_button_{kNextButton};
  NamedKind refresh_button_{kRefreshButton};
  NamedKind write_button_{kWriteButton};
  NamedSprite sidebars_{kSprSidebars};
  NamedSprite colors_{kSprColors};
};

}  // namespace ts::tracing
