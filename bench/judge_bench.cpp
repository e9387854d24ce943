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

// The file is read on the first call and kept to the end of the program. Callers hold pointers
// into this one object, so it has to be handed out by reference and not copied.
const ts::tracing::StrokePaths& paths() {
  static const auto loaded = ts::tracing::StrokePaths::load(std::string(TRACESPELL_TEST_ASSETS) + "/data/tracing_paths.txt");
  return loaded;
}

// The glyphs in this map are the very objects the rivals point to, which lets report() recognise a
// rival by its address.
const ts::test::RoomStrokes& rooms() { return paths().rooms(); }

using Rivals = std::vector<const std::vector<ts::tracing::StrokePath>*>;

// Each room's rivals, found once, and the longest it took for one room.
const std::map<std::string, Rivals>& rivals() {
  // Filled on the first call. report() makes that call only after its own timing loop, which runs
  // rivals_of directly and so measures the real search and not a lookup here.
  static const auto found = [] {
    std::map<std::string, Rivals> out;
    for (const auto& [room, glyph] : rooms()) out[room] = ts::tracing::rivals_of(glyph, paths());
    return out;
  }();
  return found;
}

// Built once, so the rates and the timings judge the same writings, and BM_JudgeWriting can keep
// pointers to the entries.
const std::vector<WritingCase>& writings() {
  static const auto table = ts::test::writing_table(rooms(), 20, 5);
  return table;
}

const std::vector<TraceCase>& traces() {
  static const auto table = ts::test::trace_table(rooms(), 10, 10);
  return table;
}

// A share as counts: 3 accepted of 4 gives 75, and a rate with nothing counted gives 0 instead of
// dividing by zero.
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

