// The settings file on a real file system: every kind of content it may
// hold (good, damaged, unknown keys, bad values, a newer version), what
// stands at its path when it is no file, and what a change writes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/desktop/settings_file.hpp"
#include "platform/process.hpp"
#include "support/harness.hpp"

namespace ts {
namespace {

namespace fs = std::filesystem;

// Each test works in a folder of its own, and each SettingsFile a test opens reports into the one
// reports_ list, so a count covers every open since the list was last cleared.
class SettingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override { fresh(); }
  // Tests that loop over cases call this again for each one, as a file set aside by one case would
  // otherwise be counted in the next. The path, the folder name and the reports have to change
  // together with the temporary folder, because others() compares what it finds in dir_ with
  // path_.
  void fresh() {
    tmp_ = std::make_unique<test::TempDir>();
    dir_ = tmp_->path();
    path_ = *tmp_ / "settings.json";
    reports_.clear();
  }
  std::unique_ptr<SettingsFile> open() {
    // The callback holds the fixture's this, so a file opened here must not outlive the test.
    return std::make_unique<SettingsFile>(path_, [this](const std::string& t) { reports_.push_back(t); });
  }
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before a following open(). Binary mode keeps bytes such as NUL exactly as given.
  void write(const std::string& text) { std::ofstream(path_, std::ios::binary) << text; }
  // Names everything in the folder but the settings file itself, which shows both files set aside
  // and temporary files left over. The order is whatever the file system gives, so callers rely
  // only on an empty list or a single name.
  std::vector<std::string> others() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir_))
      if (e.path() != path_) out.push_back(e.path().filename().string());
    return out;
  }
  // Parsing throws on text that is not JSON, so a badly written file fails the test here.
  nlohmann::json on_disk() const { return nlohmann::json::parse(test::read_text(path_)); }

  std::unique_ptr<test::TempDir> tmp_;
  std::string dir_, path_;
  std::vector<std::string> reports_;
};

// A setting added later needs a value here that differs from its default: one left at the default
// would read back equal even if its key were never written.
Settings every_setting_changed() {
  Settings s;
  s.letter_sounds = true;
  s.writing = false;
  s.writing_direction = false;
  s.writing_order = true;
  s.palette_left = true;
  s.sound_effects = false;
  s.fullscreen = true;
  s.wind_down_minutes = 20;
  return s;
}

TEST_F(SettingsFileTest, AChangeIsWrittenAtOnceAndReadBack) {
  {
    auto file = open();
    EXPECT_EQ(file->get(), Settings{});
    EXPECT_FALSE(fs::exists(path_)) << "nothing is written before a change";
    file->set(every_setting_changed());
  }
  // Parsed values are compared, so key order and spacing do not matter, but a missing or extra key
  // fails. Wind-down is a number where the other settings are words.
  EXPECT_EQ(on_disk(), nlohmann::json::parse(R"({"format":"tracespell-settings","version":1,"letters":"sounds",
      "writing":"off","writing_direction":"off","writing_order":"on","palette":"left","sound_effects":"off",
      "fullscreen":"on","wind_down":20})"));
  EXPECT_EQ(open()->get(), every_setting_changed());
  EXPECT_TRUE(reports_.empty());
  EXPECT_TRUE(others().empty()) << "no temporary file is left behind";
}

