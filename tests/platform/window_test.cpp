// The windowed app end to end under a virtual X server: a real window shows
// the title picture letterboxed, the menu comes after 130 frames, clicks
// reach the app in room coordinates, hiding the window holds the frames, and
// the recorded session replays headless to the same event log.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <cmath>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "session/letterbox.hpp"
#include "process.hpp"
#include "support/harness.hpp"

namespace ts::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::vector<json> records(const std::string& path) {
  std::vector<json> out;
  std::stringstream lines(read_text(path));
  for (std::string line; std::getline(lines, line);)
    if (!line.empty()) out.push_back(json::parse(line));
  return out;
}

std::optional<json> first_record(const std::string& path, const std::function<bool(const json&)>& match) {
  for (const json& r : records(path))
    if (match(r)) return r;
  return std::nullopt;
}

SDL_Surface* load_argb(const std::string& path) {
  SDL_Surface* s = IMG_Load(path.c_str());
  if (!s) return nullptr;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  return argb;
}

Uint32 pixel_at(SDL_Surface* s, int x, int y) { return static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x]; }

bool close_colours(Uint32 a, Uint32 b, int tolerance) {
  for (int shift : {0, 8, 16})
    if (std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff)) > tolerance)
      return false;
  return true;
}

TEST(Window, WithoutAWindowSystemSaysSoAndFails) {
  const Output r = run_command({TRACESPELL_BINARY}, {{"DISPLAY", std::nullopt},
                                                     {"WAYLAND_DISPLAY", std::nullopt},
                                                     {"SDL_VIDEODRIVER", std::nullopt}});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("no window system"), std::string::npos) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

// The debug output of a window run (the ad service's event lines) is quiet
// unless asked for by option or environment; the event log keeps its
// `debug` records either way; a damaged progress file, which the user should
// hear of, is said whatever the debug output does.
TEST(Window, DebugOutputIsQuietUnlessAskedFor) {
  const fs::path dir = fs::temp_directory_path() / ("ts-quiet-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const std::string progress = (dir / "progress.json").string();
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::optional<std::string> env;  // TRACESPELL_DEBUG
    bool said;
  };
  const Case cases[] = {
      {"by default", {}, std::nullopt, false},
      {"TRACESPELL_DEBUG empty", {}, "", false},
      {"TRACESPELL_DEBUG=0", {}, "0", false},
      {"--debug", {"--debug"}, std::nullopt, true},
      {"TRACESPELL_DEBUG=1", {}, "1", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(progress) << "{\"format\":\"tracespell-progress\",\"vers";  // a damaged progress file
    const std::string log = (dir / "window.log").string(), err = (dir / "window.err").string();
    fs::remove(log);
    std::vector<std::string> argv = {TRACESPELL_BINARY, "--log", log, "--progress", progress};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    Process app(argv, {{"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "dummy"}, {"TRACESPELL_DEBUG", c.env}}, "",
                err);
    ASSERT_TRUE(eventually([&] { return read_text(log).find("Admob: ") != std::string::npos; }, 60)) << read_text(err);
    app.signal(SIGTERM);
    ASSERT_EQ(app.wait(30), 0) << read_text(err);
    const std::string said = read_text(err);
    EXPECT_EQ(said.find("tracespell: debug: Admob: {\"event\":\"initialize\"") != std::string::npos, c.said) << said;
    if (!c.said) {
      EXPECT_EQ(said.find("tracespell: debug"), std::string::npos) << said;
    }
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), c.said ? 2 : 1) << said;
    EXPECT_NE(said.find("tracespell: progress: " + progress + " is damaged"), std::string::npos) << said;
    EXPECT_NE(read_text(log).find(R"({"frame":0,"type":"debug","text":"progress: )"), std::string::npos);
    for (const auto& entry : fs::directory_iterator(dir))
      if (entry.path().filename().string().rfind("progress.json.", 0) == 0) fs::remove(entry.path());
  }
  fs::remove_all(dir);
}

class WindowUnderXvfb : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!on_path("Xvfb")) GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb): the real window is not checked";
    ASSERT_TRUE(on_path("xdotool")) << "xdotool is missing (Debian package xdotool)";
    dir_ = fs::temp_directory_path() / ("ts-window-" + std::to_string(getpid()));
    fs::create_directories(dir_);
    // A windowed app keeps the child's progress in the user's data folder:
    // each test's runs keep theirs in its own, so that none finds items done
    // (and the menu's reset button) left by another test or by real use.
    setenv("XDG_DATA_HOME", (dir_ / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
    xvfb_ = std::make_unique<Process>(
        std::vector<std::string>{"Xvfb", "-displayfd", "3", "-screen", "0", "1280x800x24", "-nolisten", "tcp"},
        EnvChanges{}, "", (dir_ / "xvfb.err").string(), true);
    const std::string number = xvfb_->read_report(20);
    ASSERT_FALSE(number.empty()) << "Xvfb did not start: " << read_text(dir_ / "xvfb.err");
    display_ = ":" + number;
  }
  void TearDown() override {
    app_.reset();
    xvfb_.reset();
    fs::remove_all(dir_);
  }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  // Starts the app in the test's X server with SDL's dummy sound, its
  // standard output and error in NAME.out and NAME.err.
  void start_app(std::vector<std::string> args, const std::string& name) {
    args.insert(args.begin(), TRACESPELL_BINARY);
    app_ = std::make_unique<Process>(
        args, EnvChanges{{"DISPLAY", display_}, {"SDL_VIDEODRIVER", std::nullopt}, {"SDL_AUDIODRIVER", "dummy"}},
        path(name + ".out"), path(name + ".err"));
  }
  Output xdotool(std::vector<std::string> args) {
    args.insert(args.begin(), "xdotool");
    return run_command(args, {{"DISPLAY", display_}}, 30);
  }
  // The window's place and size as xdotool tells them (X, Y, WIDTH, HEIGHT);
  // empty when it cannot.
  std::map<std::string, int> window_size(const std::string& window) {
    const Output geometry = xdotool({"getwindowgeometry", "--shell", window});
    std::map<std::string, int> g;
    if (geometry.status != 0) return g;
    std::stringstream fields(geometry.out);
    for (std::string field; std::getline(fields, field);)
      if (const auto eq = field.find('='); eq != std::string::npos) g[field.substr(0, eq)] = std::stoi(field.substr(eq + 1));
    return g;
  }
  // Where the 1920 x 1080 room stands in the window's picture.
  Letterbox room_box(const std::string& window) {
    std::map<std::string, int> g = window_size(window);
    return Letterbox::fit(g["WIDTH"], g["HEIGHT"], 1920, 1080);
  }

  fs::path dir_;
  std::string display_;
  std::unique_ptr<Process> xvfb_;
  std::unique_ptr<Process> app_;
};

