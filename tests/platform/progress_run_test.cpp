// The progress file as the real program keeps it: `--progress FILE`,
// headless runs that keep none without it, `--reset-progress`, and a
// session killed at random moments while it completes items, after which
// the file is always a whole state (never damaged, never half written).
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "spelling/words.hpp"
#include "platform/desktop/progress_file.hpp"
#include "platform/process.hpp"
#include "support/harness.hpp"

namespace ts {
namespace {

namespace fs = std::filesystem;

class ProgressRun : public ::testing::Test {
 protected:
  std::string file(const std::string& name, const std::string& text) {
    const std::string p = tmp_ / name;
    std::ofstream(p) << text;
    return p;
  }
  test::TempDir tmp_;
  const std::string dir_ = tmp_.path();
  const std::string path_ = tmp_ / "progress.json";
};

// Spells every word (waits for the pop-in, taps the picture, steps on):
// each run of it writes the file 23 times. (The reset, a write of its own,
// waits behind the parental gate's question, which a script cannot read;
// the menu tests answer it.)
std::string words_script() {
  std::string s;
  for (const WordEntry& word : word_table(test::app().content))
    s += "frames 275\ntap " + word.picture_kind + "\nframes 2\ntap obj_spelling_obj_next_button\nframes 20\n";
  return s;
}

// What a file may hold after the session: the first k words done, k from 0 to 23.
bool is_whole_state(const std::map<std::string, StepSet>& items) {
  std::map<std::string, StepSet> prefix;
  if (items == prefix) return true;
  for (const WordEntry& word : word_table(test::app().content)) {
    prefix[word.room].set(static_cast<size_t>(Step::Trace));
    if (items == prefix) return true;
  }
  return false;
}

TEST_F(ProgressRun, KilledAtAnyMomentTheFileIsTheOldOrTheNewState) {
  const std::string script = file("session.txt", words_script());
  const std::vector<std::string> argv = {TRACESPELL_BINARY, "--headless", "--seed", "3", "--room",
                                         "rm_spellings_3_words_ant_obj", "--progress", path_, "--script", script,
                                         "--log", dir_ + "/log.jsonl"};
  // One run to its end: it completes every word, and shows how
  // long a session lasts, so that the kills below fall all over it.
  const auto start = std::chrono::steady_clock::now();
  {
    test::Process whole(argv, {});
    ASSERT_EQ(whole.wait(300), 0);
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const std::string log = test::read_text(dir_ + "/log.jsonl");
  size_t records = 0;
  for (size_t at = 0; (at = log.find("\"type\":\"progress\"", at)) != std::string::npos; ++at) ++records;
  const WordTable words = word_table(test::app().content);
  ASSERT_EQ(records, words.size());
  std::set<std::string> all;
  for (const WordEntry& word : words) all.insert(word.room);
  ASSERT_EQ(test::read_text(path_), progress_text(test::traced(all)));

  std::mt19937 random(std::random_device{}());
  std::uniform_real_distribution<double> when(0, seconds);
  std::set<size_t> states;
  for (int kill = 0; kill < 16; ++kill) {
    const double after = when(random);
    {
      test::Process run(argv, {});
      std::this_thread::sleep_for(std::chrono::duration<double>(after));
      run.signal(SIGKILL);
      run.wait(60);
    }
    SCOPED_TRACE("killed after " + std::to_string(after) + " s");
    if (!fs::exists(path_)) continue;  // killed before the first item was done
    std::vector<std::string> reports;
    ProgressFile state(path_, test::is_item_room, [&](const std::string& t) { reports.push_back(t); });
    EXPECT_TRUE(reports.empty()) << reports.front();
    EXPECT_TRUE(is_whole_state(state.items())) << test::read_text(path_);
    states.insert(state.items().size());
    for (const auto& e : fs::directory_iterator(dir_))
      EXPECT_EQ(e.path().string().find(".damaged"), std::string::npos) << e.path();
  }
  std::cout << "states found after the kills (items done): ";
  for (size_t n : states) std::cout << n << " ";
  std::cout << "\n";
}

TEST_F(ProgressRun, ProgressFileKeepsItemsAcrossRunsAndHeadlessKeepsNoneWithoutIt) {
  const std::string spell = file("spell.txt", "frames 300\ntap obj_spelling_obj_cat\nframes 2\n");
  const std::vector<std::string> args = {"--headless", "--room", "rm_spellings_3_words_cat_obj", "--script", spell};
  auto with_file = args;
  with_file.insert(with_file.end(), {"--progress", path_});
  auto first = test::run_binary(with_file);
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_NE(first.out.find(R"({"frame":302,"type":"progress","item":"rm_spellings_3_words_cat_obj","step":"trace"})"),
            std::string::npos);
  EXPECT_EQ(test::read_text(path_), progress_text(test::traced({"rm_spellings_3_words_cat_obj"})));
  // The next run knows it: no new record, and the word's button wears a star.
  auto again = test::run_binary(with_file);
  EXPECT_EQ(again.out.find("\"progress\""), std::string::npos);
  const std::string page = file("page.txt", "frames 1\ndump obj_done_badge\n");
  auto menu = test::run_binary({"--headless", "--room", "rm_spellings_menu_01", "--script", page, "--progress", path_});
  EXPECT_NE(menu.out.find("\"kind\":\"obj_done_badge\""), std::string::npos) << menu.out;

  // Without --progress: the same record, and nothing in the user's data folder.
  const std::string home = dir_ + "/home";
  fs::create_directory(home);
  std::vector<std::string> argv = {TRACESPELL_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  auto plain = test::run_command(argv, {{"HOME", home}, {"XDG_DATA_HOME", home + "/data"}});
  EXPECT_EQ(plain.status, 0);
  EXPECT_NE(plain.out.find("\"type\":\"progress\""), std::string::npos);
  EXPECT_TRUE(fs::is_empty(home));
}

TEST_F(ProgressRun, DamagedFileIsReportedOnceOnTheDebugOutputAndTheRunGoesOn) {
  std::ofstream(path_) << "{\"format\":\"tracespell-progress\",\"version\":1,\"done\":[\"rm_numb";
  const std::string page = file("page.txt", "frames 1\ndump obj_done_badge\n");
  auto run = test::run_binary({"--headless", "--room", "rm_numbers_menu_01", "--script", page, "--progress", path_});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.rfind(R"({"frame":0,"type":"debug","text":"progress: )" + path_ + " is damaged", 0), 0u) << run.out;
  EXPECT_EQ(run.out.find("\"debug\"", run.out.find('\n')), std::string::npos) << "said once";
  EXPECT_EQ(run.out.find("obj_done_badge"), std::string::npos);
}

TEST_F(ProgressRun, ResetProgressAsksFirst) {
  const std::string two = progress_text(test::traced({"rm_numbers_01", "rm_numbers_02"}));
  struct Case {
    const char* what;
    std::optional<std::string> text;  // the file before; nullopt: none
    std::string answer;
    int status;
    std::string said;
    std::optional<std::string> after;
  };
  const std::vector<Case> cases = {
      {"yes", two, "yes\n", 0, "Progress reset.", progress_text({})},
      {"Y with spaces", two, "  Y \n", 0, "Progress reset.", progress_text({})},
      {"no", two, "no\n", 0, "Nothing changed.", two},
      {"no answer at all", two, "", 0, "Nothing changed.", two},
      {"no file", std::nullopt, "yes\n", 0, "nothing to reset", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(path_);
    if (c.text) std::ofstream(path_) << *c.text;
    auto r = test::run_binary({"--reset-progress", "--progress", path_}, c.answer);
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_NE(r.out.find(c.said), std::string::npos) << r.out;
    if (c.text) {
      EXPECT_NE(r.out.find("2 items done"), std::string::npos) << r.out;
    }
    EXPECT_EQ(fs::exists(path_), c.after.has_value());
    if (c.after) {
      EXPECT_EQ(test::read_text(path_), *c.after);
    }
  }
  EXPECT_EQ(test::run_binary({"--reset-progress", "--headless"}).status, 2);
  EXPECT_EQ(test::run_binary({"--headless", "--progress"}).status, 2);
}

}  // namespace
}  // namespace ts
