// The parents' settings in a session: what the world starts with (the
// defaults, or the file named), the `setting` records a change writes, and
// the command line's --settings.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/desktop/settings_file.hpp"
#include "support/harness.hpp"
#include "tracing/tracing_fixture.hpp"

namespace ts {
namespace {

namespace fs = std::filesystem;

std::vector<nlohmann::json> setting_records(const test::Run& run) { return run.records("setting"); }

TEST(SettingsInASession, WithoutAFileTheDefaultsHoldAndNothingIsKept) {
  test::Run run("rm_menu");
  EXPECT_EQ(run.world().settings(), Settings{});
  Settings s;
  s.palette_left = true;
  run.world().change_settings(s);
  EXPECT_EQ(run.world().settings(), s);
  test::Run again("rm_menu");
  EXPECT_EQ(again.world().settings(), Settings{}) << "a run without --settings keeps nothing";
}

// One record per field changed, in the order of the struct, at the frame of
// the change; values are strings, the wind-down a number; a change that
// changes nothing writes nothing.
TEST(SettingsInASession, EachChangedFieldIsOneRecordInOrder) {
  test::Run run("rm_menu");
  run.frames(3);
  Settings s;
  s.wind_down_minutes = 20;
  s.palette_left = true;
  s.letter_sounds = true;
  s.writing_order = true;
  run.world().change_settings(s);
  run.world().change_settings(s);
  run.frames(2);
  s.sound_effects = false;
  s.letter_sounds = false;
  run.world().change_settings(s);
  const std::vector<std::string> expected = {
      R"({"frame":3,"type":"setting","name":"letters","value":"sounds"})",
      R"({"frame":3,"type":"setting","name":"writing_order","value":"on"})",
      R"({"frame":3,"type":"setting","name":"palette","value":"left"})",
      R"({"frame":3,"type":"setting","name":"wind_down","value":20})",
      R"({"frame":5,"type":"setting","name":"letters","value":"names"})",
      R"({"frame":5,"type":"setting","name":"sound_effects","value":"off"})",
  };
  std::vector<std::string> lines;
  std::istringstream in(run.log_text());
  for (std::string line; std::getline(in, line);)
    if (line.find("\"setting\"") != std::string::npos) lines.push_back(line);
  EXPECT_EQ(lines, expected);
}

TEST(SettingsInASession, AFileIsReadAtStartAndWrittenAtEachChange) {
  test::TempDir dir;
  const std::string path = dir / "settings.json";
  std::ofstream(path) << R"({"format":"tracespell-settings","version":1,"palette":"left","wind_down":10})";
  SessionOptions options;
  options.room = "rm_menu";
  options.settings = path;
  Settings s;
  {
    test::Run run(options);
    s = run.world().settings();
    EXPECT_TRUE(s.palette_left);
    EXPECT_EQ(s.wind_down_minutes, 10);
    EXPECT_TRUE(setting_records(run).empty()) << "what the file holds at start is no change";
    s.fullscreen = true;
    run.world().change_settings(s);
  }
  test::Run run(options);
  EXPECT_EQ(run.world().settings(), s);
}

TEST(SettingsInASession, ADamagedFileIsSaidOnceOnTheDebugOutput) {
  test::TempDir dir;
  const std::string path = dir / "settings.json";
  std::ofstream(path) << "{\"format\":\"tracespell-sett";
  SessionOptions options;
  options.room = "rm_menu";
  options.settings = path;
  test::Run run(options);
  run.frames(2);
  const auto debug = run.records("debug");
  ASSERT_EQ(debug.size(), 1u);
  EXPECT_EQ(debug[0]["frame"], 0);
  EXPECT_NE(debug[0]["text"].get<std::string>().find("set aside as " + path + ".damaged-"), std::string::npos)
      << debug[0];
  EXPECT_EQ(run.world().settings(), Settings{});
}

// Every sound a run plays, with its frame, from the log.
std::vector<std::pair<long, std::string>> sounds_played(const test::Run& run) {
  std::vector<std::pair<long, std::string>> out;
  for (const nlohmann::json& r : run.records("sound")) out.emplace_back(r["frame"].get<long>(), r["sound"].get<std::string>());
  return out;
}

// With sound effects off, the same play gives the same speech at the same
// frames and no effect at all; with them on (the default), effects and speech
// both play. Which sound is an effect is the kind registry's table.
TEST(SoundEffectsSetting, OffSilencesEffectsAndKeepsSpeech) {
  struct Scene {
    const char* what;
    const char* room;
    std::string script;
  };
  const std::vector<Scene> scenes = {
      {"a trace: star pops, confetti pops, the cheer, praise, a button's click", "rm_test_tracing",
       std::string(tracing::test::kTraceEverything) + "frames 200\ntap obj_button\nframes 60\n"},
      {"a number said, the home button's click", "rm_numbers_01", "frames 40\ntap obj_menu_btn\nframes 60\n"},
      {"a word: letters and the word said, a tile pressed, the picture tapped, the next word",
       "rm_spellings_3_words_cat_obj",
       "frames 400\ntap obj_spell_obj_alpha_a\nframes 30\ntap obj_spelling_obj_cat\nframes 30\n"
       "tap obj_spelling_obj_next_button\nframes 60\n"},
  };
  const KindRegistry& kinds = test::app().kinds;
  Settings quiet;
  quiet.sound_effects = false;
  for (const Scene& s : scenes) {
    SCOPED_TRACE(s.what);
    test::Run on(SessionOptions{.seed = 3, .room = s.room});
    on.script(s.script);
    test::Run off(SessionOptions{.seed = 3, .room = s.room, .start_settings = quiet});
    off.script(s.script);
    std::vector<std::pair<long, std::string>> speech;
    int effects = 0;
    for (const auto& played : sounds_played(on)) {
      if (kinds.is_effect_sound(played.second)) {
        ++effects;
      } else {
        speech.push_back(played);
      }
    }
    EXPECT_GT(effects, 0) << "effects play with the setting on";
    EXPECT_FALSE(speech.empty());
    EXPECT_EQ(sounds_played(off), speech);
    EXPECT_EQ(off.rooms(), on.rooms()) << "the play itself is the same";
  }
  for (const char* effect : {"snd_button", "sound1", "snd_yeah", "snd_star_pop_1"}) EXPECT_TRUE(kinds.is_effect_sound(effect)) << effect;
  for (const char* speech : {"snd_number_1", "snd_praise_01", "snd_cat", "snd_alphabet_c"}) EXPECT_FALSE(kinds.is_effect_sound(speech)) << speech;
}

// A choice tapped in the parents' corner is the world's setting at once: the
// log says so, and the next tracing room has its palette on the left.
TEST(SettingsInASession, AChoiceInTheParentsCornerTakesEffect) {
  test::Run run("rm_parents");
  run.script("frames 2\ntap obj_parents_palette_left\nframes 30");
  ASSERT_TRUE(run.world().settings().palette_left);
  const auto changed = setting_records(run);
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed[0]["name"], "palette");
  EXPECT_EQ(changed[0]["value"], "left");
  run.world().goto_room("rm_numbers_03");
  run.frames(1);
  EXPECT_EQ(run.world().layout_shift(), 192);
  EXPECT_GE(run.world().find("obj_menu_btn", 0)->bbox()->left, 192) << "home stands right of the palette";
}

TEST(SettingsOnTheCommandLine, HeadlessRunsReadTheFileNamed) {
  test::TempDir dir;
  const std::string path = dir / "settings.json";
  std::ofstream(path) << settings_text([] {
    Settings s;
    s.sound_effects = false;
    return s;
  }());
  const auto r = test::run_binary({"--headless", "--room", "rm_menu", "--settings", path}, "frames 1\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.find("\"debug\""), std::string::npos) << r.out;

  const auto folder = test::run_binary({"--headless", "--settings", dir.path()}, "frames 1\n");
  EXPECT_EQ(folder.status, 2);
  EXPECT_NE(folder.err.find("--settings"), std::string::npos) << folder.err;
  EXPECT_TRUE(folder.out.empty()) << "no frame runs";

  const auto missing = test::run_binary({"--headless", "--settings"});
  EXPECT_EQ(missing.status, 2);
  const auto help = test::run_binary({"--help"});
  EXPECT_NE(help.out.find("--settings FILE"), std::string::npos);
  const auto monkey = test::run_binary({"--headless", "--monkey", "10", "--settings", path});
  EXPECT_EQ(monkey.status, 2);
}

}  // namespace
}  // namespace ts
