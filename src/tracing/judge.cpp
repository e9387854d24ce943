#include "tracing/judge.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <limits>
#include <numbers>
#include <unordered_map>

namespace ts::tracing {

namespace {

using Complex = std::complex<double>;

// Every stroke, the glyph's and the child's, is compared as this many points
// evenly spaced along it: enough for the turns of an 8 or an m, few enough
// that a glyph is judged in well under a millisecond.
constexpr int kPoints = 32;
// How far the matching of two strokes may run ahead on one of them (points):
// a hand that hurries over one part and dawdles over another, or wobbles
// and so lays more ink on one part, still lines up with the glyph.
constexpr int kBand = 5;
// A glyph stroke may be written in up to this many pieces, the child lifting
// and going on each time.
constexpr int kMaxPieces = 4;
// A lifted piece continues the last one when it starts this near to where
// that one ended, in sizes of the writing (the spread of its ink about its
// centre, about a third of its height).
constexpr double kJoinGap = 0.45;
// What a missing glyph stroke or a written piece the glyph has no use for costs.
constexpr double kMissing = 1.0;
// How far the writing may be turned from upright, and how much smaller or
// larger than the glyph on the screen it may be.
constexpr double kMaxTurn = 12 * std::numbers::pi / 180;
constexpr double kMinSize = 0.45;
constexpr double kMaxSize = 1.8;
// How much wider or narrower than the glyph, for its height, a child may write it.
constexpr double kMaxAspect = 1.18;
// ... of a glyph whose ink spreads across at least this share of its spread
// up and down (squared), or the other way round.
constexpr double kLeanest = 0.1;
// A dot weighs in the glyph's place and size as a stroke of this share of
// all the glyph's ink would.
constexpr double kDotShare = 0.04;
// A closed stroke (an O) may be started this far round from where the glyph
// starts it, in points of kPoints.
constexpr int kMaxLoopShift = kPoints / 4;
// A written piece counts as closed when its ends lie this near (in its length).
constexpr double kClosedGap = 0.15;
// How much the difference of two strokes' ways counts beside their distance.
constexpr double kWayWeight = 0.1;
// A dot's distance from its place counts this much of a stroke's.
constexpr double kDotForgiven = 0.5;
// The sizes the distances are measured in: the spread of the glyph's ink,
// but no more than this share of its height, so that each digit of a
// number is held as closely as a digit alone.
constexpr double kSizeOfHeight = 0.32;

// The limits of an accepted writing, in glyph sizes: the mean distance over
// all strokes, the mean distance of the worst stroke, and the farthest any
// point of a stroke lies from where it belongs.
constexpr double kMeanLimit = 0.12;
constexpr double kStrokeLimit = 0.18;
constexpr double kWorstLimit = 0.40;

// How many times the placement is fitted again to the strokes as matched.
constexpr int kRefinements = 2;
// Glyphs of more strokes are matched in writing order only.
constexpr int kMostStrokesInAnyOrder = 10;
// Written points farther than this from the room's corner (pixels) are no
// place on the canvas.
constexpr double kFarthest = 1e6;
// A run whose points lie this far (in sizes, on average) from a stroke's
// points is no match for it.
constexpr double kHopeless = 0.6;

using Points = std::array<Complex, kPoints>;

Complex as_complex(Vec2 v) { return {v.x, v.y}; }
// std::abs of a complex number is hypot, careful of overflow and slow; the
// distances here are room pixels.
double magnitude(Complex c) { return std::sqrt(c.real() * c.real() + c.imag() * c.imag()); }

double path_length(const StrokePath& path) {
  double length = 0;
  for (std::size_t i = 1; i < path.size(); ++i) length += magnitude(as_complex(path[i]) - as_complex(path[i - 1]));
  return length;
}

// The path as kPoints points evenly spaced along it, both ends kept; a path
// without length gives its first point every time.
Points resample(const std::vector<Complex>& path) {
  Points out;
  std::vector<double> along(path.size(), 0.0);
  for (std::size_t i = 1; i < path.size(); ++i) along[i] = along[i - 1] + magnitude(path[i] - path[i - 1]);
  const double total = along.back();
  if (total <= 0) {
    out.fill(path.front());
    return out;
  }
  std::size_t seg = 1;
  for (int k = 0; k < kPoints; ++k) {
    const double want = total * k / (kPoints - 1);
    while (seg + 1 < path.size() && along[seg] < want) ++seg;
    const double span = along[seg] - along[seg - 1];
    const double t = span > 0 ? std::clamp((want - along[seg - 1]) / span, 0.0, 1.0) : 0.0;
    out[static_cast<std::size_t>(k)] = path[seg - 1] + (path[seg] - path[seg - 1]) * t;
  }
  return out;
}

// One stroke ready for comparing: its points, its length and what it weighs
// in the place and size of the whole.
struct Shape {
  Points points;
  double length = 0;
  double weight = 0;
  bool dot = false;
  bool closed = false;
};

// The centre of a set of shapes (each weighed by its ink) and its spread:
// the root of the mean squared distance of the ink from the centre.
struct Frame {
  Complex centre;
  double size = 1;
};

Frame frame_of(const std::vector<Shape>& shapes) {
  double total = 0;
  Complex centre = 0;
  for (const Shape& s : shapes)
    for (const Complex& p : s.points) {
      centre += p * (s.weight / kPoints);
      total += s.weight / kPoints;
    }
  if (total <= 0) return {};
  centre /= total;
  double spread = 0;
  for (const Shape& s : shapes)
    for (const Complex& p : s.points) spread += std::norm(p - centre) * (s.weight / kPoints);
  return {centre, std::max(std::sqrt(spread / total), 1.0)};
}

// Weights shapes by their length, a dot (or a tap) as a small share of the whole.
void weigh(std::vector<Shape>& shapes) {
  double total = 0;
  for (const Shape& s : shapes) total += s.length;
  const double dot = std::max(total * kDotShare, 1.0);
  for (Shape& s : shapes) s.weight = std::max(s.length, dot);
}

Shape shape_of(const std::vector<Complex>& path, bool dot) {
  Shape s;
  s.points = resample(path);
  for (std::size_t i = 1; i < path.size(); ++i) s.length += magnitude(path[i] - path[i - 1]);
  s.dot = dot;
  s.closed = !dot && s.length > 0 && magnitude(path.front() - path.back()) <= kClosedGap * s.length;
  return s;
}

// Where the writing is laid on the glyph: turned, scaled and moved
// (p -> scale_turn * p + shift), then made a little wider and lower or
// narrower and taller about `centre`.
struct Placement {
  Complex scale_turn = 1;
  Complex shift = 0;
  double aspect = 1;
  Complex centre = 0;
  Complex operator()(Complex p) const {
    const Complex q = scale_turn * p + shift - centre;
    return centre + Complex{q.real() * aspect, q.imag() / aspect};
  }
};

// How one written run of pieces matches one glyph stroke.
struct Fit {
  double mean = std::numeric_limits<double>::infinity();  // mean distance, in glyph sizes
  double worst = std::numeric_limits<double>::infinity(); // farthest point, in glyph sizes
  bool reversed = false;
  int shift = 0;
};

// The way a stroke goes at each of its points, a unit vector (0 where it
// does not move).
Points ways_of(const Points& p) {
  Points out;
  for (int k = 0; k < kPoints; ++k) {
    const Complex d = p[static_cast<std::size_t>(std::min(k + 1, kPoints - 1))] - p[static_cast<std::size_t>(std::max(k - 1, 0))];
    const double l = magnitude(d);
    out[static_cast<std::size_t>(k)] = l > 0 ? d / l : Complex{0, 0};
  }
  return out;
}

// Dynamic time warping of two point sequences in a band about the diagonal:
// the mean and the largest distance of the paired points along the best
// pairing. Two points are apart by their distance (in sizes) and by how far
// their ways differ, so that a round turn and a sharp corner (2 and Z, U
// and V) differ even where they lie close.
void warp(const Points& a, const Points& b, double size, double& mean, double& worst) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const Points wa = ways_of(a), wb = ways_of(b);
  std::array<std::array<double, kPoints>, kPoints> cost;
  std::array<std::array<double, kPoints>, kPoints> far;
  for (int i = 0; i < kPoints; ++i) {
    for (int j = std::max(0, i - kBand); j <= std::min(kPoints - 1, i + kBand); ++j) {
      const std::size_t ui = static_cast<std::size_t>(i), uj = static_cast<std::size_t>(j);
      const double apart = magnitude(a[ui] - b[uj]) / size;
      const double d = apart + kWayWeight * magnitude(wa[ui] - wb[uj]);
      if (i == 0 && j == 0) {
        cost[0][0] = 2 * d;
        far[0][0] = apart;
        continue;
      }
      double best = kInf, best_far = 0;
      const auto consider = [&](int pi, int pj, double step) {
        if (pi < 0 || pj < 0 || std::abs(pi - pj) > kBand) return;
        const double c = cost[static_cast<std::size_t>(pi)][static_cast<std::size_t>(pj)] + step;
        if (c < best) {
          best = c;
          best_far = far[static_cast<std::size_t>(pi)][static_cast<std::size_t>(pj)];
        }
      };
      consider(i - 1, j - 1, 2 * d);
      consider(i - 1, j, d);
      consider(i, j - 1, d);
      cost[ui][uj] = best;
      far[ui][uj] = std::max(best_far, apart);
    }
  }
  mean = cost[kPoints - 1][kPoints - 1] / (4 * kPoints - 2);
  worst = far[kPoints - 1][kPoints - 1];
}

// The written points in the order compared: reversed, and for a loop started
// elsewhere, turned round by `shift` points.
Points arranged(const Points& p, bool reversed, int shift) {
  Points out = p;
  if (reversed) std::reverse(out.begin(), out.end());
  if (shift != 0) {
    // The loop's last point is its first again: turn the others round.
    constexpr int n = kPoints - 1;
    Points turned;
    for (int k = 0; k < n; ++k) turned[static_cast<std::size_t>(k)] = out[static_cast<std::size_t>(((k + shift) % n + n) % n)];
    turned[n] = turned[0];
    out = turned;
  }
  return out;
}

Fit fit(const Shape& written, const Shape& glyph, const Placement& to_glyph, double size, bool direction) {
  Points moved;
  for (int k = 0; k < kPoints; ++k) moved[static_cast<std::size_t>(k)] = to_glyph(written.points[static_cast<std::size_t>(k)]);
  Fit best;
  if (glyph.dot) {
    // A dot is a place: how far the written ink lies from it, forgiven more
    // than a stroke's, since a child puts the dot roughly over the stick.
    double sum = 0, worst = 0;
    for (const Complex& p : moved) {
      const double d = magnitude(p - glyph.points[0]) * kDotForgiven;
      sum += d;
      worst = std::max(worst, d);
    }
    best.mean = sum / kPoints / size;
    best.worst = worst / size;
    return best;
  }
  for (bool reversed : {false, true}) {
    if (reversed && direction) break;
    // A loop may start a little round from where the glyph starts it: the
    // start that lays its points nearest the glyph's is taken.
    int shift = 0;
    if (glyph.closed && written.closed) {
      double nearest = std::numeric_limits<double>::infinity();
      for (int k = -kMaxLoopShift; k <= kMaxLoopShift; ++k) {
        const Points p = arranged(moved, reversed, k);
        double sum = 0;
        for (std::size_t i = 0; i < p.size(); ++i) sum += magnitude(p[i] - glyph.points[i]);
        if (sum < nearest) {
          nearest = sum;
          shift = k;
        }
      }
    }
    // Point by point first: a run that lies far from the stroke even so is
    // no match however it is warped, and is not warped.
    const Points p = arranged(moved, reversed, shift);
    double mean = 0, worst = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
      const double d = magnitude(p[i] - glyph.points[i]) / size;
      mean += d / kPoints;
      worst = std::max(worst, d);
    }
    if (mean < kHopeless) warp(p, glyph.points, size, mean, worst);
    if (mean < best.mean) best = {mean, worst, reversed, shift};
  }
  return best;
}

