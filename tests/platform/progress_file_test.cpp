// The progress file on a real file system: what it holds after steps are
// done, a reset and its undo, two programs keeping one file, every kind of
// file it cannot use (set aside or refused, said once, never written over or
// waited on), and a disk that refuses the writing (progress kept for the run).
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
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
  std::unique_ptr<ProgressFile> open(ProgressFile::Place place = ProgressFile::Place::AppData) {
    return std::make_unique<ProgressFile>(
        path_, test::is_item_room, [this](const std::string& t) { reports_.push_back(t); }, place);
  }
  void write(const std::string& text) { std::ofstream(path_, std::ios::binary) << text; }
  // Files of the folder other than the progress file itself and its lock, in name order.
  std::vector<std::string> others() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir_))
      if (e.path() != path_ && e.path() != path_ + ".lock") out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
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

// A reset keeps what it forgot in a file beside the progress (the newest
// reset only), which any program keeping the file can put back, merged with
// what was done since.
TEST_F(ProgressFileTest, ResetIsKeptBesideTheFileAndUndoneWithWhatWasDoneSince) {
  auto file = open();
  file->mark_done("rm_numbers_01", Step::Trace);
  file->mark_done("rm_numbers_01", Step::Guided);
  EXPECT_FALSE(file->can_undo_reset());
  EXPECT_FALSE(file->undo_reset());
  file->reset();  // a first reset, replaced by the next
  file->mark_done("rm_numbers_01", Step::Trace);
  file->mark_done("rm_numbers_02", Step::Trace);
  file->reset();
  EXPECT_TRUE(file->items().empty());
  EXPECT_EQ(test::read_text(path_), progress_text({}));
  ASSERT_EQ(others().size(), 1u) << "the newest reset only";
  EXPECT_EQ(others()[0].rfind("progress.json.reset-", 0), 0u) << others()[0];
  EXPECT_EQ(file->reset_file(), dir_ + "/" + others()[0]);
  EXPECT_EQ(test::read_text(file->reset_file()), progress_text(test::traced({"rm_numbers_01", "rm_numbers_02"})));
  file->reset();  // a reset of nothing keeps the one before it to undo
  EXPECT_EQ(others().size(), 1u);

  file->mark_done("rm_numbers_03", Step::Trace);
  file->mark_done("rm_numbers_01", Step::Free);
  // Another program (the parents' corner of a second start) undoes it.
  auto other = open();
  ASSERT_TRUE(other->can_undo_reset());
  ASSERT_TRUE(other->undo_reset());
  const std::map<std::string, StepSet> all = {
      {"rm_numbers_01", StepSet("101")}, {"rm_numbers_02", StepSet("001")}, {"rm_numbers_03", StepSet("001")}};
  EXPECT_EQ(other->items(), all);
  EXPECT_EQ(open()->items(), all);
  EXPECT_EQ(file->items(), all) << "the first program sees the undo at its next question";
  EXPECT_TRUE(others().empty()) << "the reset put back is gone";
  EXPECT_FALSE(file->can_undo_reset());
  EXPECT_FALSE(other->undo_reset());
  EXPECT_TRUE(reports_.empty()) << reports_[0];
}

