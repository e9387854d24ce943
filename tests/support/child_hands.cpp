/*
 * Turns a glyph's strokes into pointer paths and gathers them in two tables of labelled cases, one
 * for writing from memory and one for tracing. Shaping functions bend, shift or tremble a path by
 * its points; frames_along then spaces the result into pointer positions, and cut and lifted split
 * those frames into strokes. Randomness comes from mt19937 generators seeded by the caller or by
 * seed_of from a room's name and a number. Adding, dropping or moving a draw changes the draws
 * after it on the same generator, and so the cases a seed stands for.
 */
#include "support/child_hands.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace ts::test {

namespace {

double dist(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Unit vector to the left of travel from a to b, with y growing downwards: going right, (0,0) to
// (10,0), gives (0,-1), which is up. Coincident points have no direction, so they get the fixed
// vector (1,0) instead of a division by zero.
Vec2 unit_normal(Vec2 a, Vec2 b) {
  const double d = dist(a, b);
  return d > 0 ? Vec2{(b.y - a.y) / d, -(b.x - a.x) / d} : Vec2{1, 0};
}

// Starts inside out, so that the first point taken in sets all four sides. Without points it stays
// that way, with a negative width and height.
struct Box {
  double left = 1e18, top = 1e18, right = -1e18, bottom = -1e18;
  Vec2 centre() const { return {(left + right) / 2, (top + bottom) / 2}; }
  double width() const { return right - left; }
  double height() const { return bottom - top; }
};

Box box_of(const std::vector<Stroke>& strokes) {
  Box b;
  for (const Stroke& s : strokes)
    for (Vec2 p : s) {
      b.left = std::min(b.left, p.x);
      b.right = std::max(b.right, p.x);
      b.top = std::min(b.top, p.y);
      b.bottom = std::max(b.bottom, p.y);
    }
  return b;
}

// The box a child sees the glyph in and scribbles over: a stick's box is as
// wide as half its height.
Box seen_box(const std::vector<Stroke>& strokes) {
  Box b = box_of(strokes);
  // The box is widened about its middle and never narrowed. A stick 0 wide and 200 high gets half
  // = max(0, 100) / 2 = 50, so it becomes 100 wide.
  const double half = std::max(b.width(), b.height() / 2) / 2, mid = b.centre().x;
  b.left = std::min(b.left, mid - half);
  b.right = std::max(b.right, mid + half);
  return b;
}

double uniform(std::mt19937& random, double a, double b) { return std::uniform_real_distribution<double>(a, b)(random); }
// A zero sd returns 0 without drawing, so a hand with that fault switched off also leaves the
// generator where it was. The distribution is made anew for each call, so nothing but the
// generator carries state from one call to the next.
double normal(std::mt19937& random, double sd) { return sd > 0 ? std::normal_distribution<double>(0, sd)(random) : 0; }
bool chance(std::mt19937& random, double p) { return uniform(random, 0, 1) < p; }

// A seed of its own for each room and case, the same from run to run.
unsigned seed_of(const std::string& room, unsigned k) {
  unsigned h = 2166136261u;
  for (char c : room) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  // The multiplier is odd, so under wrapping 32-bit arithmetic different values of k give
  // different seeds for one room. k = 0 leaves the hash of the name as it is.
  return h ^ (k * 2654435761u);
}

// The frames cut into `pieces` strokes of about equal length.
std::vector<Stroke> cut(const Stroke& frames, int pieces) {
  std::vector<Stroke> out;
  // No more pieces than frames, so no piece comes out empty, but at least one: an empty stroke
  // gives back a single empty piece.
  pieces = std::max(1, std::min<int>(pieces, static_cast<int>(frames.size())));
  for (int k = 0; k < pieces; ++k) {
    // Multiplying before dividing spreads the remainder and makes each piece start where the last
    // one ended. Ten frames in three pieces are cut at 0, 3, 6 and 10.
    const std::size_t from = frames.size() * static_cast<std::size_t>(k) / static_cast<std::size_t>(pieces);
    const std::size_t to = frames.size() * static_cast<std::size_t>(k + 1) / static_cast<std::size_t>(pieces);
    out.emplace_back(frames.begin() + static_cast<long>(from), frames.begin() + static_cast<long>(to));
  }
  return out;
}

// The stroke with a quick tremor across it.
Stroke wobbling(const Stroke& s, double amplitude, std::mt19937& random) {
  // Returns before any draw, so a hand without wobble doesn't advance the generator here.
  if (amplitude <= 0 || s.size() < 2) return s;
  // The wavelength is in pixels along the path, 20 to 45, so the tremor's shape doesn't depend on
  // how many points the stroke has. It has to be applied while the points are still close
  // together, or the wave is lost between them.
  const double wave = uniform(random, 20, 45), phase = uniform(random, 0, 2 * std::numbers::pi);
  Stroke out;
  double along = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (i > 0) along += dist(s[i - 1], s[i]);
    // The direction is taken from the neighbours on both sides, and at the ends from the one there
    // is. It is read from s, not from the points already moved, so the tremor doesn't feed on
    // itself.
    const Vec2 n = unit_normal(s[i > 0 ? i - 1 : 0], s[i + 1 < s.size() ? i + 1 : i]);
    const double o = amplitude * std::sin(2 * std::numbers::pi * along / wave + phase);
    out.push_back({s[i].x + o * n.x, s[i].y + o * n.y});
  }
  return out;
}

// The stroke cut at `fraction` of its frames, the finger lifted and put down
// again a little way back (or a little ahead).
std::vector<Stroke> lifted(const Stroke& frames, double fraction, int back) {
  // Too short to split: the stroke stays whole, so callers must not count on getting two pieces.
  if (frames.size() < 6) return {frames};
  const long mid = static_cast<long>(static_cast<double>(frames.size()) * fraction);
  // With 20 frames, fraction 0.5 and back 3, mid is 10 and resume 7: the first piece holds frames
  // 0 to 10 and the second 7 to 19, an overlap. A negative back leaves a gap instead. The clamp
  // keeps at least two frames in the second piece; fraction must stay below 1 for the first to end
  // inside the stroke.
  const long resume = std::clamp<long>(mid - back, 0, static_cast<long>(frames.size()) - 2);
  return {Stroke(frames.begin(), frames.begin() + mid + 1), Stroke(frames.begin() + resume, frames.end())};
}

}  // namespace