// A run of consecutive written pieces taken as one stroke.
struct Run {
  int first = 0;  // first piece
  int end = 0;    // one past the last piece
  Shape shape;
};

// The best way of cutting the written pieces into runs, each run one glyph
// stroke, every glyph stroke at most once (in writing order when asked).
struct Assignment {
  double total = std::numeric_limits<double>::infinity();
  std::vector<int> run_of_stroke;  // for each glyph stroke, its run, or -1 when missing
  int extra = 0;                   // pieces the glyph has no use for
};

Assignment assign(int pieces, int strokes, const std::vector<Run>& runs, const std::vector<std::vector<Fit>>& fits,
                  bool order) {
  const int masks = 1 << strokes;
  constexpr double kInf = std::numeric_limits<double>::infinity();
  struct Step {
    double cost = kInf;
    int run = -1;     // the run that led here (-1: an extra piece)
    int stroke = -1;  // its glyph stroke
    int from_mask = 0;
  };
  std::vector<std::vector<Step>> best(static_cast<std::size_t>(pieces + 1), std::vector<Step>(static_cast<std::size_t>(masks)));
  best[0][0].cost = 0;
  for (int i = 0; i < pieces; ++i) {
    for (int mask = 0; mask < masks; ++mask) {
      const double here = best[static_cast<std::size_t>(i)][static_cast<std::size_t>(mask)].cost;
      if (here == kInf) continue;
      // The piece as one the glyph has no use for.
      Step& skip = best[static_cast<std::size_t>(i + 1)][static_cast<std::size_t>(mask)];
      if (here + kMissing < skip.cost) skip = {here + kMissing, -1, -1, mask};
      const int highest = mask == 0 ? -1 : 31 - __builtin_clz(static_cast<unsigned>(mask));
      for (std::size_t r = 0; r < runs.size(); ++r) {
        if (runs[r].first != i) continue;
        for (int g = 0; g < strokes; ++g) {
          if (mask & (1 << g)) continue;
          if (order && g < highest) continue;
          const double c = here + fits[r][static_cast<std::size_t>(g)].mean;
          Step& next = best[static_cast<std::size_t>(runs[r].end)][static_cast<std::size_t>(mask | (1 << g))];
          if (c < next.cost) next = {c, static_cast<int>(r), g, mask};
        }
      }
    }
  }
  Assignment out;
  int end_mask = 0;
  for (int mask = 0; mask < masks; ++mask) {
    const double c = best[static_cast<std::size_t>(pieces)][static_cast<std::size_t>(mask)].cost +
                     kMissing * (strokes - __builtin_popcount(static_cast<unsigned>(mask)));
    if (c < out.total) {
      out.total = c;
      end_mask = mask;
    }
  }
  out.run_of_stroke.assign(static_cast<std::size_t>(strokes), -1);
  for (int i = pieces, mask = end_mask; i > 0;) {
    const Step& s = best[static_cast<std::size_t>(i)][static_cast<std::size_t>(mask)];
    if (s.run < 0) {
      ++out.extra;
      --i;
    } else {
      out.run_of_stroke[static_cast<std::size_t>(s.stroke)] = s.run;
      i = runs[static_cast<std::size_t>(s.run)].first;
    }
    mask = s.from_mask;
  }
  return out;
}

