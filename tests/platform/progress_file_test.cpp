// The progress file on a real file system: what it holds after items are
// done, every kind of file it cannot use (set aside, said once, never written
// over), and a disk that refuses the writing (progress kept for the run).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/desktop/progress_file.hpp"
#include "platform/process.hpp"
#include "support/harness.hpp"

namespace ts {
namespace {

namespace fs = std::filesystem;

class ProgressFileTest : public ::testing::Test {
 protected:
  void SetUp() override { fresh(); }
  // A new, empty folder for the file.
  void fresh() {
    tmp_ = std::make_unique<test::TempDir>();
    dir_ = tmp_->path();
    path_ = *tmp_ / "progress.json";
  }
  std::unique_ptr<ProgressFile> open() {
    return std::make_unique<ProgressFile>(path_, test::is_item_room, [this](const std::string& t) { reports_.push_back(t); });
  }
  void write(const std::string& text) { std::ofstream(path_, std::ios::binary) << text; }
  // Files of the folder other than the progress file itself.
  std::vector<std::string> others() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir_))
      if (e.path() != path_) out.push_back(e.path().filename().string());
    return out;
  }

  std::unique_ptr<test::TempDir> tmp_;
  std::string dir_, path_;
  std::vector<std::string> reports_;
};

TEST_F(ProgressFileTest, StepsDoneAreWrittenAtOnceAndReadBack) {
  {
    auto file = open();
    EXPECT_TRUE(file->items().empty());
    EXPECT_FALSE(fs::exists(path_)) << "nothing is written before an item is done";
    EXPECT_TRUE(file->mark_done("rm_numbers_07", Step::Trace));
    EXPECT_EQ(test::read_text(path_), progress_text(test::traced({"rm_numbers_07"})));
    EXPECT_FALSE(file->mark_done("rm_numbers_07", Step::Trace));
    EXPECT_TRUE(file->mark_done("rm_spellings_3_words_cat_obj", Step::Trace));
    EXPECT_TRUE(file->mark_done("rm_alphabet_caps_b", Step::Free));
    EXPECT_TRUE(file->mark_done("rm_numbers_07", Step::Guided));
    EXPECT_FALSE(file->mark_done("rm_numbers_07", Step::Guided));
  }
  EXPECT_EQ(test::read_text(path_), R"({
 "format": "tracespell-progress",
 "version": 2,
 "items": {
  "rm_alphabet_caps_b": [
   "free"
  ],
  "rm_numbers_07": [
   "trace",
   "guided"
  ],
  "rm_spellings_3_words_cat_obj": [
   "trace"
  ]
 }
}
)");
  auto again = open();
  EXPECT_EQ(again->items(), (std::map<std::string, StepSet>{{"rm_alphabet_caps_b", StepSet("100")},
                                                             {"rm_numbers_07", StepSet("011")},
                                                             {"rm_spellings_3_words_cat_obj", StepSet("001")}}));
  EXPECT_TRUE(again->done("rm_numbers_07"));
  EXPECT_TRUE(again->done("rm_alphabet_caps_b", Step::Free));
  EXPECT_FALSE(again->done("rm_alphabet_caps_b")) << "done(item) is the trace step";
  EXPECT_FALSE(again->done("rm_numbers_08", Step::Guided));
  EXPECT_TRUE(reports_.empty());
  EXPECT_TRUE(others().empty()) << "no temporary file is left behind";
  again->reset();
  EXPECT_TRUE(open()->items().empty());
}

