// The judge of what a child writes: it holds the strokes the child drew
// against the glyph's own strokes (the same stroke paths the tracing rooms
// and the hint are made from) and says whether they make the glyph. It
// forgives where on the canvas the glyph was written, its size (0.45 to 1.8
// times the size shown), a turn of up to 12 degrees and proportions a little
// wider or narrower; it joins the pieces of a stroke the child lifted in
// and took up again; it matches each stroke's shape and, when asked, its
// direction (a loop may start a little round from where the glyph starts
// it); it takes the strokes in any order unless asked otherwise. Every
// written piece must belong to the glyph: a stroke too many is as wrong as
// one missing.
//
// The trace step has a measure of its own: whether the paint kept mostly to
// the road, so that a scribble or a filled block over the glyph does not
// count as tracing it.
#pragma once

#include <vector>

#include "tracing/stroke_paths.hpp"

namespace ts::tracing {

// How strict the judge is.
struct JudgeRules {
  bool direction = true;  // each stroke must go the way it is written
  bool order = false;     // the strokes must come in writing order
};

struct Judgement {
  bool accepted = false;
  double score = 0;      // 0 to 1: how close the writing came; accepted exactly when at least 0.5
  int hint_stroke = -1;  // the glyph's stroke that was missing or matched worst; -1 when accepted
};

// `written`: the child's strokes in room pixels, each its points in the
// order drawn. `glyph`: the glyph's strokes, as StrokePaths holds them.
Judgement judge_writing(const std::vector<StrokePath>& glyph, const std::vector<StrokePath>& written,
                        const JudgeRules& rules);

// The same, and not taken when it fits one of `rivals` (other glyphs' strokes,
// from rivals_of()) clearly better than the glyph: a Z written for a 2, a g
// for a 9, a y for a Y.
Judgement judge_writing(const std::vector<StrokePath>& glyph, const std::vector<StrokePath>& written,
                        const JudgeRules& rules, const std::vector<const std::vector<StrokePath>*>& rivals);
// The glyphs of `all` (the other rooms' strokes) that a writing of `glyph`
// is most easily mistaken for, leaving out those written alike (c and C, o
// and O, l and 1). A few milliseconds: once a room, not once a judgement.
std::vector<const std::vector<StrokePath>*> rivals_of(const std::vector<StrokePath>& glyph, const StrokePaths& all);

// Whether the paint of a trace kept to the road: `painted` are the brush
// centres' paths in room pixels, as the tracer stamped them, and `glyph` the
// strokes where the room shows them (moved with its layout, as the hint's
// are). judge_writing() does not mind where the glyph stands.
bool keeps_to_road(const std::vector<StrokePath>& glyph, const std::vector<StrokePath>& painted);
// The share (0 to 1) of the paint's length that kept to the road, which
// keeps_to_road() holds against its limit; 1 when nothing was painted.
double road_share(const std::vector<StrokePath>& glyph, const std::vector<StrokePath>& painted);

}  // namespace ts::tracing