// The placement that best lays the paired points of the writing on the
// glyph's, kept within the turn, the sizes and the proportions forgiven.
Placement procrustes(const std::vector<Complex>& from, const std::vector<Complex>& to, const std::vector<double>& weight,
                     Placement fallback) {
  double total = 0;
  Complex cf = 0, ct = 0;
  for (std::size_t k = 0; k < from.size(); ++k) {
    cf += from[k] * weight[k];
    ct += to[k] * weight[k];
    total += weight[k];
  }
  if (total <= 0) return fallback;
  cf /= total;
  ct /= total;
  Complex cross = 0;
  double spread = 0;
  for (std::size_t k = 0; k < from.size(); ++k) {
    cross += std::conj(from[k] - cf) * (to[k] - ct) * weight[k];
    spread += std::norm(from[k] - cf) * weight[k];
  }
  if (spread <= 0 || magnitude(cross) <= 0) return fallback;
  const double turn = std::clamp(std::arg(cross), -kMaxTurn, kMaxTurn);
  const Complex unit = std::polar(1.0, turn);
  double scale = (std::conj(unit) * cross).real() / spread;
  scale = std::clamp(scale, 1 / kMaxSize, 1 / kMinSize);
  Placement s;
  s.scale_turn = unit * scale;
  s.shift = ct - s.scale_turn * cf;
  s.centre = ct;
  // Then the proportions: how much wider (or taller) the writing lies than
  // the glyph, once turned and scaled.
  // A glyph with hardly any width (a stick, an i) tells nothing of it.
  double across = 0, across_spread = 0, down = 0, down_spread = 0, width = 0, height = 0;
  for (std::size_t k = 0; k < from.size(); ++k) {
    const Complex q = s.scale_turn * from[k] + s.shift - ct, g = to[k] - ct;
    across += q.real() * g.real() * weight[k];
    across_spread += q.real() * q.real() * weight[k];
    down += q.imag() * g.imag() * weight[k];
    down_spread += q.imag() * q.imag() * weight[k];
    width += g.real() * g.real() * weight[k];
    height += g.imag() * g.imag() * weight[k];
  }
  if (across > 0 && down > 0 && across_spread > 0 && down_spread > 0 &&
      std::min(width, height) >= kLeanest * std::max(width, height))
    s.aspect = std::clamp(std::sqrt((across / across_spread) / (down / down_spread)), 1 / kMaxAspect, kMaxAspect);
  return s;
}

