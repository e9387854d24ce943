// The parents' corner through the real world: reached from the main menu's
// button only through the parental gate (also with the store buttons' gate
// switched off), opened directly by --room; each choice sets its setting,
// says its name and shows which value is chosen; the board draws a star for
// each step of each item, gold where done; home leads back. And the menu's
// button stands where no button of any screen stands.
#include <gtest/gtest.h>

#include <map>

#include "ads/ad_app.hpp"
#include "engine/world.hpp"
#include "flow/wiggle_button.hpp"
#include "parents/choices.hpp"
#include "parents/parents_button.hpp"
#include "support/gate.hpp"
#include "support/harness.hpp"
#include "support/recording_graphics.hpp"
#include "tracing/kinds.hpp"
#include "tracing/tracer.hpp"

namespace ts::test {
namespace {

TEST(ParentsCorner, ReachedFromTheMenuOnlyThroughTheGate) {
  for (bool store_gate : {true, false}) {
    SCOPED_TRACE(store_gate);
    test::Run r(app_with(store_gate), "rm_menu");
    r.script("frames 1\ntap obj_parents_btn\nframes 19");
    ParentalGate* gate = open_gate(r.world());
    ASSERT_NE(gate, nullptr) << "the corner asks always";
    std::string wrong = std::to_string(gate->answer());
    wrong[0] = wrong[0] == '1' ? '2' : '1';
    r.script(gate_answer_script(*gate, wrong) + "frames 200");
    EXPECT_EQ(r.rooms(), std::vector<std::string>{"rm_menu"});
    r.script(gate_answer_script(*open_gate(r.world())) + "frames 1");
    EXPECT_EQ(r.rooms(), (std::vector<std::string>{"rm_menu", "rm_parents"}));
    r.script("tap obj_menu_btn\nframes 20");
    EXPECT_EQ(r.rooms().back(), "rm_menu") << "home leads back";
  }
}

TEST(ParentsCorner, TheRoomOptionOpensItWithoutTheGate) {
  const ProcessResult p = run_binary({"--headless", "--room", "rm_parents"}, "frames 2\ndump obj_parental_gate\n");
  ASSERT_EQ(p.status, 0) << p.err;
  EXPECT_NE(p.out.find("{\"frame\":0,\"type\":\"room\",\"room\":\"rm_parents\"}"), std::string::npos);
  EXPECT_EQ(p.out.find("\"kind\":\"obj_parental_gate\""), std::string::npos);
}

// What tapping each choice makes of the defaults: the `setting` record's
// name and value, or no record where the choice is the default.
struct ChoiceCase {
  const char* kind;
  const char* name;  // empty: the default, nothing changes
  nlohmann::json value;
};

TEST(ParentsCorner, EachChoiceSetsItsSettingSaysItsNameAndShowsChosen) {
  const ChoiceCase cases[] = {
      {"obj_parents_letters_names", "", nullptr},
      {"obj_parents_letters_sounds", "letters", "sounds"},
      {"obj_parents_writing_on", "", nullptr},
      {"obj_parents_writing_off", "writing", "off"},
      {"obj_parents_direction_on", "", nullptr},
      {"obj_parents_direction_off", "writing_direction", "off"},
      {"obj_parents_order_on", "writing_order", "on"},
      {"obj_parents_order_off", "", nullptr},
      {"obj_parents_palette_right", "", nullptr},
      {"obj_parents_palette_left", "palette", "left"},
      {"obj_parents_effects_on", "", nullptr},
      {"obj_parents_effects_off", "sound_effects", "off"},
      {"obj_parents_fullscreen_on", "fullscreen", "on"},
      {"obj_parents_fullscreen_off", "", nullptr},
      {"obj_parents_wind_down_never", "", nullptr},
      {"obj_parents_wind_down_10", "wind_down", 10},
      {"obj_parents_wind_down_20", "wind_down", 20},
      {"obj_parents_wind_down_30", "wind_down", 30},
  };
  ASSERT_EQ(std::size(cases), setting_choices().size()) << "a case for every choice";
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.kind);
    test::Run r("rm_parents");
    r.script(std::string("frames 1\ntap ") + c.kind + "\nframes 19");
    const auto changes = r.records("setting");
    if (std::string(c.name).empty()) {
      EXPECT_TRUE(changes.empty());
    } else {
      ASSERT_EQ(changes.size(), 1u);
      EXPECT_EQ(changes[0]["name"], c.name);
      EXPECT_EQ(changes[0]["value"], c.value);
    }
    const std::string sound = "snd_parents_" + std::string(c.kind).substr(std::string("obj_parents_").size());
    EXPECT_EQ(r.sound_frames(sound).size(), 1u) << sound;
    // The tapped choice shows chosen; every other choice of its row (the
    // choices standing at its height) does not.
    r.script("frames 1");
    const Instance& tapped = *r.world().find(c.kind, 0);
    EXPECT_EQ(tapped.image_index, 1);
    int row = 0;
    for (const SettingChoice& other : setting_choices()) {
      const Instance& o = *r.world().find(other.kind, 0);
      if (o.y != tapped.y) continue;
      ++row;
      if (&o != &tapped) {
        EXPECT_EQ(o.image_index, 0) << other.kind;
      }
    }
    EXPECT_GE(row, 2);
  }
}

