// The headless contract through the real binary: the event log, exit codes
// and their one-line messages, --seed, --room, dump, quit, number formatting.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "support/harness.hpp"

namespace ts {
namespace {

namespace fs = std::filesystem;
using test::run_binary;

// Empty lines are dropped, so an empty log gives an empty vector and records_of never hands the
// JSON parser an empty string, which it would reject by throwing.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) out.push_back(line);
  return out;
}

// Uses ordered_json because it keeps the keys in the order they were written. The tests on key
// order depend on that, since plain nlohmann::json sorts its keys by name. A line that is not JSON
// throws, which fails the test.
std::vector<nlohmann::ordered_json> records_of(const std::string& text) {
  std::vector<nlohmann::ordered_json> out;
  for (const std::string& line : lines_of(text)) out.push_back(nlohmann::ordered_json::parse(line));
  return out;
}

// A file that cannot be opened reads as an empty string, so a log that was never made counts as
// one without records.
std::string slurp(const fs::path& path) {
  std::ifstream in(path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A scratch folder for script and log files, removed afterwards.
struct Scratch {
  fs::path dir;
  Scratch() {
    // mkdtemp replaces the six X's in place, so the name has to be a writable array and not a
    // pointer to a literal. Each object gets a folder of its own, which keeps tests running side
    // by side apart.
    char name[] = "/tmp/tracespell-e2e-XXXXXX";
    dir = mkdtemp(name);
  }
  ~Scratch() { fs::remove_all(dir); }
  // Returns the full path so that a call can stand right in an argument list. The unnamed stream
  // is closed at the end of its statement, so the text is on disk before the binary starts. A name
  // with a folder in it needs that folder to exist already.
  std::string write(const std::string& name, const std::string& text) const {
    std::ofstream(dir / name) << text;
    return (dir / name).string();
  }
  // Gives the name and creates nothing, which suits files that the app itself is to write.
  std::string path(const std::string& name) const { return (dir / name).string(); }
};

// The build's assets plus one more layout file: rm_e2e, a room outside the
// room order that holds what a test needs.
struct Assets : Scratch {
  // Links everything at the top level except rooms, which becomes a real folder of links. Were
  // rooms itself a link, the extra layout written below would land in the build's own assets. The
  // caller passes just the placement lines, each ended by a newline; the room line is put before
  // them here.
  explicit Assets(const std::string& layout) {
    const fs::path built = TRACESPELL_TEST_ASSETS;
    for (const auto& entry : fs::directory_iterator(built))
      if (entry.path().filename() != "rooms") fs::create_symlink(entry.path(), dir / entry.path().filename());
    fs::create_directory(dir / "rooms");
    for (const auto& entry : fs::directory_iterator(built / "rooms"))
      fs::create_symlink(entry.path(), dir / "rooms" / entry.path().filename());
    write("rooms/zz_e2e.layout", "room rm_e2e unlisted\n" + layout);
  }
  // Takes its list by value and puts the common options in front of it, so the test's own options
  // come last. The folder named here goes away with this object, which must therefore outlive the
  // run.
  std::vector<std::string> args(std::vector<std::string> more) const {
    more.insert(more.begin(), {"--headless", "--assets", dir.string(), "--room", "rm_e2e"});
    return more;
  }
};

// The title room logs nothing but its own entry and the ad service's set-up,
// which every run makes first, whatever is tapped there: the main menu's
// record follows, at frame 130.
TEST(Headless, TitleRoomThenTheMainMenuAtFrame130) {
  // Both scripts advance 130 frames: the second as 5 + 1 + 124, with a press held for one frame on
  // the way. The same expected records then show that the press neither hurries the change of room
  // nor delays it.
  const char* scripts[] = {"frames 130\n", "frames 5\npointer 960 540\ndown\nframes 1\nup\nframes 124\n"};
  for (const char* script : scripts) {
    SCOPED_TRACE(script);
    const auto r = run_binary({"--headless"}, script);
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = lines_of(r.out);
    // Stops the test before the fixed indexes 0 to 5 below could run past the end of a short log.
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[0], R"({"frame":0,"type":"room","room":"rm_title"})");
    EXPECT_EQ(lines[1], R"({"frame":0,"type":"ad","call":"initialize","args":[]})");
    EXPECT_EQ(lines[2], R"({"frame":0,"type":"ad","call":"banner_unit","args":[""]})");
    EXPECT_EQ(lines[3], R"({"frame":0,"type":"ad","call":"interstitial_unit","args":[""]})");
    EXPECT_EQ(lines[4], R"({"frame":0,"type":"ad","call":"child_directed","args":[1]})");
    EXPECT_EQ(lines[5], R"({"frame":130,"type":"room","room":"rm_menu"})");
  }
}

TEST(Headless, ScriptAndLogFilesGiveTheSameLog) {
  Scratch s;
  const auto piped = run_binary({"--headless", "--seed", "3"}, "frames 130\n");
  // Both runs get the same seed, so where the script comes from and where the log goes are the
  // differences left between them. With --log, standard output has to stay empty.
  const auto r = run_binary(
      {"--headless", "--seed", "3", "--script", s.write("run.txt", "frames 130\n"), "--log", s.path("log.jsonl")});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(slurp(s.path("log.jsonl")), piped.out);
}

// Every record starts with frame and type, in that order.
TEST(Headless, EveryRecordStartsWithFrameAndType) {
  // The dump in the middle brings instance and global records into the check, and the 130 frames
  // after it carry the run on well past the start.
  const auto r = run_binary({"--headless", "--room", "rm_test_tracing"}, "frames 3\ndump\nframes 130\n");
  ASSERT_EQ(r.status, 0) << r.err;
  for (const auto& rec : records_of(r.out)) {
    // The second key is reached with std::next, which needs a record of at least two entries.
    ASSERT_GE(rec.size(), 2u);
    EXPECT_EQ(rec.begin().key(), "frame");
    EXPECT_EQ(std::next(rec.begin()).key(), "type");
  }
}

struct Refusal {
  // Becomes the last part of the test's name, so it must be unique among the cases and hold just
  // letters, digits and underscores.
  const char* name;
  std::vector<std::string> args;
  const char* input;    // standard input
  const char* message;  // part of the one line on standard error
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Refusal. Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }

class BadInput : public ::testing::TestWithParam<Refusal> {};

TEST_P(BadInput, ExitsWithTwoAndOneLineNamingIt) {
  const Refusal& c = GetParam();
  const auto r = run_binary(c.args, c.input);
  EXPECT_EQ(r.status, 2) << r.err;
  // Needed before the next check: with an empty text, find gives npos and size() - 1 wraps round
  // to the same value, so the two would compare equal.
  ASSERT_FALSE(r.err.empty());
  // The first newline must also be the last character, which means exactly one line, properly
  // ended. For "ab\n" find gives 2 and the size is 3, so 2 == 3 - 1; a second line would put the
  // first newline earlier.
  EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
  EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadInput,
    ::testing::Values(
        Refusal{"UnknownOption", {"--headless", "--bogus"}, "", "'--bogus'"},
        Refusal{"OptionWithoutValue", {"--headless", "--script"}, "", "--script needs a value"},
        Refusal{"SeedNotAWholeNumber", {"--headless", "--seed", "12x"}, "", "--seed '12x'"},
        Refusal{"UnknownRoom", {"--headless", "--room", "rm_nowhere"}, "", "rm_nowhere"},
        Refusal{"RenderWithoutHeadless", {"--render"}, "", "--headless"},
        Refusal{"UnknownCommand", {"--headless"}, "# warm up\n\nframes 2\njump 3\n", "line 4: unknown command 'jump'"},
        Refusal{"FramesBelowOne", {"--headless"}, "frames 0\n", "line 1"},
        Refusal{"FramesNotANumber", {"--headless"}, "frames ten\n", "line 1"},
        Refusal{"PointerNotANumber", {"--headless"}, "pointer 5 y\n", "line 1"},
        Refusal{"PointerNotFinite", {"--headless"}, "pointer nan 5\n", "line 1"},
        Refusal{"DownWithAnArgument", {"--headless"}, "down now\n", "line 1"},
        Refusal{"TapOfAKindWithNoInstance", {"--headless", "--room", "rm_menu"}, "frames 1\ntap obj_title\n",
                "line 2: tap: there is no instance 0 of obj_title"},
        Refusal{"TapOfAnUnknownKind", {"--headless"}, "tap obj_nothing\n", "line 1"},
        Refusal{"TapBeyondTheLastInstance", {"--headless"}, "tap obj_title 1\n", "line 1"},
        Refusal{"ShotWithoutRender", {"--headless"}, "frames 2\nshot /tmp/tracespell-never.png\n",
                "line 2: shot needs --render"},
        Refusal{"AdWithoutAnObject", {"--headless"}, "ad [1, 2]\n", "line 1"},
        Refusal{"InterstitialOfAnotherWord", {"--headless"}, "interstitial maybe\n", "line 1"},
        // A recording's start: it replays only as it was made, or says why not.
        Refusal{"RecordingOfAnotherVersion", {"--headless"}, "version 0.0.0-other\nframes 1\n",
                "line 1: version: the recording was made by tracespell 0.0.0-other, this is tracespell "},
        Refusal{"RecordingSeedAgainstTheCommandLine", {"--headless", "--seed", "5"}, "seed 6\nframes 1\n",
                "line 1: seed 6: the command line's --seed 5 differs"},
        Refusal{"RecordingRoomAgainstTheCommandLine", {"--headless", "--room", "rm_menu"}, "room rm_title\n",
                "line 1: room rm_title: the command line's --room rm_menu differs"},
        Refusal{"RecordingRoomUnknown", {"--headless"}, "room rm_nowhere\n", "line 1: room: no room named 'rm_nowhere'"},
        Refusal{"RecordingProgressWithAProgressFile", {"--headless", "--progress", "/tmp/tracespell-never.json"},
                "progress {}\n", "line 1: progress: the script brings the progress its session started with"},
        Refusal{"RecordingProgressOfAnUnknownItem", {"--headless"}, "progress {\"done\":{\"rm_nowhere\":[\"trace\"]}}\n",
                "line 1: progress: done: 'rm_nowhere' is no item of this app"},
        Refusal{"RecordingProgressOfAnUnknownStep", {"--headless"},
                "progress {\"undo\":{\"rm_numbers_01\":[\"fly\"]}}\n",
                "line 1: progress: undo.rm_numbers_01: \"fly\" is not one of trace, guided, free"},
        Refusal{"RecordingSettingsWithASettingsFile", {"--headless", "--settings", "/tmp/tracespell-never.json"},
                "settings {}\n", "line 1: settings: the script brings the settings its session started with"},
        Refusal{"RecordingSettingsOfABadValue", {"--headless"}, "settings {\"wind_down\":15}\n",
                "line 1: settings: wind_down: 15 is not one of 0, 10, 20, 30"},
        Refusal{"SettingOfNoName", {"--headless"}, "setting loudness on\n",
                "line 1: setting: no setting named 'loudness' (settings: letters, writing, "},
        Refusal{"SettingOfABadValue", {"--headless"}, "setting palette up\n", "line 1: setting: palette: "},
        Refusal{"SettingOfANumberNotAllowed", {"--headless"}, "setting wind_down 15\n",
                "line 1: setting: wind_down: 15 is not one of 0, 10, 20, 30"},
        Refusal{"SettingWithoutItsValue", {"--headless"}, "setting fullscreen\n", "line 1: usage: setting NAME VALUE"},
        Refusal{"RecordingStartAfterAFrame", {"--headless"}, "frames 1\nseed 3\n", "line 2: this command says where"},
        Refusal{"RecordingStartGivenTwice", {"--headless"}, "seed 1\nseed 1\n", "line 2: seed: given twice"}),
    [](const auto& info) { return std::string(info.param.name); });

// A recording's first commands start the session where it started: with
// them, a script alone gives the run that --seed, --room and a progress
// file would (the numbers section's ring is there, as it is with progress only).
TEST(Headless, ARecordingsFirstCommandsStartTheSessionWhereItStarted) {
  Scratch s;
  // The version is taken from the binary under test, because a recording naming another version is
  // refused. The text after "tracespell " still ends in a newline, which is cut off where the
  // script is put together.
  const std::string version = run_binary({"--version"}).out.substr(std::string("tracespell ").size());
  const std::string body = "frames 3\ndump obj_section_ring\n";
  const std::string script = s.write(
      "rec.script", "# a recording\nversion " + version.substr(0, version.find('\n')) +
                        "\nseed 11\nroom rm_menu\nprogress {\"done\":{\"rm_numbers_01\":[\"trace\"]},\"undo\":{}}\n" + body);
  const auto replay = run_binary({"--headless", "--script", script});
  ASSERT_EQ(replay.status, 0) << replay.err;
  // The same progress in the form of a progress file: the steps stand under "items" here, while
  // the script's progress line keeps them under "done" beside an "undo" map.
  s.write("progress.json", R"({"format":"tracespell-progress","version":2,"items":{"rm_numbers_01":["trace"]}})");
  const auto direct =
      run_binary({"--headless", "--seed", "11", "--room", "rm_menu", "--progress", s.path("progress.json")}, body);
  ASSERT_EQ(direct.status, 0) << direct.err;
  // Whole logs are compared, so the seed, the room and the progress must all have taken effect
  // from frame 0 on.
  EXPECT_EQ(replay.out, direct.out);
  EXPECT_NE(replay.out.find("\"kind\":\"obj_section_ring\""), std::string::npos) << replay.out;
  // The counter-check: without progress the ring is absent, so its presence above comes from the
  // script's progress line and not from the room.
  const auto bare = run_binary({"--headless", "--seed", "11", "--room", "rm_menu"}, body);
  EXPECT_EQ(bare.out.find("\"kind\":\"obj_section_ring\""), std::string::npos) << bare.out;
  // rfind with position 0 can match at the very start and nowhere else, so this asks whether the
  // log begins with the record of rm_menu, with no title room before it.
  EXPECT_EQ(replay.out.rfind(R"({"frame":0,"type":"room","room":"rm_menu"})", 0), 0u) << replay.out;
}

// A recording's settings line starts the session with those settings, as a
// settings file would: the word's tiles say the letters' sounds.
TEST(Headless, ARecordingsSettingsStartTheSessionWithThem) {
  Scratch s;
  const std::string room = "rm_spellings_3_words_cat_obj";
  const std::string body = "frames 200\n";
  // The room comes from the command line and the settings from the script, which shows that the
  // two ways of starting a session can be combined.
  const auto replay = run_binary({"--headless", "--room", room}, "settings {\"letters\":\"sounds\"}\n" + body);
  ASSERT_EQ(replay.status, 0) << replay.err;
  s.write("settings.json", R"({"format":"tracespell-settings","version":1,"letters":"sounds"})");
  const auto direct = run_binary({"--headless", "--room", room, "--settings", s.path("settings.json")}, body);
  ASSERT_EQ(direct.status, 0) << direct.err;
  EXPECT_EQ(replay.out, direct.out);
  EXPECT_NE(replay.out.find("\"sound\":\"snd_letter_sound_c\""), std::string::npos) << replay.out;
  // The counter-check: with the default settings the same room and the same 200 frames do not play
  // this sound, so it is the settings line that brings it.
  const auto bare = run_binary({"--headless", "--room", room}, body);
  EXPECT_EQ(bare.out.find("\"sound\":\"snd_letter_sound_c\""), std::string::npos) << bare.out;
}

// A setting changed in the middle of a session is logged at the frame it
// comes before and holds from there on: the palette moves to the left for the
// next tracing room.
TEST(Headless, ASettingCommandChangesTheSettingBeforeTheNextFrame) {
  // The command is given twice with the same value. Five frames have run by then, so the one
  // record expected carries frame 5.
  const auto run = run_binary({"--headless", "--room", "rm_menu"}, "frames 5\nsetting palette left\nsetting palette left\nframes 1\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find(R"({"frame":5,"type":"setting","name":"palette","value":"left"})"), std::string::npos) << run.out;
  // The first and the last match being at the same place means a single record. Both would also be
  // npos in a log with no such record, a case that the check above catches.
  EXPECT_EQ(run.out.find("\"type\":\"setting\""), run.out.rfind("\"type\":\"setting\"")) << "the same value again is no change";
}

// A script file is checked whole before the first frame runs: a bad line 5
// means no frame at all, whatever comes before it.
TEST(Headless, AScriptFileWithABadLineRunsNoFrame) {
  for (const char* bad : {"jump", "shot /tmp/tracespell-never.png", "frames -1", "tap obj_nothing", "pointer 1"}) {
    Scratch s;
    const std::string script = s.write("bad.txt", std::string("frames 10\npointer 5 5\ndown\nframes 200\n") + bad +
                                                      "\nframes 5\n");
    const auto r = run_binary({"--headless", "--script", script, "--log", s.path("log.jsonl")});
    EXPECT_EQ(r.status, 2) << bad;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    EXPECT_NE(r.err.find("line 5"), std::string::npos) << r.err;
    // Records of frame 0 are allowed, since the start of a session may log its room and the ad
    // set-up before any frame. A later frame number would mean that part of the script had run.
    for (const auto& rec : records_of(slurp(s.path("log.jsonl")))) EXPECT_EQ(rec["frame"], 0) << bad;
  }
}

// Standard input is run line by line: the log of `frames 130` is written
// while the input is still open, before any further line arrives.
TEST(Headless, StandardInputRunsEachLineAsItArrives) {
  signal(SIGPIPE, SIG_IGN);  // a child that dies early must fail the test, not end it
  int to_child[2], from_child[2];
  ASSERT_EQ(pipe(to_child), 0);
  ASSERT_EQ(pipe(from_child), 0);
  const pid_t pid = fork();
  // The child makes the pipes its standard input and output, then becomes the app. It must close
  // its copy of to_child[1], or its standard input would never reach an end while it holds the
  // writing side itself.
  if (pid == 0) {
    dup2(to_child[0], 0);
    dup2(from_child[1], 1);
    close(to_child[1]);
    close(from_child[0]);
    execl(TRACESPELL_BINARY, TRACESPELL_BINARY, "--headless", static_cast<char*>(nullptr));
    // Reached when execl fails. _exit leaves at once, without running the test program's exit
    // handlers a second time in the child, and 127 fails the status check at the end.
    _exit(127);
  }
  close(to_child[0]);
  // With the parent's copy of the writing side closed, read returns 0 as soon as the child is
  // gone, rather than leaving the loop to wait for its timeout.
  close(from_child[1]);
  const std::string first = "frames 130\n";
  ASSERT_EQ(write(to_child[1], first.data(), first.size()), static_cast<ssize_t>(first.size()));
  std::string out;
  const std::string menu = R"({"frame":130,"type":"room","room":"rm_menu"})";
  pollfd fd{from_child[0], POLLIN, 0};
  // A read may bring part of a line or several lines, so the pieces are gathered and the whole
  // text is searched each time. The 20000 milliseconds limit each wait for new output, not the
  // loop as a whole.
  while (out.find(menu) == std::string::npos && poll(&fd, 1, 20000) > 0) {
    char buf[4096];
    const ssize_t n = read(from_child[0], buf, sizeof buf);
    if (n <= 0) break;
    out.append(buf, static_cast<size_t>(n));
  }
  EXPECT_NE(out.find(menu), std::string::npos) << "no rm_menu record while standard input is open:\n" << out;
  const std::string rest = "quit\n";
  EXPECT_EQ(write(to_child[1], rest.data(), rest.size()), static_cast<ssize_t>(rest.size()));
  // Closed before waitpid, so that a child which did not stop at quit still meets the end of its
  // input and this wait can finish.
  close(to_child[1]);
  int status = 0;
  waitpid(pid, &status, 0);
  close(from_child[0]);
  // The exit status has a meaning just when the child ended by itself, so WIFEXITED is asked
  // first; a child killed by a signal fails here.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(Headless, QuitEndsTheRun) {
  // Were the lines after quit read, the 200 frames would pass frame 130 and log rm_menu, and jump
  // would end the run with status 2.
  const auto piped = run_binary({"--headless"}, "frames 2\nquit\nframes 200\njump\n");
  EXPECT_EQ(piped.status, 0) << piped.err;
  const auto recs = records_of(piped.out);
  ASSERT_FALSE(recs.empty());
  for (const auto& rec : recs) EXPECT_EQ(rec["frame"], 0) << rec.dump();  // nothing after frame 2, no rm_menu
  // Standard input is read line by line: nothing after quit is read. A file
  // is checked whole first.
  Scratch s;
  // The same bad command after quit does count here, though it would never be reached.
  const auto file = run_binary({"--headless", "--script", s.write("q.txt", "quit\njump\n")});
  EXPECT_EQ(file.status, 2);
}

TEST(Headless, RoomStartsThereAtFrameZero) {
  const auto r = run_binary({"--headless", "--room", "rm_numbers_05"}, "frames 3\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const auto rooms = records_of(r.out);
  ASSERT_FALSE(rooms.empty());
  EXPECT_EQ(lines_of(r.out)[0], R"({"frame":0,"type":"room","room":"rm_numbers_05"})");
  int entered = 0;
  // The comparison adds 1 for a room record and 0 for any other. A total of 1 shows that the title
  // room was not entered on the way.
  for (const auto& rec : rooms) entered += rec["type"] == "room";
  EXPECT_EQ(entered, 1);
}

TEST(Headless, DumpWritesInstancesThenGlobalsWithTheirKeysInOrder) {
  const auto r = run_binary({"--headless", "--room", "rm_test_tracing"}, "frames 1\ndump\n");
  ASSERT_EQ(r.status, 0) << r.err;
  // Vectors compare item by item, so a key that is missing, added or moved fails the check, not
  // just a wrong name.
  const std::vector<std::string> instance_keys = {"frame", "type",   "kind",    "id",          "x",
                                                  "y",     "depth",  "xscale",  "yscale",      "angle",
                                                  "visible", "image_index", "bbox"};
  const std::vector<std::string> global_keys = {"frame", "type", "name", "value"};
  int instances = 0, globals = 0;
  // Stays true once set, so a single instance record anywhere after the first global is caught.
  bool global_seen = false;
  for (const auto& rec : records_of(r.out)) {
    std::vector<std::string> keys;
    for (auto it = rec.begin(); it != rec.end(); ++it) keys.push_back(it.key());
    if (rec["type"] == "instance") {
      EXPECT_FALSE(global_seen) << "instance after a global";
      EXPECT_EQ(keys, instance_keys);
      EXPECT_TRUE(rec["bbox"].is_null() || (rec["bbox"].is_array() && rec["bbox"].size() == 4));
      ++instances;
    } else if (rec["type"] == "global") {
      global_seen = true;
      EXPECT_EQ(keys, global_keys);
      ++globals;
    }
  }
  // Without these counts a dump that wrote nothing would pass, as the loop's checks would never
  // run.
  EXPECT_GT(instances, 0);
  EXPECT_GT(globals, 0);  // traced and the particle handles
}

TEST(Headless, DumpWritesEveryAppWideValueThatIsSetAfterTheInstances) {
  // Runs inside the test process instead of through the binary, because the values are set
  // directly in the world before the script starts.
  test::Run run("rm_menu");
  run.world().set_global("traced", 1);
  run.world().set_global("sys", 0.5);
  run.script("frames 1\ndump\n");
  std::vector<std::string> globals;
  for (const std::string& line : lines_of(run.log_text()))
    if (line.find(R"("type":"global")") != std::string::npos) globals.push_back(line);
  // "traced" is set first but "sys" is expected first, so the log does not follow the order of
  // setting. The whole number 1 is expected as 1.0.
  EXPECT_EQ(globals, (std::vector<std::string>{R"({"frame":1,"type":"global","name":"sys","value":0.5})",
                                               R"({"frame":1,"type":"global","name":"traced","value":1.0})"}));
}

TEST(Headless, DumpOfAKindTakesTheKindsThatInheritFromIt) {
  const auto all = run_binary({"--headless", "--room", "rm_test_tracing"}, "dump\n");
  // A multiset keeps one entry for each instance, so the two dumps can be compared by the number
  // of instances of a kind and not merely by its presence.
  std::multiset<std::string> kinds;
  for (const auto& rec : records_of(all.out))
    if (rec["type"] == "instance") kinds.insert(rec["kind"].get<std::string>());
  // Without an obj_dot in the full dump, the comparison of counts below would hold as 0 == 0 and
  // prove nothing.
  ASSERT_GT(kinds.count("obj_dot"), 0u);
  const auto dots = run_binary({"--headless", "--room", "rm_test_tracing"}, "dump obj_dot\n");
  std::multiset<std::string> got;
  for (const auto& rec : records_of(dots.out))
    if (rec["type"] == "instance") got.insert(rec["kind"].get<std::string>());
  EXPECT_EQ(got.count("obj_dot"), kinds.count("obj_dot"));
  EXPECT_EQ(got.count("obj_tracer"), 0u);
}

TEST(Headless, NumbersAreWrittenAsTheAppHoldsThemToSixDecimals) {
  // The values try the rounding: 0.1234567 has seven decimals and must come out as 0.123457, while
  // 100.5 and -2.25 must keep their short form without added zeros.
  Assets a("obj_title 100.5 200 xscale=1.05 yscale=0.1234567 angle=-0.0000001 depth=-2.25\n");
  const auto r = run_binary(a.args({}), "dump obj_title\n");
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> lines;
  for (const std::string& line : lines_of(r.out))
    if (line.find(R"("type":"ad")") == std::string::npos) lines.push_back(line);  // the start's ad set-up
  // The two lines left are the room's entry and the one instance, so lines[1] is the dump.
  ASSERT_EQ(lines.size(), 2u) << r.out;
  for (const char* part : {R"("x":100.5,)", R"("depth":-2.25,)", R"("xscale":1.05,)", R"("yscale":0.123457,)",
                           R"("bbox":null)"})
    EXPECT_NE(lines[1].find(part), std::string::npos) << part << " in " << lines[1];
  const auto rec = nlohmann::json::parse(lines[1]);
  // An angle of -0.0000001 rounds to zero at six decimals. It is compared as a number because 0.0
  // and -0.0 are equal there, though they differ as text.
  EXPECT_EQ(rec["angle"].get<double>(), 0.0);
}

TEST(Headless, AWigglePeakIsWrittenAs105) {
  // The Next button wiggles from its creation: step 5 is the tall peak.
  Assets a("obj_button 1600 992\n");
  const auto r = run_binary(a.args({"--seed", "1"}), "frames 5\ndump obj_button\n");
  ASSERT_EQ(r.status, 0) << r.err;
  // The dump is the last command and the room holds one obj_button, so the last line of the log is
  // its record.
  const std::string dump = lines_of(r.out).back();
  EXPECT_NE(dump.find(R"("xscale":0.96,"yscale":1.05,)"), std::string::npos) << dump;
}

TEST(Headless, SeedMakesRunsRepeatExactly) {
  // The Next button seeds the generator from the clock and says a praise
  // chosen by it one frame later.
  Assets a("obj_button 1600 992\n");
  const std::string script = "frames 3\ndump\n";
  const auto first = run_binary(a.args({"--seed", "7"}), script);
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(run_binary(a.args({"--seed", "7"}), script).out, first.out);
  std::set<std::string> praise;
  // One other seed could happen to choose the same praise, so twelve are tried and two different
  // sounds among them are enough.
  for (int seed = 1; seed <= 12; ++seed)
    for (const auto& rec : records_of(run_binary(a.args({"--seed", std::to_string(seed)}), script).out))
      if (rec["type"] == "sound") praise.insert(rec["sound"].get<std::string>());
  EXPECT_GT(praise.size(), 1u) << "the seed does not reach the generator";
}

TEST(Headless, TheAppEndingItselfEndsTheRunWithExitZero) {
  Assets a("obj_close_btn 1790 130\n");
  // The script goes on well past the expected end and finishes with a dump. If the run did not
  // stop by itself, instance records would follow and the last record would not be the end. With
  // release in frame 2 as step 1, step 20 falls in frame 2 + 19 = 21.
  const auto r = run_binary(a.args({}), "tap obj_close_btn\nframes 100\ndump\n");
  EXPECT_EQ(r.status, 0) << r.err;
  const auto recs = records_of(r.out);
  ASSERT_FALSE(recs.empty());
  // The one-shot action runs in the 20th step, the tap's release frame (2) being the first.
  EXPECT_EQ(recs.back(), (nlohmann::ordered_json{{"frame", 21}, {"type", "end"}}));
}

}  // namespace
}  // namespace ts