std::vector<Complex> as_path(const StrokePath& stroke) {
  std::vector<Complex> out;
  out.reserve(stroke.size());
  for (const Vec2& v : stroke) out.push_back(as_complex(v));
  return out;
}

// The judgement of the writing against this glyph alone, and the stroke the
// hint would travel were it not taken (the one missing or matched worst).
Judgement judge_alone(const std::vector<StrokePath>& glyph, const std::vector<StrokePath>& written,
                      const JudgeRules& rules, int& worst) {
  Judgement verdict;
  worst = 0;
  if (glyph.empty()) return {true, 1, -1};
  const int strokes = static_cast<int>(glyph.size());

  std::vector<Shape> target;
  for (const StrokePath& s : glyph) target.push_back(shape_of(as_path(s), s.size() == 1 || path_length(s) <= 0));
  weigh(target);
  const Frame glyph_frame = frame_of(target);

  // Points that are no place on the canvas are left out.
  std::vector<std::vector<Complex>> pieces;
  for (const StrokePath& s : written) {
    std::vector<Complex> piece;
    for (const Vec2& v : s)
      if (std::isfinite(v.x) && std::isfinite(v.y) && std::abs(v.x) < kFarthest && std::abs(v.y) < kFarthest)
        piece.push_back(as_complex(v));
    if (!piece.empty()) pieces.push_back(std::move(piece));
  }
  const int n = static_cast<int>(pieces.size());
  verdict.hint_stroke = 0;
  if (n == 0 || n > kMaxPieces * strokes) return verdict;

  std::vector<Shape> single;
  for (const auto& p : pieces) single.push_back(shape_of(p, false));
  weigh(single);
  const Frame written_frame = frame_of(single);

  // Runs of pieces that continue one another, each taken as one stroke.
  std::vector<Run> runs;
  for (int i = 0; i < n; ++i) {
    std::vector<Complex> joined;
    for (int j = i; j < n && j < i + kMaxPieces; ++j) {
      const auto& piece = pieces[static_cast<std::size_t>(j)];
      if (j > i && magnitude(piece.front() - joined.back()) > kJoinGap * written_frame.size) break;
      joined.insert(joined.end(), piece.begin(), piece.end());
      Run run{i, j + 1, shape_of(joined, false)};
      runs.push_back(std::move(run));
    }
  }

  // First laid on the glyph by centre and spread, upright; then by the
  // strokes the matching pairs, again and again.
  Placement to_glyph;
  to_glyph.scale_turn =
      std::clamp(glyph_frame.size / written_frame.size, 1 / kMaxSize, 1 / kMinSize);
  to_glyph.shift = glyph_frame.centre - to_glyph.scale_turn * written_frame.centre;

  double top = std::numeric_limits<double>::max(), bottom = -top;
  for (const StrokePath& stroke : glyph)
    for (const Vec2& p : stroke) {
      top = std::min(top, p.y);
      bottom = std::max(bottom, p.y);
    }
  const double size = std::max(1.0, std::min(glyph_frame.size, kSizeOfHeight * (bottom - top)));
  std::vector<std::vector<Fit>> fits(runs.size(), std::vector<Fit>(static_cast<std::size_t>(strokes)));
  Assignment best;
  for (int round = 0;; ++round) {
    for (std::size_t r = 0; r < runs.size(); ++r)
      for (int g = 0; g < strokes; ++g)
        fits[r][static_cast<std::size_t>(g)] =
            fit(runs[r].shape, target[static_cast<std::size_t>(g)], to_glyph, size, rules.direction);
    // Any order is tried over every set of strokes matched so far, which
    // would be too many for a glyph of very many strokes.
    best = assign(n, strokes, runs, fits, rules.order || strokes > kMostStrokesInAnyOrder);
    if (round == kRefinements) break;
    std::vector<Complex> from, to;
    std::vector<double> weight;
    for (int g = 0; g < strokes; ++g) {
      const int r = best.run_of_stroke[static_cast<std::size_t>(g)];
      if (r < 0) continue;
      const Fit& f = fits[static_cast<std::size_t>(r)][static_cast<std::size_t>(g)];
      const Points pts = arranged(runs[static_cast<std::size_t>(r)].shape.points, f.reversed, f.shift);
      const Shape& t = target[static_cast<std::size_t>(g)];
      for (int k = 0; k < kPoints; ++k) {
        from.push_back(pts[static_cast<std::size_t>(k)]);
        to.push_back(t.points[static_cast<std::size_t>(k)]);
        weight.push_back(t.weight / kPoints);
      }
    }
    to_glyph = procrustes(from, to, weight, to_glyph);
  }

  // The verdict: how far the worst measure lies from its limit.
  double mean = 0, worst_mean = 0, worst_point = 0, worst_stroke_badness = -1;
  for (int g = 0; g < strokes; ++g) {
    const int r = best.run_of_stroke[static_cast<std::size_t>(g)];
    double m = kMissing, w = kMissing * 2;
    if (r >= 0) {
      m = fits[static_cast<std::size_t>(r)][static_cast<std::size_t>(g)].mean;
      w = fits[static_cast<std::size_t>(r)][static_cast<std::size_t>(g)].worst;
    }
    mean += m / strokes;
    worst_mean = std::max(worst_mean, m);
    worst_point = std::max(worst_point, w);
    // A missing stroke is named before any written one, the first missing first.
    const double badness =
        r < 0 ? std::numeric_limits<double>::max() : std::max(m / kStrokeLimit, w / kWorstLimit);
    if (badness > worst_stroke_badness) {
      worst_stroke_badness = badness;
      worst = g;
    }
  }
  mean += kMissing * best.extra / strokes;
  const double badness = std::max({mean / kMeanLimit, worst_mean / kStrokeLimit, worst_point / kWorstLimit});
  verdict.score = 1 / (1 + badness * badness);
  verdict.accepted = badness <= 1;
  verdict.hint_stroke = verdict.accepted ? -1 : worst;
  return verdict;
}

