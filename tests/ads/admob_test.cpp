// admob: the set-up in its creation event and the answers to the service's
// events, through the real app started in the main menu, where admob stands.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "ads/admob.hpp"
#include "ads/settings.hpp"
#include "ad_log.hpp"
#include "platform/headless/recorders.hpp"

namespace ts::test {
namespace {

using Calls = std::vector<std::string>;
const Calls kSetUp = {"initialize", "banner_unit", "interstitial_unit", "child_directed"};

TEST(Admob, SetsUpInOrderWhenTheMainMenuStarts) {
  ts::test::Run r;
  EXPECT_TRUE(ad_calls(r).empty()) << "the title room makes no ad call";
  r.frames(130);
  ASSERT_EQ(r.rooms(), (std::vector<std::string>{"rm_title", "rm_menu"}));
  const Calls calls = ad_calls(r);
  ASSERT_GE(calls.size(), kSetUp.size());
  EXPECT_EQ(Calls(calls.begin(), calls.begin() + 4), kSetUp);
  auto ad = r.records("ad");
  for (auto& rec : ad) EXPECT_EQ(rec["frame"], 130);
  EXPECT_EQ(ad[3]["args"], nlohmann::json::array({1})) << "child-directed treatment is 1";
  // Off Android no unit identifiers are given; the set-up passes them on empty.
  EXPECT_EQ(ad[1]["args"], nlohmann::json::array({""}));
  EXPECT_EQ(ad[2]["args"], nlohmann::json::array({""}));
  EXPECT_TRUE(debug_lines(r).empty());
}

TEST(Admob, EveryCreationSetsUpAgain) {
  ts::test::Run r("rm_menu");
  r.frames(3);
  r.world().create(kAdmobKind, 0, 0);
  Calls twice = kSetUp;
  twice.push_back("hide_banner");  // the main menu's own, after its admob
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
  World world(app().kinds, app().sprites, app().rooms, services);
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

TEST(Admob, AnInitializeOutsideTheMainMenuIsNotHandled) {
  // admob lives in the main menu only; an "initialize" that comes elsewhere
  // is not answered, and the first interstitial is then asked for by the
  // first obj_show_int_ad.
  ts::test::Run r("rm_numbers_01");
  r.script(R"(ad {"type":"AdMob","event":"initialize"})" "\nframes 1");
  EXPECT_TRUE(debug_lines(r).empty());
  const Calls calls = ad_calls(r);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "load_interstitial"), 0);
}

}  // namespace
}  // namespace ts::test
