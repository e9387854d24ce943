// admob: the set-up in its creation event and the answers to the service's
// events, through the real app: admob lives across rooms from the start of
// the run, whatever room that is.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "engine/null_services.hpp"
#include "ads/admob.hpp"
#include "ads/settings.hpp"
#include "ad_log.hpp"
#include "session/recorders.hpp"

namespace ts::test {
namespace {

using Calls = std::vector<std::string>;
const Calls kSetUp = {"initialize", "banner_unit", "interstitial_unit", "child_directed"};

TEST(Admob, SetsUpFirstAndOnceWhateverTheStartRoom) {
  // Every room a run can start in (--room), played on through the title
  // timer, a section opening, the service's "initialize" and a page change:
  // the set-up comes first, in the start room's frame 0, and only once.
  for (size_t id = 0; id < app().rooms.size(); ++id) {
    const std::string room = app().rooms.at(static_cast<RoomId>(id)).name;
    SCOPED_TRACE(room);
    ts::test::Run r(room);
    r.script("interstitial ready\n" R"(ad {"type":"AdMob","event":"initialize"})" "\nframes 140");
    r.world().goto_room("rm_menu");
    r.script("frames 2\ntap obj_menu_btn_numbers\nframes 100\ntap obj_home_btn_21_to_40\nframes 30");
    const auto ad = r.records("ad");
    ASSERT_GE(ad.size(), kSetUp.size());
    for (size_t i = 0; i < kSetUp.size(); ++i) {
      EXPECT_EQ(ad[i]["call"], kSetUp[i]);
      EXPECT_EQ(ad[i]["frame"], 0);
    }
    EXPECT_EQ(ad[3]["args"], nlohmann::json::array({1})) << "child-directed treatment is 1";
    // Off Android no unit identifiers are given; the set-up passes them on empty.
    EXPECT_EQ(ad[1]["args"], nlohmann::json::array({""}));
    EXPECT_EQ(ad[2]["args"], nlohmann::json::array({""}));
    const Calls calls = ad_calls(r);
    for (const std::string& call : kSetUp) EXPECT_EQ(std::count(calls.begin(), calls.end(), call), 1) << call;
    EXPECT_EQ(r.world().count(kAdmobKind), 1);
  }
}

TEST(Admob, EveryCreationSetsUpAgain) {
  ts::test::Run r("rm_menu");
  r.frames(3);
  r.world().create(kAdmobKind, 0, 0);
  Calls twice = kSetUp;
  twice.push_back("hide_banner");  // the main menu's own, after the start's admob
  twice.insert(twice.end(), kSetUp.begin(), kSetUp.end());
  EXPECT_EQ(ad_calls(r), twice);
}

// A System that says it is Android, to see the unit identifiers passed on.
class AndroidSystem final : public System {
 public:
  void open_url(const std::string&) override {}
  void share(const std::string&) override {}
  OsType os_type() const override { return OsType::Android; }
};

TEST(Admob, OnAndroidPassesTheBuildsUnitIdentifiers) {
  std::ostringstream out;
  EventLog log(out, [] { return 0L; });
  RecordingAdService ads(log);
  AndroidSystem android;
  Services services;
  services.ads = &ads;
  services.system = &android;
  NullServices nulls;
  World world(app().kinds, app().sprites, app().rooms, nulls.fill(services));
  world.start(app().rooms.find("rm_menu"));
  const AdSettings build = AdSettings::from_build();
  std::istringstream lines(out.str());
  std::vector<nlohmann::json> calls;
  for (std::string line; std::getline(lines, line);) calls.push_back(nlohmann::json::parse(line));
  ASSERT_GE(calls.size(), 4u);
  EXPECT_EQ(calls[1]["call"], "banner_unit");
  EXPECT_EQ(calls[1]["args"], nlohmann::json::array({build.banner_id}));
  EXPECT_EQ(calls[2]["call"], "interstitial_unit");
  EXPECT_EQ(calls[2]["args"], nlohmann::json::array({build.interstitial_id}));
}

// The service's events, as script lines, and what each must give.
struct EventCase {
  const char* map;     // the JSON of the event map
  bool logged;         // one "Admob: " line
  int loads;           // load_interstitial requests it causes
};

TEST(Admob, AnswersOnlyTheAdServicesEvents) {
  const EventCase cases[] = {
      {R"({"type":"AdMob","event":"initialize"})", true, 1},
      {R"({"type":"AdMob","event":"Banner_onAdLoaded"})", true, 0},
      {R"({"type":"AdMob","event":"Interstitial_onAdLoaded"})", true, 0},
      {R"({"type":"AdMob","event":"Interstitial_onAdFailedToLoad","code":3})", true, 0},
      {R"({"type":"AdMob","event":"INITIALIZE"})", true, 0},
      {R"({"type":"AdMob"})", true, 0},
      {R"({"type":"AdMob","event":1})", true, 0},
      {R"({"type":"admob","event":"initialize"})", false, 0},
      {R"({"type":"ADMOB","event":"initialize"})", false, 0},
      {R"({"type":"AdMob ","event":"initialize"})", false, 0},
      {R"({"type":"Share","event":"initialize"})", false, 0},
      {R"({"type":null,"event":"initialize"})", false, 0},
      {R"({"event":"initialize"})", false, 0},
      {R"({})", false, 0},
  };
  for (const EventCase& c : cases) {
    SCOPED_TRACE(c.map);
    ts::test::Run r("rm_menu");
    r.frames(2);
    const size_t before = ad_calls(r).size();
    r.script(std::string("ad ") + c.map + "\nframes 2");
    const Calls all = ad_calls(r);
    const Calls after(all.begin() + static_cast<long>(before), all.end());
    EXPECT_EQ(after, Calls(static_cast<size_t>(c.loads), "load_interstitial"));
    const auto lines = debug_lines(r);
    if (c.logged) {
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_EQ(lines[0], "Admob: " + nlohmann::json::parse(c.map).dump());
      EXPECT_EQ(r.records("debug")[0]["frame"], 2) << "logged between frames, as the event comes";
    } else {
      EXPECT_TRUE(lines.empty());
    }
  }
}

TEST(Admob, LogsTheWholeMapAsJson) {
  ts::test::Run r("rm_menu");
  r.script(R"(ad {"type":"AdMob","event":"Banner_onAdLoaded","width":320,"ok":true,"ids":["a","b"],"w":"é"})");
  ASSERT_EQ(debug_lines(r).size(), 1u);
  const std::string line = debug_lines(r)[0];
  ASSERT_EQ(line.rfind("Admob: ", 0), 0u);
  EXPECT_EQ(nlohmann::json::parse(line.substr(7)),
            nlohmann::json::parse(R"({"type":"AdMob","event":"Banner_onAdLoaded","width":320,"ok":true,"ids":["a","b"],"w":"é"})"));
}

TEST(Admob, LogsAMapWhoseTextIsNotUtf8) {
  // A phone's ad SDK may hand over any bytes; the line is still written.
  ts::test::Run r("rm_menu");
  r.world().deliver_async(EventMap{{"type", "AdMob"}, {"event", "x"}, {"message", std::string("bad \xff end")}});
  ASSERT_EQ(debug_lines(r).size(), 1u);
  EXPECT_NE(debug_lines(r)[0].find("bad \xEF\xBF\xBD end"), std::string::npos);
}

TEST(Admob, LivesAcrossRoomsAndAnswersInEach) {
  // One admob from the start through rooms of every kind, and an
  // "initialize" answered wherever it arrives.
  for (const char* room : {"rm_title", "rm_numbers_01", "rm_spellings_3_words_cat_obj", "rm_alphabet_caps_menu_02"}) {
    SCOPED_TRACE(room);
    ts::test::Run r(room);
    const int id = r.world().find(kAdmobKind, 0)->id();
    for (const char* next : {"rm_menu", "rm_alphabet_small_q", "rm_numbers_menu_03"}) {
      r.world().goto_room(next);
      r.frames(1);
      ASSERT_EQ(r.world().count(kAdmobKind), 1);
      EXPECT_EQ(r.world().find(kAdmobKind, 0)->id(), id) << "the same instance, not a new one";
    }
    r.script(R"(ad {"type":"AdMob","event":"initialize"})" "\nframes 1");
    EXPECT_EQ(debug_lines(r).size(), 1u);
    const Calls calls = ad_calls(r);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "load_interstitial"), 1);
  }
}

}  // namespace
}  // namespace ts::test