// Fans points at distance |h| around each vertex, from the normal of the side coming in to that of
// the side going out, then drops those that fall too near the path. A dot has no side to follow
// and just moves h along x.
Stroke offset_stroke(const Stroke& stroke, double h) {
  if (stroke.size() == 1) return {{stroke[0].x + h, stroke[0].y}};
  struct Candidate {
    Vec2 p;
    size_t from;
  };
  std::vector<Candidate> out;
  for (size_t i = 0; i < stroke.size(); ++i) {
    const Vec2 n_in = i > 0 ? unit_normal(stroke[i - 1], stroke[i]) : unit_normal(stroke[0], stroke[1]);
    const Vec2 n_out = i + 1 < stroke.size() ? unit_normal(stroke[i], stroke[i + 1]) : n_in;
    const double a0 = std::atan2(n_in.y, n_in.x);
    double turn = std::atan2(n_out.y, n_out.x) - a0;
    // Brings the turn into -pi to pi, so the fan goes the short way round: from 170 to -170
    // degrees the difference is -340, which becomes 20.
    turn = std::remainder(turn, 2 * std::numbers::pi);
    // A right angle, 1.57 radians, gives 5 steps and so 6 points. Where the path runs straight
    // there is still one step, which puts two points on the same spot.
    const int steps = std::max(1, static_cast<int>(std::abs(turn) / 0.3));
    for (int k = 0; k <= steps; ++k) {
      const double a = a0 + turn * k / steps;
      out.push_back({{stroke[i].x + h * std::cos(a), stroke[i].y + h * std::sin(a)}, i});
    }
  }
  // A point that comes nearer than h to the path near its own vertex lies
  // inside a corner: the finger cuts across there.
  const long window = static_cast<long>(std::ceil(3 * std::abs(h) / 4)) + 2;
  Stroke kept;
  for (const Candidate& c : out) {
    double nearest = 1e9;
    const long from = static_cast<long>(c.from);
    for (long j = std::max(0L, from - window); j <= std::min<long>(static_cast<long>(stroke.size()) - 1, from + window); ++j)
      nearest = std::min(nearest, dist(c.p, stroke[static_cast<size_t>(j)]));
    // A candidate lies |h| from its own vertex, so nearest can't be above that but for rounding.
    // The half pixel of slack keeps rounding and gentle inner bends from removing good points.
    if (nearest >= std::abs(h) - 0.5) kept.push_back(c.p);
  }
  return kept.empty() ? Stroke{stroke[0]} : kept;
}

