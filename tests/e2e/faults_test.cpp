// Damaged content and hostile input through the real binary: each gives
// its exit status and one clear message naming what is wrong and where,
// with no raw control byte copied to the terminal, and never a crash or a
// hang. And what used to go wrong quietly now runs as it should.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>

#include "support/harness.hpp"

namespace ts {
namespace {

namespace fs = std::filesystem;
using test::run_binary;

// A copy of the build's assets made of links to its files, in which a test
// replaces, removes or damages what it needs.
class AssetsCopy {
 public:
  AssetsCopy() {
    char name[] = "/tmp/tracespell-faults-XXXXXX";
    dir_ = mkdtemp(name);
    link_all(TRACESPELL_TEST_ASSETS, dir_);
  }
  ~AssetsCopy() { fs::remove_all(dir_); }
  AssetsCopy(const AssetsCopy&) = delete;
  AssetsCopy& operator=(const AssetsCopy&) = delete;

  std::string dir() const { return dir_.string(); }
  std::string path(const std::string& rel) const { return (dir_ / rel).string(); }

  // Makes `rel` a file of its own (its folders made real), with `text`.
  void write(const std::string& rel, const std::string& text) {
    own(rel);
    std::ofstream(dir_ / rel, std::ios::binary) << text;
  }
  void remove(const std::string& rel) { own(rel); }
  void fifo(const std::string& rel) {
    own(rel);
    ASSERT_EQ(mkfifo(path(rel).c_str(), 0644), 0);
  }
  // The build's file with every line whose first word is `word` left out.
  void drop_line(const std::string& rel, const std::string& word) {
    std::ifstream in(fs::path(TRACESPELL_TEST_ASSETS) / rel);
    std::ostringstream kept;
    for (std::string line; std::getline(in, line);)
      if (line.substr(0, line.find(' ')) != word) kept << line << "\n";
    write(rel, kept.str());
  }
  // The build's file with the first `from` in it made `to`.
  void edit(const std::string& rel, const std::string& from, const std::string& to) {
    std::ifstream in(fs::path(TRACESPELL_TEST_ASSETS) / rel);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    write(rel, text.replace(at, from.size(), to));
  }
  // Every layout file emptied.
  void empty_layouts() {
    for (const auto& entry : fs::directory_iterator(fs::path(TRACESPELL_TEST_ASSETS) / "rooms"))
      write("rooms/" + entry.path().filename().string(), "");
  }

 private:
  static void link_all(const fs::path& from, const fs::path& to) {
    for (const auto& entry : fs::directory_iterator(from)) fs::create_symlink(entry.path(), to / entry.path().filename());
  }
  // Removes `rel`, first turning each linked folder above it into a real
  // folder of links.
  void own(const std::string& rel) {
    fs::path at = dir_;
    const fs::path built = TRACESPELL_TEST_ASSETS;
    fs::path inside;
    const fs::path whole(rel);
    for (auto it = whole.begin(); std::next(it) != whole.end(); ++it) {
      inside /= *it;
      at /= *it;
      if (fs::is_symlink(at)) {
        fs::remove(at);
        fs::create_directory(at);
        link_all(built / inside, at);
      }
    }
    fs::remove(dir_ / rel);
  }

