// What a tracing room's step asks of the child beyond its checkpoints, for
// obj_tracer. It follows the finger over the canvas in the step phase (a
// headless run without drawing follows it the same), keeping the brush
// centres' paths of the visit, one a stroke:
//
// - trace: once the stars are reached, the paint must have kept to the road;
// - guided and free: once the child has lifted the finger and paused (a
//   second, with at least as many strokes as the glyph has; three seconds
//   with fewer), what was written is judged against the glyph's strokes.
//
// A trace or a writing that is not taken gets a "not yet": the child's ink
// fades out over half a second and is gone, and the paths start afresh.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/pointer.hpp"
#include "engine/progress.hpp"
#include "tracing/judge.hpp"
#include "tracing/stroke_paths.hpp"

namespace ts {
class World;
}

namespace ts::tracing {

inline constexpr double kJudgePause = 1;        // seconds of finger up before a writing is judged
inline constexpr double kShortJudgePause = 3;   // the same when fewer strokes than the glyph's were written
inline constexpr double kInkFade = 0.5;         // seconds the ink of a "not yet" takes to fade out
inline constexpr int kMissesBeforeStepBack = 3;  // "not yet"s in a row before the item goes back a step
inline constexpr size_t kMostPoints = 20000;    // points kept of a visit's paths: minutes of scribbling
// A path that never goes farther than this from where it began is a tap: in
// a glyph without dots, a trembling tap or a finger put down by the way is
// no stroke of the writing.
inline constexpr double kTapReach = 24;

// How many writings of each item the guided step has taken in this run:
// the guide fades with them (the world keeps it across rooms).
struct GuidedWritings {
  std::map<std::string, int> taken;
};

// The room's strokes where its instances stand: the layout's, moved as the
// room's layout is moved (the palette on the left); empty in a room without any.
std::vector<StrokePath> strokes_here(const StrokePaths* paths, const World& world);

// The step of the room: the world's step in an item's room while writing is
// offered, the trace everywhere else.
Step step_here(const World& world);
// Whether the room's dots and stars are laid: only where the child traces.
inline bool checkpoints_here(const World& world) { return step_here(world) == Step::Trace; }
// Lays the room's dots, first stars and placeholders again, as the layout
// places them (a placeholder kind still there is left as it is).
void lay_checkpoints_again(World& world);
// The step before and after it (the trace has none before, free none after).
std::optional<Step> step_before(Step step);
std::optional<Step> step_after(Step step);

class StepCheck {
 public:
  // At the room's start: its step and the glyph's strokes where they stand (none in a room without any).
  void start(const World& world, std::vector<StrokePath> glyph);
  Step step() const { return step_; }
  bool writing() const { return step_ != Step::Trace; }
  // The glyph's strokes, or null in a room without any.
  const std::vector<StrokePath>* glyph() const { return glyph_.empty() ? nullptr : &glyph_; }

  // Step phase, every frame: the pointer, and whether it lies over the canvas.
  void follow(const Pointer& pointer, bool on_canvas);
  // The paths followed since the room started or the last "not yet".
  const std::vector<StrokePath>& paths() const { return paths_; }
  // The strokes of the writing: the paths, less the taps where the glyph has no dot.
  std::vector<StrokePath> written() const;

  // Trace step, with the checkpoints crossed and the finger up: whether the
  // paint kept to the road (always, in a room without strokes).
  bool keeps_to_road() const;
  // Written steps: whether the writing is to be judged now.
  bool ready_to_judge(int room_speed) const;
  // Judges the writing; a "not yet" counts a miss, an acceptance ends the misses.
  Judgement judge(const JudgeRules& rules);
  int misses() const { return misses_; }

  // A "not yet": the paths start afresh and the ink fades out.
  void not_yet(int room_speed);
  // For the canvas's draw: its alpha now (below 1 only while it fades), and
  // whether it is to be cleared before this frame's paint (once, when the
  // fade has ended or the child wrote again while it faded).
  double ink_alpha() const;
  bool take_clear();

 private:
  Step step_ = Step::Trace;
  std::vector<StrokePath> glyph_;
  bool glyph_has_dots_ = false;
  std::vector<StrokePath> paths_;
  size_t points_ = 0;
  bool in_path_ = false;  // the finger is down on the canvas and its path goes on
  int idle_ = 0;          // frames since the finger came up
  int misses_ = 0;
  int fade_ = 0;          // frames of the fade left
  int fade_length_ = 1;
  bool clear_ = false;
};

}  // namespace ts::tracing
