// The wind-down through the real engine, frame by frame: once the parents'
// minutes of play have passed (36,000 frames for ten minutes), a menu closes
// at once, an item's room waits until its item has ended (a trace's
// celebration, a word said) and two seconds more, a child who leaves an
// unfinished item goes to the goodbye instead, and the goodbye room says the
// goodbye and ends the app. Never with the setting at 0.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/wind_down.hpp"
#include "engine/world.hpp"
#include "flow/goodbye.hpp"
#include "support/harness.hpp"
#include "tracing/trace_paths.hpp"

namespace ts {
namespace {

constexpr long kTenMinutes = 10 * 60 * 60;  // frames at 60 a second

Settings wind_down_after(int minutes) {
  Settings s;
  s.wind_down_minutes = minutes;
  return s;
}

test::Run run_in(const std::string& room, int minutes = 10) {
  return test::Run(SessionOptions{.seed = 1, .room = room, .start_settings = wind_down_after(minutes)});
}

// The frame the goodbye room was entered in, or -1.
long goodbye_frame(const test::Run& run) {
  for (const nlohmann::json& r : run.records("room"))
    if (r["room"] == kGoodbyeRoom) return r["frame"].get<long>();
  return -1;
}

void trace_room(test::Run& run, const std::string& room) {
  for (const auto& stroke : test::tracing_paths().at(room)) run.script(test::trace_script(stroke));
}

// The goodbye room: the goodbye said kGoodbyeSaidAt frames in, the app ended
// kGoodbyeFrames in, and no frame after.
void expect_goodbye_from(test::Run& run, long entered) {
  ASSERT_EQ(goodbye_frame(run), entered);
  run.frames(kGoodbyeFrames + 100);
  EXPECT_EQ(run.sound_frames(std::string(kGoodbyeSound)), std::vector<long>{entered + kGoodbyeSaidAt});
  const auto ends = run.records("end");
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0]["frame"], entered + kGoodbyeFrames);
  EXPECT_TRUE(run.world().ended());
  EXPECT_EQ(run.world().frame(), entered + kGoodbyeFrames) << "no frame runs after the app ended";
}

TEST(WindDown, AMenuClosesInTheFrameItIsDue) {
  test::Run run = run_in("rm_menu");
  run.frames(kTenMinutes - 1);
  EXPECT_EQ(goodbye_frame(run), -1);
  EXPECT_TRUE(run.world().room_is("rm_menu"));
  run.frames(1);
  expect_goodbye_from(run, kTenMinutes);
}

TEST(WindDown, NeverWhenSetToZeroAndLaterForLongerSettings) {
  test::Run never = run_in("rm_menu", 0);
  never.frames(3 * kTenMinutes + 10);
  EXPECT_EQ(goodbye_frame(never), -1);
  test::Run twenty = run_in("rm_menu", 20);
  twenty.frames(2 * kTenMinutes - 1);
  EXPECT_EQ(goodbye_frame(twenty), -1);
  twenty.frames(1);
  EXPECT_EQ(goodbye_frame(twenty), 2 * kTenMinutes);
}

// Due while the child traces: the room goes on until the celebration has
// played (the item done, Next up, praise said) and two seconds more.
TEST(WindDown, ATraceUnderWayIsFinishedFirst) {
  const std::string room = "rm_numbers_04";
  test::Run run = run_in(room);
  run.frames(kTenMinutes - 5);
  trace_room(run, room);  // crosses the due frame half-way
  ASSERT_GT(run.world().frame(), kTenMinutes);
  for (int i = 0; i < 600 && goodbye_frame(run) < 0; ++i) run.frames(1);
  const auto done = run.records("progress");
  ASSERT_EQ(done.size(), 1u);
  const long finished = done[0]["frame"].get<long>();
  EXPECT_GT(finished, kTenMinutes);
  // Next said its praise the frame after it came up, and it was heard before the goodbye room.
  const nlohmann::json praise = run.records("sound").back();
  EXPECT_EQ(praise["sound"].get<std::string>().rfind("snd_praise_", 0), 0u) << praise;
  EXPECT_EQ(praise["frame"], finished + 1);
  expect_goodbye_from(run, finished + kAfterItemFrames);
}