// What each content gives: the settings read, whether it is set aside (and
// as what), and how many lines the debug output gets.
TEST_F(SettingsFileTest, EveryKindOfContent) {
  // Has no braces, so a case can add keys after it or cut the text off: "{" + head + "}" is the
  // smallest good file.
  const std::string head = R"("format":"tracespell-settings","version":1)";
  Settings left;
  left.palette_left = true;
  Settings thirty;
  thirty.wind_down_minutes = 30;
  thirty.letter_sounds = true;
  struct Case {
    const char* what;
    std::string text;
    Settings read;
    const char* aside;  // "" when the file stays
    int reports;
  };
  // A file gets one report however many of its values are bad: the case with all eight keys wrong
  // still expects 1. The last two cases are well-formed JSON, so only size or depth can be the
  // reason to refuse them: 5000 opening brackets meet 4999 closing ones plus the one in "]}". The
  // bytes case gives its length, 4, because the text begins with a NUL.
  const std::vector<Case> cases = {
      {"good, one key", "{" + head + R"(,"palette":"left"})", left, "", 0},
      {"good, no keys at all", "{" + head + "}", Settings{}, "", 0},
      {"good, every key", settings_text(every_setting_changed()), every_setting_changed(), "", 0},
      {"unknown keys are ignored", "{" + head + R"(,"palette":"left","colour_scheme":"dark","x":{"y":[1,2]}})", left, "",
       0},
      {"a bad value falls back for its key alone",
       "{" + head + R"(,"palette":"middle","letters":"sounds","wind_down":30})", thirty, "", 1},
      {"bad values of every kind",
       "{" + head +
           R"(,"letters":true,"writing":1,"writing_direction":null,"writing_order":["on"],"palette":"LEFT",)"
           R"("sound_effects":"","fullscreen":{},"wind_down":15})",
       Settings{}, "", 1},
      {"wind-down as text or a fraction", "{" + head + R"(,"wind_down":"10","letters":"sounds"})", [] {
         Settings s;
         s.letter_sounds = true;
         return s;
       }(), "", 1},
      {"wind-down as a fraction", "{" + head + R"(,"wind_down":10.5})", Settings{}, "", 1},
      {"a newer version: the keys known are read", R"({"format":"tracespell-settings","version":7,"palette":"left","new":1})",
       left, "", 1},
      {"empty", "", Settings{}, "damaged", 1},
      {"cut off", "{" + head + R"(,"palette":"le)", Settings{}, "damaged", 1},
      {"not JSON", "palette = left\n", Settings{}, "damaged", 1},
      {"bytes that are not text", std::string("\x00\xff\xfe{", 4), Settings{}, "damaged", 1},
      {"a list", R"([{"palette":"left"}])", Settings{}, "damaged", 1},
      {"another program's file", R"({"format":"other","version":1,"palette":"left"})", Settings{}, "damaged", 1},
      {"no format", R"({"version":1,"palette":"left"})", Settings{}, "damaged", 1},
      {"no version", R"({"format":"tracespell-settings","palette":"left"})", Settings{}, "damaged", 1},
      {"version as text", R"({"format":"tracespell-settings","version":"1"})", Settings{}, "damaged", 1},
      {"version 0", R"({"format":"tracespell-settings","version":0})", Settings{}, "damaged", 1},
      {"far too large", "{" + head + ",\"x\":\"" + std::string(100000, 'x') + "\"}", Settings{}, "damaged", 1},
      {"nested far too deep", "{" + head + ",\"x\":" + std::string(5000, '[') + std::string(5000 - 1, ']') + "]}",
       Settings{}, "damaged", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    write(c.text);
    auto file = open();
    EXPECT_EQ(file->get(), c.read);
    EXPECT_EQ(reports_.size(), static_cast<size_t>(c.reports));
    for (const std::string& r : reports_) EXPECT_NE(r.find(path_), std::string::npos) << r;
    const auto aside = others();
    if (*c.aside) {
      // Stops the whole test when it fails, since aside[0] is read next.
      ASSERT_EQ(aside.size(), 1u);
      // rfind with position 0 matches only at the start, so the name must begin
      // "settings.json.damaged-"; what follows the dash is left open.
      EXPECT_EQ(aside[0].rfind(std::string("settings.json.") + c.aside + "-", 0), 0u) << aside[0];
      EXPECT_NE(reports_.at(0).find(aside[0]), std::string::npos) << "the report names where it went";
      EXPECT_EQ(test::read_text(dir_ + "/" + aside[0]), c.text) << "the file set aside is kept as it was";
      EXPECT_FALSE(fs::exists(path_));
    } else {
      EXPECT_TRUE(aside.empty());
      EXPECT_EQ(test::read_text(path_), c.text) << "a file that is read is not written until a change";
    }
    // A change then writes a good file, which reads back as it was set.
    Settings changed = file->get();
    // Flipping the value read makes a real change in each case, whatever the file gave.
    changed.sound_effects = !changed.sound_effects;
    file->set(changed);
    EXPECT_TRUE(file->saved());
    reports_.clear();
    EXPECT_EQ(open()->get(), changed);
    // A file of a newer version keeps its number when written, so reading it again may report
    // again. front() is evaluated only when the check fails, and then the list is not empty.
    EXPECT_TRUE(reports_.empty() || std::string(c.what).find("newer") != std::string::npos)
        << "the file written is good: " << reports_.front();
  }
}

TEST_F(SettingsFileTest, KeysOfNoSettingAndANewerVersionSurviveAChange) {
  write(R"({"format":"tracespell-settings","version":3,"palette":"left","night_mode":"on","wind_down":5})");
  auto file = open();
  Settings s = file->get();
  // The change starts from the settings as read, so the palette from the file must come through
  // the writing as well.
  s.fullscreen = true;
  file->set(s);
  const nlohmann::json j = on_disk();
  EXPECT_EQ(j["version"], 3) << "the newer version that wrote the other keys keeps its number";
  EXPECT_EQ(j["night_mode"], "on");
  EXPECT_EQ(j["palette"], "left");
  EXPECT_EQ(j["fullscreen"], "on");
  EXPECT_EQ(j["wind_down"], 0) << "a bad value is replaced by the setting in use";
}

// What stands at the path is not a plain file: it is never read, never
// waited on, never renamed or written over; the settings live for the run.
TEST_F(SettingsFileTest, WhatIsNoPlainFileIsLeftAlone) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> make;
  };
  // Opening a FIFO for reading normally blocks until a writer comes, and none does here, so a
  // plain read would hang the test.
  const std::vector<Case> cases = {
      {"a folder", [](const std::string& p) { fs::create_directory(p); }},
      {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    c.make(path_);
    auto file = open();
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_NE(reports_[0].find("left as it is"), std::string::npos) << reports_[0];
    EXPECT_FALSE(file->writable());
    Settings s;
    s.palette_left = true;
    file->set(s);
    EXPECT_EQ(file->get(), s) << "kept for the run";
    EXPECT_TRUE(others().empty()) << "nothing set aside, no temporary file";
    EXPECT_FALSE(fs::is_regular_file(path_));
    // Still the one report from opening: the change that could not be written adds none.
    EXPECT_EQ(reports_.size(), 1u);
  }
}

