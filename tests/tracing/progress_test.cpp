// The child's progress through the real engine: a tracing item is done when
// its celebration has played (the frame Next and Refresh come up), and the
// menus show it: a gold star on each done item's button, a ring on each
// section button; the parents' reset in their corner behind the parental
// gate, and its undo. With nothing done the menus hold none of these.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "ads/parental_gate.hpp"
#include "support/gate.hpp"
#include "engine/world.hpp"
#include "flow/progress_marks.hpp"
#include "parents/reset_progress_button.hpp"
#include "platform/desktop/progress_file.hpp"
#include "support/harness.hpp"
#include "tracing/trace_paths.hpp"

namespace ts {
namespace {

std::string read_text(const std::string& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Traces the room's strokes; returns with `traced` just set.
void trace_room(test::Run& run, const std::string& room) {
  run.frames(1);
  for (const auto& stroke : test::tracing_paths().at(room)) run.script(test::trace_script(stroke));
  for (int i = 0; i < 400 && run.world().global("traced") == 0; ++i) run.frames(1);
  ASSERT_EQ(run.world().global("traced"), 1);
}

TEST(TracingProgress, DoneInTheFrameTheCelebrationEndsWithNextAndRefresh) {
  test::Run run("rm_numbers_01");
  trace_room(run, "rm_numbers_01");
  long buttons = -1;
  for (int i = 0; i < 200 && buttons < 0; ++i) {
    EXPECT_TRUE(run.records("progress").empty()) << "done before the celebration ended, frame " << run.world().frame();
    run.frames(1);
    if (run.world().count("obj_button") > 0) buttons = run.world().frame();
  }
  const auto records = run.records("progress");
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]["frame"], buttons);
  EXPECT_EQ(records[0]["item"], "rm_numbers_01");
  // Refresh and a second celebration: no second record.
  run.script("frames 60\ntap obj_refresh_btn\nframes 30");
  trace_room(run, "rm_numbers_01");
  run.frames(120);
  EXPECT_EQ(run.world().count("obj_button"), 1);
  EXPECT_EQ(run.records("progress").size(), 1u);
}

TEST(TracingProgress, LeavingDuringTheCelebrationLeavesTheItemNotDone) {
  test::Run run("rm_alphabet_caps_l");
  trace_room(run, "rm_alphabet_caps_l");
  run.script("tap obj_menu_btn\nframes 100");
  EXPECT_EQ(run.world().room_name(), "rm_menu");
  EXPECT_TRUE(run.records("progress").empty());
  EXPECT_FALSE(run.world().progress().done("rm_alphabet_caps_l"));
}

TEST(ProgressMarks, RingFrameShowsAnyProgressAndIsFullOnlyWhenAllIsDone) {
  struct Case {
    size_t done, total;
    int frame;
  };
  const std::vector<Case> cases = {{0, 100, 0},  {1, 100, 1},  {2, 100, 1},   {50, 100, 20}, {99, 100, 39},
                                   {100, 100, 40}, {1, 23, 2}, {22, 23, 38}, {23, 23, 40},  {26, 26, 40}};
  for (const Case& c : cases) EXPECT_EQ(ring_frame(c.done, c.total), c.frame) << c.done << " of " << c.total;
}

// A run whose progress file already holds some items.
class MenuMarks : public ::testing::Test {
 protected:
  void SetUp() override {
    std::set<std::string> items = {"rm_numbers_01", "rm_numbers_20", "rm_spellings_3_words_hat_obj"};
    for (char c = 'a'; c <= 'z'; ++c) items.insert(std::string("rm_alphabet_caps_") + c);
    std::ofstream(path_) << progress_text(test::traced(items));
  }
  std::unique_ptr<test::Run> run(const std::string& room, bool with_progress = true) {
    SessionOptions options;
    options.seed = 1;
    options.room = room;
    if (with_progress) options.progress = path_;
    return std::make_unique<test::Run>(options);
  }
  // The `instance` records of a dump of one kind.
  static std::vector<nlohmann::json> dumped(test::Run& r, const std::string& kind) {
    const size_t before = r.records("instance").size();
    r.script("dump " + kind);
    auto all = r.records("instance");
    return {all.begin() + static_cast<long>(before), all.end()};
  }