// How far a judgement lay from its limit: 1 at the limit, 0 for a perfect match.
double badness_of(const Judgement& j) {
  return j.score > 0 ? std::sqrt(std::max(0.0, 1 / j.score - 1)) : std::numeric_limits<double>::infinity();
}

// Two glyphs whose careful writings are each taken for the other this
// easily are written alike (c and C): neither is the other's rival.
constexpr double kAlike = 0.7;
// A glyph is a rival when a careful writing of one comes this near to
// being taken for the other.
constexpr double kRivalReach = 1.5;
// A writing is taken for a rival when it fits the rival this much better.
constexpr double kRivalMargin = 0.7;

}  // namespace

Judgement judge_writing(const std::vector<StrokePath>& glyph, const std::vector<StrokePath>& written,
                        const JudgeRules& rules) {
  int worst = 0;
  return judge_alone(glyph, written, rules, worst);
}

Judgement judge_writing(const std::vector<StrokePath>& glyph, const std::vector<StrokePath>& written,
                        const JudgeRules& rules, const std::vector<const std::vector<StrokePath>*>& rivals) {
  int worst = 0;
  Judgement j = judge_alone(glyph, written, rules, worst);
  if (!j.accepted) return j;
  const double mine = badness_of(j);
  for (const std::vector<StrokePath>* rival : rivals) {
    if (!rival || rival->empty()) continue;
    const Judgement other = judge_writing(*rival, written, rules);
    const double theirs = badness_of(other);
    if (!other.accepted || theirs >= kRivalMargin * mine) continue;
    // Taken for the rival: just short of the limit when the two fit nearly
    // as well, far short when the rival fits far better.
    const double badness = std::max(1.01, kRivalMargin * mine / std::max(theirs, 1e-6));
    j.accepted = false;
    j.score = std::min(j.score, 1 / (1 + badness * badness));
    j.hint_stroke = worst;
  }
  return j;
}

