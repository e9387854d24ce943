// The parental gate in front of the rate, share and more-apps buttons, tried
// through the real world in the main menu as a child and as a parent would:
// quick taps, rests, circles, long presses, slides, random tapping, wrong and
// right answers; a fresh question each time; nothing tapped through the veil.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>
#include <tuple>

#include "ad_app.hpp"
#include "ads/parental_gate.hpp"

namespace ts::test {
namespace {

constexpr int kRead = 60;  // the reading second at the menu's 60 frames a second

const char* const kStoreButtons[] = {"obj_rate_btn", "obj_share_btn", "obj_more_apps"};

int links(const Run& r) {
  int n = 0;
  for (auto& rec : r.records())
    if (rec["type"] == "open_url" || rec["type"] == "share") ++n;
  return n;
}

std::string at(double x, double y) { return "pointer " + std::to_string(x) + " " + std::to_string(y) + "\n"; }
std::string wait(int frames) { return "frames " + std::to_string(frames) + "\n"; }

// A gated main menu whose store button has been tapped and whose gate is up.
struct Gate {
  explicit Gate(const char* button = "obj_rate_btn", std::uint64_t seed = 1) : r(app_with(true), "rm_menu", seed) {
    r.script(std::string("tap ") + button + "\nframes 19");
  }
  ParentalGate* gate() { return static_cast<ParentalGate*>(r.world().find(kParentalGateKind, 0)); }
  bool open() { return gate() != nullptr; }
  const Instance& answer(int i) { return *gate()->answers()[static_cast<size_t>(i)]; }
  int right() { return gate()->right_answer(); }
  int wrong(int k) { return (right() + 1 + k) % kGateAnswers; }
  std::string on(int i) { return at(answer(i).x, answer(i).y); }
  Run r;
};

TEST(ParentalGate, OpensInsteadOfTheLinkAndAsksAProductWithFourAnswers) {
  for (const char* button : kStoreButtons) {
    SCOPED_TRACE(button);
    Gate g(button);
    ASSERT_TRUE(g.open()) << "the wiggle ends in the gate, not the link";
    EXPECT_EQ(links(g.r), 0);
    const ParentalGate& gate = *g.gate();
    EXPECT_GE(gate.left(), 3);
    EXPECT_GE(gate.right(), 3);
    std::set<int> values;
    for (const GateAnswer* a : gate.answers()) values.insert(a->value);
    EXPECT_EQ(values.size(), 4u) << "four different numbers";
    EXPECT_EQ(gate.answers()[static_cast<size_t>(gate.right_answer())]->value, gate.left() * gate.right());
    EXPECT_EQ(g.r.world().count(kGateAnswerKind), kGateAnswers);
  }
}

// One attempt on an open gate and whether it may open the link.
struct Attempt {
  const char* name;
  std::function<std::string(Gate&)> script;
  bool passes;
  bool taps_after_closing = false;  // a later tap lands on the menu again
};

TEST(ParentalGate, OnlyAShortTapOnTheRightAnswerAfterReadingPasses) {
  const Attempt attempts[] = {
      {"right answer after reading", [](Gate& g) { return wait(kRead) + g.on(g.right()) + "down\nframes 6\nup\nframes 1\n"; },
       true},
      {"right answer tapped the moment it shows", [](Gate& g) { return g.on(g.right()) + "down\nframes 1\nup\nframes 1\n"; },
       false},
      {"right answer a frame before the reading second is over",
       [](Gate& g) { return wait(kRead - 1) + g.on(g.right()) + "down\nframes 3\nup\nframes 1\n"; }, false},
      {"first wrong answer", [](Gate& g) { return wait(kRead) + g.on(g.wrong(0)) + "down\nframes 5\nup\nframes 1\n"; },
       false},
      {"second wrong answer", [](Gate& g) { return wait(kRead) + g.on(g.wrong(1)) + "down\nframes 5\nup\nframes 1\n"; },
       false},
      {"third wrong answer", [](Gate& g) { return wait(kRead) + g.on(g.wrong(2)) + "down\nframes 5\nup\nframes 1\n"; },
       false},
      {"beside the answers, on the veil", [](Gate&) { return wait(kRead) + at(200, 900) + "down\nframes 5\nup\nframes 1\n"; },
       false},
      {"on the section button under the veil",
       [](Gate&) { return wait(kRead) + "tap obj_menu_btn_numbers\nframes 40\n"; }, false},
      {"long press on the right answer",
       [](Gate& g) { return wait(kRead) + g.on(g.right()) + "down\nframes 70\nup\nframes 1\n"; }, false},
      {"finger resting from the start, moved onto the right answer and lifted",
       [](Gate& g) { return at(960, 300) + "down\nframes 1\n" + g.on(g.right()) + wait(kRead + 30) + "up\nframes 1\n"; },
       false},
      {"circle from the right answer and back",
       [](Gate& g) {
         std::string s = wait(kRead) + g.on(g.right()) + "down\nframes 1\n";
         const Instance& a = g.answer(g.right());
         for (int k = 1; k <= 24; ++k)
           s += at(a.x + 150 * std::cos(k * M_PI / 12), a.y + 150 * std::sin(k * M_PI / 12)) + "frames 1\n";
         return s + g.on(g.right()) + "frames 1\nup\nframes 1\n";
       },
       false},
      {"small quick circle inside the right answer",
       [](Gate& g) {
         std::string s = wait(kRead) + g.on(g.right()) + "down\nframes 1\n";
         const Instance& a = g.answer(g.right());
         for (int k = 1; k <= 12; ++k)
           s += at(a.x + 30 * std::cos(k * M_PI / 6), a.y + 30 * std::sin(k * M_PI / 6)) + "frames 1\n";
         return s + "up\nframes 1\n";
       },
       true},
      {"slid from a wrong answer onto the right one",
       [](Gate& g) { return wait(kRead) + g.on(g.wrong(0)) + "down\nframes 3\n" + g.on(g.right()) + "frames 3\nup\nframes 1\n"; },
       false},
      {"slid off the right answer and let go beside it",
       [](Gate& g) { return wait(kRead) + g.on(g.right()) + "down\nframes 3\n" + at(960, 950) + "frames 3\nup\nframes 1\n"; },
       false},
      {"trembling: a wrong answer then the right one",
       [](Gate& g) {
         return wait(kRead) + g.on(g.wrong(0)) + "down\nframes 1\nup\nframes 2\n" + g.on(g.right()) +
                "down\nframes 1\nup\nframes 1\n";
       },
       false, true},
  };
  for (const Attempt& a : attempts) {
    for (const char* button : kStoreButtons) {
      SCOPED_TRACE(std::string(a.name) + " on " + button);
      Gate g(button);
      ASSERT_TRUE(g.open());
      g.r.script(a.script(g));
      EXPECT_FALSE(g.open()) << "every attempt ends the gate";
      EXPECT_EQ(g.r.world().count(kGateAnswerKind), 0);
      g.r.script("frames 90");
      EXPECT_EQ(links(g.r), a.passes ? 1 : 0);
      if (!a.taps_after_closing) {
        EXPECT_EQ(g.r.rooms(), std::vector<std::string>{"rm_menu"}) << "no tap reaches a button under the veil";
      }
    }
  }
}

TEST(ParentalGate, TheRightAnswerAlwaysPassesAndEachOpeningAsksAfresh) {
  // One parent through forty openings in a row: every right answer opens
  // the link once, and the questions and the places of the right answer vary.
  Gate g("obj_share_btn", 7);
  std::set<std::tuple<int, int, int>> asked;
  std::set<int> places;
  for (int n = 1; n <= 40; ++n) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(g.open());
    const ParentalGate& gate = *g.gate();
    asked.insert({gate.left(), gate.right(), gate.right_answer()});
    places.insert(gate.right_answer());
    g.r.script(wait(kRead) + g.on(g.right()) + "down\nframes 4\nup\nframes 1\n");
    EXPECT_EQ(links(g.r), n);
    g.r.script("frames 30\ntap obj_share_btn");  // a later tap opens the gate at once
  }
  EXPECT_GE(asked.size(), 30u);
  EXPECT_EQ(places.size(), 4u);
}

TEST(ParentalGate, TheSameSeedAsksTheSameQuestions) {
  auto questions = [](std::uint64_t seed) {
    Gate g("obj_rate_btn", seed);
    std::vector<std::tuple<int, int, int>> out;
    for (int n = 0; n < 5; ++n) {
      out.emplace_back(g.gate()->left(), g.gate()->right(), g.gate()->right_answer());
      g.r.script(wait(kRead) + at(100, 100) + "down\nframes 2\nup\nframes 5\ntap obj_rate_btn\n");
    }
    return out;
  };
  EXPECT_EQ(questions(3), questions(3));
  EXPECT_NE(questions(3), questions(4));
}

TEST(ParentalGate, RandomTappingNeverPasses) {
  // A child tapping about the menu for five minutes with a seeded generator:
  // whenever no gate is up, a tap somewhere on a store button; while one is
  // up, taps anywhere in the room, some of them held, none further apart than
  // a child's quick taps.
  for (std::uint64_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    ts::test::Run r(app_with(true), "rm_menu", seed);
    std::mt19937 random(static_cast<unsigned>(seed));
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
    int openings = 0;
    while (r.world().frame() < 5 * 60 * 60) {
      const bool gate_up = r.world().count(kParentalGateKind) > 0;
      double x, y;
      if (gate_up) {
        x = uniform(0, 1920);
        y = uniform(0, 1080);
      } else {
        const Instance& button = *r.world().find(kStoreButtons[random() % 3], 0);
        x = button.x + uniform(-60, 60);
        y = button.y + uniform(-60, 60);
      }
      const int hold = random() % 4 == 0 ? 30 + static_cast<int>(random() % 200) : 1 + static_cast<int>(random() % 8);
      r.script(at(x, y) + "down\n" + wait(hold) + "up\n" + wait(3 + static_cast<int>(random() % 40)));
      if (!gate_up && r.world().count(kParentalGateKind) > 0) ++openings;
    }
    EXPECT_EQ(links(r), 0);
    EXPECT_EQ(r.rooms(), std::vector<std::string>{"rm_menu"});
    EXPECT_GE(openings, 100) << "the gate was tried again and again";
  }
}

TEST(ParentalGate, AFingerRestingWhileTheGateOpensNeverPasses) {
  // The finger goes down during the button's wiggle and stays: the gate
  // comes up under it; wherever it is lifted, the gate closes.
  for (bool onto_right : {false, true}) {
    SCOPED_TRACE(onto_right);
    ts::test::Run r(app_with(true), "rm_menu");
    r.script("tap obj_rate_btn\nframes 3\ndown\nframes 30");
    auto* gate = static_cast<ParentalGate*>(r.world().find(kParentalGateKind, 0));
    ASSERT_NE(gate, nullptr);
    if (onto_right) {
      const Instance& right = *gate->answers()[static_cast<size_t>(gate->right_answer())];
      r.script(at(right.x, right.y) + wait(kRead));
    } else {
      r.script(wait(4 * 60));
    }
    r.script("up\nframes 60");
    EXPECT_EQ(r.world().count(kParentalGateKind), 0);
    EXPECT_EQ(links(r), 0);
  }
}

TEST(ParentalGate, AnUnansweredGateClosesButNeverUnderAFinger) {
  Gate g;
  g.r.frames(20 * 60 - 1);
  EXPECT_TRUE(g.open());
  g.r.frames(1);
  EXPECT_FALSE(g.open());

  // A finger resting past the wait keeps the gate until it lifts, and the
  // lifting closes it without passing.
  Gate held;
  held.r.script(held.on(held.right()) + "down\n" + wait(25 * 60));
  EXPECT_TRUE(held.open());
  held.r.script("up\nframes 1");
  EXPECT_FALSE(held.open());
  held.r.frames(60);
  EXPECT_EQ(links(held.r), 0);
}

TEST(ParentalGate, GuardsAnyActionAndOpensOnlyOnce) {
  // The interface other parts of the app use: the action runs once on the
  // right answer; a second guard while a gate is up does nothing.
  ts::test::Run r(app_with(true), "rm_menu");
  r.frames(2);
  int first = 0, second = 0;
  guard_with_parental_gate(r.world(), [&] { ++first; });
  guard_with_parental_gate(r.world(), [&] { ++second; });
  EXPECT_EQ(r.world().count(kParentalGateKind), 1);
  auto* gate = static_cast<ParentalGate*>(r.world().find(kParentalGateKind, 0));
  const Instance& right = *gate->answers()[static_cast<size_t>(gate->right_answer())];
  r.script(wait(kRead) + at(right.x, right.y) + "down\nframes 2\nup\nframes 1");
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);

  // Switched off in the build, the action runs at once and no gate shows.
  ts::test::Run off(app_with(false), "rm_menu");
  off.frames(2);
  int ran = 0;
  guard_with_parental_gate(off.world(), [&] { ++ran; });
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(off.world().count(kParentalGateKind), 0);
}

TEST(ParentalGate, StoreButtonsLeadOutAtOnceWithTheGateOff) {
  for (const char* button : kStoreButtons) {
    SCOPED_TRACE(button);
    ts::test::Run r(app_with(false), "rm_menu");
    r.script(std::string("tap ") + button + "\nframes 19");
    EXPECT_EQ(links(r), 1);
    EXPECT_EQ(r.world().count(kParentalGateKind), 0);
  }
}

}  // namespace
}  // namespace ts::test
