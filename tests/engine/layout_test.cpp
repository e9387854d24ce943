// A layout gives back every placement as it was placed, in order: kinds,
// files and sets of options held once each.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/layout.hpp"

namespace ts {
namespace {

void expect_same(const Placement& got, const Placement& want) {
  EXPECT_EQ(got.kind, want.kind);
  EXPECT_EQ(got.x, want.x);
  EXPECT_EQ(got.y, want.y);
  EXPECT_EQ(got.sprite, want.sprite);
  EXPECT_EQ(got.depth, want.depth);
  EXPECT_EQ(got.xscale, want.xscale);
  EXPECT_EQ(got.yscale, want.yscale);
  EXPECT_EQ(got.angle, want.angle);
  EXPECT_EQ(got.image_index, want.image_index);
  EXPECT_EQ(got.visible, want.visible);
  EXPECT_EQ(got.file, want.file);  // the same shared file name, not a copy
  EXPECT_EQ(got.line, want.line);
}

TEST(Layout, GivesBackEveryPlacementInOrderWithItsOwnOptions) {
  const auto a = std::make_shared<const std::string>("rooms/a.layout");
  const auto b = std::make_shared<const std::string>("rooms/b.layout");
  const std::vector<Placement> placed = {
      {.kind = "obj_dot", .x = 940.5, .y = 116, .file = a, .line = 3},
      {.kind = "obj_star_1", .x = -20, .y = 1e-3, .depth = -5, .file = a, .line = 4},
      {.kind = "obj_dot", .x = 944, .y = 120, .file = a, .line = 5},
      {.kind = "obj_button", .x = 1, .y = 2, .sprite = "spr_box", .xscale = 2, .yscale = 0.5, .angle = 30,
       .image_index = 1.5, .visible = false, .file = b, .line = 1},
      {.kind = "obj_star_1", .x = 3, .y = 4, .visible = true, .file = b, .line = 2},
      {.kind = "obj_dot", .x = 5, .y = 6},  // placed by code: no file
      {.kind = "obj_dot", .x = 7, .y = 8, .depth = -5, .file = b, .line = 9},  // the options of the second again
  };
  Layout layout;
  for (const Placement& p : placed) layout.push_back(p);
  layout.shrink_to_fit();
  ASSERT_EQ(layout.size(), placed.size());
  std::size_t i = 0;
  for (const Placement& p : layout) {
    SCOPED_TRACE(i);
    expect_same(p, placed[i]);
    expect_same(layout[i], placed[i]);
    ++i;
  }
  EXPECT_EQ(i, placed.size());
  EXPECT_EQ(layout[3].source(), "rooms/b.layout:1");
  EXPECT_EQ(layout[5].source(), "?:0");
}

}  // namespace
}  // namespace ts
