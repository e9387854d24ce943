// The room order, next item and the title timer, driven through real worlds.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/null_services.hpp"
#include "engine/world.hpp"
#include "flow/rooms.hpp"
#include "support/harness.hpp"

namespace ts {
namespace {

// Checks the order in which the catalogue lists its rooms, the rule that leads from one item to
// the next, and the title room's timer. The expected runs are spelt out here and compared with the
// names read from a freshly built catalogue. For the next-item tests the same catalogue is played
// in a bare world whose probes ask to move on in each step, so one frame makes one room change and
// an observer notes the rooms entered. The timer test runs input scripts through the whole app
// instead.
std::string number_name(int n) { return "rm_numbers_" + std::string(n < 10 ? "0" : "") + std::to_string(n); }

// The order of `rooms` matters: next item wraps from the last entry to the first. `section` only
// labels failure messages.
struct ItemRun {
  const char* section;
  std::vector<std::string> rooms;
};

// The four item runs: the numbers and letters spelt out by their own rules,
// the words as the manifest lists them (a word is added there alone),
// each word's room named by the rule, then the section's closing room.
std::vector<ItemRun> item_runs() {
  ItemRun numbers{"numbers", {}}, caps{"caps", {}}, small{"small", {}}, words{"words", {}};
  for (int n = 1; n <= 100; ++n) numbers.rooms.push_back(number_name(n));
  for (char c = 'a'; c <= 'z'; ++c) {
    caps.rooms.push_back(std::string("rm_alphabet_caps_") + c);
    small.rooms.push_back(std::string("rm_alphabet_small_") + c);
  }
  const ContentSection& listed = test::app().content.section(Section::Words);
  for (const ContentItem& w : listed.items) words.rooms.push_back("rm_spellings_3_words_" + w.name + "_obj");
  // The closing room belongs to the run because next item passes through it between the last word
  // and the first.
  words.rooms.push_back(listed.closing_room);
  return {numbers, caps, small, words};
}

// Returns copies of the names, so callers may pass a temporary catalogue.
std::vector<std::string> order_names(const RoomCatalogue& rooms) {
  std::vector<std::string> names;
  for (RoomId id : rooms.order()) names.push_back(rooms.at(id).name);
  return names;
}

TEST(RoomOrder, HoldsTheTitleRoomFirstAndEveryNamedRoomOnce) {
  const std::vector<std::string> names = order_names(build_room_catalogue(test::app().content));
  EXPECT_EQ(names.front(), "rm_title");
  // Leaves out rm_title, which is checked by position above; hence the `+ 1` in the size check and
  // the copy that starts at the second name.
  std::vector<std::string> expected = {"rm_menu", "rm_parents", "rm_alphabet_caps_menu_01", "rm_alphabet_caps_menu_02",
                                       "rm_alphabet_small_menu_01", "rm_alphabet_small_menu_02",
                                       "rm_spellings_menu_01", "rm_spellings_menu_02"};
  for (int page = 1; page <= 5; ++page) expected.push_back("rm_numbers_menu_0" + std::to_string(page));
  for (const ItemRun& run : item_runs()) expected.insert(expected.end(), run.rooms.begin(), run.rooms.end());
  ASSERT_EQ(names.size(), expected.size() + 1) << "the title room and every other room once";
  std::vector<std::string> rest(names.begin() + 1, names.end());
  // Sorting both sides makes this a test of contents alone: a missing, extra or doubled room fails
  // it, a different order does not.
  std::sort(rest.begin(), rest.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(rest, expected);
}

TEST(RoomOrder, EachItemRunStandsUnbrokenAndInItemOrder) {
  const std::vector<std::string> names = order_names(build_room_catalogue(test::app().content));
  for (const ItemRun& run : item_runs()) {
    auto first = std::find(names.begin(), names.end(), run.rooms.front());
    ASSERT_NE(first, names.end()) << run.section;
    ASSERT_LE(static_cast<size_t>(names.end() - first), names.size()) << run.section;
    // The length is capped at what remains of the list, so a run cut short by its end compares as
    // a shorter vector and fails, instead of being read past the end.
    const std::vector<std::string> stretch(first, first + std::min<std::ptrdiff_t>(names.end() - first,
                                                                                    run.rooms.size()));
    EXPECT_EQ(stretch, run.rooms) << run.section;
  }
}

// A world of the app's rooms in which every room holds one instance that
// asks for next item in each of its steps.
class NextProbe final : public Instance {
 public:
  void on_step() override { next_item(world()); }
};

struct NextItemWorld {
  KindRegistry kinds;
  SpriteTable sprites;
  NullServices nulls;
  std::unique_ptr<World> world;
  std::vector<std::string> entered;

  // Keeps a reference to `entered`, which must therefore be declared before `observer`.
  struct Rooms final : WorldObserver {
    std::vector<std::string>& out;
    explicit Rooms(std::vector<std::string>& o) : out(o) {}
    void room_entered(const std::string& room) override { out.push_back(room); }
    void app_ended() override {}
  } observer{entered};

  explicit NextItemWorld(const std::string& start) {
    kinds.add_class<NextProbe>("next_probe", "");
    RoomCatalogue rooms = build_room_catalogue(test::app().content);
    Placement probe;
    probe.kind = "next_probe";
    // The probe goes into every room, not just the start, so that the world keeps moving on after
    // each change. This has to happen before the catalogue is moved into the world.
    for (RoomId id : rooms.order()) rooms.at(id).layout.push_back(probe);
    Services services;
    services.observer = &observer;
    world = std::make_unique<World>(kinds, sprites, std::move(rooms), nulls.fill(services));
    // The start room is looked up in the world's own catalogue, since the local one has been moved
    // from.
    world->start(world->rooms().find(start));
  }
};

TEST(NextItem, GoesToTheFollowingRoomOrWrapsAtTheEndOfASection) {
  struct Row {
    std::string from;
    std::string to;
  };
  // The words as the manifest lists them: the last word leads to the
  // section's closing room, and that back to the first word.
  const ContentSection& words = test::app().content.section(Section::Words);
  const std::string first = words.items.front().room, last = words.items.back().room;
  // The number rows cross each change in digit count: 09 to 10 and 99 to 100. Sorted as text,
  // rm_numbers_100 would come straight after rm_numbers_10, so these rows also tell item order
  // from name order.
  for (const Row& r : {Row{"rm_numbers_100", "rm_numbers_01"}, Row{"rm_alphabet_caps_z", "rm_alphabet_caps_a"},
                       Row{"rm_alphabet_small_z", "rm_alphabet_small_a"}, Row{words.closing_room, first},
                       Row{last, words.closing_room}, Row{"rm_numbers_09", "rm_numbers_10"},
                       Row{"rm_numbers_99", "rm_numbers_100"}, Row{"rm_numbers_01", "rm_numbers_02"},
                       Row{"rm_alphabet_caps_a", "rm_alphabet_caps_b"},
                       Row{"rm_alphabet_small_y", "rm_alphabet_small_z"}, Row{first, words.items.at(1).room},
                       Row{words.items.at(words.items.size() - 2).room, last}}) {
    // A new world for each row, so every case starts in its own room with no earlier move behind
    // it.
    NextItemWorld w(r.from);
    w.world->run_frame();
    EXPECT_EQ(w.world->room_name(), r.to) << "from " << r.from;
  }
}

TEST(NextItem, StepsThroughEverySectionAndBackToItsFirstItem) {
  for (const ItemRun& run : item_runs()) {
    NextItemWorld w(run.rooms.front());
    // One frame for each room brings the run back to its start. With 26 letters, 26 frames enter b
    // to z and then a; with the start room, which is recorded too, that makes 27 entries.
    for (size_t i = 0; i < run.rooms.size(); ++i) w.world->run_frame();
    std::vector<std::string> expected = run.rooms;
    expected.push_back(run.rooms.front());
    EXPECT_EQ(w.entered, expected) << run.section;
  }
}

TEST(NextItem, ARoomOutsideEverySectionGoesToTheFollowingRoom) {
  const std::vector<std::string> names = order_names(build_room_catalogue(test::app().content));
  NextItemWorld w("rm_title");
  w.world->run_frame();
  EXPECT_EQ(w.world->room_name(), names[1]);
}

// The title timer in the real app: rm_menu at exactly frame 130 whatever the
// child does in the title room.
TEST(TitleTimer, ReachesTheMainMenuAtFrame130WhateverTheTaps) {
  // Each script lasts exactly 129 frames, for example 40 + 1 + 1 + 87 in the last. A new one must
  // add up to the same, or the frame check below stops the test.
  const char* scripts[] = {
      "frames 129",
      "pointer 960 540\ndown\nframes 1\nup\nframes 128",
      "down\nframes 129",
      "pointer 100 100\ndown\nframes 40\npointer 1800 1000\nup\nframes 1\npointer 960 540\ndown\nframes 1\nup\n"
      "frames 87",
  };
  std::string taps_everywhere;
  // 64 taps of two frames each, on a diagonal from (0, 0) to (1890, 1008), make 128 frames; the
  // single frame added afterwards makes 129.
  for (int i = 0; i < 64; ++i)
    taps_everywhere += "pointer " + std::to_string(30 * i) + " " + std::to_string(16 * i) + "\ndown\nframes 1\nup\nframes 1\n";
  taps_everywhere += "frames 1\n";
  std::vector<std::string> all(std::begin(scripts), std::end(scripts));
  all.push_back(taps_everywhere);
  for (const std::string& script : all) {
    test::Run run;
    run.script(script);
    ASSERT_EQ(run.world().frame(), 129) << script;
    EXPECT_EQ(run.world().room_name(), "rm_title") << script;
    run.frames(1);
    const auto rooms = run.records("room");
    // Exactly two records: a tap that led to another room, or entered the menu early, would show
    // up here.
    ASSERT_EQ(rooms.size(), 2u) << script;
    EXPECT_EQ(rooms[0], (nlohmann::json{{"frame", 0}, {"type", "room"}, {"room", "rm_title"}}));
    EXPECT_EQ(rooms[1], (nlohmann::json{{"frame", 130}, {"type", "room"}, {"room", "rm_menu"}})) << script;
  }
}

}  // namespace
}  // namespace ts
