#include "spelling/pop_in.hpp"

#include "engine/world.hpp"
#include "flow/wiggle.hpp"
#include "spelling/word_progress.hpp"

namespace ts {

bool passed_threshold(double scale, double threshold) { return scale > threshold + kScaleTolerance; }

namespace {
// How far a member has grown; the scale of an instance that is no PopIn.
double grown_of(const Instance& member) {
  const auto* pop_in = dynamic_cast<const PopIn*>(&member);
  return pop_in ? pop_in->grown : member.xscale;
}
}  // namespace

void PopIn::on_create() {
  growth = 0.015;
  run = 1;
  v = 0;
  grown = 0;
  xscale = 0;
  yscale = 0;
  members_ = &world().kind(kPopInKind);
}

void PopIn::on_step() {
  last_step_ = advance();
  xscale = grown;
  yscale = grown;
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
  if (grown_of(*instf) < s) {
    if (instf != this) return Step::Waited;
    if (grown + growth < s) {
      grown += growth;
      return Step::Grew;
    }
    grown = s;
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