// Files written before items had steps, and files another hand has tidied.
TEST_F(ProgressFileTest, FilesOfEitherVersionAreRead) {
  struct Case {
    const char* what;
    std::string text;
    std::map<std::string, StepSet> items;
  };
  const std::vector<Case> cases = {
      {"the first version: the items listed are traced",
       R"({"format":"tracespell-progress","version":1,"done":["rm_numbers_01","rm_alphabet_small_q"]})",
       test::traced({"rm_numbers_01", "rm_alphabet_small_q"})},
      {"the first version without a trailing newline, with spaces",
       R"(  {"done": ["rm_alphabet_small_q"], "version": 1, "format": "tracespell-progress"})",
       test::traced({"rm_alphabet_small_q"})},
      {"the first version with nothing done", R"({"format":"tracespell-progress","version":1,"done":[]})", {}},
      {"steps in any order, twice over",
       R"({"format":"tracespell-progress","version":2,"items":{"rm_numbers_09":["free","trace","free"]}})",
       {{"rm_numbers_09", StepSet("101")}}},
      {"an item with no step", R"({"items":{"rm_numbers_09":[]},"version":2,"format":"tracespell-progress"})", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    reports_.clear();
    write(c.text);
    EXPECT_EQ(open()->items(), c.items);
    EXPECT_TRUE(reports_.empty());
    EXPECT_TRUE(others().empty());
    EXPECT_EQ(test::read_text(path_), c.text) << "reading writes nothing";
  }
}

TEST_F(ProgressFileTest, ResetIsUndoneWithWhatWasDoneSinceKept) {
  auto file = open();
  file->mark_done("rm_numbers_01", Step::Trace);
  file->mark_done("rm_numbers_01", Step::Guided);
  file->mark_done("rm_numbers_02", Step::Trace);
  EXPECT_FALSE(file->can_undo_reset());
  file->reset();
  EXPECT_TRUE(open()->items().empty());
  EXPECT_TRUE(file->can_undo_reset());
  file->reset();  // a second reset with nothing done keeps the undo
  file->mark_done("rm_numbers_03", Step::Trace);
  file->mark_done("rm_numbers_01", Step::Free);
  ASSERT_TRUE(file->undo_reset());
  const std::map<std::string, StepSet> all = {
      {"rm_numbers_01", StepSet("111")}, {"rm_numbers_02", StepSet("001")}, {"rm_numbers_03", StepSet("001")}};
  EXPECT_EQ(file->items(), all);
  EXPECT_EQ(open()->items(), all);
  EXPECT_FALSE(file->can_undo_reset());
  EXPECT_FALSE(file->undo_reset());
}

// Each file the app cannot use: set aside under a name saying why, with its
// bytes kept, reported once, and the run starts with nothing done; the next
// item done writes a good file in its place.
TEST_F(ProgressFileTest, FilesItCannotUseAreSetAsideAndReportedOnce) {
  const std::string good = progress_text(test::traced({"rm_numbers_01", "rm_numbers_02"}));
  struct Case {
    const char* what;
    std::string text;
    const char* why;
  };
  const std::vector<Case> cases = {
      {"empty", "", "damaged"},
      {"cut off in the middle", good.substr(0, good.size() / 2), "damaged"},
      {"not JSON", "stars: 12\n", "damaged"},
      {"bytes that are not text", std::string("\x00\xff\xfe{", 4), "damaged"},
      {"another program's JSON", R"({"format":"something else","version":1,"done":[]})", "damaged"},
      {"a list, not an object", R"(["rm_numbers_01"])", "damaged"},
      {"no version", R"({"format":"tracespell-progress","done":[]})", "damaged"},
      {"version as text", R"({"format":"tracespell-progress","version":"1","done":[]})", "damaged"},
      {"version 0", R"({"format":"tracespell-progress","version":0,"done":[]})", "damaged"},
      {"done not a list", R"({"format":"tracespell-progress","version":1,"done":"rm_numbers_01"})", "damaged"},
      {"a name of no item", R"({"format":"tracespell-progress","version":1,"done":["rm_numbers_101"]})", "damaged"},
      {"a room that is no item", R"({"format":"tracespell-progress","version":1,"done":["rm_menu"]})", "damaged"},
      {"a number among the names", R"({"format":"tracespell-progress","version":1,"done":[7]})", "damaged"},
      {"far too large", std::string(100000, ' ') + good, "damaged"},
      {"items not an object", R"({"format":"tracespell-progress","version":2,"items":["rm_numbers_01"]})", "damaged"},
      {"steps not a list", R"({"format":"tracespell-progress","version":2,"items":{"rm_numbers_01":"trace"}})",
       "damaged"},
      {"a name of no step", R"({"format":"tracespell-progress","version":2,"items":{"rm_numbers_01":["copy"]}})",
       "damaged"},
      {"an item of no room", R"({"format":"tracespell-progress","version":2,"items":{"rm_menu":["trace"]}})",
       "damaged"},
      {"the second version's items as a first version's", R"({"format":"tracespell-progress","version":1,"items":{}})",
       "damaged"},
      {"a newer version", R"({"format":"tracespell-progress","version":3,"items":{"rm_numbers_01":["trace"]}})",
       "newer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    reports_.clear();
    write(c.text);
    auto file = open();
    EXPECT_TRUE(file->items().empty());
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_NE(reports_[0].find(path_), std::string::npos) << reports_[0];
    const auto aside = others();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(aside[0].rfind(std::string("progress.json.") + c.why + "-", 0), 0u) << aside[0];
    EXPECT_NE(reports_[0].find(aside[0]), std::string::npos) << "the report names where it went: " << reports_[0];
    EXPECT_EQ(test::read_text(dir_ + "/" + aside[0]), c.text) << "the file set aside is kept as it was";
    EXPECT_FALSE(fs::exists(path_));
    file->mark_done("rm_numbers_05", Step::Trace);
    EXPECT_EQ(open()->items(), test::traced({"rm_numbers_05"}));
    EXPECT_EQ(reports_.size(), 1u);
  }
}

TEST_F(ProgressFileTest, TwoBadFilesInOneSecondAreBothKept) {
  write("first");
  open();
  write("second");
  open();
  std::vector<std::string> kept;
  for (const auto& name : others()) kept.push_back(test::read_text(dir_ + "/" + name));
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::string>{"first", "second"}));
}

TEST_F(ProgressFileTest, UnreadableFileIsSetAside) {
  fs::create_directory(path_);  // reading it fails (a folder where the file should be)
  auto file = open();
  ASSERT_EQ(reports_.size(), 1u);
  EXPECT_NE(reports_[0].find("cannot be read"), std::string::npos) << reports_[0];
  ASSERT_EQ(others().size(), 1u);
  EXPECT_EQ(others()[0].rfind("progress.json.unreadable-", 0), 0u);
  EXPECT_TRUE(file->mark_done("rm_numbers_05", Step::Trace));
  EXPECT_EQ(open()->items(), test::traced({"rm_numbers_05"}));
}

