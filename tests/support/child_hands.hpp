// Child-like hands made from the tracing rooms' stroke data, for the tests
// and the benchmarks alike: a finger following a stroke off its centre line
// or drifting across it; glyphs written from memory at another place, size
// and slant, wobbling, slow, lifted mid-stroke; the wrong glyph written
// instead; scribbles and filled blocks over the glyph's box. Every hand is
// the same for the same seed. Strokes are in room pixels; a written or
// painted stroke is the pointer's positions, one a frame.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/geometry.hpp"

namespace ts::test {

using Stroke = std::vector<Vec2>;  // a dot is a stroke of one point

// The stroke as a finger `h` pixels to its left (negative: to its right)
// follows it: round outer corners, inner ones cut where the two sides meet.
Stroke offset_stroke(const Stroke& stroke, double h);
// The stroke as a hand that drifts smoothly to and fro across it: a sideways
// offset that varies along the stroke like a smooth random curve with that
// standard deviation and correlation length (pixels), the same for a seed.
Stroke drifting_stroke(const Stroke& stroke, double sd, double correlation, unsigned seed);
// The stroke from its end back to its start.
Stroke reversed(Stroke stroke);
// The pointer's positions, one a frame, of a finger moving along the path at
// most `step` pixels a frame, from its first point to its last.
Stroke frames_along(const Stroke& path, double step);

// How a child writes from memory. Distances are in room pixels at the
// glyph's size on the screen and shrink and grow with the writing.
struct Hand {
  double min_size = 1, max_size = 1;  // of the glyph on the screen
  double max_turn = 0;                // degrees either way
  double max_aspect = 1;              // width against height, up to this many times wider or narrower
  bool anywhere = false;              // anywhere on the canvas, or near where the glyph is shown
  double stroke_shift = 0;            // sd of each stroke's misplacement
  double stroke_stretch = 0;          // sd of each stroke's length, as a share of it
  double drift = 0;                   // sd of a smooth sideways drift (correlation 80 px)
  double wobble = 0;                  // amplitude of a quick tremor
  double lift_chance = 0;             // that a stroke is lifted midway and taken up again
  double slow_chance = 0;             // that the glyph is written slowly (1.5 to 3 px a frame)
};
// Careful writing: a little bigger or smaller, a little slanted, a steady hand.
extern const Hand kMildHand;
// Everything forgiven at its limit: sizes 0.6 to 1.4, turns up to 10 degrees,
// anywhere on the canvas, strokes out of place, drifting and trembling.
extern const Hand kHeavyHand;

// The canvas a child writes on: the room left of the palette.
inline constexpr double kCanvasWidth = 1728;
inline constexpr double kCanvasHeight = 1080;

// The glyph's strokes as that hand writes them, in writing order.
std::vector<Stroke> write(const std::vector<Stroke>& glyph, const Hand& hand, unsigned seed);

// The glyph turned over left to right about the middle of its box, each
// stroke still written from its start: the reversals young children make.
std::vector<Stroke> mirrored(const std::vector<Stroke>& glyph);

// Zigzag passes over the glyph's box (the road's edge included), cut into
// `pieces` strokes: rows 50 to 140 px apart, across, up and down or slanted.
std::vector<Stroke> scribble(const std::vector<Stroke>& glyph, int pieces, unsigned seed);
// The glyph's box painted solid: rows closer than the brush is wide, or a
// spiral, cut into `pieces` strokes.
std::vector<Stroke> block(const std::vector<Stroke>& glyph, int pieces, unsigned seed);

// What the child's hand was asked to do.
enum class Writing { Right, Wrong, Scribble, Block, Mirrored };
const char* writing_name(Writing);

// One writing of the table: the room whose glyph is judged, what was written
// and how, and the strokes.
struct WritingCase {
  std::string room;
  Writing kind = Writing::Right;
  std::string written;  // the item written (its room's glyph), or "scribble", "block"
  std::string hand;     // "mild", "heavy"
  std::vector<Stroke> strokes;
};

// Room name to its strokes, as data/tracing_paths.txt holds them.
using RoomStrokes = std::map<std::string, std::vector<Stroke>>;

// The item a tracing room teaches: "7", "42", "A", "a".
std::string item_of_room(const std::string& room);
// Whether two items are written alike (c and C, o, O and 0, l, I and 1, ...),
// so that one cannot be told from the other.
bool written_alike(const std::string& a, const std::string& b);

// The table the judge is measured on, for every room: `right` writings of its
// glyph by each of the mild and the heavy hand; every other single glyph
// written instead (numbers of two digits: each digit changed, and the digits
// swapped), and the glyph turned over left to right, by the mild hand;
// `scribbles` scribbles and blocks each.
std::vector<WritingCase> writing_table(const RoomStrokes& rooms, int right, int scribbles);

// A trace of the trace step: the brush centres' paths, as the tracer stamps them.
struct TraceCase {
  std::string room;
  std::string hand;  // "on the line", "60 px left", "drifting", ..., "scribble", "block"
  bool forgiving = true;
  std::vector<Stroke> painted;
};
// Every room traced by the forgiving hands that complete a room (on the line,
// at the road's edge either side, drifting with sd 20 px, also 45 px off,
// trembling 6 px across, lifted and restarted, slow, strokes in another
// order, overshooting the ends), and scribbled over and painted solid
// `scribbles` times each.
std::vector<TraceCase> trace_table(const RoomStrokes& rooms, int drifts, int scribbles);

}  // namespace ts::test