TEST_F(WindowUnderXvfb, ShowsTheTitleReachesTheMenuTakesClicksAndReplays) {
  const std::string log = path("window.log"), rec = path("session.script"), title = path("title.png");
  app_ = std::make_unique<Process>(
      std::vector<std::string>{TRACESPELL_BINARY, "--seed", "7", "--log", log, "--record", rec},
      EnvChanges{{"DISPLAY", display_},
                 {"SDL_VIDEODRIVER", std::nullopt},
                 {"SDL_AUDIODRIVER", "dummy"},
                 {"TRACESPELL_WINDOW_SHOTS", "20:" + title}},
      path("app.out"), path("app.err"));

  const Output found = xdotool({"search", "--sync", "--name", "^tracespell$"});
  ASSERT_EQ(found.status, 0) << "no window appeared: " << read_text(path("app.err"));
  std::string window = found.out.substr(0, found.out.find('\n'));

  // What the window showed at frame 20 is the title room, letterboxed.
  ASSERT_TRUE(eventually([&] { return fs::exists(title); }, 60)) << read_text(path("app.err"));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  {
    std::ofstream(path("shot.script")) << "frames 20\nshot " << path("room.png") << "\n";
    const Output r = run_command({TRACESPELL_BINARY, "--headless", "--render", "--script", path("shot.script")}, {});
    ASSERT_EQ(r.status, 0) << r.err;
  }
  SDL_Surface* shown = load_argb(title);
  SDL_Surface* room = load_argb(path("room.png"));
  ASSERT_TRUE(shown && room);
  const Letterbox box = Letterbox::fit(shown->w, shown->h, 1920, 1080);
  // Four fifths of the 1280 x 800 screen at the room's shape: no bars.
  EXPECT_EQ(shown->w, 1024);
  EXPECT_EQ(shown->h, 576);
  int same = 0, total = 0;
  for (int ry = 30; ry < 1080; ry += 60) {
    for (int rx = 30; rx < 1920; rx += 60) {
      const int wx = static_cast<int>(box.x + rx * box.scale), wy = static_cast<int>(box.y + ry * box.scale);
      same += close_colours(pixel_at(shown, wx, wy), pixel_at(room, rx, ry), 24);
      ++total;
    }
  }
  EXPECT_GE(same, total * 9 / 10) << same << " of " << total << " sampled points match the room";
  SDL_FreeSurface(shown);
  SDL_FreeSurface(room);

  // A window of another shape: a click maps through the new letterbox. At
  // 1000 x 800 the room is scaled by 1000/1920 and starts 118.75 px down.
  ASSERT_EQ(xdotool({"windowsize", window, "1000", "800"}).status, 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  ASSERT_EQ(xdotool({"mousemove", "--window", window, "100", "200", "click", "1"}).status, 0);
  ASSERT_EQ(xdotool({"mousemove", "--window", window, "500", "400", "click", "1"}).status, 0);

  auto rooms = [&] {
    std::vector<json> out;
    for (const json& r : records(log))
      if (r["type"] == "room") out.push_back(r);
    return out;
  };
  ASSERT_TRUE(eventually([&] { return rooms().size() >= 2; }, 90)) << read_text(path("app.err"));
  EXPECT_EQ(rooms()[0], json::parse(R"({"frame":0,"type":"room","room":"rm_title"})"));
  EXPECT_EQ(rooms()[1], json::parse(R"({"frame":130,"type":"room","room":"rm_menu"})"));

  // Hidden, the app holds its frames; shown again it goes on from there.
  auto window_state = [&](const char* state) {
    return first_record(log, [&](const json& r) { return r["type"] == "window" && r["state"] == state; });
  };
  ASSERT_EQ(xdotool({"windowunmap", window}).status, 0);
  ASSERT_TRUE(eventually([&] { return window_state("paused").has_value(); }, 20));
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));
  ASSERT_EQ(xdotool({"windowmap", window}).status, 0);
  ASSERT_TRUE(eventually([&] { return window_state("resumed").has_value(); }, 20));
  EXPECT_EQ((*window_state("paused"))["frame"], (*window_state("resumed"))["frame"]);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));

  app_->signal(SIGTERM);  // SDL turns it into a quit, as closing the window does
  ASSERT_EQ(app_->wait(30), 0) << read_text(path("app.err"));

  const std::string script = read_text(rec);
  EXPECT_EQ(script.rfind("# --seed 7\n", 0), 0u) << script;
  EXPECT_NE(script.find("pointer 192 156\ndown\n"), std::string::npos) << script;
  EXPECT_NE(script.find("pointer 960 540\ndown\n"), std::string::npos) << script;

  // The recording replays headless to the same log, record for record.
  const Output replay = run_command({TRACESPELL_BINARY, "--headless", "--seed", "7", "--script", rec}, {});
  ASSERT_EQ(replay.status, 0) << replay.err;
  std::vector<json> live;
  for (const json& r : records(log))
    if (r["type"] != "window") live.push_back(r);
  std::vector<json> replayed;
  std::stringstream lines(replay.out);
  for (std::string line; std::getline(lines, line);) replayed.push_back(json::parse(line));
  EXPECT_EQ(live, replayed);
}