// A temporary file's name taken by a link to a file elsewhere: the writing
// never follows it (the names are unique and opened with O_EXCL|O_NOFOLLOW).
TEST_F(SettingsFileTest, NoLinkBesideTheFileIsFollowed) {
  test::TempDir outside;
  const std::string victim = outside / "victim";
  std::ofstream(victim) << "keep me";
  // A writer that simply opened this name would go through the link and overwrite the victim.
  fs::create_symlink(victim, path_ + ".tmp");
  auto file = open();
  Settings s;
  s.letter_sounds = true;
  file->set(s);
  EXPECT_EQ(test::read_text(victim), "keep me");
  EXPECT_EQ(open()->get(), s);
}

// The writing fails (the folder cannot be made: a file stands where it
// would be, which refuses root as well as anyone): the settings are kept
// for the run, said once, and a later change tries again.
TEST_F(SettingsFileTest, AWritingThatFailsKeepsTheSettingsForTheRunAndSaysSoOnce) {
  const std::string blocker = *tmp_ / "config";
  std::ofstream(blocker) << "a file, not a folder";
  // open() uses path_, so the file under test now lies below a plain file, where no folder can be
  // made.
  path_ = blocker + "/tracespell/settings.json";
  auto file = open();
  Settings s;
  s.wind_down_minutes = 10;
  file->set(s);
  s.wind_down_minutes = 30;
  file->set(s);
  EXPECT_FALSE(file->saved());
  EXPECT_EQ(file->get(), s);
  // Two changes failed to be written, yet there is one report.
  ASSERT_EQ(reports_.size(), 1u);
  EXPECT_NE(reports_[0].find("kept for this run only"), std::string::npos) << reports_[0];
  // With the blocker gone, the same SettingsFile can make both folders, config and tracespell, at
  // its next change.
  fs::remove(blocker);
  s.wind_down_minutes = 20;
  file->set(s);
  EXPECT_TRUE(file->saved());
  EXPECT_EQ(open()->get(), s);
}

TEST(SettingsPath, FollowsXdgConfigHome) {
  // nullopt means the variable is unset, which is a different case from one set to empty text.
  struct Case {
    std::optional<std::string> xdg;
    std::optional<std::string> home;
    std::string path;
  };
  // An empty or relative XDG_CONFIG_HOME counts as unset and HOME is used; with neither variable
  // the path is empty.
  const std::vector<Case> cases = {
      {"/cfg", "/home/a", "/cfg/tracespell/settings.json"},
      {std::nullopt, "/home/a", "/home/a/.config/tracespell/settings.json"},
      {"", "/home/a", "/home/a/.config/tracespell/settings.json"},
      {"relative/cfg", "/home/a", "/home/a/.config/tracespell/settings.json"},
      {std::nullopt, std::nullopt, ""},
  };
  const char* old_xdg = std::getenv("XDG_CONFIG_HOME");
  const char* old_home = std::getenv("HOME");
  // Copied into strings because the pointers getenv returns may not survive the setenv calls
  // below.
  const std::optional<std::string> keep_xdg = old_xdg ? std::optional<std::string>(old_xdg) : std::nullopt;
  const std::optional<std::string> keep_home = old_home ? std::optional<std::string>(old_home) : std::nullopt;
  const auto put = [](const char* name, const std::optional<std::string>& v) {
    if (v) ::setenv(name, v->c_str(), 1);
    else ::unsetenv(name);
  };
  for (const Case& c : cases) {
    put("XDG_CONFIG_HOME", c.xdg);
    put("HOME", c.home);
    EXPECT_EQ(default_settings_path(), c.path);
  }
  // The environment belongs to the whole process, so later tests would see the last case's values.
  // The loop uses EXPECT, which does not return early, so a failed case still gets here.
  put("XDG_CONFIG_HOME", keep_xdg);
  put("HOME", keep_home);
}

}  // namespace
}  // namespace ts