Stroke drifting_stroke(const Stroke& stroke, double sd, double correlation, unsigned seed) {
  // A sum of cosines with random frequencies and phases: a smooth random
  // curve whose correlation falls off as exp(-d^2 / (2 correlation^2)).
  std::mt19937 random(seed);
  // The spread of the frequencies is the inverse of the correlation length, so a longer
  // correlation gives slower swings. All waves are drawn before the first offset is asked for, so
  // the curve depends on the seed and the distance along, not on the number of points.
  std::normal_distribution<double> frequency(0, 1 / correlation);
  std::uniform_real_distribution<double> phase(0, 2 * std::numbers::pi);
  constexpr int kWaves = 64;
  std::vector<std::pair<double, double>> waves;
  for (int i = 0; i < kWaves; ++i) waves.emplace_back(frequency(random), phase(random));
  const auto offset = [&](double s) {
    double sum = 0;
    for (auto [w, f] : waves) sum += std::cos(w * s + f);
    // A cosine with a random phase has variance 1/2, so 64 of them sum to 32. Multiplying by
    // sqrt(2/64) brings that back to 1, and sd then sets the size.
    return sd * std::sqrt(2.0 / kWaves) * sum;
  };
  if (stroke.size() == 1) return {{stroke[0].x + offset(0), stroke[0].y}};
  Stroke out;
  double along = 0;
  for (size_t i = 0; i < stroke.size(); ++i) {
    if (i > 0) along += dist(stroke[i - 1], stroke[i]);
    const Vec2 a = stroke[i > 0 ? i - 1 : 0], b = stroke[i + 1 < stroke.size() ? i + 1 : i];
    const Vec2 n = unit_normal(a, b);
    const double o = offset(along);
    out.push_back({stroke[i].x + o * n.x, stroke[i].y + o * n.y});
  }
  return out;
}

Stroke reversed(Stroke stroke) {
  std::reverse(stroke.begin(), stroke.end());
  return stroke;
}

// Walks the path and drops a frame each `step` pixels of its length, carrying the unused distance
// over corners. The points 0, 5 and 12 on a line with step 8 give frames at 0, 8 and 12, the last
// one added because the path's end is always kept. The step must be above zero, or the inner loop
// makes no headway.
Stroke frames_along(const Stroke& path, double step) {
  if (path.size() < 2) return path;
  Stroke out{path.front()};
  Vec2 at = path.front();
  double left = step;  // distance to go before the next frame
  for (std::size_t i = 1; i < path.size(); ++i) {
    Vec2 from = at;
    double span = dist(from, path[i]);
    // `left` stays above zero between segments, because it is only reduced by a span shorter than
    // itself. So span is above zero in here and the division holds even when the path has doubled
    // points.
    while (span >= left) {
      const double t = left / span;
      at = {from.x + (path[i].x - from.x) * t, from.y + (path[i].y - from.y) * t};
      out.push_back(at);
      from = at;
      span = dist(from, path[i]);
      left = step;
    }
    left -= span;
    at = path[i];
  }
  if (dist(out.back(), path.back()) > 1e-9) out.push_back(path.back());
  return out;
}

// The values go by position into Hand's fields, so they must follow any change in the order of
// those fields. The wobble of 1.5 here and 4 below also falls on either side of the limit of 2 at
// which write turns a dot into a dab.
const Hand kMildHand{0.8, 1.25, 5, 1.06, true, 6, 0.03, 8, 1.5, 0.2, 0.2};
const Hand kHeavyHand{0.6, 1.4, 10, 1.15, true, 15, 0.07, 20, 4, 0.5, 0.3};

