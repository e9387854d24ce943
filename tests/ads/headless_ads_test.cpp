// The ad side of the headless contract, through the real binary: `ad` and
// `interstitial` script lines in, `ad`, `debug`, `open_url` and `share`
// records out, each record's keys in the documented order.
#include <gtest/gtest.h>

#include <sstream>

#include "support/harness.hpp"

namespace ts::test {
namespace {

std::vector<nlohmann::ordered_json> lines_of(const std::string& out) {
  std::vector<nlohmann::ordered_json> v;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) v.push_back(nlohmann::ordered_json::parse(line));
  return v;
}

std::vector<std::string> keys(const nlohmann::ordered_json& record) {
  std::vector<std::string> k;
  for (auto& [key, value] : record.items()) k.push_back(key);
  return k;
}

TEST(HeadlessAds, ScriptLinesDriveTheSimulatedService) {
  const ProcessResult p = run_binary({"--headless", "--seed", "1"},
                                     "frames 130\n"
                                     "ad {\"type\":\"AdMob\",\"event\":\"initialize\"}\n"
                                     "tap obj_share_btn\n"
                                     "frames 20\n"
                                     "tap obj_parental_gate\n"
                                     "tap obj_menu_btn_numbers\n"
                                     "interstitial ready\n"
                                     "frames 100\n");
  ASSERT_EQ(p.status, 0) << p.err;
  std::vector<std::string> seen;
  for (const auto& r : lines_of(p.out)) {
    const std::string type = r["type"];
    if (type == "ad") {
      EXPECT_EQ(keys(r), (std::vector<std::string>{"frame", "type", "call", "args"}));
      seen.push_back(r["call"].get<std::string>());
    } else if (type == "debug") {
      EXPECT_EQ(r["text"], "Admob: {\"event\":\"initialize\",\"type\":\"AdMob\"}");
      seen.push_back("debug");
    } else if (type == "share") {
      seen.push_back("share");
    }
  }
  // The set-up at the start; the share button's wiggle ends in the parental
  // gate, which a tap beside its answers closes; the section's first page
  // asks about an interstitial a second after the tap, and the service's
  // "ready" is not shown within the first minutes of play.
  EXPECT_EQ(seen, (std::vector<std::string>{"initialize", "banner_unit", "interstitial_unit", "child_directed",
                                            "hide_banner", "debug", "load_interstitial", "create_banner",
                                            "is_interstitial_loaded"}));
}

TEST(HeadlessAds, ABadAdLineStopsTheScriptBeforeAnyFrame) {
  for (const char* line : {"ad", "ad {\"type\":", "ad [1,2]", "ad \"AdMob\"", "interstitial maybe", "interstitial"}) {
    SCOPED_TRACE(line);
    const ProcessResult p = run_binary({"--headless"}, std::string("frames 1\n") + line + "\nframes 1\n");
    EXPECT_EQ(p.status, 2);
    EXPECT_NE(p.err.find("line 2"), std::string::npos) << p.err;
  }
}

}  // namespace
}  // namespace ts::test
