// The palette: taps choose a swatch when released less than 12 px above or
// below the y where the press reached the sidebar (a trembling finger still
// taps); longer moves scroll it within its limits and choose nothing. Every
// case holds mirrored with the palette on the left (the parents' setting).
#include <gtest/gtest.h>

#include "tracing_fixture.hpp"

namespace ts::tracing {
namespace {

using test::TraceRoom;

// One scripted gesture and the state it must leave behind. A row runs once with the palette on
// each side, so its positions are written for the palette on the right, and its colour and scroll
// must hold for both.
struct TapCase {
  const char* name;
  const char* room;
  const char* script;
  // The brush colour after the script. A room starts with kBrushColors[0], so a row that expects
  // it means nothing was chosen, unless its script picked another colour first, as the top limit
  // row does with green to make the choice of slot 0 visible.
  Colour chosen;
  // The final scroll, zero or negative. The slot under a pointer follows from y - scroll, in steps
  // of 192 px: with scroll -648 a press at y 895 lies at 1543, in slot 8, while y 884 lies at
  // 1532, in slot 7.
  double scroll;
};

// W = 1920, so the sidebar begins at x = 1728; rm_test_tracing is 1080 tall,
// rm_test_tracing_tall 2000.
const TapCase kTapCases[] = {
    {"tap on slot 1 chooses green", "rm_test_tracing", "pointer 1800 300\ndown\nframes 1\nup\nframes 1",
     kBrushColors[1], 0},
    {"tap on the first row of slot 2", "rm_test_tracing", "pointer 1800 384\ndown\nframes 1\nup\nframes 1",
     kBrushColors[2], 0},
    {"tap on the last row of slot 1", "rm_test_tracing", "pointer 1920 383\ndown\nframes 1\nup\nframes 1",
     kBrushColors[1], 0},
    {"release at x exactly W - 192 chooses nothing", "rm_test_tracing",
     "pointer 1728 300\ndown\nframes 1\nup\nframes 1", kBrushColors[0], 0},
    {"release at another y chooses nothing and has scrolled", "rm_test_tracing",
     "pointer 1800 300\ndown\nframes 1\npointer 1800 250\nframes 1\nup\nframes 1", kBrushColors[0], -50},
    {"release back at the press y chooses after all", "rm_test_tracing",
     "pointer 1800 300\ndown\nframes 1\npointer 1800 250\nframes 1\npointer 1800 300\nframes 1\nup\nframes 1",
     kBrushColors[1], 0},
    {"a stroke entering the sidebar chooses where it entered", "rm_test_tracing",
     "pointer 1000 500\ndown\nframes 1\npointer 1750 900\nframes 1\nup\nframes 1", kBrushColors[4], 0},
    {"a drag that left the sidebar follows again from the same start", "rm_test_tracing",
     "pointer 1800 600\ndown\nframes 1\npointer 1000 100\nframes 1\npointer 1800 400\nframes 1\nup\nframes 1",
     kBrushColors[0], -200},
    {"a tap trembling 0.4 px chooses", "rm_test_tracing",
     "pointer 1800 300\ndown\nframes 1\npointer 1800.4 299.6\nframes 1\nup\nframes 1", kBrushColors[1], -0.4},
    {"a tap trembling 8 px chooses", "rm_test_tracing",
     "pointer 1800 300\ndown\nframes 1\npointer 1803 305\nframes 1\npointer 1797 292\nframes 1\nup\nframes 1",
     kBrushColors[1], -8},
    {"a tap lifted 11.5 px off chooses", "rm_test_tracing",
     "pointer 1800 600\ndown\nframes 1\npointer 1800 588.5\nframes 1\nup\nframes 1", kBrushColors[3], -11.5},
    {"a move of 12 px scrolls and chooses nothing", "rm_test_tracing",
     "pointer 1800 600\ndown\nframes 1\npointer 1800 588\nframes 1\nup\nframes 1", kBrushColors[0], -12},
    {"a move of 30 px scrolls and chooses nothing", "rm_test_tracing",
     "pointer 1800 300\ndown\nframes 1\npointer 1800 285\nframes 1\npointer 1800 270\nframes 1\nup\nframes 1",
     kBrushColors[0], -30},
    {"a stroke entering the sidebar and trembling 8 px there chooses where it entered", "rm_test_tracing",
     "pointer 1000 500\ndown\nframes 1\npointer 1750 900\nframes 1\npointer 1752 892\nframes 1\nup\nframes 1",
     kBrushColors[4], -8},
    {"at the top limit a tap wobbling 11 px down chooses the slot pressed, not the next", "rm_test_tracing",
     "pointer 1800 300\ndown\nframes 1\nup\nframes 1\n"
     "pointer 1800 185\ndown\nframes 1\npointer 1800 196\nframes 1\nup\nframes 1",
     kBrushColors[0], 0},
    {"at the bottom limit a tap wobbling 11 px up chooses the slot pressed, not the one above", "rm_test_tracing",
     "pointer 1800 1000\ndown\nframes 1\npointer 1800 0\nframes 1\nup\nframes 1\n"
     "pointer 1800 895\ndown\nframes 1\npointer 1800 884\nframes 1\nup\nframes 1",
     kBrushColors[8], 1080 - 1728},
    {"tall room: tap below the last slot chooses nothing", "rm_test_tracing_tall",
     "pointer 1800 1800\ndown\nframes 1\nup\nframes 1", kBrushColors[0], 0},
    {"tall room: tap on the last slot chooses black", "rm_test_tracing_tall",
     "pointer 1800 1700\ndown\nframes 1\nup\nframes 1", kBrushColors[8], 0},
    {"tall room: a drag never scrolls", "rm_test_tracing_tall",
     "pointer 1800 1000\ndown\nframes 1\npointer 1800 200\nframes 1\nup\nframes 1", kBrushColors[0], 0},
};

// Starts from the default settings, so the side is the one thing that differs between the two
// variants of a case.
Settings palette_on(bool left) {
  Settings s;
  s.palette_left = left;
  return s;
}

class PaletteTap : public ::testing::TestWithParam<std::tuple<TapCase, bool>> {};

TEST_P(PaletteTap, ChoosesAndScrolls) {
  const auto& [c, left] = GetParam();
  TraceRoom room(c.room, palette_on(left));
  // The rewrite for the left side has to keep the heights, because both sides are held to the same
  // colour and scroll.
  room.script(left ? test::with_palette_left(c.script) : c.script);
  EXPECT_EQ(room.tracer().brushcolor, c.chosen);
  // Compared with a tolerance because the 0.4 px row computes 299.6 - 300, which in doubles is not
  // exactly -0.4.
  EXPECT_NEAR(room.tracer().scroll, c.scroll, 1e-9);
}

// Combine pairs each row with false and true, so a row added to the table is tested on both sides
// without more code.
INSTANTIATE_TEST_SUITE_P(Cases, PaletteTap, ::testing::Combine(::testing::ValuesIn(kTapCases), ::testing::Bool()),
                         [](const auto& info) {
                           // gtest needs unique names, and the two variants of a row share its
                           // text; the side keeps them apart.
                           std::string name = std::get<1>(info.param) ? "left_" : "right_";
                           // gtest takes letters, digits and underscores here, so "trembling 0.4
                           // px" becomes trembling_0_4_px. Two rows that differ in punctuation
                           // alone would get the same name. The cast matters because isalnum is
                           // undefined for a negative char.
                           for (const char* p = std::get<0>(info.param).name; *p; ++p)
                             name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           return name;
                         });

TEST(PaletteDrag, StopsAtBothLimits) {
  TraceRoom room;
  // Moving from 1000 to 0 asks for a scroll of -1000, but nine slots of 192 px in a room 1080 tall
  // allow no less than 1080 - 1728 = -648.
  room.script("pointer 1800 1000\ndown\nframes 1\npointer 1800 0\nframes 1");
  EXPECT_EQ(room.tracer().scroll, 1080 - 1728);  // the last slot's bottom row on the room's bottom row
  // The press at y 1000 is still held, so y 1080 asks for +80.
  room.script("pointer 1800 1080\nframes 1");
  EXPECT_EQ(room.tracer().scroll, 0) << "dragging down past the start stops at 0";
  // The distance counts from the press at y 1000 and not from the limit last hit: 700 - 1000 =
  // -300. Had the overshoot moved the start, the result would differ.
  room.script("pointer 1800 700\nframes 1\nup\nframes 1");
  EXPECT_EQ(room.tracer().scroll, -300);
  // A new drag starts from the scrolled position.
  room.script("pointer 1800 500\ndown\nframes 1\npointer 1800 600\nframes 1\nup\nframes 1");
  // The earlier -300 plus this drag's 600 - 500.
  EXPECT_EQ(room.tracer().scroll, -200);
}

TEST(PaletteDrag, KeepsTheStartAfterRelease) {
  TraceRoom room;
  room.script("pointer 1800 300\ndown\nframes 1\npointer 1800 250\nframes 1\nup\nframes 1");
  // The release clears mouse_set but leaves mouse_start, and the second half of this test rests on
  // that: the later release is measured against the 300 kept here.
  EXPECT_EQ(room.tracer().mouse_start, 300);
  EXPECT_EQ(room.tracer().mouse_set, 0);
  // A later release at that y, from a press that never reached the sidebar, chooses the slot there.
  room.script("pointer 1000 300\ndown\nframes 1\npointer 1800 300\nup\nframes 1");
  EXPECT_EQ(room.tracer().brushcolor, kBrushColors[1]);  // y 300 - scroll -50 lies in slot 1
}

TEST(PaletteDraw, EnlargesTheChosenSwatchOnly) {
  for (const bool left : {false, true}) {
    SCOPED_TRACE(left ? "palette on the left" : "palette on the right");
    TraceRoom room("rm_test_tracing", palette_on(left));
    const std::string tap = "pointer 1800 700\ndown\nframes 1\nup\nframes 1";  // slot 3, magenta
    room.script(left ? test::with_palette_left(tap) : tap);
    int swatches = 0;
    for (const auto& call : room.graphics.sprites()) {
      if (call.sprite == "spr_sidebars") {
        EXPECT_EQ(call.frame, 1);
        // On the left the backdrop is mirrored about the sidebar's middle.
        EXPECT_EQ(call.x, left ? 192 : 1728);
        EXPECT_EQ(call.xscale, left ? -1 : 1);
        EXPECT_EQ(call.y, 0);
      }
      // In spr_colors the frame number is the slot number, so it decides both the size and the
      // height expected below.
      if (call.sprite != "spr_colors") continue;
      ++swatches;
      EXPECT_EQ(call.xscale, call.frame == 3 ? 1.2 : 1.0) << "frame " << call.frame;
      EXPECT_EQ(call.yscale, call.xscale);
      EXPECT_EQ(call.x, left ? 96 : 1920 - 96);
      // Swatches stand at the middle of their slots: frame 3 at 96 + 576 = 672, in the slot from
      // 576 to 767 that holds the tap at y 700.
      EXPECT_EQ(call.y, 96 + 192 * call.frame);
      EXPECT_EQ(call.tint, kWhite);
      EXPECT_EQ(call.alpha, 1);
    }
    // The loop would pass with no swatch drawn at all, so the count is checked too. The script
    // runs two frames, yet nine are expected: sprites() has to hold the draws of one frame.
    EXPECT_EQ(swatches, 9);
  }
}

}  // namespace
}  // namespace ts::tracing