std::vector<const std::vector<StrokePath>*> rivals_of(const std::vector<StrokePath>& glyph, const StrokePaths& all) {
  std::vector<const std::vector<StrokePath>*> out;
  for (const auto& [room, other] : all.rooms()) {
    // A glyph of another number of strokes is never taken for this one.
    if (&other == &glyph || other.size() != glyph.size() || other == glyph) continue;
    const double one_way = badness_of(judge_writing(glyph, other, {}));
    const double other_way = badness_of(judge_writing(other, glyph, {}));
    if (std::max(one_way, other_way) < kAlike) continue;
    if (std::min(one_way, other_way) < kRivalReach) out.push_back(&other);
  }
  return out;
}

namespace {

// The trace step's measure. The paint keeps to the road where the brush's
// centre runs near the glyph's path and along it: a finger on the road, even
// at its edge or drifting to and fro, goes the way the road goes, while a
// scribble or a block crosses the road as often as it follows it. Near a
// corner or a dot any way counts, so rounding a corner costs nothing.
constexpr double kRoadReach = 90;      // the pale road's half width (56) and a finger's slack
constexpr double kRoadTurn = 40;       // degrees between the paint's way and the road's that still follow it
constexpr double kCornerTurn = 30;     // degrees a path turns at a point for that point to be a corner
constexpr double kRoadShare = 0.85;    // the share of the paint that must keep to the road
constexpr double kRoadStep = 4;        // pixels between the samples of the paint
constexpr int kWayReach = 5;           // samples either side whose chord gives the paint's way

constexpr double kRoadSimplify = 1;    // pixels a segment of the road may cut off its path

// The path with the points left out that lie this near the line between
// the ones kept (Douglas and Peucker): a straight stick is one segment, an
// arc a few dozen.
std::vector<Complex> simplified(const std::vector<Complex>& path, double tolerance) {
  if (path.size() < 3) return path;
  std::vector<bool> keep(path.size(), false);
  keep.front() = keep.back() = true;
  std::vector<std::pair<std::size_t, std::size_t>> spans{{0, path.size() - 1}};
  while (!spans.empty()) {
    const auto [from, to] = spans.back();
    spans.pop_back();
    const Complex a = path[from], d = path[to] - a;
    const double len = magnitude(d);
    double farthest = 0;
    std::size_t at = from;
    for (std::size_t i = from + 1; i < to; ++i) {
      const Complex v = path[i] - a;
      const double off = len > 0 ? std::abs((std::conj(d) * v).imag()) / len : magnitude(v);
      if (off > farthest) {
        farthest = off;
        at = i;
      }
    }
    if (farthest > tolerance) {
      keep[at] = true;
      spans.push_back({from, at});
      spans.push_back({at, to});
    }
  }
  std::vector<Complex> out;
  for (std::size_t i = 0; i < path.size(); ++i)
    if (keep[i]) out.push_back(path[i]);
  return out;
}

// The glyph's path cut into segments, held in a grid of cells as wide
// as the reach, so that each sample of paint looks at a few segments only.
class Road {
 public:
  explicit Road(const std::vector<StrokePath>& glyph) {
    double left = std::numeric_limits<double>::max(), top = left;
    for (const StrokePath& s : glyph)
      for (const Vec2& p : s) {
        left = std::min(left, p.x);
        top = std::min(top, p.y);
      }
    origin_ = {left - kRoadReach, top - kRoadReach};
    for (const StrokePath& s : glyph) {
      if (s.size() == 1 || path_length(s) <= 0) {
        add({as_complex(s[0]), as_complex(s[0]), 0, true});
        continue;
      }
      const std::vector<Complex> path = simplified(as_path(s), kRoadSimplify);
      for (std::size_t i = 1; i < path.size(); ++i) {
        const Complex a = path[i - 1], b = path[i];
        if (magnitude(b - a) <= 0) continue;
        add({a, b, (b - a) / magnitude(b - a), false});
      }
      // Corners: where the path turns sharply within a few points.
      for (std::size_t i = 1; i + 1 < s.size(); ++i) {
        const std::size_t before = i >= 3 ? i - 3 : 0, after = std::min(s.size() - 1, i + 3);
        const Complex in = as_complex(s[i]) - as_complex(s[before]), out = as_complex(s[after]) - as_complex(s[i]);
        if (magnitude(in) <= 0 || magnitude(out) <= 0) continue;
        if (std::abs(std::arg(out / in)) * 180 / std::numbers::pi >= kCornerTurn)
          add({as_complex(s[i]), as_complex(s[i]), 0, true});
      }
    }
  }

