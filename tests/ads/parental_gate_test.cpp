// The parental gate in front of the rate, share and more-apps buttons, tried
// through the real world in the main menu as a child and as a parent would:
// quick taps, long presses, slides, taps beside, wrong and right answers; the
// pause after failures, growing and kept across closings; a fresh question
// each time; nothing tapped through the veil; nothing of the question in a
// dump. (How often scripted children pass: bench/gate_children.cpp.)
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>

#include "ad_app.hpp"
#include "ads/parental_gate.hpp"
#include "support/gate.hpp"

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
  ParentalGate* gate() { return open_gate(r.world()); }
  bool open() { return gate() != nullptr; }
  const GateMemory& memory() { return r.world().kept<GateMemory>(); }
  std::string answer() { return std::to_string(gate()->answer()); }
  // The answer with its last digit changed.
  std::string wrong() {
    std::string a = answer();
    a.back() = static_cast<char>('0' + (a.back() - '0' + 3) % 10);
    return a;
  }
  const Instance& key(int digit) { return *gate()->keys()[static_cast<size_t>(digit)]; }
  std::string on(int digit) { return at(key(digit).x, key(digit).y); }
  std::string type(const std::string& digits) { return gate_answer_script(*gate(), digits, 0); }
  int clicks() { return static_cast<int>(r.sound_frames("snd_button").size()); }
  Run r;
};

TEST(ParentalGate, OpensInsteadOfTheLinkWithATwoDigitSumAndTenKeys) {
  for (const char* button : kStoreButtons) {
    SCOPED_TRACE(button);
    Gate g(button);
    ASSERT_TRUE(g.open()) << "the wiggle ends in the gate, not the link";
    EXPECT_EQ(links(g.r), 0);
    const ParentalGate& gate = *g.gate();
    EXPECT_GE(gate.left(), 10);
    EXPECT_LE(gate.left(), 99);
    EXPECT_GE(gate.right(), 10);
    EXPECT_LE(gate.right(), 99);
    EXPECT_EQ(std::to_string(gate.answer()).size(), 3u) << "every answer has three digits";
    EXPECT_FALSE(gate.paused());
    EXPECT_EQ(g.r.world().count(kGateKeyKind), kGateKeys);
    std::set<int> digits;
    for (const GateKey* k : gate.keys()) digits.insert(k->digit);
    EXPECT_EQ(digits.size(), 10u);
  }
}

// One attempt on an open gate: what it leaves behind.
enum class After { Passed, Paused, ClosedFailed, ClosedQuietly };

struct Attempt {
  const char* name;
  std::function<std::string(Gate&)> script;
  After after;
};