std::vector<Stroke> write(const std::vector<Stroke>& glyph, const Hand& hand, unsigned seed) {
  std::mt19937 random(seed);
  const Box box = box_of(glyph);
  const double size = uniform(random, hand.min_size, hand.max_size);
  const double turn = uniform(random, -hand.max_turn, hand.max_turn) * std::numbers::pi / 180;
  // Drawn on a log scale, so that wider and narrower are equally likely: a limit of 1.15 gives
  // ratios from 1/1.15 to 1.15.
  const double aspect = std::exp(uniform(random, -std::log(hand.max_aspect), std::log(hand.max_aspect)));
  // Where the glyph's centre goes: anywhere the writing fits on the canvas.
  const Vec2 from = box.centre();
  Vec2 to = from;
  const double reach = std::hypot(box.width(), box.height()) * size / 2;
  // Half the width of the upright box around the turned and scaled glyph box. A box 200 wide,
  // unturned at size 1, gives 100, so the centre's x is drawn between 100 and 1628.
  const double half_w = std::min(reach, (std::abs(std::cos(turn)) * box.width() + std::abs(std::sin(turn)) * box.height()) * size / 2);
  const double half_h = std::min(reach, (std::abs(std::sin(turn)) * box.width() + std::abs(std::cos(turn)) * box.height()) * size / 2);
  if (hand.anywhere) {
    // A glyph too large for the canvas is centred, since the range to draw from would otherwise
    // have its ends the wrong way round.
    to.x = half_w < kCanvasWidth / 2 ? uniform(random, half_w, kCanvasWidth - half_w) : kCanvasWidth / 2;
    to.y = half_h < kCanvasHeight / 2 ? uniform(random, half_h, kCanvasHeight - half_h) : kCanvasHeight / 2;
  }
  // Scales and turns about the glyph's centre, then moves that to its new place. The square root
  // of the aspect goes on the width and its inverse on the height, so the ratio changes and the
  // area doesn't.
  const auto place = [&](Vec2 p) {
    const double x = (p.x - from.x) * size * std::sqrt(aspect), y = (p.y - from.y) * size / std::sqrt(aspect);
    return Vec2{to.x + x * std::cos(turn) - y * std::sin(turn), to.y + x * std::sin(turn) + y * std::cos(turn)};
  };
  // One speed for the whole glyph, drawn once before its strokes.
  const double step = chance(random, hand.slow_chance) ? uniform(random, 1.5, 3) : uniform(random, 6, 14);
  std::vector<Stroke> out;
  for (const Stroke& s : glyph) {
    const Vec2 shift{normal(random, hand.stroke_shift), normal(random, hand.stroke_shift)};
    if (s.size() == 1) {
      // A dot: a tap, or with a shaky hand a little dab.
      Vec2 p = place({s[0].x + shift.x, s[0].y + shift.y});
      if (hand.wobble > 2) {
        const double a = uniform(random, 0, 2 * std::numbers::pi), l = uniform(random, 4, 15);
        out.push_back(frames_along({p, {p.x + l * std::cos(a), p.y + l * std::sin(a)}}, step));
      } else {
        out.push_back({p});
      }
      continue;
    }
    // Longer or shorter about its middle, drifting, trembling, out of place.
    Stroke path = s;
    const Vec2 mid = box_of({s}).centre();
    const double stretch = 1 + normal(random, hand.stroke_stretch);
    // Stretch and shift come before drift and wobble, and all of them before place, so these
    // distances grow and shrink with the writing. Only frames_along runs after place, which makes
    // its step a distance on the canvas.
    for (Vec2& p : path) p = {mid.x + (p.x - mid.x) * stretch + shift.x, mid.y + (p.y - mid.y) * stretch + shift.y};
    if (hand.drift > 0) path = drifting_stroke(path, hand.drift, 80, static_cast<unsigned>(random()));
    path = wobbling(path, hand.wobble, random);
    for (Vec2& p : path) p = place(p);
    const Stroke frames = frames_along(path, step);
    if (chance(random, hand.lift_chance)) {
      const int back = static_cast<int>(uniform(random, -2, 5));
      // `back` counts stretches of 8 pixels, turned here into frames of the actual step: 3 is 24
      // pixels, which is 12 frames at step 2 and 2 frames at step 12.
      for (Stroke& piece : lifted(frames, uniform(random, 0.3, 0.7), static_cast<int>(back * 8 / step)))
        out.push_back(std::move(piece));
    } else {
      out.push_back(frames);
    }
  }
  return out;
}

std::vector<Stroke> mirrored(const std::vector<Stroke>& glyph) {
  const double middle = box_of(glyph).centre().x;
  std::vector<Stroke> out = glyph;
  for (Stroke& s : out)
    for (Vec2& p : s) p.x = 2 * middle - p.x;
  return out;
}

