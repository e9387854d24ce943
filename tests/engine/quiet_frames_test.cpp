// How far ahead the world says nothing will change while the pointer stays
// as it is, in the real rooms: the title's timer, a still menu, a wiggling
// button, the interstitial's wait after a tap, the wind-down's clock, a held
// finger, a tracing room's guide. Each promise is then held to: the frames
// it covers are run and none of them logs anything or leaves another
// instance state behind than the first (other than the alarms counting down).
#include <gtest/gtest.h>

#include "engine/instance.hpp"
#include "support/harness.hpp"

namespace ts::test {
namespace {

constexpr long kForever = Instance::kQuietForever;

struct QuietCase {
  const char* name;
  const char* room;
  int wind_down_minutes;
  const char* script;  // run before asking
  long quiet;          // what the world says; kAfterRelease: up to a second after the last release
};

constexpr long kAfterRelease = -1;

TEST(QuietFrames, SayHowLongNothingChangesAndHoldToIt) {
  const std::vector<QuietCase> cases = {
      {"the title waits for its timer", "", 0, "", 129},
      {"the title later", "", 0, "frames 100", 29},
      {"a still menu", "rm_menu", 0, "frames 3", kForever},
      {"a menu button wiggling after a tap", "rm_menu", 0, "tap obj_more_apps\nframes 3", 0},
      {"a finger held down", "rm_menu", 0, "frames 3\npointer 5 5\ndown\nframes 2", 0},
      // Entered from the menu, the section's page waits a second after the
      // release before it asks for an interstitial.
      {"a section's first page", "rm_menu", 0, "tap obj_menu_btn_numbers\nframes 40", kAfterRelease},
      {"a menu before the wind-down", "rm_menu", 10, "frames 3", 10 * 60 * 60 - 3 - 1},
      {"a tracing room with its guide", "rm_numbers_07", 0, "frames 300", 0},
  };
  for (const QuietCase& c : cases) {
    SCOPED_TRACE(c.name);
    SessionOptions options;
    options.seed = 1;
    options.room = c.room;
    Settings settings;
    settings.wind_down_minutes = c.wind_down_minutes;
    options.start_settings = settings;
    ts::test::Run run(options);
    run.script(c.script);
    const long quiet = run.world().quiet_frames();
    if (c.quiet == kAfterRelease) {
      EXPECT_EQ(quiet, run.world().last_release_frame() + 60 - run.world().frame() - 1);
      EXPECT_GT(quiet, 0);
    } else {
      EXPECT_EQ(quiet, c.quiet);
    }
    if (quiet == 0) continue;
    const std::string log = run.log_text();
    const auto state = [&] {
      std::string s;
      for (const Instance* i : run.world().instances())
        s += std::to_string(i->id()) + " " + std::to_string(i->x) + " " + std::to_string(i->y) + " " +
             std::to_string(i->xscale) + " " + std::to_string(i->yscale) + " " + std::to_string(i->image_index) +
             " " + std::to_string(i->visible) + ";";
      return s;
    };
    const std::string before = state();
    const long room = run.world().rooms_entered();
    run.frames(std::min(quiet, 2000L));
    EXPECT_EQ(run.log_text(), log);
    EXPECT_EQ(state(), before);
    EXPECT_EQ(run.world().rooms_entered(), room);
    if (quiet < 2000) {
      // The frame after them may change something, and here does.
      run.frames(1);
      EXPECT_TRUE(run.log_text() != log || state() != before || run.world().rooms_entered() != room);
    }
  }
}

}  // namespace
}  // namespace ts::test