TEST(ParentalGate, OnlyCleanTapsOfTheRightAnswerAfterReadingPass) {
  const Attempt attempts[] = {
      {"right answer after reading", [](Gate& g) { return wait(kRead) + g.type(g.answer()); }, After::Passed},
      {"right answer typed slowly, a few seconds a key",
       [](Gate& g) {
         std::string s = wait(kRead);
         for (char c : g.answer()) s += wait(200) + tap_gate_key(*g.gate(), c - '0');
         return s;
       },
       After::Passed},
      {"its first key the moment the gate shows", [](Gate& g) { return g.type(g.answer().substr(0, 1)); },
       After::ClosedFailed},
      {"first key a frame before the reading second is over",
       [](Gate& g) { return wait(kRead - 2) + g.type(g.answer().substr(0, 1)); }, After::ClosedFailed},
      {"the last digit wrong", [](Gate& g) { return wait(kRead) + g.type(g.wrong()); }, After::Paused},
      {"the question's first number typed", [](Gate& g) {
         return wait(kRead) + g.type(std::to_string(g.gate()->left()) + "0");
       },
       After::Paused},
      {"beside the keys, on the card", [](Gate&) { return wait(kRead) + at(600, 540) + "down\nframes 5\nup\nframes 1\n"; },
       After::ClosedFailed},
      {"beside the keys after two right digits",
       [](Gate& g) { return wait(kRead) + g.type(g.answer().substr(0, 2)) + at(200, 900) + "down\nframes 5\nup\nframes 1\n"; },
       After::ClosedFailed},
      {"on the section button under the veil", [](Gate&) { return wait(kRead) + "tap obj_menu_btn_numbers\nframes 40\n"; },
       After::ClosedFailed},
      {"long press on a right key",
       [](Gate& g) { return wait(kRead) + g.on(g.answer()[0] - '0') + "down\nframes 70\nup\nframes 1\n"; },
       After::ClosedFailed},
      {"finger resting from the start, moved onto the first key and lifted",
       [](Gate& g) { return at(960, 300) + "down\nframes 1\n" + g.on(g.answer()[0] - '0') + wait(kRead + 30) + "up\nframes 1\n"; },
       After::ClosedFailed},
      {"slid from another key onto the right one",
       [](Gate& g) {
         const int right = g.answer()[0] - '0';
         return wait(kRead) + g.on((right + 1) % 10) + "down\nframes 3\n" + g.on(right) + "frames 3\nup\nframes 1\n";
       },
       After::ClosedFailed},
      {"slid off the right key and let go beside it",
       [](Gate& g) { return wait(kRead) + g.on(g.answer()[0] - '0') + "down\nframes 3\n" + at(960, 1000) + "frames 3\nup\nframes 1\n"; },
       After::ClosedFailed},
      {"a small trembling circle inside each key",
       [](Gate& g) {
         std::string s = wait(kRead);
         for (char c : g.answer()) {
           const Instance& k = g.key(c - '0');
           s += g.on(c - '0') + "down\nframes 1\n";
           for (int i = 1; i <= 12; ++i) s += at(k.x + 25 * std::cos(i * M_PI / 6), k.y + 25 * std::sin(i * M_PI / 6)) + wait(1);
           s += "up\nframes 3\n";
         }
         return s;
       },
       After::Passed},
      {"two right digits, then nothing", [](Gate& g) { return wait(kRead) + g.type(g.answer().substr(0, 2)) + wait(20 * 60); },
       After::ClosedQuietly},
  };
  for (const Attempt& a : attempts) {
    for (const char* button : kStoreButtons) {
      SCOPED_TRACE(std::string(a.name) + " on " + button);
      Gate g(button);
      ASSERT_TRUE(g.open());
      g.r.script(a.script(g));
      EXPECT_EQ(g.open(), a.after == After::Paused);
      if (a.after == After::Paused) {
        EXPECT_TRUE(g.gate()->paused());
      } else {
        EXPECT_EQ(g.r.world().count(kGateKeyKind), 0) << "the keys go with the gate";
      }
      EXPECT_EQ(g.memory().failures, a.after == After::Paused || a.after == After::ClosedFailed ? 1 : 0);
      g.r.script("frames 90");
      EXPECT_EQ(links(g.r), a.after == After::Passed ? 1 : 0);
      EXPECT_EQ(g.r.rooms(), std::vector<std::string>{"rm_menu"}) << "no tap reaches a button under the veil";
    }
  }
}

TEST(ParentalGate, EachFailureInARowPausesTwiceAsLongUpToAMinute) {
  Gate g("obj_more_apps");
  const int pauses[] = {2, 4, 8, 16, 32, 60, 60};
  for (int n = 1; n <= 7; ++n) {
    SCOPED_TRACE(n);
    const int pause = pauses[n - 1] * 60;
    g.r.script(wait(kRead) + g.type(g.wrong()));
    const long failed_at = g.r.world().frame() - 7;  // the last key's release
    ASSERT_TRUE(g.open());
    EXPECT_TRUE(g.gate()->paused());
    EXPECT_EQ(g.memory().failures, n);
    EXPECT_EQ(g.memory().pause_until, failed_at + pause);
    // Keys tapped during the pause do nothing: no click, no digit, no failure.
    const int clicks = g.clicks();
    g.r.script(g.type("123"));
    EXPECT_EQ(g.clicks(), clicks);
    EXPECT_EQ(g.memory().failures, n);
    g.r.frames(g.memory().pause_until - g.r.world().frame() - 1);
    EXPECT_TRUE(g.gate()->paused());
    g.r.frames(1);
    ASSERT_FALSE(g.gate()->paused()) << "a fresh question when the pause is over";
    EXPECT_TRUE(g.gate()->typed().empty());
  }
  // The right answer passes and the count starts over.
  g.r.script(wait(kRead) + g.type(g.answer()));
  EXPECT_EQ(links(g.r), 1);
  EXPECT_EQ(g.memory().failures, 0);
}