// Two programs keep one file, as two windows or a window and a
// `--reset-progress` do: each writing applies only what its program did, so
// nothing either did is lost and a reset made by one stays made.
TEST_F(ProgressFileTest, TwoProgramsKeepOneFileWithoutLosingEitherOrUndoingAReset) {
  auto a = open();
  auto b = open();
  EXPECT_TRUE(a->mark_done("rm_spellings_3_words_cat_obj", Step::Trace));
  EXPECT_TRUE(b->mark_done("rm_spellings_3_words_ant_obj", Step::Trace));
  EXPECT_TRUE(a->mark_done("rm_numbers_04", Step::Guided));
  const auto both = std::map<std::string, StepSet>{{"rm_numbers_04", StepSet("010")},
                                                  {"rm_spellings_3_words_ant_obj", StepSet("001")},
                                                  {"rm_spellings_3_words_cat_obj", StepSet("001")}};
  EXPECT_EQ(open()->items(), both);
  EXPECT_EQ(a->items(), both);
  EXPECT_TRUE(b->done("rm_numbers_04", Step::Guided)) << "each sees the other's steps";
  EXPECT_FALSE(b->mark_done("rm_spellings_3_words_cat_obj", Step::Trace)) << "done already, by the other";

  b->reset();
  EXPECT_TRUE(a->items().empty()) << "a reset elsewhere shows";
  EXPECT_TRUE(a->mark_done("rm_spellings_3_words_hat_obj", Step::Trace));
  EXPECT_EQ(open()->items(), test::traced({"rm_spellings_3_words_hat_obj"})) << "and is not undone by the next writing";
  // The file removed by hand: the next writing does not bring the old steps back.
  fs::remove(path_);
  EXPECT_TRUE(b->mark_done("rm_numbers_09", Step::Trace));
  EXPECT_EQ(open()->items(), test::traced({"rm_numbers_09"}));
  EXPECT_TRUE(reports_.empty());
}