std::vector<Stroke> scribble(const std::vector<Stroke>& glyph, int pieces, unsigned seed) {
  std::mt19937 random(seed);
  Box b = seen_box(glyph);
  constexpr double kRoad = 56;
  b = {b.left - kRoad, b.top - kRoad, b.right + kRoad, b.bottom + kRoad};
  const double spacing = uniform(random, 50, 140);
  const int style = static_cast<int>(random() % 3);  // 0 sawtooth across, 1 up and down, 2 rows
  const int passes = chance(random, 0.5) ? 2 : 3;
  // Style 1 is the sawtooth with the axes swapped: `across` and `down` trade places here and `at`
  // swaps them back.
  const bool upright = style == 1;
  const double across = upright ? b.height() : b.width();
  const double down = upright ? b.width() : b.height();
  Stroke turns;
  const auto jitter = [&] { return normal(random, 12); };
  const auto at = [&](double u, double v) {  // u across, v down the box
    return upright ? Vec2{b.left + v + jitter(), b.top + u + jitter()} : Vec2{b.left + u + jitter(), b.top + v + jitter()};
  };
  for (int pass = 0; pass < passes; ++pass) {
    // At least two rows, because the next lines divide by rows - 1. The rows are then spread
    // evenly to both edges: 312 pixels at a spacing of 100 make 4 rows, 104 apart.
    const int rows = std::max(2, static_cast<int>(down / spacing) + 1);
    for (int r = 0; r < rows; ++r) {
      // Odd passes climb back from the far edge, so a pass starts where the one before it ended
      // and the line never jumps across the box.
      const double v = pass % 2 == 0 ? down * r / (rows - 1) : down * (rows - 1 - r) / (rows - 1);
      const bool right = r % 2 == 1;
      if (style == 2) {
        // Two turning points a row make level rows joined by short steps; the single one in the
        // other branch makes slanted lines from side to side.
        turns.push_back(at(right ? across : 0, v));
        turns.push_back(at(right ? 0 : across, v));
      } else {
        turns.push_back(at(right ? across : 0, v));
      }
    }
  }
  return cut(frames_along(turns, uniform(random, 10, 22)), pieces);
}

std::vector<Stroke> block(const std::vector<Stroke>& glyph, int pieces, unsigned seed) {
  std::mt19937 random(seed);
  Box b = seen_box(glyph);
  const double grow = uniform(random, 0, 56);
  b = {b.left - grow, b.top - grow, b.right + grow, b.bottom + grow};
  const double spacing = uniform(random, 30, 70);
  Stroke turns;
  switch (random() % 3) {
    case 0:  // rows
      for (double y = b.top; y <= b.bottom; y += spacing) {
        // Alternate rows run backwards, so the finger moves straight down to the next row instead
        // of crossing the box again.
        const bool back = static_cast<int>((y - b.top) / spacing) % 2 == 1;
        turns.push_back({back ? b.right : b.left, y});
        turns.push_back({back ? b.left : b.right, y});
      }
      break;
    case 1:  // columns
      for (double x = b.left; x <= b.right; x += spacing) {
        const bool back = static_cast<int>((x - b.left) / spacing) % 2 == 1;
        turns.push_back({x, back ? b.bottom : b.top});
        turns.push_back({x, back ? b.top : b.bottom});
      }
      break;
    default:  // a square spiral from the edge inward
      for (Box in = b; in.width() > 0 && in.height() > 0;
           in = {in.left + spacing, in.top + spacing, in.right - spacing, in.bottom - spacing}) {
        turns.push_back({in.left, in.top});
        turns.push_back({in.right, in.top});
        turns.push_back({in.right, in.bottom});
        // The last corner stops one spacing short of the left side, right below the start of the
        // next ring, so the finger goes straight up into it. A ring takes two spacings off the
        // width and height, and the spiral ends when either is used up.
        turns.push_back({in.left + spacing, in.bottom});
      }
  }
  // The spiral adds no points when the box has no width or no height; a diagonal then stands in
  // for it, so there is still a path to follow.
  if (turns.size() < 2) turns = {{b.left, b.top}, {b.right, b.bottom}};
  return cut(frames_along(turns, uniform(random, 8, 20)), pieces);
}

const char* writing_name(Writing w) {
  switch (w) {
    case Writing::Right: return "right";
    case Writing::Wrong: return "wrong";
    case Writing::Scribble: return "scribble";
    case Writing::Block: return "block";
    case Writing::Mirrored: return "mirrored";
  }
  return "?";
}