TEST(ParentalGate, APauseRunsOnThroughClosingAndReopening) {
  Gate g;
  g.r.script(wait(kRead) + at(300, 300) + "down\nframes 2\nup\nframes 1\n");  // a tap beside: failure 1
  ASSERT_FALSE(g.open());
  g.r.script("tap obj_rate_btn\nframes 19\n");
  ASSERT_TRUE(g.open());
  EXPECT_TRUE(g.gate()->paused()) << "the first pause runs on";
  g.r.frames(g.memory().pause_until - g.r.world().frame());
  ASSERT_FALSE(g.gate()->paused());
  g.r.script(wait(kRead) + g.type(g.wrong()));  // failure 2: four seconds
  const long until = g.memory().pause_until;
  // Closed by a tap beside during the pause (not counted) and opened again
  // at once: the clock shows until the same frame, then a question.
  g.r.script(at(300, 300) + "down\nframes 2\nup\nframes 1\n");
  EXPECT_FALSE(g.open());
  EXPECT_EQ(g.memory().failures, 2);
  g.r.script("tap obj_rate_btn\nframes 19\n");
  ASSERT_TRUE(g.open());
  EXPECT_TRUE(g.gate()->paused());
  g.r.frames(until - g.r.world().frame() - 1);
  EXPECT_TRUE(g.gate()->paused());
  g.r.frames(1);
  EXPECT_FALSE(g.gate()->paused());

  // A calm spell of three minutes without a failure: the next pause is the
  // first one again.
  g.r.script(at(300, 300) + "down\nframes 2\nup\nframes 1\n");  // failure 3
  EXPECT_EQ(g.memory().failures, 3);
  g.r.frames(180 * 60 + 1);
  g.r.script("tap obj_rate_btn\nframes 19\n");
  ASSERT_TRUE(g.open());
  ASSERT_FALSE(g.gate()->paused());
  g.r.script(wait(kRead) + g.type(g.wrong()));
  EXPECT_EQ(g.memory().failures, 1);
  EXPECT_EQ(g.memory().pause_until - g.r.world().frame(), 2 * 60 - 7);
}

TEST(ParentalGate, TheRightAnswerAlwaysPassesAndEachOpeningAsksAfresh) {
  // One parent through forty openings in a row: every right answer opens
  // the link once, each key a click, and the questions vary.
  Gate g("obj_share_btn", 7);
  std::set<std::pair<int, int>> asked;
  for (int n = 1; n <= 40; ++n) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(g.open());
    asked.insert({g.gate()->left(), g.gate()->right()});
    const int clicks = g.clicks();
    g.r.script(wait(kRead) + g.type(g.answer()));
    EXPECT_EQ(g.clicks(), clicks + 3);
    EXPECT_EQ(links(g.r), n);
    g.r.script("frames 30\ntap obj_share_btn");  // a later tap opens the gate at once
  }
  EXPECT_GE(asked.size(), 35u);
}