// A trace finished long before the wind-down is due, the child resting on
// it: the room closes in the frame it is due.
TEST(WindDown, AFinishedItemClosesWhenDue) {
  const std::string room = "rm_numbers_01";
  test::Run run = run_in(room);
  run.frames(1);
  trace_room(run, room);
  run.frames(300);
  ASSERT_EQ(run.records("progress").size(), 1u);
  run.frames(kTenMinutes - 1 - run.world().frame());
  EXPECT_EQ(goodbye_frame(run), -1);
  run.frames(1);
  expect_goodbye_from(run, kTenMinutes);
}

// Due while the word's tiles pop in: the word is said, then two seconds, then goodbye.
TEST(WindDown, AWordIsSaidBeforeTheGoodbye) {
  test::Run run = run_in("rm_spellings_3_words_ant_obj");
  run.frames(kTenMinutes - 100);
  run.script("tap obj_spelling_obj_next_button");
  for (int i = 0; i < 90 && run.world().room_is("rm_spellings_3_words_ant_obj"); ++i) run.frames(1);
  ASSERT_LT(run.world().frame(), kTenMinutes) << "the next word begins before the wind-down is due";
  const std::string room = run.world().room_name();
  ASSERT_NE(room, "rm_spellings_3_words_ant_obj");
  ASSERT_EQ(run.world().room().item, true);
  for (int i = 0; i < 1000 && goodbye_frame(run) < 0; ++i) run.frames(1);
  const long entered = run.records("room").back()["frame"].get<long>();
  ASSERT_EQ(run.records("room").back()["room"], kGoodbyeRoom);
  // The room's word was said by its tile after the pop-in, the last sound before the goodbye room.
  const nlohmann::json word = run.records("sound").back();
  EXPECT_GT(word["frame"].get<long>(), kTenMinutes);
  EXPECT_EQ(entered, word["frame"].get<long>() + kAfterItemFrames) << word;
  expect_goodbye_from(run, entered);
}

// The word said once more by a tap in the two seconds after it: the goodbye
// waits until that one has been heard too.
TEST(WindDown, AWordTappedAgainIsHeardWholeToo) {
  test::Run run = run_in("rm_spellings_3_words_ant_obj");
  run.frames(kTenMinutes - 100);
  run.script("tap obj_spelling_obj_next_button");
  for (int i = 0; i < 90 && run.world().room_is("rm_spellings_3_words_ant_obj"); ++i) run.frames(1);
  for (int i = 0; i < 1000 && run.world().item_finished() < 0; ++i) run.frames(1);
  const long said = run.world().item_finished();
  ASSERT_GT(said, kTenMinutes);
  run.frames(60);
  run.script("tap obj_spell_obj_alpha_audio");
  for (int i = 0; i < 400 && goodbye_frame(run) < 0; ++i) run.frames(1);
  const nlohmann::json again = run.records("sound").back();
  EXPECT_GT(again["frame"].get<long>(), said + 60) << again;
  EXPECT_EQ(goodbye_frame(run), again["frame"].get<long>() + kAfterItemFrames);
}

// The parents' corner is the adult's: never closed while they are in it;
// leaving it once the wind-down is due goes to the goodbye.
TEST(WindDown, TheParentsCornerIsNeverClosed) {
  test::Run run = run_in(std::string(kParentsRoom));
  run.frames(kTenMinutes + 600);
  EXPECT_EQ(goodbye_frame(run), -1);
  EXPECT_TRUE(run.world().room_is(std::string(kParentsRoom)));
  run.script("tap obj_menu_btn\nframes 40");
  EXPECT_GT(goodbye_frame(run), kTenMinutes + 600);
}

// Due in an unfinished trace: leaving it (home) goes to the goodbye, not the menu.
TEST(WindDown, LeavingAnUnfinishedItemGoesToTheGoodbye) {
  test::Run run = run_in("rm_numbers_07");
  run.frames(kTenMinutes + 500);
  EXPECT_EQ(goodbye_frame(run), -1) << "the item is not finished: the child may still trace it";
  run.script("tap obj_menu_btn\nframes 40");
  ASSERT_GT(goodbye_frame(run), kTenMinutes + 500);
  const std::vector<std::string> rooms = run.rooms();
  EXPECT_EQ(rooms.back(), kGoodbyeRoom);
  EXPECT_EQ(std::count(rooms.begin(), rooms.end(), "rm_menu"), 0);
}

}  // namespace
}  // namespace ts