// A still menu sleeps between frames yet counts every one: a click after
// seconds of stillness lands in the frame its time gives (frames run from
// the first, 60 a second), not in one that sleeping skipped or came late
// to; and the session replays headless to the same log.
TEST_F(WindowUnderXvfb, AClickAfterAStillSpellLandsInTheFrameItsTimeGives) {
  const std::string log = path("window.log"), rec = path("session.script");
  start_app({"--seed", "3", "--room", "rm_menu", "--log", log, "--record", rec}, "app");
  const Output found = xdotool({"search", "--sync", "--name", "^tracespell$"});
  ASSERT_EQ(found.status, 0) << "no window appeared: " << read_text(path("app.err"));
  const std::string window = found.out.substr(0, found.out.find('\n'));
  const auto shown = [&] {
    return first_record(log, [](const json& r) { return r["type"] == "window" && r["state"] == "shown"; });
  };
  ASSERT_TRUE(eventually([&] { return shown().has_value(); }, 60)) << read_text(path("app.err"));
  const double first_frame = (*shown())["unix_time"].get<double>();  // frame 1 reached the screen
  std::this_thread::sleep_for(std::chrono::seconds(4));

  // The numbers button, (285, 470) in the room.
  const Letterbox box = room_box(window);
  const std::string x = std::to_string(static_cast<int>(box.x + 285 * box.scale));
  const std::string y = std::to_string(static_cast<int>(box.y + 470 * box.scale));
  ASSERT_EQ(xdotool({"mousemove", "--window", window, x, y}).status, 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const auto now = [] {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  };
  const double before = now();
  ASSERT_EQ(xdotool({"mousedown", "1"}).status, 0);
  const double after = now();
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  ASSERT_EQ(xdotool({"mouseup", "1"}).status, 0);
  ASSERT_TRUE(eventually([&] {
    return first_record(log, [](const json& r) { return r["type"] == "room" && r["room"] == "rm_numbers_menu_01"; })
        .has_value();
  }, 30)) << read_text(path("app.err"));
  app_->signal(SIGTERM);
  ASSERT_EQ(app_->wait(30), 0) << read_text(path("app.err"));

  // The frame the press came in: the frames the recording ran before it, and one.
  const std::string script = read_text(rec);
  long frames = 0;
  std::stringstream lines(script);
  for (std::string line; std::getline(lines, line) && line != "down";)
    if (line.rfind("frames ", 0) == 0) frames += std::stol(line.substr(7));
  ASSERT_NE(script.find("\ndown\n"), std::string::npos) << script;
  const long pressed = frames + 1;
  // Frame k is due (k - 1) / 60 s after the first, which showed a little
  // after it was due. A frame comes no sooner than its time; on a busy
  // machine the frames may fall behind by a stall's worth, never ahead.
  EXPECT_LE(pressed, std::lround((after - first_frame) * 60) + 3) << "the press waited for a later frame";
  EXPECT_GE(pressed, std::lround((before - first_frame) * 60) - 30) << "frames slept through were not run";

  const Output replay = run_command({TRACESPELL_BINARY, "--headless", "--seed", "3", "--script", rec}, {});
  ASSERT_EQ(replay.status, 0) << replay.err;
  std::vector<json> live, replayed;
  for (const json& r : records(log))
    if (r["type"] != "window") live.push_back(r);
  std::stringstream out(replay.out);
  for (std::string line; std::getline(out, line);) replayed.push_back(json::parse(line));
  EXPECT_EQ(live, replayed);
}

// A second start on the same screen with the same progress opens no second
// window: it says that one is open and exits, and the first comes to the
// front (here from hidden). Headless runs on the same progress are never
// turned away, and a window keeping another progress file is a window of its own.
TEST_F(WindowUnderXvfb, ASecondStartBringsTheFirstWindowForward) {
  const std::string log = path("first.log");
  const EnvChanges env{{"DISPLAY", display_}, {"SDL_VIDEODRIVER", std::nullopt}, {"SDL_AUDIODRIVER", "dummy"}};
  app_ = std::make_unique<Process>(std::vector<std::string>{TRACESPELL_BINARY, "--log", log}, env, path("app.out"),
                                   path("app.err"));
  const Output found = xdotool({"search", "--sync", "--name", "^tracespell$"});
  ASSERT_EQ(found.status, 0) << "no window appeared: " << read_text(path("app.err"));
  const std::string window = found.out.substr(0, found.out.find('\n'));
  auto window_state = [&](const char* state) {
    return first_record(log, [&](const json& r) { return r["type"] == "window" && r["state"] == state; });
  };
  ASSERT_TRUE(eventually([&] { return window_state("shown").has_value(); }, 60)) << read_text(path("app.err"));
  ASSERT_EQ(xdotool({"windowunmap", window}).status, 0);
  ASSERT_TRUE(eventually([&] { return window_state("paused").has_value(); }, 20));

  const Output second = run_command({TRACESPELL_BINARY, "--log", path("second.log")}, env, 60);
  EXPECT_EQ(second.status, 0) << second.err;
  EXPECT_NE(second.err.find("already open"), std::string::npos) << second.err;
  EXPECT_EQ(std::count(second.err.begin(), second.err.end(), '\n'), 1) << second.err;
  EXPECT_FALSE(fs::exists(path("second.log"))) << "it ran no session";
  ASSERT_TRUE(eventually([&] { return window_state("forward").has_value(); }, 20)) << read_text(path("app.err"));
  ASSERT_TRUE(eventually([&] { return window_state("resumed").has_value(); }, 20)) << "shown again";

  std::ofstream(path("menu.script")) << "frames 140\ndump obj_menu_btn_caps\n";
  const Output headless = run_command({TRACESPELL_BINARY, "--headless", "--script", path("menu.script"), "--progress",
                                       (dir_ / "data" / "tracespell" / "progress.json").string()},
                                      {}, 60);
  EXPECT_EQ(headless.status, 0) << headless.err;
  EXPECT_NE(headless.out.find("obj_menu_btn_caps"), std::string::npos);

  Process other({TRACESPELL_BINARY, "--progress", path("other.json"), "--log", path("other.log")}, env,
                path("other.out"), path("other.err"));
  EXPECT_TRUE(eventually([&] { return read_text(path("other.log")).find("\"shown\"") != std::string::npos; }, 60))
      << read_text(path("other.err"));
  other.signal(SIGTERM);
  EXPECT_EQ(other.wait(30), 0);

  app_->signal(SIGTERM);
  ASSERT_EQ(app_->wait(30), 0) << read_text(path("app.err"));
  // Once the first has ended, a start opens a window again.
  Process again({TRACESPELL_BINARY, "--log", path("again.log")}, env, path("again.out"), path("again.err"));
  EXPECT_TRUE(eventually([&] { return read_text(path("again.log")).find("\"shown\"") != std::string::npos; }, 60))
      << read_text(path("again.err"));
  again.signal(SIGTERM);
  EXPECT_EQ(again.wait(30), 0);
}

// A session recorded while progress exists (an item done, a reset kept to
// undo) and with the parents' settings (letter sounds) starts its recording
// with where it started: the version, the seed, the room, the progress, the
// settings. Replayed headless from the script alone (no --seed, --room,
// --progress or --settings), it writes the window's log record for record,
// through a tap on a letter tile of a word already done, which makes the
// word done only in a session without that progress, and says the letter's
// sound only in a session with those settings.
TEST_F(WindowUnderXvfb, ARecordingMadeWithProgressReplaysFromItselfAlone) {
  const std::string progress = path("progress.json");
  const std::string room = "rm_spellings_3_words_ant_obj";
  std::ofstream(progress) << R"({"format":"tracespell-progress","version":2,"items":{")" << room
                          << R"(":["trace"]}})";
  std::ofstream(progress + ".reset-20260101T000000Z")
      << R"({"format":"tracespell-progress","version":2,"items":{"rm_numbers_02":["trace","guided"]}})";
  const std::string settings = path("settings.json");
  std::ofstream(settings) << R"({"format":"tracespell-settings","version":1,"letters":"sounds"})";
  std::ofstream(path("dump.script")) << "frames 400\ndump obj_spell_obj_alpha_a\n";
  const Output dump =
      run_command({TRACESPELL_BINARY, "--headless", "--room", room, "--script", path("dump.script")}, {});
  std::optional<json> button;
  std::stringstream lines(dump.out);
  for (std::string line; std::getline(lines, line);)
    if (const json r = json::parse(line); r["type"] == "instance" && r["bbox"].is_array()) button = r;
  ASSERT_TRUE(button) << "no letter tile: " << dump.out << dump.err;

  const std::string log = path("live.log"), rec = path("session.script");
  start_app({"--room", room, "--progress", progress, "--settings", settings, "--log", log, "--record", rec}, "app");
  // The word is said by its picture, then by its tile once every tile has popped in.
  const auto said_twice = [&] {
    const std::string text = read_text(log);
    const auto first = text.find("\"sound\":\"snd_ant\"");
    return first != std::string::npos && text.find("\"sound\":\"snd_ant\"", first + 1) != std::string::npos;
  };
  ASSERT_TRUE(eventually(said_twice, 120)) << read_text(path("app.err"));
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const Output found = xdotool({"search", "--sync", "--name", "^tracespell$"});
  ASSERT_EQ(found.status, 0) << read_text(path("app.err"));
  const std::string window = found.out.substr(0, found.out.find('\n'));
  const Letterbox box = room_box(window);
  const auto& b = (*button)["bbox"];
  const int wx = static_cast<int>(box.x + (b[0].get<double>() + b[2].get<double>()) / 2 * box.scale);
  const int wy = static_cast<int>(box.y + (b[1].get<double>() + b[3].get<double>()) / 2 * box.scale);
  ASSERT_EQ(xdotool({"mousemove", "--window", window, std::to_string(wx), std::to_string(wy), "click", "1"}).status, 0);
  ASSERT_TRUE(eventually([&] { return read_text(log).find("\"priority\":0") != std::string::npos; }, 30))
      << "the click reached no tile: " << read_text(log);
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));
  app_->signal(SIGTERM);
  ASSERT_EQ(app_->wait(30), 0) << read_text(path("app.err"));

  const std::string script = read_text(rec);
  EXPECT_NE(script.find("\nversion "), std::string::npos) << script;
  EXPECT_NE(script.find("\nseed "), std::string::npos) << script;
  EXPECT_NE(script.find("\nroom " + room + "\n"), std::string::npos) << script;
  EXPECT_NE(script.find(R"(progress {"done":{")" + room +
                        R"(":["trace"]},"undo":{"rm_numbers_02":["trace","guided"]}})"),
            std::string::npos)
      << script;
  EXPECT_NE(script.find("\nsettings {\"letters\":\"sounds\","), std::string::npos) << script;
  EXPECT_EQ(read_text(log).find("\"type\":\"progress\""), std::string::npos) << "the word was done already";
  EXPECT_NE(read_text(log).find("\"sound\":\"snd_letter_sound_a\""), std::string::npos) << read_text(log);
  std::vector<json> live;
  for (const json& r : records(log))
    if (r["type"] != "window") live.push_back(r);
  const auto replayed = [&](const std::string& file) {
    const Output replay = run_command({TRACESPELL_BINARY, "--headless", "--script", file}, {});
    EXPECT_EQ(replay.status, 0) << replay.err;
    std::vector<json> out;
    std::stringstream text(replay.out);
    for (std::string line; std::getline(text, line);) out.push_back(json::parse(line));
    return out;
  };
  EXPECT_EQ(replayed(rec), live);
  // Without its progress line the same tap makes the word done.
  std::ofstream(path("bare.script")) << std::regex_replace(script, std::regex("\nprogress [^\n]*"), "");
  EXPECT_NE(replayed(path("bare.script")), live);
  // Without its settings line the tiles say the letters' names.
  std::ofstream(path("named.script")) << std::regex_replace(script, std::regex("\nsettings [^\n]*"), "");
  EXPECT_NE(replayed(path("named.script")), live);
}