// Two programs writing at the same moment take turns under the lock: each
// marks a step of every number as fast as it can, and the file ends with both.
TEST_F(ProgressFileTest, TwoProgramsWritingAtOnceTakeTurns) {
  test::is_item_room("rm_menu");
  std::vector<pid_t> children;
  for (const Step step : {Step::Trace, Step::Guided}) {
    const pid_t pid = fork();
    if (pid == 0) {
      ProgressFile file(path_, test::is_item_room, [](const std::string&) {});
      for (int n = 1; n <= 100; ++n) {
        char room[32];
        std::snprintf(room, sizeof room, "rm_numbers_%02d", n);
        if (n == 100) std::snprintf(room, sizeof room, "rm_numbers_100");
        if (!file.mark_done(room, step) || !file.saved()) _exit(1);
      }
      _exit(0);
    }
    children.push_back(pid);
  }
  for (const pid_t pid : children) {
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const auto items = open()->items();
  EXPECT_EQ(items.size(), 100u);
  for (const auto& [item, steps] : items) EXPECT_EQ(steps, StepSet("011")) << item;
  EXPECT_TRUE(others().empty());
}

// Each file the app cannot use, at the app's own place or at one the user
// named: set aside under a name saying why, with its bytes kept, and the
// run starts with nothing done, the next step done writing a good file in
// its place; or, what is no progress file of the app's, refused and left as
// it is, nothing ever written over it; or, names the app does not know, left
// out with a copy kept aside. Each is reported once, and none hangs.
TEST_F(ProgressFileTest, FilesItCannotUseAreSetAsideOrRefusedAndReportedOnce) {
  using Place = ProgressFile::Place;
  const std::string good = progress_text(test::traced({"rm_numbers_01", "rm_numbers_02"}));
  const std::string deep = std::string(8000, '[') + std::string(8000, ']');
  const std::string deep_inside = R"({"format":"tracespell-progress","version":2,"items":{"rm_numbers_01":)" +
                                  std::string(5000, '[') + std::string(5000, ']') + "}}";
  auto fifo = [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); };
  auto folder = [](const std::string& p) {
    fs::create_directory(p);
    std::ofstream(p + "/keep") << "mine";
  };
  struct Case {
    const char* what;
    std::string text;
    const char* why;  // "damaged", "newer", ... (set aside); "refused"; "unknown" (names left out)
    Place place = Place::AppData;
    std::function<void(const std::string&)> make = {};  // instead of writing `text`
    std::map<std::string, StepSet> kept = {};           // for "unknown"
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
      {"a number among the names", R"({"format":"tracespell-progress","version":1,"done":[7]})", "damaged"},
      {"far too large", std::string(100000, ' ') + good, "damaged"},
      {"items not an object", R"({"format":"tracespell-progress","version":2,"items":["rm_numbers_01"]})", "damaged"},
      {"steps not a list", R"({"format":"tracespell-progress","version":2,"items":{"rm_numbers_01":"trace"}})",
       "damaged"},
      {"the second version's items as a first version's", R"({"format":"tracespell-progress","version":1,"items":{}})",
       "damaged"},
      {"nested 8000 deep", deep, "damaged"},
      {"nested 5000 deep in a progress file", deep_inside, "damaged"},
      {"a newer version", R"({"format":"tracespell-progress","version":3,"items":{"rm_numbers_01":["trace"]}})",
       "newer"},
      // Names the app does not know: the rest is kept.
      {"a name of no item", R"({"format":"tracespell-progress","version":1,"done":["rm_numbers_101","rm_numbers_02"]})",
       "unknown", Place::AppData, {}, test::traced({"rm_numbers_02"})},
      {"a room that is no item", R"({"format":"tracespell-progress","version":1,"done":["rm_menu","rm_numbers_03"]})",
       "unknown", Place::Named, {}, test::traced({"rm_numbers_03"})},
      {"a name of no step",
       R"({"format":"tracespell-progress","version":2,"items":{"rm_numbers_01":["copy","free"],"rm_numbers_02":["copy"]}})",
       "unknown", Place::AppData, {}, {{"rm_numbers_01", StepSet("100")}}},
      {"an item a later version dropped",
       R"({"format":"tracespell-progress","version":2,"items":{"rm_menu":["trace"],"rm_numbers_07":["guided"]}})",
       "unknown", Place::AppData, {}, {{"rm_numbers_07", StepSet("010")}}},
      // At a place the user named, only what is plainly a progress file is set aside.
      {"named: cut off in the middle", good.substr(0, good.size() / 2), "damaged", Place::Named},
      {"named: empty", "", "damaged", Place::Named},
      {"named: zeros a crash left", std::string(300, '\0'), "damaged", Place::Named},
      {"named: a newer version", R"({"format":"tracespell-progress","version":9})", "newer", Place::Named},
      {"named: not JSON", "stars: 12\n", "refused", Place::Named},
      {"named: another program's JSON", R"({"format":"something else","done":[]})", "refused", Place::Named},
      {"named: a large file of another program", std::string(100000, 'x'), "refused", Place::Named},
      // Never a file: never opened for writing, waited on or renamed.
      {"a FIFO", "", "refused", Place::AppData, fifo},
      {"named: a FIFO", "", "refused", Place::Named, fifo},
      {"a folder", "", "refused", Place::AppData, folder},
      {"named: a folder", "", "refused", Place::Named, folder},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    reports_.clear();
    if (c.make)
      c.make(path_);
    else
      write(c.text);
    const auto before = fs::status(path_).type();
    auto file = open(c.place);
    const std::string why = c.why;
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_NE(reports_[0].find(path_), std::string::npos) << reports_[0];
    if (why == "refused") {
      EXPECT_TRUE(file->items().empty());
      EXPECT_NE(reports_[0].find("left as it is"), std::string::npos) << reports_[0];
      EXPECT_FALSE(file->writable());
      EXPECT_TRUE(file->mark_done("rm_numbers_05", Step::Trace)) << "kept for the run";
      EXPECT_TRUE(file->done("rm_numbers_05"));
      EXPECT_TRUE(others().empty());
      EXPECT_EQ(fs::status(path_).type(), before);
      if (!c.make) {
        EXPECT_EQ(test::read_text(path_), c.text) << "never written over";
      }
      if (before == fs::file_type::directory) {
        EXPECT_EQ(test::read_text(path_ + "/keep"), "mine");
      }
      EXPECT_EQ(reports_.size(), 1u);
      std::string refused;
      EXPECT_FALSE(usable_progress_path(path_, refused)) << "named with --progress, it is refused at once";
      EXPECT_NE(refused.find(path_), std::string::npos) << refused;
      continue;
    }
    const auto aside = others();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(aside[0].rfind("progress.json." + why + "-", 0), 0u) << aside[0];
    EXPECT_NE(reports_[0].find(aside[0]), std::string::npos) << "the report names where it went: " << reports_[0];
    EXPECT_EQ(test::read_text(dir_ + "/" + aside[0]), c.text) << "the file set aside is kept as it was";
    if (why == "unknown") {
      EXPECT_EQ(file->items(), c.kept);
      EXPECT_EQ(test::read_text(path_), progress_text(c.kept)) << "written again with the names it knows";
      EXPECT_EQ(open()->items(), c.kept);
      EXPECT_EQ(reports_.size(), 1u) << "the next start finds nothing to say";
      continue;
    }
    EXPECT_TRUE(file->items().empty());
    EXPECT_FALSE(fs::exists(path_));
    file->mark_done("rm_numbers_05", Step::Trace);
    EXPECT_EQ(open()->items(), test::traced({"rm_numbers_05"}));
    EXPECT_EQ(reports_.size(), 1u);
  }
}

