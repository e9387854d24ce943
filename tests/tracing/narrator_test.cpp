// The item narrators, driven frame by frame through the real rooms: each
// tracing room says its item once, in frame 20, and nothing else says an item.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/settings.hpp"
#include "engine/world.hpp"
#include "support/harness.hpp"
#include "tracing/trace_paths.hpp"

namespace ts {
namespace {

bool is_item_sound(const std::string& sound) {
  return sound.rfind("snd_number_", 0) == 0 || sound.rfind("snd_alphabet_", 0) == 0 ||
         sound.rfind("snd_letter_sound_", 0) == 0;
}

// Item sounds played in the first `frames` frames of a room, as (frame, sound).
std::vector<std::pair<long, std::string>> item_sounds(test::Run& run, long frames) {
  run.frames(frames);
  std::vector<std::pair<long, std::string>> out;
  for (auto& r : run.records("sound"))
    if (is_item_sound(r["sound"])) out.emplace_back(r["frame"].get<long>(), r["sound"].get<std::string>());
  return out;
}

struct Telling {
  std::string room;
  std::string sound;
};

TEST(Narrators, TellingRoomsSayTheirItemInFrame20) {
  const std::vector<Telling> rows = {
      {"rm_numbers_01", "snd_number_1"},        {"rm_numbers_09", "snd_number_9"},
      {"rm_numbers_10", "snd_number_10"},       {"rm_numbers_99", "snd_number_99"},
      {"rm_numbers_100", "snd_number_100"},     {"rm_alphabet_caps_a", "snd_alphabet_a"},
      {"rm_alphabet_caps_q", "snd_alphabet_q"}, {"rm_alphabet_small_q", "snd_alphabet_q"},
      {"rm_alphabet_small_z", "snd_alphabet_z"},
  };
  for (const Telling& row : rows) {
    SCOPED_TRACE(row.room);
    test::Run run(row.room);
    EXPECT_TRUE(item_sounds(run, 19).empty());
    const auto said = item_sounds(run, 600 - 19);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].first, 20);
    EXPECT_EQ(said[0].second, row.sound);
    for (auto& r : run.records("sound"))
      if (r["sound"] == row.sound) {
        EXPECT_EQ(r["priority"], 1);
      }
  }
}

TEST(Narrators, EveryTracingRoomSaysItsItemOnceAt20) {
  for (const std::string& room : test::tracing_rooms()) {
    SCOPED_TRACE(room);
    // The item by rule: rm_numbers_07 says snd_number_7, rm_alphabet_caps_q and
    // rm_alphabet_small_q both say snd_alphabet_q.
    const std::string tail = room.substr(room.rfind('_') + 1);
    const std::string expected = room.rfind("rm_numbers_", 0) == 0
                                     ? "snd_number_" + std::to_string(std::stoi(tail))
                                     : "snd_alphabet_" + tail;
    test::Run run(room);
    const auto said = item_sounds(run, 120);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0], std::make_pair(20L, expected));
  }
}

TEST(Narrators, ANarratorOutsideItsOwnSectionStaysSilent) {
  struct Row {
    std::string room, stranger;
  };
  const std::vector<Row> rows = {{"rm_alphabet_caps_b", "obj_numbers_audio"},
                                 {"rm_alphabet_caps_b", "obj_alphabet_small_audio"},
                                 {"rm_alphabet_small_b", "obj_alphabet_caps_audio"},
                                 {"rm_numbers_02", "obj_alphabet_caps_audio"},
                                 {"rm_menu", "obj_numbers_audio"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.room + " " + row.stranger);
    test::Run run(row.room);
    run.world().create(row.stranger, 0, 0);  // created with the room: its alarm fires in frame 20
    const auto said = item_sounds(run, 120);
    // Only the room's own narrator (when it has one) speaks, in frame 20.
    EXPECT_EQ(said.size(), row.room == "rm_menu" ? 0u : 1u);
    for (auto& [frame, sound] : said) EXPECT_EQ(frame, 20) << sound;
  }
}

// With the letters set to sounds, both letter narrators say the letter's
// sound in frame 20; the numbers narrator says its number as ever. The
// setting is read when the narrator speaks.
TEST(Narrators, LetterRoomsSayTheLettersSoundWhenSetToSounds) {
  const std::vector<Telling> rows = {
      {"rm_alphabet_caps_a", "snd_letter_sound_a"},  {"rm_alphabet_caps_q", "snd_letter_sound_q"},
      {"rm_alphabet_small_q", "snd_letter_sound_q"}, {"rm_alphabet_small_x", "snd_letter_sound_x"},
      {"rm_numbers_07", "snd_number_7"},             {"rm_numbers_100", "snd_number_100"},
  };
  for (const Telling& row : rows) {
    SCOPED_TRACE(row.room);
    test::Run run(row.room);
    run.frames(10);
    Settings s = run.world().settings();
    s.letter_sounds = true;
    run.world().change_settings(s);
    const auto said = item_sounds(run, 110);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0], std::make_pair(20L, row.sound));
  }
}

TEST(Narrators, RestartingARoomSaysTheItemAgain) {
  test::Run run("rm_numbers_07");
  run.frames(50);
  run.world().restart_room();
  run.frames(100);
  const auto entered = run.records("room");
  ASSERT_EQ(entered.size(), 2u);
  const long restart = entered[1]["frame"].get<long>();
  EXPECT_EQ(run.sound_frames("snd_number_7"), (std::vector<long>{20, restart + 20}));
}

}  // namespace
}  // namespace ts
