// The progress file as the real program keeps it: `--progress FILE`,
// headless runs that keep none without it, `--reset-progress`, two programs
// keeping one file at once, and a session killed at random moments while it
// completes items, after which the file is always a whole state (never
// damaged, never half written).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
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
  const std::string damaged = "{\"format\":\"tracespell-progress\",\"vers";
  struct Case {
    const char* what;
    std::optional<std::string> text;  // the file before; nullopt: none
    std::string answer;
    int status;
    std::string said;
    std::optional<std::string> after;
    size_t kept_beside;  // files beside it after (the reset kept, a damaged file set aside)
  };
  const std::vector<Case> cases = {
      {"yes", two, "yes\n", 0, "2 items done", progress_text({}), 1},
      {"Y with spaces", two, "  Y \n", 0, "Progress reset.", progress_text({}), 1},
      {"no", two, "no\n", 0, "Nothing changed.", two, 0},
      {"no answer at all", two, "", 0, "Nothing changed.", two, 0},
      {"no file", std::nullopt, "yes\n", 0, "nothing to reset", std::nullopt, 0},
      {"no, to a damaged file", damaged, "no\n", 0, "Nothing changed.", damaged, 0},
      {"yes, to a damaged file", damaged, "yes\n", 0, "Progress reset.", progress_text({}), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir_);
    fs::create_directory(dir_);
    if (c.text) std::ofstream(path_) << *c.text;
    auto r = test::run_binary({"--reset-progress", "--progress", path_}, c.answer);
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_NE(r.out.find(c.said), std::string::npos) << r.out;
    EXPECT_EQ(fs::exists(path_), c.after.has_value());
    if (c.after) {
      EXPECT_EQ(test::read_text(path_), *c.after);
    }
    size_t beside = 0;
    for (const auto& e : fs::directory_iterator(dir_))
      beside += e.path() != path_ && e.path().extension() != ".lock";
    EXPECT_EQ(beside, c.kept_beside);
  }
  // The reset is kept: a program keeping the file can put it back.
  fs::remove_all(dir_);
  fs::create_directory(dir_);
  std::ofstream(path_) << two;
  ASSERT_EQ(test::run_binary({"--reset-progress", "--progress", path_}, "yes\n").status, 0);
  ProgressFile after(path_, test::is_item_room, [](const std::string&) {});
  EXPECT_TRUE(after.undo_reset());
  EXPECT_EQ(test::read_text(path_), two);
  EXPECT_EQ(test::run_binary({"--reset-progress", "--headless"}).status, 2);
  EXPECT_EQ(test::run_binary({"--headless", "--progress"}).status, 2);
}

// --progress naming something that is no progress file (a folder, a FIFO,
// someone's notes) is refused with a message before anything runs, and the
// thing is left exactly as it was, by a session and by --reset-progress alike.
TEST_F(ProgressRun, ProgressNamingSomethingElseIsRefusedAndLeftAlone) {
  const std::string adir = dir_ + "/adir", fifo = dir_ + "/fifo", notes = file("notes.txt", "buy milk\n");
  fs::create_directory(adir);
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  const std::string quit = file("quit.txt", "quit\n");
  for (const std::string& target : {adir, fifo, notes}) {
    SCOPED_TRACE(target);
    const auto run = test::run_binary({"--headless", "--script", quit, "--progress", target});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("--progress: " + target), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("left as it is"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "") << "no frame ran";
    const auto reset = test::run_binary({"--reset-progress", "--progress", target}, "yes\n");
    EXPECT_EQ(reset.status, 1);
    EXPECT_NE(reset.err.find(target), std::string::npos) << reset.err;
  }
  EXPECT_TRUE(fs::is_directory(adir));
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_EQ(test::read_text(notes), "buy milk\n");
  size_t files = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir_)) ++files;
  EXPECT_EQ(files, 4u) << "adir, fifo, notes.txt, quit.txt and nothing else";
}

// A headless session fed line by line through a FIFO, so that a test says
// when each part of it runs.
class FedSession {
 public:
  FedSession(const std::string& dir, const std::string& name, const std::vector<std::string>& args)
      : fifo_(dir + "/" + name + ".in"), log_(dir + "/" + name + ".log") {
    mkfifo(fifo_.c_str(), 0644);
    std::vector<std::string> argv = {"/bin/sh", "-c", "exec \"$0\" \"$@\" < \"$TS_FIFO\"", TRACESPELL_BINARY,
                                     "--headless", "--log", log_};
    argv.insert(argv.end(), args.begin(), args.end());
    process_ = std::make_unique<test::Process>(argv, test::EnvChanges{{"TS_FIFO", fifo_}}, "", dir + "/" + name + ".err");
    in_.open(fifo_);
  }
  // Runs the lines and waits until the session has logged them.
  void run(const std::string& lines) {
    // A dump after them shows when they have run.
    const size_t before = count("\"type\":\"instance\"");
    in_ << lines << "dump\n" << std::flush;
    ASSERT_TRUE(test::eventually([&] { return count("\"type\":\"instance\"") > before || process_->wait(0); }, 60));
  }
  int end() {
    in_ << "quit\n";
    in_.close();
    return process_->wait(60).value_or(-1);
  }
  size_t count(const std::string& what) const {
    const std::string log = test::read_text(log_);
    size_t n = 0;
    for (size_t at = 0; (at = log.find(what, at)) != std::string::npos; ++at) ++n;
    return n;
  }

 private:
  std::string fifo_, log_;
  std::unique_ptr<test::Process> process_;
  std::ofstream in_;
};

// Two real programs on one file: a session that started before another
// completed a word keeps that word when it saves its own, and a
// `--reset-progress` made while a session runs is not undone by it.
TEST_F(ProgressRun, TwoProgramsOnOneFileLoseNothingAndKeepAResetMadeElsewhere) {
  const std::string spell_ant = file("ant.txt", "frames 300\ntap obj_spelling_obj_ant\nframes 2\n");
  FedSession cat(dir_, "cat", {"--room", "rm_spellings_3_words_cat_obj", "--progress", path_});
  cat.run("frames 1\n");
  const auto ant = test::run_binary(
      {"--headless", "--room", "rm_spellings_3_words_ant_obj", "--script", spell_ant, "--progress", path_});
  ASSERT_EQ(ant.status, 0) << ant.err;
  cat.run("frames 300\ntap obj_spelling_obj_cat\nframes 2\n");
  EXPECT_EQ(cat.count("\"type\":\"progress\""), 1u);
  EXPECT_EQ(cat.end(), 0);
  EXPECT_EQ(test::read_text(path_),
            progress_text(test::traced({"rm_spellings_3_words_ant_obj", "rm_spellings_3_words_cat_obj"})));

  FedSession hat(dir_, "hat", {"--room", "rm_spellings_3_words_hat_obj", "--progress", path_});
  hat.run("frames 1\n");
  const auto reset = test::run_binary({"--reset-progress", "--progress", path_}, "yes\n");
  ASSERT_EQ(reset.status, 0) << reset.err;
  hat.run("frames 300\ntap obj_spelling_obj_hat\nframes 2\n");
  EXPECT_EQ(hat.end(), 0);
  EXPECT_EQ(test::read_text(path_), progress_text(test::traced({"rm_spellings_3_words_hat_obj"})))
      << "the reset stays made; only the word done since is added";
}

}  // namespace
}  // namespace ts
