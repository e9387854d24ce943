// The wiggle in both forms, carried by small button kinds of the test's own
// registry and driven frame by frame through a real World: step counts,
// scales at every step, refused and repeated taps, the action's frame.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/null_services.hpp"
#include "engine/world.hpp"
#include "flow/wiggle_button.hpp"

namespace ts {
namespace {

// One stretch cycle from rest, steps 1 to 20: (horizontal, vertical).
const std::vector<std::pair<double, double>> kCycle = {
    {0.99, 1.01}, {0.98, 1.02}, {0.97, 1.03}, {0.96, 1.04}, {0.96, 1.05}, {0.97, 1.04}, {0.98, 1.03},
    {0.99, 1.02}, {1, 1.01},    {1, 1},       {1.01, 0.99}, {1.02, 0.98}, {1.03, 0.97}, {1.04, 0.96},
    {1.05, 0.96}, {1.04, 0.97}, {1.03, 0.98}, {1.02, 0.99}, {1.01, 1},    {1, 1}};

struct Events {
  World* world = nullptr;
  std::vector<long> clicks, actions;
  std::vector<bool> acted_at_rest;
};

// The action of both test buttons: note the frame and whether both scales are exactly 1.
template <Wiggle::Form F>
class TestButton final : public WiggleButton {
 public:
  explicit TestButton(Events& events) : WiggleButton(F), events_(events) {}

 protected:
  void act() override {
    events_.actions.push_back(world().frame());
    events_.acted_at_rest.push_back(xscale == 1 && yscale == 1);
  }

 private:
  Events& events_;
};

class ClickAudio final : public Audio {
 public:
  explicit ClickAudio(Events& e) : e_(e) {}
  void play(const std::string& sound, int priority) override {
    EXPECT_EQ(sound, kButtonSound);
    EXPECT_EQ(priority, 0);
    e_.clicks.push_back(e_.world->frame());
  }
  void stop_all() override {}

 private:
  Events& e_;
};

// One button of 200 x 200 at (500, 500) in a room of its own.
struct ButtonWorld {
  Events events;
  ClickAudio audio{events};
  KindRegistry kinds;
  SpriteTable sprites;
  NullServices nulls;
  std::unique_ptr<World> world;
  std::vector<std::pair<double, double>> scales;  // after each frame, from frame 1

  ButtonWorld(Wiggle::Form form, double scale = 1) {
    sprites.add({"spr_button", 200, 200, 100, 100, 1, {Mask::Shape::Rect, 0, 0, 200, 200}});
    kinds.add("one_shot", [this] { return std::make_unique<TestButton<Wiggle::Form::OneShot>>(events); },
              "spr_button");
    kinds.add("counted", [this] { return std::make_unique<TestButton<Wiggle::Form::Counted>>(events); },
              "spr_button");
    RoomCatalogue rooms;
    Room room;
    room.name = "rm_buttons";
    Placement button;
    button.kind = form == Wiggle::Form::OneShot ? "one_shot" : "counted";
    button.x = button.y = 500;
    button.xscale = button.yscale = scale;
    room.layout.push_back(button);
    rooms.add(std::move(room));
    Services services;
    services.audio = &audio;
    world = std::make_unique<World>(kinds, sprites, std::move(rooms), nulls.fill(services));
    events.world = world.get();
    world->start();
  }
  WiggleButton& button() { return static_cast<WiggleButton&>(*world->instances().front()); }
  // Runs frames up to `last`, the finger coming up over the button in each
  // frame of `releases` (and down in the frame before).
  void run_to(long last, const std::vector<long>& releases = {}) {
    while (world->frame() < last) {
      const long next = world->frame() + 1;
      const bool held = std::find(releases.begin(), releases.end(), next + 1) != releases.end();
      world->set_input(500, 500, held);
      world->run_frame();
      scales.emplace_back(button().xscale, button().yscale);
    }
  }
  // The scales of frames first .. first + n - 1.
  std::vector<std::pair<double, double>> steps(long first, size_t n) const {
    auto from = scales.begin() + (first - 1);
    return {from, from + static_cast<std::ptrdiff_t>(n)};
  }
};

void expect_cycles(const std::vector<std::pair<double, double>>& got, int cycles, const std::string& what) {
  ASSERT_EQ(got.size(), kCycle.size() * static_cast<size_t>(cycles)) << what;
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].first, kCycle[i % 20].first, 1e-9) << what << " step " << i + 1;
    EXPECT_NEAR(got[i].second, kCycle[i % 20].second, 1e-9) << what << " step " << i + 1;
  }
  for (size_t i = 19; i < got.size(); i += 20)
    EXPECT_TRUE(got[i].first == 1 && got[i].second == 1) << what << " step " << i + 1 << " not exactly 1";
}

TEST(Wiggle, OneShotTapRunsTwentyStepsFromTheTapsFrame) {
  ButtonWorld b(Wiggle::Form::OneShot);
  b.run_to(60, {2});  // release in frame 2: step 1 is frame 2
  expect_cycles(b.steps(2, 20), 1, "one-shot");
  EXPECT_EQ(b.events.actions, std::vector<long>{21});  // the 20th step
  EXPECT_EQ(b.events.acted_at_rest, std::vector<bool>{true});
  EXPECT_EQ(b.button().wiggle.wiggle, 0);
}