// Works from the name's prefix. stoi drops leading zeros, so "rm_numbers_07" gives "7", and it
// throws when no number follows. A capital is the last letter in upper case, and a name with none
// of these prefixes comes back unchanged.
std::string item_of_room(const std::string& room) {
  static const std::string numbers = "rm_numbers_", caps = "rm_alphabet_caps_", small = "rm_alphabet_small_";
  if (room.rfind(numbers, 0) == 0) return std::to_string(std::stoi(room.substr(numbers.size())));
  if (room.rfind(caps, 0) == 0) return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(room.back()))));
  if (room.rfind(small, 0) == 0) return room.substr(small.size());
  return room;
}

bool written_alike(const std::string& a, const std::string& b) {
  static const std::vector<std::string> kAlike = {"cC", "oO0", "sS", "vV", "wW", "xX", "zZ", "lI1", "uU"};
  if (a == b) return true;
  // The groups hold single characters, so longer items are alike only when they are equal.
  if (a.size() != 1 || b.size() != 1) return false;
  for (const std::string& group : kAlike)
    if (group.find(a[0]) != std::string::npos && group.find(b[0]) != std::string::npos) return true;
  return false;
}

std::vector<WritingCase> writing_table(const RoomStrokes& rooms, int right, int scribbles) {
  std::map<std::string, std::string> room_of_item;
  // Filled for all rooms first, since the wrong glyph for one room may belong to a room that comes
  // later. If two rooms teach the same item, the later name wins.
  for (const auto& [room, strokes] : rooms) room_of_item[item_of_room(room)] = room;
  std::vector<WritingCase> out;
  for (const auto& [room, glyph] : rooms) {
    const std::string item = item_of_room(room);
    // Numbers the room's cases for seed_of. Changing `right` therefore also changes the seeds of
    // the mirrored, scribbled and blocked cases after it; the wrong glyphs are seeded by both
    // names and don't use it.
    unsigned k = 0;
    for (int i = 0; i < right; ++i) {
      out.push_back({room, Writing::Right, item, "mild", write(glyph, kMildHand, seed_of(room, k++))});
      out.push_back({room, Writing::Right, item, "heavy", write(glyph, kHeavyHand, seed_of(room, k++))});
    }
    // What a child who has the wrong glyph in mind writes instead.
    std::vector<std::string> instead;
    if (item.size() == 1) {
      for (const auto& [other, other_room] : room_of_item)
        if (other.size() == 1 && !written_alike(item, other)) instead.push_back(other);
    } else if (item.size() == 2) {
      for (std::size_t at = 0; at < 2; ++at)
        for (char d = '0'; d <= '9'; ++d) {
          std::string other = item;
          other[at] = d;
          // Numbers with a leading zero are left out. For "42" this gives 8 changes of the first
          // digit and 9 of the second, and the swap below adds "24"; "11" and "40" add no swap.
          if (other != item && other[0] != '0') instead.push_back(other);
        }
      const std::string swapped{item[1], item[0]};
      if (swapped != item && swapped[0] != '0') instead.push_back(swapped);
    }
    for (const std::string& other : instead) {
      const auto it = room_of_item.find(other);
      // Not every number made above needs to have a room; those without strokes are passed over.
      if (it == room_of_item.end()) continue;
      out.push_back({room, Writing::Wrong, other, "mild", write(rooms.at(it->second), kMildHand, seed_of(room + other, 0))});
    }
    out.push_back({room, Writing::Mirrored, item, "mild", write(mirrored(glyph), kMildHand, seed_of(room, k++))});
    const int n = static_cast<int>(glyph.size());
    for (int i = 0; i < scribbles; ++i) {
      // Asks for the glyph's own number of strokes, or one or two more, in turn.
      out.push_back({room, Writing::Scribble, "scribble", "mild", scribble(glyph, n + i % 3, seed_of(room, k++))});
      out.push_back({room, Writing::Block, "block", "mild", block(glyph, n + i % 3, seed_of(room, k++))});
    }
  }
  return out;
}