// Prints each section as soon as its counts are complete, using local tallies only. With all_pairs
// the list of accepted wrong pairs is not cut off at 40.
void report(bool all_pairs) {
  const auto started = std::chrono::steady_clock::now();
  double longest = 0, total = 0;
  std::string longest_room;
  std::size_t count = 0;
  // The call to rooms() in the loop head loads the stroke data before the first clock reading, so
  // reading the file is not charged to the first room.
  for (const auto& [room, glyph] : rooms()) {
    const auto t0 = std::chrono::steady_clock::now();
    count += ts::tracing::rivals_of(glyph, paths()).size();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    total += ms;
    if (ms > longest) {
      longest = ms;
      longest_room = room;
    }
  }
  std::printf("Rivals: %zu over %zu rooms, found in %.2f ms a room on average, %.2f ms at most (%s)\n", count, rooms().size(),
              total / rooms().size(), longest, longest_room.c_str());
  for (const char* room : {"rm_numbers_02", "rm_numbers_09", "rm_alphabet_caps_y", "rm_alphabet_small_y", "rm_alphabet_caps_z"}) {
    std::printf("  %s:", room);
    // A rival is a bare pointer without a name, so the inner loop looks for the room whose glyph
    // has the same address and prints that room's name.
    for (const auto* rival : rivals().at(room))
      for (const auto& [name, glyph] : rooms())
        if (&glyph == rival) std::printf(" %s", name.c_str());
    std::printf("\n");
  }
  std::map<std::string, Rate> rates;  // "kind hand rules"
  std::map<std::pair<std::string, std::string>, Rate> pairs;  // (judged, written)
  double slowest = 0;
  std::string slowest_case;
  for (const WritingCase& c : writings()) {
    const auto& glyph = rooms().at(c.room);
    // The first flag is the direction rule and the second the order rule; order is tried only
    // together with direction.
    for (const auto& [name, rules] : {std::pair{"direction on", JudgeRules{true, false}},
                                     std::pair{"direction off", JudgeRules{false, false}},
                                     std::pair{"order on", JudgeRules{true, true}}}) {
      // Wrong glyphs are judged under one rule set only, so each such writing counts once in the
      // pairs table below.
      if (c.kind == Writing::Wrong && std::strcmp(name, "direction on") != 0) continue;
      // The quickest of three, so that another program taking the core
      // for a moment does not count.
      bool accepted = false;
      // Starts far above any real time, so the first run always replaces it. With runs of 0.30,
      // 0.21 and 0.25 ms the 0.21 is kept.
      double ms = 1e9;
      for (int k = 0; k < 3; ++k) {
        const auto t0 = std::chrono::steady_clock::now();
        accepted = ts::tracing::judge_writing(glyph, c.strokes, rules).accepted;
        ms = std::min(ms, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
      }
      // Only judgements without rivals are timed, under whichever rule set is current; the extra
      // judgement with rivals below stays outside the clock.
      if (ms > slowest) {
        slowest = ms;
        slowest_case = c.room + " written as " + c.written;
      }
      Rate& r = rates[std::string(writing_name(c.kind)) + " " + c.hand + ", " + name];
      r.total++;
      r.accepted += accepted;
      // The same writing under the same rules is judged once more with the rivals, so this row and
      // the plain "direction on" row differ by the rivals alone.
      if (std::strcmp(name, "direction on") == 0) {
        Rate& with = rates[std::string(writing_name(c.kind)) + " " + c.hand + ", direction on, rivals"];
        with.total++;
        with.accepted += ts::tracing::judge_writing(glyph, c.strokes, rules, rivals().at(c.room)).accepted;
      }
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

  std::printf("\nRight glyphs by room, mild and heavy hands, fewest accepted first (alone; with the rivals):\n");
  // The key is the room and the hand, so each hand gets its own line. The first rate is judged
  // alone, the second with the rivals, both under the default rules.
  std::map<std::string, std::pair<Rate, Rate>> by_room;
  for (const WritingCase& c : writings()) {
    if (c.kind != Writing::Right) continue;
    auto& [alone, with] = by_room[c.room + " " + c.hand];
    alone.total++;
    alone.accepted += ts::tracing::judge_writing(rooms().at(c.room), c.strokes, {}).accepted;
    with.total++;
    with.accepted += ts::tracing::judge_writing(rooms().at(c.room), c.strokes, {}, rivals().at(c.room)).accepted;
  }
  // The order of the fields is the sort order: lowest rate alone first, ties by the rate with
  // rivals, then by name.
  std::vector<std::tuple<double, double, std::string>> worst_rooms;
  for (const auto& [room, r] : by_room) worst_rooms.emplace_back(r.first.percent(), r.second.percent(), room);
  std::sort(worst_rooms.begin(), worst_rooms.end());
  for (std::size_t i = 0; i < std::min<std::size_t>(12, worst_rooms.size()); ++i)
    std::printf("  %s %.0f %%; %.0f %%\n", std::get<2>(worst_rooms[i]).c_str(), std::get<0>(worst_rooms[i]),
                std::get<1>(worst_rooms[i]));
  std::printf("  and where the rivals change it:");
  // Goes over every room and hand, not just the twelve above. Comparing the doubles exactly works
  // because both rates have the same total, so equal counts give equal percentages.
  for (const auto& [alone, with, room] : worst_rooms)
    if (alone != with) std::printf(" %s %.0f %% -> %.0f %%;", room.c_str(), alone, with);
  std::printf("\n");

  // The hard pairs again, each way written 40 times by each hand.
  std::map<std::string, std::string> room_of;
  // The way back from a glyph's item to its room. Each glyph named in kHardPairs must have an
  // entry, because the lookups with at() below throw for a missing one.
  for (const auto& [room, strokes] : rooms()) room_of[ts::test::item_of_room(room)] = room;
  std::printf("\nHard pairs: the second written for the first, 40 times by each hand, judged alone and with the rivals\n\n"
              "| judged | written | mild hand | heavy hand | mild, rivals | heavy, rivals |\n|---|---|---|---|---|---|\n");
  // 32 pairs judged both ways give 64 rows, each from 80 writings that are judged twice.
  for (const auto& [a, b] : kHardPairs)
    for (const auto& [judged, other] : {std::pair{a, b}, std::pair{b, a}}) {
      Rate rate[2][2];  // [hand][with rivals]
      const std::string& room = room_of.at(judged);
      for (unsigned seed = 1; seed <= 40; ++seed)
        for (int hand = 0; hand < 2; ++hand) {
          // Made once per seed and hand, before the loop over the rivals, so both columns judge
          // identical strokes. The fixed seeds repeat the same hands for every pair.
          const auto writing =
              ts::test::write(rooms().at(room_of.at(other)), hand ? ts::test::kHeavyHand : ts::test::kMildHand, seed * 7919);
          for (int with = 0; with < 2; ++with) {
            rate[hand][with].total++;
            rate[hand][with].accepted +=
                (with ? ts::tracing::judge_writing(rooms().at(room), writing, {}, rivals().at(room))
                      : ts::tracing::judge_writing(rooms().at(room), writing, {}))
                    .accepted;
          }
        }
      std::printf("| %s | %s | %.0f %% | %.0f %% | %.0f %% | %.0f %% |\n", judged.c_str(), other.c_str(),
                  rate[0][0].percent(), rate[1][0].percent(), rate[0][1].percent(), rate[1][1].percent());
    }
  std::printf("\nTurned over left to right and accepted, direction on (and off):");
  for (const WritingCase& c : writings())
    if (c.kind == Writing::Mirrored) {
      // A name without a mark was accepted with direction on; "(off)" marks one accepted only once
      // the direction is ignored.
      const bool on = ts::tracing::judge_writing(rooms().at(c.room), c.strokes, {true, false}).accepted;
      const bool off = ts::tracing::judge_writing(rooms().at(c.room), c.strokes, {false, false}).accepted;
      if (on || off) std::printf(" %s%s", c.written.c_str(), on ? "" : " (off)");
    }
  std::printf("\nWrong pairs accepted:");
  int shown = 0;
  // The key holds the judged glyph first, but the text puts the written one first: the key (a, d)
  // prints as d-for-a.
  for (const auto& [key, r] : pairs)
    if (r.accepted && (all_pairs || shown < 40)) {
      std::printf(" %s-for-%s", key.second.c_str(), key.first.c_str());
      ++shown;
    }
  std::printf("\n");

  struct Shares {
    Rate kept;
    // Each starts at the opposite end of its range, so the first share can pull it in: 0.9 then
    // 0.7 takes the lowest from 1 to 0.9 to 0.7.
    double lowest = 1, highest = 0;
    std::string extreme;  // the room of the lowest share (forgiving) or the highest (scribbles)
  };
  std::map<std::string, Shares> trace_rates;
  for (const TraceCase& c : traces()) {
    const double share = ts::tracing::road_share(rooms().at(c.room), c.painted);
    Shares& r = trace_rates[c.hand];
    r.kept.total++;
    r.kept.accepted += ts::tracing::keeps_to_road(rooms().at(c.room), c.painted);
    // This has to come before the two updates below. Once lowest or highest has taken in the
    // share, the strict comparison could no longer be true and the room would not be noted.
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
  // Picked out before the timed loop, so that the filtering costs no measured time. The pointers
  // stay good because the table is static.
  for (const WritingCase& c : writings())
    if (c.kind == kind) cases.push_back(&c);
  std::size_t i = 0;
  for (auto _ : state) {
    const WritingCase& c = *cases[i++ % cases.size()];
    // Keeps the compiler from dropping a judgement whose result nobody reads.
    benchmark::DoNotOptimize(ts::tracing::judge_writing(rooms().at(c.room), c.strokes, {}));
  }
  state.SetLabel(writing_name(kind));
}
// One run for each value from 0 to 4, cast to Writing in the benchmark, so a change to that enum's
// values must be matched here.
BENCHMARK(BM_JudgeWriting)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

// The road measure of one trace, going round the traces.
void BM_KeepsToRoad(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    // The table was already built by report(), which main runs first; otherwise the first
    // iteration would include building it.
    const TraceCase& c = traces()[i++ % traces().size()];
    benchmark::DoNotOptimize(ts::tracing::keeps_to_road(rooms().at(c.room), c.painted));
  }
}
BENCHMARK(BM_KeepsToRoad)->Unit(benchmark::kMicrosecond);

}  // namespace

// Written out instead of BENCHMARK_MAIN so that the report comes before the timings.
int main(int argc, char** argv) {
  bool all_pairs = false;
  // Read before the library takes its own flags out of argv. Unrecognised arguments are not
  // rejected below, so --pairs can stay in the list.
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--pairs") == 0) all_pairs = true;
  report(all_pairs);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