  fs::path dir_;
};

struct Fault {
  const char* name;
  std::function<void(AssetsCopy&)> damage;  // null: the build's assets as they are
  std::vector<std::string> args;            // after --headless --assets DIR
  std::string input;                        // standard input
  int status;
  std::string message;  // part of standard error
};
void PrintTo(const Fault& f, std::ostream* os) { *os << f.name; }

std::string deep_json(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

const std::string kTap = "frames 1\ntap obj_title 4294967296\n";

// Edits the content manifest.
std::function<void(AssetsCopy&)> manifest(std::string from, std::string to) {
  return [=](AssetsCopy& a) { a.edit("data/content.json", from, to); };
}

const Fault kFaults[] = {
    // Content that is missing, emptied or not a file.
    {"EmptiedFlowLayout", [](AssetsCopy& a) { a.write("rooms/flow.layout", ""); }, {}, "frames 1\n", 1,
     "no layout file places anything in room rm_title"},
    {"MissingFlowLayout", [](AssetsCopy& a) { a.remove("rooms/flow.layout"); }, {}, "frames 1\n", 1,
     "no layout file places anything in room rm_title"},
    {"EveryLayoutEmptied", [](AssetsCopy& a) { a.empty_layouts(); }, {}, "frames 1\n", 1,
     "no layout file places anything in room"},
    {"LayoutFileIsAFifo", [](AssetsCopy& a) { a.fifo("rooms/flow.layout"); }, {}, "", 1,
     "rooms/flow.layout: not a regular file"},
    {"SpriteTableIsAFifo", [](AssetsCopy& a) { a.fifo("sprites.txt"); }, {}, "", 1, "sprites.txt: not a regular file"},
    {"SpriteImageIsAFifo", [](AssetsCopy& a) { a.fifo("sprites/spr_title_0.png"); }, {}, "", 1,
     "spr_title_0.png: cannot be read: not a regular file"},
    {"LayoutFileIsAFolder", [](AssetsCopy& a) { a.remove("rooms/flow.layout"); fs::create_directory(a.path("rooms/flow.layout")); },
     {}, "", 1, "rooms/flow.layout: not a regular file"},
    {"ControlBytesInALayoutAreNotCopied",
     [](AssetsCopy& a) { a.write("rooms/zz.layout", std::string("room rm_menu\nobj_\x1b[31mred\x01 1 2\n")); }, {}, "",
     1, "unknown object kind 'obj_\\x1b[31mred\\x01'"},
    // The content manifest damaged.
    {"ManifestMissing", [](AssetsCopy& a) { a.remove("data/content.json"); }, {}, "", 1,
     "data/content.json: missing"},
    {"ManifestThatIsNotJson", manifest("\"sections\": [", "\"sections\": [,"), {}, "", 1,
     "data/content.json:3: not valid JSON: syntax error"},
    {"ManifestWithAnUnknownSection", manifest("\"section\": \"caps\"", "\"section\": \"capitals\""), {}, "", 1,
     "content.json: sections[1].section: unknown section 'capitals' (the sections are numbers, caps, small, words)"},
    {"ManifestWithAnItemTwice", manifest("{\"item\": \"2\", \"glyph\": \"2\"", "{\"item\": \"1\", \"glyph\": \"2\""),
     {}, "", 1, "content.json: sections[0].items[1].item: item '1' is given twice in its section"},
    {"ManifestWithARoomTwice", manifest("\"room\": \"rm_numbers_02\"", "\"room\": \"rm_numbers_01\""), {}, "", 1,
     "content.json: sections[0].items[1].room: room rm_numbers_01 is named twice"},
    {"ManifestWithAPageThatIsTheMenu", manifest("\"room\": \"rm_numbers_menu_01\"", "\"room\": \"rm_menu\""), {},
     "", 1, "content.json: sections[0]: room rm_menu is in the room order already"},
    {"ManifestWithAWordWithoutAPicture", manifest("\"picture\": [[\"1f41c\", 1, 0.5, 0.5]], ", ""), {}, "", 1,
     "content.json: sections[3].items[0].picture: missing"},
    {"ManifestWithABadPictureLayer", manifest("[\"1f41c\", 1, 0.5, 0.5]", "[\"1f41c\", 1, 0.5]"), {}, "", 1,
     "content.json: sections[3].items[0].picture[0]: a layer is [picture name, size, centre x, centre y]"},
    {"ManifestWithAWordOfFourLetters", manifest("{\"item\": \"ant\"", "{\"item\": \"ants\""), {}, "", 1,
     "content.json: sections[3].items[0].item: 'ants' is not a word of three small letters"},
    {"ManifestWithAMisspeltField", manifest("\"glyph\": \"7\"", "\"glyf\": \"7\""), {}, "", 1,
     "content.json: sections[0].items[6].glyph: missing"},
    {"ManifestWithAFieldNoOneReads", manifest("\"section\": \"numbers\",", "\"section\": \"numbers\", \"colour\": 1,"),
     {}, "", 1, "content.json: sections[0].colour: unknown field"},
    {"ManifestWithPagesThatDoNotAddUp", manifest("\"items\": 20}", "\"items\": 21}"), {}, "", 1,
     "content.json: sections[0].pages: the pages show 101 items, the section has 100"},
    {"ManifestWithAKindTheAppHas", manifest("\"tab\": \"obj_home_btn_1_to_20\"", "\"tab\": \"obj_close_btn\""), {},
     "", 1, "kind obj_close_btn is registered twice (the content names a kind the app has already)"},
    {"ManifestWithABlendThatIsNotAFlag", manifest("\"say\": \"eye\", \"blend\": false", "\"say\": \"eye\", \"blend\": 0"),
     {}, "", 1, "content.json: sections[3].items[8].blend: is not true or false"},
    {"ManifestWithBadLetterSounds", manifest("\"letter_sounds\": \"snd_letter_sound_\"", "\"letter_sounds\": \"letter sound\""),
     {}, "", 1, "content.json: sections[1].letter_sounds: 'letter sound' is not a name"},
    {"ManifestWithABadSoundName", manifest("\"sound\": \"snd_number_7\"", "\"sound\": \"Snd 7\""), {}, "", 1,
     "content.json: sections[0].items[6].sound: 'Snd 7' is not a name"},
    // Names the code uses at run time, missing from the tables: an invisible
    // button, a blank palette or a silent room if they got past start-up.
    {"SpriteOfARegisteredKindMissing", [](AssetsCopy& a) { a.drop_line("sprites.txt", "spr_refresh_btn"); }, {}, "",
     1, "sprites.txt: lacks sprite spr_refresh_btn, which obj_refresh_btn is drawn with"},
    {"SpriteOfAnItemButtonMissing", [](AssetsCopy& a) { a.drop_line("sprites.txt", "spr_numbers_btn_7"); }, {}, "",
     1, "rooms/nav.layout:22: kind obj_numbers_btn_7 has sprite 'spr_numbers_btn_7', which the sprite table lacks"},
    {"SpriteTheCodeDrawsMissing", [](AssetsCopy& a) { a.drop_line("sprites.txt", "spr_colors"); }, {}, "", 1,
     "sprites.txt: lacks sprite spr_colors, which obj_tracer draws"},
    {"SoundTheCodePlaysMissing", [](AssetsCopy& a) { a.drop_line("sounds.txt", "snd_yeah"); }, {}, "", 1,
     "sounds.txt: lacks sound snd_yeah, which obj_tracer plays"},
    {"SoundOfAWordMissing", [](AssetsCopy& a) { a.drop_line("sounds.txt", "snd_ant"); }, {}, "", 1,
     "sounds.txt: lacks sound snd_ant, which obj_spelling_obj_ant ("},
    {"SoundRenamedInTheManifest", manifest("\"sound\": \"snd_number_7\"", "\"sound\": \"snd_number_07\""), {}, "",
     1, "sounds.txt: lacks sound snd_number_07, which obj_numbers_audio ("},
    // Replacement recordings.
    {"SoundsFolderThatIsNotThere", nullptr, {"--sounds", "/nonexistent/sounds"}, "", 2,
     "--sounds (or TRACESPELL_SOUNDS): no folder named '/nonexistent/sounds'"},
    // Writes that fail.
    {"LogOnAFullDisk", nullptr, {"--log", "/dev/full"}, "frames 200\n", 1, "cannot write log /dev/full"},
    {"ShotOnAFullDisk", nullptr, {"--render"}, "frames 1\nshot /dev/full\n", 1, "line 2: shot: cannot write /dev/full"},
    // Hostile script lines.
    {"ShotBeforeTheFirstFrame", nullptr, {"--render"}, "shot /tmp/tracespell-never.png\n", 2,
     "line 1: shot: no frame has been drawn yet"},
    {"AdJsonNestedTooDeep", nullptr, {}, "ad {\"type\":\"AdMob\",\"x\":" + deep_json(70000) + "}\n", 2,
     "line 1: ad: the JSON is nested deeper than 256 levels"},
    {"TapIndexBeyondAnInt", nullptr, {}, kTap, 2, "line 2: tap: instance index '4294967296' is too large"},
    {"MonkeyFramesAtTheLongLimit", nullptr, {"--monkey", "9223372036854775807"}, "", 2,
     "--monkey 9223372036854775807: at most 1000000000000 frames"},
    {"ScriptThatIsAFolder", nullptr, {"--script", "/tmp"}, "", 1, "cannot read script /tmp: it is a folder"},
    {"ScriptOfOneEndlessLine", nullptr, {"--script", "/dev/zero"}, "", 2,
     "/dev/zero: line 1: the line is longer than 1048576 bytes"},
    {"ControlBytesInAScriptLineAreNotCopied", nullptr, {}, std::string("frames 1\x1b[2J\0x\n", 15), 2,
     "line 1: frame count '1\\x1b[2J\\x00x' is not a whole number"},
    // Bytes that are not UTF-8 (a lone continuation byte, a cut sequence, an
    // overlong form, a surrogate) and a C1 control (CSI) are escaped; a whole
    // character of another script is kept.
    {"BytesThatAreNotUtf8AreEscaped", nullptr, {}, "frames 1\x80\xc3(\xc0\xaf\xed\xa0\x80\xc2\x9b" "2J\xc3\xa9\n", 2,
     "line 1: frame count '1\\x80\\xc3(\\xc0\\xaf\\xed\\xa0\\x80\\xc2\\x9b2J\xc3\xa9' is not a whole number"},
    {"AnUnknownCommandCutInTheMiddleOfACharacter", nullptr, {}, "\xe2\x82\n", 2, "line 1: unknown command '\\xe2\\x82'"},
};

// Well-formed UTF-8 (no overlong forms, surrogates or cut sequences) with
// no C1 control character in it.
bool utf8_without_c1(const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
    const std::size_t n = b(0) < 0x80 ? 1 : (b(0) >> 5) == 6 ? 2 : (b(0) >> 4) == 14 ? 3 : (b(0) >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > text.size()) return false;
    std::uint32_t code = n == 1 ? b(0) : b(0) & (0x7f >> n);
    for (std::size_t k = 1; k < n; ++k) {
      if ((b(k) & 0xc0) != 0x80) return false;
      code = (code << 6) | (b(k) & 0x3f);
    }
    static constexpr std::uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kLeast[n] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff) || (code >= 0x80 && code <= 0x9f))
      return false;
    i += n;
  }
  return true;
}