  // Whether paint at p going the way `way` (a unit vector, or 0 when it
  // does not move) keeps to the road.
  bool follows(Complex p, Complex way) const {
    const double limit = std::cos(kRoadTurn * std::numbers::pi / 180);
    const int cx = cell(p.real() - origin_.real()), cy = cell(p.imag() - origin_.imag());
    for (int y = cy - 1; y <= cy + 1; ++y)
      for (int x = cx - 1; x <= cx + 1; ++x) {
        auto it = cells_.find(key(x, y));
        if (it == cells_.end()) continue;
        for (int i : it->second) {
          const Piece& piece = pieces_[static_cast<std::size_t>(i)];
          if (distance(p, piece) > kRoadReach) continue;
          if (piece.any_way || std::abs((std::conj(piece.way) * way).real()) >= limit) return true;
        }
      }
    return false;
  }

 private:
  struct Piece {
    Complex a, b, way;
    bool any_way;
  };

  static int cell(double v) { return static_cast<int>(std::floor(v / kRoadReach)); }
  static long long key(int x, int y) { return (static_cast<long long>(x) << 32) ^ static_cast<unsigned>(y); }

  static double distance(Complex p, const Piece& s) {
    const Complex d = s.b - s.a;
    const double len2 = std::norm(d);
    const double t = len2 > 0 ? std::clamp((std::conj(d) * (p - s.a)).real() / len2, 0.0, 1.0) : 0.0;
    return magnitude(p - (s.a + d * t));
  }

