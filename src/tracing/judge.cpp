#include "tracing/judge.hpp"

namespace ts::tracing {

// Placeholder until the matcher lands: every writing with enough strokes is
// accepted and every trace keeps to the road.
Judgement judge_writing(const std::vector<StrokePath>& glyph, const std::vector<StrokePath>& written,
                        const JudgeRules&) {
  Judgement j;
  j.accepted = written.size() >= glyph.size();
  j.score = j.accepted ? 1 : 0;
  j.hint_stroke = j.accepted ? -1 : static_cast<int>(written.size());
  return j;
}

bool keeps_to_road(const std::vector<StrokePath>&, const std::vector<StrokePath>&) { return true; }

}  // namespace ts::tracing