TEST(Wiggle, CountedAfterCreationRunsFortyStepsThenRests) {
  ButtonWorld b(Wiggle::Form::Counted);
  b.run_to(60);
  expect_cycles(b.steps(1, 40), 2, "created");
  EXPECT_EQ(b.button().wiggle.wiggle, 0);
  for (long f = 41; f <= 60; ++f) EXPECT_EQ(b.steps(f, 1)[0], std::make_pair(1.0, 1.0)) << f;
}

TEST(Wiggle, CountedTapAfterAnEarlierWiggleRunsFortyOneSteps) {
  ButtonWorld b(Wiggle::Form::Counted);
  b.run_to(120, {52});
  EXPECT_EQ(b.steps(52, 1)[0], std::make_pair(1.0, 1.0));  // only turns to "y"
  expect_cycles(b.steps(53, 40), 2, "later tap");
  EXPECT_EQ(b.events.actions, std::vector<long>{77});  // the 25th frame after the tap
  for (long f = 93; f <= 120; ++f) EXPECT_EQ(b.steps(f, 1)[0], std::make_pair(1.0, 1.0)) << f;
}

TEST(Wiggle, FromRestTheScalesStayWithinThePeaks) {
  for (Wiggle::Form form : {Wiggle::Form::OneShot, Wiggle::Form::Counted}) {
    ButtonWorld b(form);
    b.run_to(200, {2, 60, 130});
    for (const auto& [x, y] : b.scales) {
      EXPECT_LE(std::max(x, y), 1.05 + 1e-9);
      EXPECT_GE(std::min(x, y), 0.96 - 1e-9);
    }
  }
}

// Taps (frames of the release) and what they cause, over frames 1 to 200.
struct TapCase {
  const char* name;
  Wiggle::Form form;
  double placed_scale;
  std::vector<long> releases, clicks, actions;
  long rest_from;  // from the end of this frame on, both scales are exactly 1 and no wiggle runs
};
void PrintTo(const TapCase& c, std::ostream* os) { *os << c.name; }

class WiggleTaps : public ::testing::TestWithParam<TapCase> {};

TEST_P(WiggleTaps, ClicksActionsAndRest) {
  const TapCase& c = GetParam();
  ButtonWorld b(c.form, c.placed_scale);
  long rest = 0;
  for (long f = 1; f <= 200; ++f) {
    b.run_to(f, c.releases);
    const bool resting = b.button().wiggle.wiggle == 0 && b.button().xscale == 1 && b.button().yscale == 1;
    if (!resting) rest = 0;
    else if (rest == 0) rest = f;
  }
  EXPECT_EQ(b.events.clicks, c.clicks);
  EXPECT_EQ(b.events.actions, c.actions);
  // A one-shot button acts in the step that brings it back to rest.
  if (c.form == Wiggle::Form::OneShot) {
    EXPECT_EQ(b.events.acted_at_rest, std::vector<bool>(c.actions.size(), true));
  }
  EXPECT_EQ(rest, c.rest_from);
}

using F = Wiggle::Form;
INSTANTIATE_TEST_SUITE_P(
    Cases, WiggleTaps,
    ::testing::Values(
        TapCase{"OneShotTap", F::OneShot, 1, {2}, {2}, {21}, 21},
        TapCase{"OneShotTappedAgainWhileWiggling", F::OneShot, 1, {2, 4, 6, 20}, {2, 4, 6, 20}, {21}, 21},
        TapCase{"OneShotTappedInTheStepOfItsAction", F::OneShot, 1, {2, 21}, {2, 21}, {21}, 21},
        TapCase{"OneShotTappedAgainAfterItsActionActsAtOnce", F::OneShot, 1, {2, 32, 40}, {2, 32, 40},
                {21, 32, 40}, 21},
        // From 0.5: 55 steps tall, 104 back, 5 wide, 5 settling.
        TapCase{"OneShotPlacedAtHalfScaleEndsAtExactlyOne", F::OneShot, 0.5, {2}, {2}, {170}, 170},
        TapCase{"CountedRefusesTapsWhileCreatedWiggling", F::Counted, 1, {2, 11, 40}, {}, {}, 40},
        TapCase{"CountedTapAtRest", F::Counted, 1, {52}, {52}, {77}, 92},
        TapCase{"CountedTapsDuringItsWiggleAreIgnored", F::Counted, 1, {52, 60, 77, 92}, {52}, {77}, 92},
        TapCase{"CountedSecondAcceptedTap", F::Counted, 1, {52, 100}, {52, 100}, {77, 125}, 140},
        // The first cycle from 0.5 takes 169 steps, the second 20.
        TapCase{"CountedPlacedAtHalfScaleEndsAtExactlyOne", F::Counted, 0.5, {}, {}, {}, 189}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ts