std::vector<TraceCase> trace_table(const RoomStrokes& rooms, int drifts, int scribbles) {
  constexpr double kStep = 8;  // pixels a frame of a steady finger
  std::vector<TraceCase> out;
  for (const auto& [room, glyph] : rooms) {
    // Makes one forgiving case: `make` gets a stroke and its index and returns the strokes painted
    // for it, which are joined in glyph order. It returns a list because a lifted stroke becomes
    // two.
    const auto each = [&](const char* hand, auto&& make) {
      TraceCase c{room, hand, true, {}};
      for (std::size_t i = 0; i < glyph.size(); ++i)
        for (Stroke& s : make(glyph[i], i)) c.painted.push_back(std::move(s));
      out.push_back(std::move(c));
    };
    const auto one = [](Stroke s) { return std::vector<Stroke>{std::move(s)}; };
    each("on the line", [&](const Stroke& s, std::size_t) { return one(frames_along(s, kStep)); });
    for (double h : {60.0, -60.0, 45.0, -45.0}) {
      const std::string name = std::to_string(static_cast<int>(std::abs(h))) + (h > 0 ? " px left" : " px right");
      TraceCase c{room, name, true, {}};
      for (const Stroke& s : glyph) c.painted.push_back(frames_along(offset_stroke(s, h), kStep));
      out.push_back(std::move(c));
    }
    for (int d = 0; d < drifts; ++d)
      each("drifting", [&](const Stroke& s, std::size_t i) {
        // Sixteen numbers are set aside for a round, so the strokes of a glyph with up to 16 of
        // them get seeds of their own: round 2, stroke 1 uses 33. The 500 and 900 below start the
        // other two kinds elsewhere.
        return one(frames_along(drifting_stroke(s, 20, 80, seed_of(room, static_cast<unsigned>(d * 16 + i))), kStep));
      });
    for (int d = 0; d < drifts; ++d)
      each("drifting 45 px off", [&](const Stroke& s, std::size_t i) {
        const unsigned seed = seed_of(room, static_cast<unsigned>(500 + d * 16 + i));
        // Evenly spaced first: the offset path doubles points at its corners.
        const Stroke off = frames_along(offset_stroke(s, d % 2 ? 45 : -45), 4);
        return one(frames_along(drifting_stroke(off, 20, 80, seed), kStep));
      });
    for (int d = 0; d < drifts; ++d)
      each("trembling", [&](const Stroke& s, std::size_t i) {
        std::mt19937 random(seed_of(room, static_cast<unsigned>(900 + d * 16 + i)));
        return one(frames_along(wobbling(s, 6, random), kStep));
      });
    each("lifted halfway", [&](const Stroke& s, std::size_t) { return lifted(frames_along(s, kStep), 0.5, 3); });
    each("45 px off and lifted", [&](const Stroke& s, std::size_t) {
      return lifted(frames_along(offset_stroke(s, 45), kStep), 0.5, 3);
    });
    each("slow", [&](const Stroke& s, std::size_t) { return one(frames_along(s, 2)); });
    {
      TraceCase c{room, "strokes in another order", true, {}};
      for (auto it = glyph.rbegin(); it != glyph.rend(); ++it) c.painted.push_back(frames_along(*it, kStep));
      out.push_back(std::move(c));
    }
    each("overshooting the ends", [&](const Stroke& s, std::size_t) {
      if (s.size() < 2) return one(s);
      // On past the end (and a little before the start) the way it was going.
      const auto past = [](Vec2 a, Vec2 b, double l) {
        const double d = dist(a, b);
        return d > 0 ? Vec2{b.x + (b.x - a.x) / d * l, b.y + (b.y - a.y) / d * l} : b;
      };
      // The direction is taken over up to three points rather than the last two, so a small kink
      // at the very end doesn't decide it. Shorter strokes use their whole length.
      const std::size_t k = std::min<std::size_t>(3, s.size() - 1);
      Stroke path{past(s[k], s[0], 20)};
      path.insert(path.end(), s.begin(), s.end());
      path.push_back(past(s[s.size() - 1 - k], s.back(), 40));
      return one(frames_along(path, kStep));
    });
    for (int i = 0; i < scribbles; ++i) {
      // The cases that must not complete a room, marked by `false`, in one to three pieces.
      out.push_back({room, "scribble", false, scribble(glyph, 1 + i % 3, seed_of(room, 1000u + static_cast<unsigned>(i)))});
      out.push_back({room, "block", false, block(glyph, 1 + i % 3, seed_of(room, 2000u + static_cast<unsigned>(i)))});
    }
  }
  return out;
}

}  // namespace ts::test