TEST(ParentalGate, TheSameSeedAsksTheSameQuestions) {
  auto questions = [](std::uint64_t seed) {
    Gate g("obj_rate_btn", seed);
    std::vector<std::pair<int, int>> out;
    for (int n = 0; n < 5; ++n) {
      out.emplace_back(g.gate()->left(), g.gate()->right());
      g.r.script(wait(kRead) + g.type(g.answer()) + "frames 5\ntap obj_rate_btn\n");
    }
    return out;
  };
  EXPECT_EQ(questions(3), questions(3));
  EXPECT_NE(questions(3), questions(4));
}

TEST(ParentalGate, NoDumpedFieldTellsTheQuestionOrTheAnswer) {
  // Two gates with different questions, in the same state, typed the same
  // wrong-or-right digits: every dumped record but the ids is the same, and
  // typing changes nothing that a dump shows.
  auto dump = [](std::uint64_t seed, int typed) {
    Gate g("obj_rate_btn", seed);
    if (typed > 0) g.r.script(wait(kRead) + g.type(g.answer().substr(0, static_cast<size_t>(typed))));
    else g.r.script(wait(kRead + 24));
    const size_t from = g.r.records().size();
    g.r.script("dump");
    std::vector<nlohmann::json> out;
    const auto all = g.r.records();
    for (size_t i = from; i < all.size(); ++i) {
      nlohmann::json rec = all[i];
      rec.erase("id");
      out.push_back(rec);
    }
    return std::pair{out, std::pair{g.gate()->left(), g.gate()->right()}};
  };
  const auto [a, qa] = dump(1, 0);
  const auto [b, qb] = dump(2, 0);
  const auto [c, qc] = dump(2, 2);
  ASSERT_NE(qa, qb);
  EXPECT_EQ(a, b);
  EXPECT_EQ(b, c);
}

TEST(ParentalGate, RandomTappingNeverPasses) {
  // A child tapping about the menu for ten minutes with a seeded generator:
  // whenever no gate is up, a tap somewhere on a store button; while one is
  // up, taps anywhere in the room, some of them held, most of them quick.
  for (std::uint64_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    ts::test::Run r(app_with(true), "rm_menu", seed);
    std::mt19937 random(static_cast<unsigned>(seed));
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
    int openings = 0;
    while (r.world().frame() < 10 * 60 * 60) {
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
    EXPECT_GE(openings, 50) << "the gate was tried again and again";
  }
}

TEST(ParentalGate, AFingerRestingWhileTheGateOpensNeverPasses) {
  // The finger goes down during the button's wiggle and stays: the gate
  // comes up under it; wherever it is lifted, the gate closes.
  for (bool onto_key : {false, true}) {
    SCOPED_TRACE(onto_key);
    ts::test::Run r(app_with(true), "rm_menu");
    r.script("tap obj_rate_btn\nframes 3\ndown\nframes 30");
    ParentalGate* gate = open_gate(r.world());
    ASSERT_NE(gate, nullptr);
    if (onto_key) {
      const GateKey& key = *gate->keys()[static_cast<size_t>(std::to_string(gate->answer())[0] - '0')];
      r.script(at(key.x, key.y) + wait(kRead));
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
  EXPECT_EQ(g.memory().failures, 0) << "walking away is no failure";

  // A finger resting past the wait keeps the gate until it lifts, and the
  // lifting closes it without passing.
  Gate held;
  held.r.script(held.on(5) + "down\n" + wait(25 * 60));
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
  r.script(gate_answer_script(*open_gate(r.world())));
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);

  // Switched off in the build, the action runs at once and no gate shows,
  // unless the guard asks always.
  ts::test::Run off(app_with(false), "rm_menu");
  off.frames(2);
  int ran = 0;
  guard_with_parental_gate(off.world(), [&] { ++ran; });
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(off.world().count(kParentalGateKind), 0);
  guard_with_parental_gate(off.world(), [&] { ++ran; }, /*always=*/true);
  EXPECT_EQ(ran, 1);
  ASSERT_EQ(off.world().count(kParentalGateKind), 1);
  off.script(gate_answer_script(*open_gate(off.world())));
  EXPECT_EQ(ran, 2);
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