// Runs `body` as a user for whom permissions count (the tests may run as
// root, who may write anywhere); the child's exit status is the result.
int as_plain_user(const std::string& dir, const std::function<int()>& body) {
  if (geteuid() != 0) return body();
  if (chown(dir.c_str(), 65534, 65534) != 0) return 100;
  const pid_t pid = fork();
  if (pid == 0) {
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(101);
    _exit(body());
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 102;
}

TEST_F(ProgressFileTest, ReadOnlyFolderKeepsProgressForTheRunAndSaysSoOnce) {
  write(progress_text(test::traced({"rm_numbers_01"})));
  const int result = as_plain_user(dir_, [&] {
    chmod(dir_.c_str(), 0555);
    std::vector<std::string> reports;
    ProgressFile file(path_, test::is_item_room, [&](const std::string& t) { reports.push_back(t); });
    if (!file.done("rm_numbers_01")) return 1;
    if (!file.mark_done("rm_numbers_02", Step::Trace) || !file.mark_done("rm_numbers_03", Step::Trace)) return 2;
    if (!file.done("rm_numbers_02") || file.saved()) return 3;
    if (reports.size() != 1 || reports[0].find("kept for this run only") == std::string::npos) return 4;
    return 0;
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(test::read_text(path_), progress_text(test::traced({"rm_numbers_01"}))) << "the file is left as it was";
  EXPECT_TRUE(others().empty());
}

TEST_F(ProgressFileTest, DamagedFileThatCannotBeSetAsideIsNeverWrittenOver) {
  write("{\"format\":\"tracespell-progress\",\"vers");
  const int result = as_plain_user(dir_, [&] {
    chmod(dir_.c_str(), 0555);
    std::vector<std::string> reports;
    ProgressFile file(path_, test::is_item_room, [&](const std::string& t) { reports.push_back(t); });
    if (file.writable() || !file.items().empty()) return 1;
    if (reports.size() != 1 || reports[0].find("cannot be set aside") == std::string::npos) return 2;
    file.mark_done("rm_numbers_02", Step::Trace);
    if (!file.done("rm_numbers_02") || reports.size() != 1) return 3;
    return 0;
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(test::read_text(path_), "{\"format\":\"tracespell-progress\",\"vers");
  EXPECT_TRUE(others().empty());
}

TEST_F(ProgressFileTest, FullDiskKeepsProgressForTheRun) {
  // Writing the temporary file fails as on a full disk (the temporary
  // file's name is taken by something that cannot be written).
  write(progress_text(test::traced({"rm_numbers_01"})));
  fs::create_directory(path_ + ".tmp");
  auto file = open();
  EXPECT_TRUE(file->mark_done("rm_numbers_02", Step::Trace));
  EXPECT_TRUE(file->mark_done("rm_numbers_03", Step::Trace));
  EXPECT_TRUE(file->done("rm_numbers_03"));
  ASSERT_EQ(reports_.size(), 1u);
  EXPECT_NE(reports_[0].find("kept for this run only"), std::string::npos);
  EXPECT_EQ(test::read_text(path_), progress_text(test::traced({"rm_numbers_01"})));
  fs::remove(path_ + ".tmp");
  EXPECT_TRUE(file->mark_done("rm_numbers_04", Step::Trace)) << "a later item tries again";
  EXPECT_TRUE(file->saved());
  EXPECT_EQ(open()->items().size(), 4u);
}

TEST(ProgressPath, UserDataFolder) {
  struct Case {
    const char* xdg;
    const char* home;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"/data", "/home/a", "/data/tracespell/progress.json"},
      {nullptr, "/home/a", "/home/a/.local/share/tracespell/progress.json"},
      {"", "/home/a", "/home/a/.local/share/tracespell/progress.json"},
      {"relative/dir", "/home/a", "/home/a/.local/share/tracespell/progress.json"},
      {nullptr, nullptr, ""},
  };
  const char* old_xdg = std::getenv("XDG_DATA_HOME");
  const char* old_home = std::getenv("HOME");
  const std::string saved_xdg = old_xdg ? old_xdg : "", saved_home = old_home ? old_home : "";
  for (const Case& c : cases) {
    c.xdg ? setenv("XDG_DATA_HOME", c.xdg, 1) : unsetenv("XDG_DATA_HOME");
    c.home ? setenv("HOME", c.home, 1) : unsetenv("HOME");
    EXPECT_EQ(default_progress_path(), c.expected) << (c.xdg ? c.xdg : "(unset)");
  }
  old_xdg ? setenv("XDG_DATA_HOME", saved_xdg.c_str(), 1) : unsetenv("XDG_DATA_HOME");
  old_home ? setenv("HOME", saved_home.c_str(), 1) : unsetenv("HOME");
}

}  // namespace
}  // namespace ts
