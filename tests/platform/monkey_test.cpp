// The monkey: its runs repeat exactly from a seed, it reaches every room, and
// each invariant it checks catches a kind that breaks it, at the right frame.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "assets/layouts.hpp"
#include "engine/probe.hpp"
#include "engine/world.hpp"
#include "flow/rooms.hpp"
#include "platform/headless/monkey.hpp"
#include "support/harness.hpp"

namespace ts {
namespace {

// The real app plus one faulty kind placed in the main menu; the fault
// strikes in the fault kind's `at`-th step in that room.
class Faulty final : public Instance, public Probe {
 public:
  explicit Faulty(std::function<void(Faulty&)> fault, long at) : fault_(std::move(fault)), at_(at) {}
  void on_step() override {
    if (++steps_ == at_) fault_(*this);
  }
  std::optional<ScaleBounds> scale_bounds() const override {
    if (!claims_wiggle) return std::nullopt;
    return ScaleBounds{0.96, 1.05};
  }
  bool claims_wiggle = false;

 private:
  std::function<void(Faulty&)> fault_;
  long at_;
  long steps_ = 0;
};

std::unique_ptr<AppContent> app_with_fault(const std::string& kind, std::function<void(Faulty&)> fault, long at) {
  auto app = std::make_unique<AppContent>();
  app->content = test::app().content;
  register_all_kinds(app->kinds, app->content);
  app->kinds.add("test_faulty", [=] { return std::make_unique<Faulty>(fault, at); });
  if (!app->kinds.find("obj_dot")) app->kinds.add("obj_dot", [] { return std::make_unique<Faulty>(nullptr, 0); });
  app->sprites = SpriteTable::load(std::string(TRACESPELL_TEST_ASSETS) + "/sprites.txt");
  app->rooms = build_room_catalogue(app->content);
  load_layouts(app->rooms, std::string(TRACESPELL_TEST_ASSETS) + "/rooms", app->kinds, app->sprites);
  Placement p;
  p.kind = kind;
  p.x = 960;
  p.y = 540;
  app->rooms.at(app->rooms.find(std::string(kMenuRoom))).layout.push_back(p);
  return app;
}

MonkeyResult monkey(AppContent& app, long frames, std::uint64_t seed, std::ostream& log) {
  MonkeyOptions options;
  options.frames = frames;
  options.seed = seed;
  options.room = std::string(kMenuRoom);
  options.stay_limit = 100;  // short stays: every room within a few seconds of test time
  options.assets_dir = TRACESPELL_TEST_ASSETS;
  return run_monkey(app, options, log);
}

TEST(Monkey, RepeatsExactlyFromItsSeedAndVisitsEveryRoom) {
  std::ostringstream a, b, c;
  const MonkeyResult first = monkey(test::app(), 20000, 5, a);
  const MonkeyResult again = monkey(test::app(), 20000, 5, b);
  monkey(test::app(), 20000, 6, c);
  EXPECT_TRUE(first.ok) << first.failure;
  EXPECT_EQ(first.rooms_visited, first.rooms_total);
  EXPECT_GE(first.frames, 20000);
  EXPECT_EQ(a.str(), b.str());
  EXPECT_NE(a.str(), c.str());
  EXPECT_EQ(first.frames, again.frames);
}

struct FaultCase {
  const char* name;
  const char* kind;  // placed in the main menu
  std::function<void(Faulty&)> fault;
  const char* message;  // part of the failure text
};

TEST(Monkey, EachInvariantCatchesItsFaultAtItsFrame) {
  const std::vector<FaultCase> cases = {
      {"traced neither 0 nor 1", "test_faulty", [](Faulty& f) { f.world().set_global("traced", 0.5); }, "traced is 0.5"},
      {"a wiggle from rest past its bounds", "test_faulty",
       [](Faulty& f) {
         f.claims_wiggle = true;
         f.yscale = 1.06;
       },
       "wiggles from rest to scale 1.06"},
      {"instances without bound", "test_faulty",
       [](Faulty& f) {
         for (int i = 0; i < kMonkeyMaxInstances; ++i) f.world().create("obj_title", 0, 0);
       },
       "live instances"},
      {"a checkpoint outside a tracing room", "obj_dot", nullptr, "obj_dot"},
      {"the parents' corner reached by a tap", "test_faulty", [](Faulty& f) { f.world().goto_room("rm_parents"); },
       "passed the parental gate from rm_menu into rm_parents"},
      {"a sound without a recording", "test_faulty", [](Faulty& f) { f.world().audio().play("snd_unrecorded", 1); },
       "played sound snd_unrecorded, which " TRACESPELL_TEST_ASSETS "/sounds.txt does not list"},
  };
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The menu is entered at frame 0; the fault strikes in its 7th step.
    auto app = app_with_fault(c.kind, c.fault, 7);
    std::ostringstream log;
    const MonkeyResult r = monkey(*app, 1000, 3, log);
    ASSERT_FALSE(r.ok);
    EXPECT_EQ(r.frames, c.fault ? 7 : 1);
    EXPECT_NE(r.failure.find(c.message), std::string::npos) << r.failure;
    EXPECT_NE(r.failure.find("rm_menu"), std::string::npos) << r.failure;

    MonkeyOptions options;
    options.frames = 1000;
    options.seed = 3;
    options.room = std::string(kMenuRoom);
    options.assets_dir = TRACESPELL_TEST_ASSETS;
    testing::internal::CaptureStderr();
    EXPECT_EQ(run_monkey_command(*app, options, ""), 1);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("reproduce with: tracespell --headless --monkey " + std::to_string(r.frames) +
                       " --seed 3 --room rm_menu"),
              std::string::npos)
        << err;
  }
}

TEST(Monkey, CommandLineNamesTheSeedAndFrameThatReproduceAFailure) {
  // A clean run says so and exits 0; a bad frame count is a bad command line.
  const auto ok = test::run_binary({"--headless", "--monkey", "3000", "--seed", "11"});
  EXPECT_EQ(ok.status, 0) << ok.err;
  EXPECT_NE(ok.err.find("seed 11"), std::string::npos) << ok.err;
  EXPECT_NE(ok.err.find("every invariant held"), std::string::npos) << ok.err;
  EXPECT_EQ(test::run_binary({"--headless", "--monkey", "0"}).status, 2);
  EXPECT_EQ(test::run_binary({"--headless", "--monkey", "10", "--script", "x"}).status, 2);
}

}  // namespace
}  // namespace ts
