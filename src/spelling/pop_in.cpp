#include "spelling/pop_in.hpp"

#include "engine/world.hpp"
#include "flow/wiggle.hpp"
#include "spelling/word_progress.hpp"

namespace ts {

bool passed_threshold(double scale, double threshold) { return scale > threshold + kScaleTolerance; }

void PopIn::on_create() {
  growth = 0.015;
  run = 1;
  v = 0;
  xscale = 0;
  yscale = 0;
  members_ = &world().kind(kPopInKind);
}

void PopIn::on_step() {
  last_step_ = advance();
  if (last_step_ == Step::Finished) word_pop_in_stopped(world());
}

PopIn::Step PopIn::advance() {
  s = 1;
  if (run == 0) return Step::Stopped;
  // The member at index `v`, found afresh every step. Members are neither
  // created nor destroyed while a room runs, so the index stays valid.
  Instance* instf = world().find(*members_, v);
  if (!instf) {
    run = 0;
    return Step::Finished;
  }
  if (instf->xscale < s) {
    if (instf != this) return Step::Waited;
    if (xscale + growth < s) {
      xscale += growth;
      yscale += growth;
      return Step::Grew;
    }
    xscale = s;
    yscale = s;
    return Step::Filled;
  }
  if (v + 1 < world().count(*members_)) {
    ++v;
    return Step::Advanced;
  }
  run = 0;
  return Step::Finished;
}

}  // namespace ts