// What stands at the old temporary name or at the lock's is never written
// through or waited on: a link there would lead out of the folder, and a
// FIFO would stop the app when a step is done.
TEST_F(ProgressFileTest, WritingNeverFollowsOrWaitsOnWhatStandsBesideTheFile) {
  for (const std::string name : {"progress.json.tmp", "progress.json.lock"}) {
    for (const bool link : {true, false}) {
      SCOPED_TRACE(name + (link ? ": a link out of the folder" : ": a FIFO"));
      fresh();
      reports_.clear();
      test::TempDir outside;
      const std::string victim = outside / "victim.txt", at = dir_ + "/" + name;
      std::ofstream(victim) << "not yours";
      if (link) {
        fs::create_symlink(victim, at);
      } else {
        ASSERT_EQ(mkfifo(at.c_str(), 0644), 0);
      }
      auto file = open();
      EXPECT_TRUE(file->mark_done("rm_numbers_05", Step::Trace));
      EXPECT_TRUE(file->saved());
      EXPECT_EQ(test::read_text(victim), "not yours");
      EXPECT_EQ(open()->items(), test::traced({"rm_numbers_05"}));
      EXPECT_EQ(link ? fs::is_symlink(at) : fs::is_fifo(at), true) << "left as it was";
      EXPECT_TRUE(reports_.empty());
    }
  }
  // A temporary file a killed program left behind goes at the next writing.
  fresh();
  auto file = open();
  std::ofstream(path_ + ".tmp-1-0-abc") << "half";
  EXPECT_TRUE(file->mark_done("rm_numbers_06", Step::Trace));
  EXPECT_TRUE(others().empty());
}

// The two opens follow each other without a pause, so names built from the time in seconds alone
// could collide and lose the first file.
TEST_F(ProgressFileTest, TwoBadFilesInOneSecondAreBothKept) {
  write("first");
  open();
  write("second");
  open();
  std::vector<std::string> kept;
  for (const auto& name : others()) kept.push_back(test::read_text(dir_ + "/" + name));
  // Directory order is unspecified, so the contents are sorted before they are compared.
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::string>{"first", "second"}));
}