  test::TempDir tmp_;
  const std::string path_ = tmp_ / "progress.json";
};

TEST_F(MenuMarks, DoneItemsWearAStarOnTheirButtonsTopRightCorner) {
  struct Case {
    const char* page;
    std::vector<std::string> starred;  // buttons with a star, in instance order
  };
  const std::vector<Case> cases = {
      {"rm_numbers_menu_01", {"obj_numbers_btn_1", "obj_numbers_btn_20"}},
      {"rm_numbers_menu_02", {}},
      {"rm_alphabet_caps_menu_02",
       {"obj_alphabet_caps_btn_u", "obj_alphabet_caps_btn_v", "obj_alphabet_caps_btn_w", "obj_alphabet_caps_btn_x",
        "obj_alphabet_caps_btn_y", "obj_alphabet_caps_btn_z"}},
      {"rm_alphabet_small_menu_01", {}},
      {"rm_spellings_menu_02", {"obj_spellings_btn_hat"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    auto r = run(c.page);
    r->frames(1);
    const auto stars = dumped(*r, kDoneBadgeKind);
    ASSERT_EQ(stars.size(), c.starred.size());
    for (size_t i = 0; i < stars.size(); ++i) {
      const auto button = dumped(*r, c.starred[i]);
      ASSERT_EQ(button.size(), 1u);
      const auto& box = button[0]["bbox"];
      const double sx = stars[i]["x"], sy = stars[i]["y"];
      // On the button's top right corner, in front of it, taking no taps.
      EXPECT_GT(sx, button[0]["x"].get<double>() + 50);
      EXPECT_LT(sx, box[2].get<double>());
      EXPECT_LT(sy, button[0]["y"].get<double>() - 30);
      EXPECT_GT(sy, box[1].get<double>());
      EXPECT_LT(stars[i]["depth"].get<double>(), button[0]["depth"].get<double>());
      EXPECT_TRUE(stars[i]["bbox"].is_null());
    }
  }
}

TEST_F(MenuMarks, SectionButtonsShowARingThatFillsWithTheirSection) {
  auto r = run("rm_menu");
  r->frames(1);
  const auto rings = dumped(*r, kSectionRingKind);
  ASSERT_EQ(rings.size(), 3u);  // numbers, capitals, words; no small letter is done
  EXPECT_EQ(rings[0]["image_index"], ring_frame(2, 100));
  EXPECT_EQ(rings[1]["image_index"], kRingFrames - 1);
  EXPECT_EQ(rings[2]["image_index"], ring_frame(1, 23));
  const auto buttons = dumped(*r, "obj_menu_btn_caps");
  EXPECT_GT(rings[1]["x"].get<double>(), buttons[0]["x"].get<double>());
  EXPECT_LT(rings[1]["y"].get<double>(), buttons[0]["y"].get<double>());
  EXPECT_TRUE(dumped(*r, kResetProgressKind).empty()) << "the reset is in the parents' corner";
}

TEST_F(MenuMarks, NothingDoneMeansNoMarksAndTheSameMenus) {
  for (const char* room : {"rm_menu", "rm_numbers_menu_01", "rm_spellings_menu_02"}) {
    auto fresh = run(room, false);
    fresh->script("frames 3\ndump");
    for (const auto& rec : fresh->records("instance")) {
      const std::string kind = rec["kind"];
      EXPECT_NE(kind, kDoneBadgeKind);
      EXPECT_NE(kind, kSectionRingKind);
      EXPECT_NE(kind, kResetProgressKind);
    }
  }
}

TEST_F(MenuMarks, StarWigglesWithItsButton) {
  auto r = run("rm_numbers_menu_01");
  r->script("frames 1\npointer 1 1\ntap obj_numbers_btn_20\nframes 4");
  const auto star = dumped(*r, kDoneBadgeKind)[1];
  const auto button = dumped(*r, "obj_numbers_btn_20")[0];
  EXPECT_NE(button["xscale"], 1);
  EXPECT_EQ(star["xscale"], button["xscale"]);
  EXPECT_EQ(star["yscale"], button["yscale"]);
}

TEST_F(MenuMarks, ResetInTheParentsCornerBehindTheGateAndUndone) {
  auto r = run("rm_menu");
  // A child's tap on the parents' button opens the gate; a tap beside its
  // keys closes it with nothing reset.
  r->script("frames 1\ntap obj_parents_btn\nframes 20");
  ASSERT_EQ(r->world().count("obj_parental_gate"), 1);
  r->script("tap obj_parental_gate\nframes 5");
  EXPECT_EQ(r->world().count("obj_parental_gate"), 0);
  EXPECT_EQ(r->rooms().back(), "rm_menu");

  // An adult answers the gate's question and resets in the corner: the
  // progress goes, in the file too, and the undo arrow comes up.
  r->script("frames 200\ntap obj_parents_btn\nframes 20");
  const ParentalGate* gate = test::open_gate(r->world());
  ASSERT_NE(gate, nullptr);
  r->script(test::gate_answer_script(*gate));
  ASSERT_EQ(r->rooms().back(), "rm_parents");
  EXPECT_TRUE(dumped(*r, kUndoResetKind).empty()) << "nothing to undo yet";
  r->script("tap obj_reset_progress_btn\nframes 20");
  EXPECT_TRUE(r->world().progress().items().empty());
  EXPECT_EQ(read_text(path_), progress_text({}));
  EXPECT_EQ(r->sound_frames("snd_parents_reset").size(), 1u);
  ASSERT_EQ(dumped(*r, kUndoResetKind).size(), 1u);

  // Home and back: the undo is still there, and puts every star back.
  r->script("tap obj_menu_btn\nframes 20");
  EXPECT_TRUE(dumped(*r, kSectionRingKind).empty());
  r->script("tap obj_parents_btn\nframes 20");
  r->script(test::gate_answer_script(*test::open_gate(r->world())));
  ASSERT_EQ(r->rooms().back(), "rm_parents");
  r->script("tap obj_parents_undo_btn\nframes 20");
  EXPECT_EQ(r->world().progress().items().size(), 29u);
  EXPECT_TRUE(dumped(*r, kUndoResetKind).empty());
  EXPECT_EQ(r->sound_frames("snd_parents_undo").size(), 1u);
  r->script("tap obj_menu_btn\nframes 20");
  EXPECT_EQ(dumped(*r, kSectionRingKind).size(), 3u);
}

}  // namespace
}  // namespace ts
