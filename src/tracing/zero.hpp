// obj_zero: the glyph's picture. Where the child traces it shows frame 0
// (the road to trace) while the trace of the room is incomplete and frame 1
// (the finished glyph) once it is complete (the app-wide `traced`, 0 before
// any tracer). Where the child writes it shows, until the writing is taken,
// the guided step's guide (frame 2, the road alone, faint, and fainter for
// each writing of the item the guided step has taken in this run, with a
// start mark at each stroke's start and an arrowhead along the first
// stroke's way) or, in the free step, only the first stroke's start mark;
// then the finished glyph.
#pragma once

#include <vector>

#include "engine/instance.hpp"
#include "engine/named.hpp"
#include "engine/progress.hpp"
#include "tracing/kinds.hpp"
#include "tracing/stroke_paths.hpp"

namespace ts::tracing {

inline constexpr int kGuideFrame = 2;
// The guide's alpha for the guided step's first writing of an item, the
// next ones, and at its faintest.
inline constexpr double kGuideAlpha = 0.6, kGuideFading = 0.7, kGuideFaintest = 0.2;
inline constexpr double kArrowAlong = 62;  // room pixels along the first stroke to its arrowhead

class Zero final : public Instance {
 public:
  explicit Zero(const StrokePaths* paths = nullptr) : paths_(paths) {}
  void on_create() override;
  void on_step() override;
  void on_draw() override;

  double guide_alpha() const { return guide_alpha_; }

 private:
  void draw_marks(bool every_stroke);

  const StrokePaths* paths_;
  std::vector<StrokePath> strokes_;  // the room's, where its instances stand
  Step step_ = Step::Trace;
  double guide_alpha_ = 1;
  NamedSprite start_mark_{kSprStartMark};
  NamedSprite start_arrow_{kSprStartArrow};
};

}  // namespace ts::tracing