// The strokes of a tracing room's glyph in room pixels, as the content's
// stroke file holds them ("room NAME", then a line "stroke x,y x,y ..." a
// stroke).
std::vector<std::vector<std::pair<double, double>>> glyph_strokes(const std::string& room) {
  std::vector<std::vector<std::pair<double, double>>> strokes;
  std::ifstream file(std::string(TRACESPELL_TEST_ASSETS) + "/data/tracing_paths.txt");
  bool in_room = false;
  for (std::string line; std::getline(file, line);) {
    std::stringstream words(line);
    std::string head;
    if (!(words >> head) || head[0] == '#') continue;
    if (head == "room") {
      std::string name;
      words >> name;
      in_room = name == room;
      continue;
    }
    if (!in_room || head != "stroke") continue;
    auto& stroke = strokes.emplace_back();
    for (std::string xy; words >> xy;)
      stroke.emplace_back(std::stod(xy.substr(0, xy.find(','))), std::stod(xy.substr(xy.find(',') + 1)));
  }
  return strokes;
}

// Writing in the free step with the mouse of a real window: a zigzag over
// the glyph's place is judged "again", then the letter written from its
// strokes' starts is judged "accepted", each judgement a
// `writing` record of the window's event log, and the free step is done.
TEST_F(WindowUnderXvfb, WritingWithTheMouseInTheFreeStepIsJudged) {
  const std::string room = "rm_alphabet_caps_l";
  const auto strokes = glyph_strokes(room);
  ASSERT_FALSE(strokes.empty()) << "no strokes for " << room;
  const std::string log = path("live.log");
  start_app({"--room", room, "--step", "free", "--log", log}, "app");
  const Output found = xdotool({"search", "--sync", "--name", "^tracespell$"});
  ASSERT_EQ(found.status, 0) << read_text(path("app.err"));
  const std::string window = found.out.substr(0, found.out.find('\n'));
  ASSERT_TRUE(eventually([&] { return read_text(log).find("\"state\":\"shown\"") != std::string::npos; }, 60))
      << read_text(path("app.err"));
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const Letterbox box = room_box(window);
  const auto move = [&](double x, double y) {
    return xdotool({"mousemove", "--window", window, std::to_string(static_cast<int>(box.x + x * box.scale)),
                    std::to_string(static_cast<int>(box.y + y * box.scale))})
               .status == 0;
  };
  // Each stroke pressed at its first point, moved along in steps of 25 room
  // pixels or less, and let go at its last.
  const auto write = [&](const std::vector<std::vector<std::pair<double, double>>>& paths) {
    for (const auto& path : paths) {
      ASSERT_TRUE(move(path.front().first, path.front().second));
      ASSERT_EQ(xdotool({"mousedown", "1"}).status, 0);
      for (std::size_t i = 1; i < path.size(); ++i) {
        const auto [ax, ay] = path[i - 1];
        const auto [bx, by] = path[i];
        const int n = std::max(1, static_cast<int>(std::hypot(bx - ax, by - ay) / 25));
        for (int k = 1; k <= n; ++k) ASSERT_TRUE(move(ax + (bx - ax) * k / n, ay + (by - ay) * k / n));
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      ASSERT_EQ(xdotool({"mouseup", "1"}).status, 0);
    }
  };
  const auto verdicts = [&] {
    std::vector<std::string> out;
    for (const json& r : records(log))
      if (r["type"] == "writing") out.push_back(r["verdict"]);
    return out;
  };
  // A zigzag across the glyph's box, in as many strokes as the glyph has.
  double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
  for (const auto& stroke : strokes)
    for (const auto& [x, y] : stroke) left = std::min(left, x), right = std::max(right, x), top = std::min(top, y),
                                      bottom = std::max(bottom, y);
  std::vector<std::vector<std::pair<double, double>>> zigzag(strokes.size());
  const int rows = 12 * static_cast<int>(strokes.size());
  for (int i = 0; i <= rows; ++i)
    zigzag[std::min<std::size_t>(i / 12, strokes.size() - 1)].emplace_back(i % 2 ? right : left,
                                                                          top + (bottom - top) * i / rows);
  write(zigzag);
  ASSERT_TRUE(eventually([&] { return verdicts().size() == 1; }, 30)) << read_text(log);
  EXPECT_EQ(verdicts(), std::vector<std::string>{"again"});
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // the ink fades and the hint shows the road
  write(strokes);
  ASSERT_TRUE(eventually([&] { return verdicts().size() == 2; }, 30)) << read_text(log);
  EXPECT_EQ(verdicts(), (std::vector<std::string>{"again", "accepted"}));
  EXPECT_TRUE(eventually(
      [&] { return read_text(log).find(R"("type":"progress","item":"rm_alphabet_caps_l","step":"free")") != std::string::npos; },
      30))
      << read_text(log);
}

// The display lost in the middle of a recorded session (the X server gone):
// one line says so (not Xlib's report), and the recording is there and
// replays to where the session was.
TEST_F(WindowUnderXvfb, ARecordingOutlivesTheDisplay) {
  const std::string log = path("lost.log"), rec = path("lost.script");
  start_app({"--seed", "3", "--log", log, "--record", rec}, "lost");
  ASSERT_TRUE(eventually([&] { return read_text(log).find("\"room\":\"rm_menu\"") != std::string::npos; }, 120))
      << read_text(path("lost.err"));
  xvfb_->signal(SIGKILL);
  const auto status = app_->wait(60);
  ASSERT_TRUE(status.has_value()) << "the app outlived its display";
  EXPECT_EQ(*status, 1);
  const std::string said = read_text(path("lost.err"));
  EXPECT_EQ(said.rfind("tracespell: the display went away (the X server ended or the connection to it broke); the app ends\n", 0),
            0u)
      << said;
  EXPECT_EQ(said.find("XIO"), std::string::npos) << said;
  const std::string script = read_text(rec);
  EXPECT_GE(frames_in(script), 130) << script;
  const Output replay = run_command({TRACESPELL_BINARY, "--headless", "--seed", "3", "--script", rec}, {});
  ASSERT_EQ(replay.status, 0) << replay.err;
  EXPECT_NE(replay.out.find(R"({"frame":130,"type":"room","room":"rm_menu"})"), std::string::npos) << replay.out;
}

// The content is checked while the window opens and the first room's
// picture is decoded: the title picture cut short still stops the app before
// any frame is shown, named, and that fault is said before a missing window
// system would be. With a display, it is also shown in a message box, which
// the app waits on until it is closed.
TEST_F(WindowUnderXvfb, ADamagedTitlePictureStopsTheAppBeforeAnyFrame) {
  const fs::path from = TRACESPELL_TEST_ASSETS, assets = dir_ / "assets";
  fs::create_directories(assets);
  for (const auto& entry : fs::recursive_directory_iterator(from)) {
    const fs::path to = assets / fs::relative(entry.path(), from);
    if (entry.is_directory()) {
      fs::create_directories(to);
    } else {
      fs::create_symlink(entry.path(), to);
    }
  }
  const fs::path title = assets / "sprites" / "spr_title_0.png";
  fs::remove(title);
  fs::copy_file(from / "sprites" / "spr_title_0.png", title);
  fs::resize_file(title, fs::file_size(title) / 2);
  for (const bool display : {true, false}) {
    SCOPED_TRACE(display ? "under Xvfb" : "without a window system");
    const std::string log = path(display ? "shown.log" : "none.log");
    Output r;
    {
      Process app({TRACESPELL_BINARY, "--assets", assets.string(), "--log", log},
                  {{"DISPLAY", display ? std::optional(display_) : std::nullopt},
                   {"WAYLAND_DISPLAY", std::nullopt},
                   {"SDL_VIDEODRIVER", std::nullopt},
                   {"SDL_AUDIODRIVER", "dummy"}},
                  path("fault.out"), path("fault.err"));
      if (display) {
        // SDL's box, found by its title in the window tree, closed with Return.
        std::string box;
        const auto box_shown = [&] {
          const Output tree = run_command({"xwininfo", "-root", "-tree"}, {{"DISPLAY", display_}});
          const auto title = tree.out.find("\"tracespell cannot start\"");
          if (title == std::string::npos) return false;
          std::istringstream line(tree.out.substr(tree.out.rfind('\n', title) + 1));
          line >> box;
          return true;
        };
        ASSERT_TRUE(eventually(box_shown, 60)) << "no message box: " << read_text(path("fault.err"));
        ASSERT_EQ(xdotool({"key", "--window", box, "Return"}).status, 0);
      }
      const auto status = app.wait(60);
      ASSERT_TRUE(status.has_value()) << "the app did not end";
      r.status = *status;
      r.err = read_text(path("fault.err"));
    }
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(title.string() + ": cut short"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("window system"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("libpng"), std::string::npos) << "the damaged file was decoded: " << r.err;
    for (const json& record : records(log)) EXPECT_NE(record["type"], "window") << record;
  }
}

// Full screen asked for where no window manager can grant it: the window
// keeps its size, the whole room is shown letterboxed in it, and a click on
// the "20" button of a numbers page, put on the screen through the window's
// real geometry, opens rm_numbers_20 (the button farthest from the window's
// corner, which a mapping at the asked-for size misses most).
TEST_F(WindowUnderXvfb, FullScreenNotGrantedKeepsThePictureAndClicksOnTheButtons) {
  std::ofstream(path("dump.script")) << "dump obj_numbers_btn_20\n";
  const Output dump = run_command(
      {TRACESPELL_BINARY, "--headless", "--room", "rm_numbers_menu_01", "--script", path("dump.script")}, {});
  ASSERT_EQ(dump.status, 0) << dump.err;
  std::optional<json> button;
  std::stringstream lines(dump.out);
  for (std::string line; std::getline(lines, line);) {
    const json r = json::parse(line);
    if (r["type"] == "instance" && r["kind"] == "obj_numbers_btn_20" && r["bbox"].is_array()) button = r;
  }
  ASSERT_TRUE(button) << dump.out;
  const double rx = ((*button)["bbox"][0].get<double>() + (*button)["bbox"][2].get<double>()) / 2;
  const double ry = ((*button)["bbox"][1].get<double>() + (*button)["bbox"][3].get<double>()) / 2;

  const std::string log = path("window.log"), shot = path("shown.png");
  app_ = std::make_unique<Process>(
      std::vector<std::string>{TRACESPELL_BINARY, "--fullscreen", "--room", "rm_numbers_menu_01", "--log", log},
      EnvChanges{{"DISPLAY", display_},
                 {"SDL_VIDEODRIVER", std::nullopt},
                 {"SDL_AUDIODRIVER", "dummy"},
                 {"TRACESPELL_WINDOW_SHOTS", "10:" + shot}},
      path("app.out"), path("app.err"));
  const Output found = xdotool({"search", "--sync", "--name", "^tracespell$"});
  ASSERT_EQ(found.status, 0) << "no window appeared: " << read_text(path("app.err"));
  const std::string window = found.out.substr(0, found.out.find('\n'));
  ASSERT_TRUE(eventually([&] { return fs::exists(shot); }, 60)) << read_text(path("app.err"));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));

  std::map<std::string, int> g = window_size(window);
  ASSERT_FALSE(g.empty());
  EXPECT_EQ(g["WIDTH"], 1024) << "the request was not granted: the window keeps its size";
  EXPECT_EQ(g["HEIGHT"], 576);
  // What the app drew fills that window, not the screen it asked for.
  SDL_Surface* shown = load_argb(shot);
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->w, g["WIDTH"]);
  EXPECT_EQ(shown->h, g["HEIGHT"]);
  SDL_FreeSurface(shown);

  const Letterbox box = Letterbox::fit(g["WIDTH"], g["HEIGHT"], 1920, 1080);
  const int x = static_cast<int>(std::lround(box.x + rx * box.scale));
  const int y = static_cast<int>(std::lround(box.y + ry * box.scale));
  ASSERT_EQ(xdotool({"mousemove", "--window", window, std::to_string(x), std::to_string(y), "click", "1"}).status, 0);
  const auto opened = [&] {
    return first_record(log, [](const json& r) { return r["type"] == "room" && r["room"] != "rm_numbers_menu_01"; });
  };
  ASSERT_TRUE(eventually([&] { return opened().has_value(); }, 60)) << read_text(path("app.err"));
  EXPECT_EQ((*opened())["room"], "rm_numbers_20");

  app_->signal(SIGTERM);
  ASSERT_EQ(app_->wait(30), 0) << read_text(path("app.err"));
  const std::string err = read_text(path("app.err"));
  EXPECT_NE(err.find("no window manager to grant full screen"), std::string::npos) << err;

  // Started on a menu page, the window's run sets the ad service up for
  // children first, at the start and once, before the page's banner.
  std::vector<std::string> calls;
  for (const json& r : records(log))
    if (r["type"] == "ad") calls.push_back(r["call"]);
  ASSERT_GE(calls.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 5),
            (std::vector<std::string>{"initialize", "banner_unit", "interstitial_unit", "child_directed",
                                      "create_banner"}));
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "initialize"), 1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "child_directed"), 1);
}