TEST(ParentsCorner, TheBoardDrawsAStarForEveryStepGoldWhereDone) {
  RecordingGraphics graphics;
  test::Run r(app(), "rm_parents", 1, &graphics);
  r.world().item_done("rm_numbers_07", Step::Trace);
  r.world().item_done("rm_numbers_07", Step::Guided);
  r.world().item_done("rm_alphabet_caps_b", Step::Free);
  r.world().item_done("rm_spellings_3_words_cat_obj", Step::Trace);
  r.frames(1);
  int steps = 0;
  for (const ContentSection& s : app().content.sections)
    steps += static_cast<int>(s.items.size()) * (s.section == Section::Words ? 1 : 3);
  std::map<int, int> stars;
  for (const auto& call : graphics.sprites())
    if (call.sprite == "spr_parents_star") ++stars[call.frame];
  EXPECT_EQ(stars[1], 4);
  EXPECT_EQ(stars[0], steps - 4);

  // A reset empties the board at once; the undo fills it again.
  r.world().reset_progress();
  r.frames(1);
  stars.clear();
  for (const auto& call : graphics.sprites())
    if (call.sprite == "spr_parents_star") ++stars[call.frame];
  EXPECT_EQ(stars[1], 0);
  r.world().undo_reset_progress();
  r.frames(1);
  stars.clear();
  for (const auto& call : graphics.sprites())
    if (call.sprite == "spr_parents_star") ++stars[call.frame];
  EXPECT_EQ(stars[1], 4);
}

bool overlap(const Box& a, const Box& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

TEST(ParentsCorner, TheMenusButtonStandsWhereNoButtonOfAnyScreenStands) {
  using namespace ts::tracing;
  test::Run menu("rm_menu");
  const Instance* parents = menu.world().find(kParentsButtonKind, 0);
  ASSERT_NE(parents, nullptr);
  const Box mine = *parents->bbox();
  // Every button of every room as it starts, and in tracing rooms also the
  // palette on either side and Next and Refresh as they come up.
  for (RoomId id : app().rooms.order()) {
    const std::string& room = app().rooms.at(id).name;
    SCOPED_TRACE(room);
    test::Run r(room);
    std::vector<std::pair<std::string, Box>> boxes;
    for (Instance* inst : r.world().instances())
      if (dynamic_cast<WiggleButton*>(inst) && inst != parents && inst->kind().name != kParentsButtonKind)
        if (auto b = inst->bbox()) boxes.emplace_back(inst->kind().name, *b);
    if (r.world().count(std::string(kTracer)) > 0) {
      const double w = r.world().room_width(), h = r.world().room_height();
      boxes.emplace_back("palette on the left", Box{0, 0, kSpace, h});
      boxes.emplace_back("palette on the right", Box{w - kSpace, 0, w, h});
      for (auto [kind, x, y] : {std::tuple{kNextButton, kNextX, kNextY}, std::tuple{kRefreshButton, kRefreshX, kRefreshY}})
        boxes.emplace_back(std::string(kind), *r.world().create(std::string(kind), x, y)->bbox());
    }
    for (const auto& [kind, box] : boxes) EXPECT_FALSE(overlap(mine, box)) << kind;
  }
}

}  // namespace
}  // namespace ts::test