  void add(const Piece& piece) {
    const int index = static_cast<int>(pieces_.size());
    pieces_.push_back(piece);
    const double l = std::min(piece.a.real(), piece.b.real()) - origin_.real();
    const double r = std::max(piece.a.real(), piece.b.real()) - origin_.real();
    const double t = std::min(piece.a.imag(), piece.b.imag()) - origin_.imag();
    const double b = std::max(piece.a.imag(), piece.b.imag()) - origin_.imag();
    for (int y = cell(t); y <= cell(b); ++y)
      for (int x = cell(l); x <= cell(r); ++x) cells_[key(x, y)].push_back(index);
  }

  Complex origin_;
  std::vector<Piece> pieces_;
  std::unordered_map<long long, std::vector<int>> cells_;
};

}  // namespace

double road_share(const std::vector<StrokePath>& glyph, const std::vector<StrokePath>& painted) {
  if (glyph.empty()) return 1;
  const Road road(glyph);
  double on = 0, total = 0;
  std::vector<Complex> samples;
  for (const StrokePath& stroke : painted) {
    // The stroke's path as samples evenly spaced along it.
    samples.clear();
    for (const Vec2& v : stroke) {
      // A point that is no place on the canvas is left out.
      if (!std::isfinite(v.x) || !std::isfinite(v.y) || std::abs(v.x) >= kFarthest || std::abs(v.y) >= kFarthest) continue;
      const Complex p = as_complex(v);
      if (samples.empty()) {
        samples.push_back(p);
        continue;
      }
      const Complex from = samples.back();
      const int n = static_cast<int>(std::ceil(magnitude(p - from) / kRoadStep));
      for (int k = 1; k <= n; ++k) samples.push_back(from + (p - from) * (static_cast<double>(k) / n));
    }
    for (std::size_t k = 1; k < samples.size(); ++k) {
      const double length = magnitude(samples[k] - samples[k - 1]);
      // The way it goes over a few samples, so that a trembling finger
      // still goes the road's way.
      const std::size_t from = k > kWayReach ? k - kWayReach : 0;
      const std::size_t to = std::min(samples.size() - 1, k + kWayReach);
      const Complex chord = samples[to] - samples[from];
      const Complex way = magnitude(chord) > 0 ? chord / magnitude(chord) : Complex{0, 0};
      total += length;
      if (road.follows((samples[k] + samples[k - 1]) * 0.5, way)) on += length;
    }
  }
  return total > 0 ? on / total : 1;
}

bool keeps_to_road(const std::vector<StrokePath>& glyph, const std::vector<StrokePath>& painted) {
  return road_share(glyph, painted) >= kRoadShare;
}

}  // namespace ts::tracing
