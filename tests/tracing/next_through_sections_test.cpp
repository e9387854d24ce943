// Next after a finished trace, the way a child goes on: trace the room, tap
// Next when it comes up, and land in the following item of the section, with
// the last item wrapping to the first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/world.hpp"
#include "support/harness.hpp"
#include "tracing/trace_paths.hpp"

namespace ts {
namespace {

// The room that Next leads to after tracing `room` completely.
std::string after_next(const std::string& room) {
  test::Run run(room);
  run.frames(1);
  for (const auto& stroke : test::tracing_paths().at(room)) run.script(test::trace_script(stroke));
  for (int i = 0; i < 600 && run.world().count("obj_button") == 0; ++i) run.frames(1);
  if (run.world().count("obj_button") == 0) return "(no Next button)";
  // Next takes a tap once its opening wiggle is over; then it acts 25 frames later.
  for (int i = 0; i < 10 && run.rooms().size() == 1 && run.world().count("obj_button") > 0; ++i)
    run.script("tap obj_button\nframes 40");
  const auto rooms = run.rooms();
  return rooms.size() == 2 ? rooms[1] : "(" + std::to_string(rooms.size()) + " rooms entered)";
}

TEST(NextThroughSections, FirstAndLastRoomsOfEachSectionLeadOnAndWrap) {
  struct Row {
    std::string from, to;
  };
  const std::vector<Row> rows = {
      {"rm_numbers_01", "rm_numbers_02"},             {"rm_numbers_02", "rm_numbers_03"},
      {"rm_numbers_03", "rm_numbers_04"},             {"rm_numbers_09", "rm_numbers_10"},
      {"rm_numbers_98", "rm_numbers_99"},             {"rm_numbers_99", "rm_numbers_100"},
      {"rm_numbers_100", "rm_numbers_01"},            {"rm_alphabet_caps_a", "rm_alphabet_caps_b"},
      {"rm_alphabet_caps_b", "rm_alphabet_caps_c"},   {"rm_alphabet_caps_c", "rm_alphabet_caps_d"},
      {"rm_alphabet_caps_x", "rm_alphabet_caps_y"},   {"rm_alphabet_caps_y", "rm_alphabet_caps_z"},
      {"rm_alphabet_caps_z", "rm_alphabet_caps_a"},   {"rm_alphabet_small_a", "rm_alphabet_small_b"},
      {"rm_alphabet_small_b", "rm_alphabet_small_c"}, {"rm_alphabet_small_c", "rm_alphabet_small_d"},
      {"rm_alphabet_small_x", "rm_alphabet_small_y"}, {"rm_alphabet_small_y", "rm_alphabet_small_z"},
      {"rm_alphabet_small_z", "rm_alphabet_small_a"},
  };
  for (const Row& row : rows) EXPECT_EQ(after_next(row.from), row.to) << "from " << row.from;
}

}  // namespace
}  // namespace ts
