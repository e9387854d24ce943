// The judge of written glyphs and the trace step's road measure over a table
// of child-like hands made from the stroke data of every tracing room: how
// often right glyphs, wrong glyphs, scribbles and blocks are accepted, and
// how long a judgement takes. The rates are printed before the timings.
//
//   build/bench/judge_bench                    rates, then timings
//   build/bench/judge_bench --pairs            also every wrong pair that was ever accepted
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "support/child_hands.hpp"
#include "tracing/judge.hpp"
#include "tracing/stroke_paths.hpp"

namespace {

using ts::test::TraceCase;
using ts::test::Writing;
using ts::test::WritingCase;
using ts::tracing::JudgeRules;

const ts::test::RoomStrokes& rooms() {
  static const auto paths = ts::tracing::StrokePaths::load(std::string(TRACESPELL_TEST_ASSETS) + "/data/tracing_paths.txt");
  return paths.rooms();
}

const std::vector<WritingCase>& writings() {
  static const auto table = ts::test::writing_table(rooms(), 20, 5);
  return table;
}

const std::vector<TraceCase>& traces() {
  static const auto table = ts::test::trace_table(rooms(), 10, 10);
  return table;
}

struct Rate {
  int accepted = 0;
  int total = 0;
  double percent() const { return total ? 100.0 * accepted / total : 0; }
};

// The pairs of glyphs most alike in the stroke data, each judged both ways.
const std::vector<std::pair<std::string, std::string>> kHardPairs = {
    {"a", "d"}, {"h", "n"}, {"P", "p"}, {"b", "6"}, {"2", "Z"}, {"K", "k"}, {"f", "t"}, {"i", "j"},
    {"9", "q"}, {"9", "g"}, {"q", "g"}, {"a", "q"}, {"n", "r"}, {"h", "b"}, {"n", "m"}, {"u", "n"},
    {"b", "p"}, {"d", "q"}, {"M", "W"}, {"6", "9"}, {"Y", "y"}, {"V", "Y"}, {"O", "Q"}, {"C", "G"},
    {"E", "F"}, {"3", "8"}, {"5", "S"}, {"7", "1"}, {"J", "j"}, {"U", "V"}, {"T", "J"}, {"L", "1"}};

void report(bool all_pairs) {
  const auto started = std::chrono::steady_clock::now();
  std::map<std::string, Rate> rates;  // "kind hand rules"
  std::map<std::pair<std::string, std::string>, Rate> pairs;  // (judged, written)
  double slowest = 0;
  std::string slowest_case;
  for (const WritingCase& c : writings()) {
    const auto& glyph = rooms().at(c.room);
    for (const auto& [name, rules] : {std::pair{"direction on", JudgeRules{true, false}},
                                     std::pair{"direction off", JudgeRules{false, false}},
                                     std::pair{"order on", JudgeRules{true, true}}}) {
      if (c.kind == Writing::Wrong && std::strcmp(name, "direction on") != 0) continue;
      // The quickest of three, so that another program taking the core
      // for a moment does not count.
      bool accepted = false;
      double ms = 1e9;
      for (int k = 0; k < 3; ++k) {
        const auto t0 = std::chrono::steady_clock::now();
        accepted = ts::tracing::judge_writing(glyph, c.strokes, rules).accepted;
        ms = std::min(ms, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
      }
      if (ms > slowest) {
        slowest = ms;
        slowest_case = c.room + " written as " + c.written;
      }
      Rate& r = rates[std::string(writing_name(c.kind)) + " " + c.hand + ", " + name];
      r.total++;
      r.accepted += accepted;
      if (c.kind == Writing::Wrong) {
        Rate& p = pairs[{ts::test::item_of_room(c.room), c.written}];
        p.total++;
        p.accepted += accepted;
      }
    }
  }
  std::printf("The judge over %zu writings of %zu rooms\n\n| writing | accepted | of |\n|---|---|---|\n", writings().size(),
              rooms().size());
  for (const auto& [name, r] : rates) std::printf("| %s | %.1f %% | %d |\n", name.c_str(), r.percent(), r.total);

  std::printf("\nRight glyphs by room, mild and heavy hands, fewest accepted first:\n");
  std::map<std::string, Rate> by_room;
  for (const WritingCase& c : writings()) {
    if (c.kind != Writing::Right) continue;
    Rate& r = by_room[c.room + " " + c.hand];
    r.total++;
    r.accepted += ts::tracing::judge_writing(rooms().at(c.room), c.strokes, {}).accepted;
  }
  std::vector<std::pair<double, std::string>> worst_rooms;
  for (const auto& [room, r] : by_room) worst_rooms.emplace_back(r.percent(), room);
  std::sort(worst_rooms.begin(), worst_rooms.end());
  for (std::size_t i = 0; i < std::min<std::size_t>(12, worst_rooms.size()); ++i)
    std::printf("  %s %.0f %%\n", worst_rooms[i].second.c_str(), worst_rooms[i].first);

  // The hard pairs again, each way written 40 times by each hand.
  std::map<std::string, std::string> room_of;
  for (const auto& [room, strokes] : rooms()) room_of[ts::test::item_of_room(room)] = room;
  std::printf("\nHard pairs: the second written for the first, 40 times by each hand\n\n"
              "| judged | written | mild hand | heavy hand |\n|---|---|---|---|\n");
  for (const auto& [a, b] : kHardPairs)
    for (const auto& [judged, other] : {std::pair{a, b}, std::pair{b, a}}) {
      Rate mild, heavy;
      for (unsigned seed = 1; seed <= 40; ++seed)
        for (auto [hand, rate] : {std::pair{&ts::test::kMildHand, &mild}, std::pair{&ts::test::kHeavyHand, &heavy}}) {
          const auto writing = ts::test::write(rooms().at(room_of.at(other)), *hand, seed * 7919);
          rate->total++;
          rate->accepted += ts::tracing::judge_writing(rooms().at(room_of.at(judged)), writing, {}).accepted;
        }
      std::printf("| %s | %s | %.0f %% | %.0f %% |\n", judged.c_str(), other.c_str(), mild.percent(), heavy.percent());
    }
  std::printf("\nWrong pairs accepted:");
  int shown = 0;
  for (const auto& [key, r] : pairs)
    if (r.accepted && (all_pairs || shown < 40)) {
      std::printf(" %s-for-%s", key.second.c_str(), key.first.c_str());
      ++shown;
    }
  std::printf("\n");

  struct Shares {
    Rate kept;
    double lowest = 1, highest = 0;
    std::string extreme;  // the room of the lowest share (forgiving) or the highest (scribbles)
  };
  std::map<std::string, Shares> trace_rates;
  for (const TraceCase& c : traces()) {
    const double share = ts::tracing::road_share(rooms().at(c.room), c.painted);
    Shares& r = trace_rates[c.hand];
    r.kept.total++;
    r.kept.accepted += ts::tracing::keeps_to_road(rooms().at(c.room), c.painted);
    if (c.forgiving ? share < r.lowest : share > r.highest) r.extreme = c.room;
    r.lowest = std::min(r.lowest, share);
    r.highest = std::max(r.highest, share);
  }
  std::printf("\nThe trace step's road over %zu traces\n\n| trace | keeps to the road | share on the road | extreme |\n|---|---|---|---|\n",
              traces().size());
  for (const auto& [name, r] : trace_rates)
    std::printf("| %s | %.1f %% of %d | %.2f to %.2f | %s |\n", name.c_str(), r.kept.percent(), r.kept.total, r.lowest,
                r.highest, r.extreme.c_str());
  std::printf("slowest judgement %.3f ms (%s); the report took %.1f s\n\n", slowest, slowest_case.c_str(),
              std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
}

// One judgement, going round the writings of one kind.
void BM_JudgeWriting(benchmark::State& state) {
  const Writing kind = static_cast<Writing>(state.range(0));
  std::vector<const WritingCase*> cases;
  for (const WritingCase& c : writings())
    if (c.kind == kind) cases.push_back(&c);
  std::size_t i = 0;
  for (auto _ : state) {
    const WritingCase& c = *cases[i++ % cases.size()];
    benchmark::DoNotOptimize(ts::tracing::judge_writing(rooms().at(c.room), c.strokes, {}));
  }
  state.SetLabel(writing_name(kind));
}
BENCHMARK(BM_JudgeWriting)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// The road measure of one trace, going round the traces.
void BM_KeepsToRoad(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    const TraceCase& c = traces()[i++ % traces().size()];
    benchmark::DoNotOptimize(ts::tracing::keeps_to_road(rooms().at(c.room), c.painted));
  }
}
BENCHMARK(BM_KeepsToRoad)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  bool all_pairs = false;
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--pairs") == 0) all_pairs = true;
  report(all_pairs);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