// F11's choice is the parents' full-screen setting too: it is written to the
// settings file in the user's configuration folder (and logged), and the next
// start asks for full screen before its first frame. (Xvfb has no window
// manager to grant it: the app says so, which shows it was asked.) A
// recording of the session holds the change, and its replay logs it at the
// same frame.
TEST_F(WindowUnderXvfb, FullScreenFromF11IsRememberedAndAskedForAtTheNextStart) {
  const std::string settings = path("config") + "/tracespell/settings.json";
  const auto start = [&](const std::string& name) {
    start_app({"--room", "rm_menu", "--log", path(name + ".log"), "--record", path(name + ".script")}, name);
    const Output found = xdotool({"search", "--sync", "--name", "^tracespell$"});
    EXPECT_EQ(found.status, 0) << "no window appeared: " << read_text(path(name + ".err"));
    return found.out.substr(0, found.out.find('\n'));
  };
  const auto stop = [&](const std::string& name) {
    app_->signal(SIGTERM);
    EXPECT_EQ(app_->wait(30), 0) << read_text(path(name + ".err"));
    app_.reset();
    return read_text(path(name + ".err"));
  };

  const std::string window = start("first");
  ASSERT_TRUE(eventually([&] { return first_record(path("first.log"), [](const json& r) { return r["type"] == "window"; }).has_value(); }, 60));
  EXPECT_FALSE(fs::exists(settings)) << "nothing is written before a change";
  ASSERT_EQ(xdotool({"key", "--window", window, "F11"}).status, 0);
  const auto changed = [&] {
    return first_record(path("first.log"), [](const json& r) { return r["type"] == "setting"; });
  };
  ASSERT_TRUE(eventually([&] { return changed().has_value(); }, 30)) << read_text(path("first.err"));
  EXPECT_EQ((*changed())["name"], "fullscreen");
  EXPECT_EQ((*changed())["value"], "on");
  const std::string first_err = stop("first");
  EXPECT_EQ(json::parse(read_text(settings))["fullscreen"], "on");
  EXPECT_NE(read_text(path("first.script")).find("\nsetting fullscreen on\n"), std::string::npos)
      << read_text(path("first.script"));
  const Output replay = run_command({TRACESPELL_BINARY, "--headless", "--script", path("first.script")}, {});
  ASSERT_EQ(replay.status, 0) << replay.err;
  std::vector<json> live, replayed;
  for (const json& r : records(path("first.log")))
    if (r["type"] != "window") live.push_back(r);
  std::stringstream lines(replay.out);
  for (std::string line; std::getline(lines, line);) replayed.push_back(json::parse(line));
  EXPECT_EQ(replayed, live);

  start("second");
  ASSERT_TRUE(eventually([&] { return read_text(path("second.err")).find("no window manager to grant full screen") != std::string::npos; }, 60))
      << "the second start asks for full screen by itself: " << read_text(path("second.err"));
  stop("second");
  EXPECT_EQ(first_record(path("second.log"), [](const json& r) { return r["type"] == "setting"; }), std::nullopt)
      << "what the file holds at start is no change";
}

}  // namespace
}  // namespace ts::test