class Faults : public ::testing::TestWithParam<Fault> {};

TEST_P(Faults, GiveTheirStatusAndOneMessageNamingWhatIsWrong) {
  const Fault& f = GetParam();
  AssetsCopy assets;
  if (f.damage) f.damage(assets);
  std::vector<std::string> args = {"--headless", "--assets", assets.dir()};
  args.insert(args.end(), f.args.begin(), f.args.end());
  const auto r = run_binary(args, f.input);
  EXPECT_EQ(r.status, f.status) << r.err;
  EXPECT_NE(r.err.find(f.message), std::string::npos) << r.err;
  EXPECT_TRUE(std::none_of(r.err.begin(), r.err.end(), [](char c) {
    return (static_cast<unsigned char>(c) < 0x20 && c != '\n') || c == 0x7f;
  })) << r.err;
  EXPECT_TRUE(utf8_without_c1(r.err)) << r.err;
}

INSTANTIATE_TEST_SUITE_P(Cases, Faults, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

// `#` after white space starts a comment, but an `ad` line's JSON is taken
// whole, `#` and all.
TEST(Faults, AHashInsideAnAdLinesJsonIsPartOfIt) {
  const auto r = run_binary({"--headless", "--room", "rm_menu"}, "frames 1 # one frame\n"
                                            "ad {\"type\":\"AdMob\",\"event\":\"x#1 #2\"}\n"
                                            "frames 1\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find(R"(Admob: {\"event\":\"x#1 #2\",\"type\":\"AdMob\"})"), std::string::npos) << r.out;
}

// A pointer that jumps far beyond the room while held costs no more than
// one that crosses it: the run ends, with the stroke's part in the room
// painted and checked.
TEST(Faults, APointerJumpOfAnyLengthEndsItsFrame) {
  for (const char* far : {"1e7 0", "1e300 0", "-1e300 1e300"}) {
    const auto r = run_binary({"--headless", "--room", "rm_test_tracing", "--render"},
                              std::string("frames 25\npointer 0 0\ndown\nframes 1\npointer ") + far +
                                  "\nframes 1\npointer 0 0\nframes 1\nup\nframes 1\ndump obj_tracer\n");
    EXPECT_EQ(r.status, 0) << far << ": " << r.err;
    EXPECT_NE(r.out.find("\"kind\":\"obj_tracer\""), std::string::npos) << far;
  }
}

}  // namespace
}  // namespace ts