// Runs `body` as a user for whom permissions count (the tests may run as
// root, who may write anywhere); the child's exit status is the result.
// What the body needs from the checkout (the content manifest behind
// is_item_room) is loaded first: that user may not be able to read a
// checkout in a private folder.
int as_plain_user(const std::string& dir, const std::function<int()>& body) {
  test::app();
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

TEST_F(ProgressFileTest, UnreadableFileIsSetAside) {
  write(progress_text(test::traced({"rm_numbers_01"})));
  chmod(path_.c_str(), 0);
  const int result = as_plain_user(dir_, [&] {
    std::vector<std::string> reports;
    ProgressFile file(path_, test::is_item_room, [&](const std::string& t) { reports.push_back(t); });
    if (reports.size() != 1 || reports[0].find("cannot be read") == std::string::npos) return 1;
    if (!file.items().empty() || !file.mark_done("rm_numbers_05", Step::Trace) || !file.saved()) return 2;
    return 0;
  });
  EXPECT_EQ(result, 0);
  ASSERT_EQ(others().size(), 1u);
  EXPECT_EQ(others()[0].rfind("progress.json.unreadable-", 0), 0u);
  EXPECT_EQ(open()->items(), test::traced({"rm_numbers_05"}));
}

TEST_F(ProgressFileTest, FullDiskKeepsProgressForTheRunAndTriesAgain) {
  // A file size limit refuses the writing as a full disk would.
  write(progress_text(test::traced({"rm_numbers_01"})));
  test::is_item_room("rm_menu");
  const pid_t pid = fork();
  if (pid == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    const rlim_t was = limit.rlim_cur;
    limit.rlim_cur = 20;
    setrlimit(RLIMIT_FSIZE, &limit);
    std::vector<std::string> reports;
    ProgressFile file(path_, test::is_item_room, [&](const std::string& t) { reports.push_back(t); });
    if (!file.mark_done("rm_numbers_02", Step::Trace) || !file.mark_done("rm_numbers_03", Step::Trace)) _exit(1);
    if (!file.done("rm_numbers_03") || file.saved()) _exit(2);
    if (reports.size() != 1 || reports[0].find("kept for this run only") == std::string::npos) _exit(3);
    if (test::read_text(path_) != progress_text(test::traced({"rm_numbers_01"}))) _exit(4);
    limit.rlim_cur = was;
    setrlimit(RLIMIT_FSIZE, &limit);
    if (!file.mark_done("rm_numbers_04", Step::Trace) || !file.saved()) _exit(5);  // a later step tries again
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(open()->items().size(), 4u);
  EXPECT_TRUE(others().empty()) << "no temporary file is left behind";
}

TEST(ProgressPath, UserDataFolder) {
  struct Case {
    const char* xdg;
    const char* home;
    std::string expected;
  };
  // An XDG_DATA_HOME that is unset, empty or relative falls back to the folder under HOME; with
  // neither variable set, the path is empty.
  const std::vector<Case> cases = {
      {"/data", "/home/a", "/data/tracespell/progress.json"},
      {nullptr, "/home/a", "/home/a/.local/share/tracespell/progress.json"},
      {"", "/home/a", "/home/a/.local/share/tracespell/progress.json"},
      {"relative/dir", "/home/a", "/home/a/.local/share/tracespell/progress.json"},
      {nullptr, nullptr, ""},
  };
  const char* old_xdg = std::getenv("XDG_DATA_HOME");
  const char* old_home = std::getenv("HOME");
  // The values are copied because setenv may invalidate what getenv returned. Below, the old
  // pointers serve only to tell a variable that was unset from one that was empty.
  const std::string saved_xdg = old_xdg ? old_xdg : "", saved_home = old_home ? old_home : "";
  for (const Case& c : cases) {
    c.xdg ? setenv("XDG_DATA_HOME", c.xdg, 1) : unsetenv("XDG_DATA_HOME");
    c.home ? setenv("HOME", c.home, 1) : unsetenv("HOME");
    // EXPECT rather than ASSERT: a failed case must not leave the test before the environment is
    // restored.
    EXPECT_EQ(default_progress_path(), c.expected) << (c.xdg ? c.xdg : "(unset)");
  }
  old_xdg ? setenv("XDG_DATA_HOME", saved_xdg.c_str(), 1) : unsetenv("XDG_DATA_HOME");
  old_home ? setenv("HOME", saved_home.c_str(), 1) : unsetenv("HOME");
}

}  // namespace
}  // namespace ts
