// Instances in a real World: counts and look-ups over parent kinds, movement,
// hit areas under the pointer, modal instances, drawing order and the seeded
// generator.
#include <gtest/gtest.h>

#include <cmath>

#include "probe_world.hpp"

namespace ts::test {
namespace {

using Lines = std::vector<std::string>;

// rm_one: kin_parent, kin_child, probe_a, kin_grandchild, kin_child.
struct Kin : ::testing::Test {
  ProbeWorld w;
  Kin() {
    for (const char* kind : {"kin_parent", "kin_child", "probe_a", "kin_grandchild", "kin_child"})
      w.place("rm_one", kind);
    w.start();
  }
  Lines kinds_of(const std::string& kind) {
    Lines out;
    for (int i = 0; i < w.world().count(kind); ++i) out.push_back(w.world().find(kind, i)->kind().name);
    return out;
  }
};

TEST_F(Kin, CountingAKindCountsTheKindsThatInheritFromIt) {
  struct Row {
    const char* kind;
    Lines members;
  };
  for (const Row& row : {Row{"kin_parent", {"kin_parent", "kin_child", "kin_grandchild", "kin_child"}},
                         Row{"kin_child", {"kin_child", "kin_grandchild", "kin_child"}},
                         Row{"kin_grandchild", {"kin_grandchild"}}, Row{"probe_a", {"probe_a"}},
                         Row{"probe_b", {}}}) {
    EXPECT_EQ(kinds_of(row.kind), row.members) << row.kind;
    EXPECT_EQ(w.world().find(row.kind, static_cast<int>(row.members.size())), nullptr) << row.kind;
    EXPECT_EQ(w.world().find(row.kind, -1), nullptr) << row.kind;
  }
}

TEST_F(Kin, TheInstanceAtAnIndexIsStableWhileTheSetIs) {
  std::vector<Instance*> before;
  for (int i = 0; i < 4; ++i) before.push_back(w.world().find("kin_parent", i));
  w.frames(3);
  w.world().create("probe_b", 0, 0);  // not of the set
  w.frames(2);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(w.world().find("kin_parent", i), before[static_cast<size_t>(i)]) << i;
  // A new member joins at the end of the instance order.
  Instance* added = w.world().create("kin_grandchild", 0, 0);
  EXPECT_EQ(w.world().find("kin_parent", 4), added);
  EXPECT_EQ(w.world().find("kin_parent", 3), before[3]);
  // A destroyed member leaves the set at once; the later ones move up.
  before[1]->destroy();
  EXPECT_EQ(w.world().count("kin_parent"), 4);
  EXPECT_EQ(w.world().find("kin_parent", 1), before[2]);
}

TEST_F(Kin, DestroyingEveryInstanceOfAKindTakesItsDescendants) {
  w.world().destroy_all(w.kind("kin_child"));
  EXPECT_EQ(w.trace().matching("destroy"), (Lines{"0:destroy:kin_child", "0:destroy:kin_grandchild",
                                                  "0:destroy:kin_child"}));
  EXPECT_EQ(kinds_of("kin_parent"), (Lines{"kin_parent"}));
  EXPECT_EQ(w.world().count("probe_a"), 1);
}

struct MoveCase {
  double speed, direction, dx, dy;
};

TEST(Movement, EachFrameMovesBySpeedAlongDirection) {
  // Direction in degrees, counterclockwise, 90 straight up; room y grows down.
  const MoveCase cases[] = {{5, 0, 5, 0},   {5, 90, 0, -5},   {5, 180, -5, 0}, {5, 270, 0, 5},
                            {-5, 0, -5, 0}, {-5, 90, 0, 5},   {2, 45, std::sqrt(2.0), -std::sqrt(2.0)},
                            {-2, 45, -std::sqrt(2.0), std::sqrt(2.0)}, {0, 90, 0, 0}};
  for (const MoveCase& c : cases) {
    ProbeWorld w;
    w.place("rm_one", "probe_a", 500, 500);
    w.on("probe_a", "create", [&](Probe& p) {
      p.speed = c.speed;
      p.direction = c.direction;
    });
    // The step sees the position before this frame's movement.
    w.on("probe_a", "step", [](Probe& p) { p.note("x=" + std::to_string(p.x)); }, 1);
    w.start();
    w.frames(3);
    Instance* p = w.world().find("probe_a", 0);
    EXPECT_NEAR(p->x, 500 + 3 * c.dx, 1e-9) << c.speed << " " << c.direction;
    EXPECT_NEAR(p->y, 500 + 3 * c.dy, 1e-9) << c.speed << " " << c.direction;
    EXPECT_EQ(w.trace().matching("x="), (Lines{"1:x=" + std::to_string(500.0)}));
  }
}

// spr_box and spr_ring are 100 x 100 with the origin at the centre; the probe
// stands at (500, 500).
struct HitCase {
  const char* name;
  const char* sprite;
  double xscale, yscale, angle;
  bool visible;
  double px, py;
  bool hit;
};
void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }

class HitArea : public ::testing::TestWithParam<HitCase> {};

TEST_P(HitArea, PressReachesTheInstancesWhoseHitAreaIsUnderThePointer) {
  const HitCase& c = GetParam();
  ProbeWorld w;
  Placement& p = w.place("rm_one", "probe_a", 500, 500);
  p.sprite = c.sprite;
  p.xscale = c.xscale;
  p.yscale = c.yscale;
  p.angle = c.angle;
  p.visible = c.visible;
  w.start();
  w.frames(1, c.px, c.py, true);
  w.frames(1, c.px, c.py, false);
  EXPECT_EQ(w.trace().matching(":press:"), c.hit ? Lines{"1:press:probe_a"} : Lines{});
  EXPECT_EQ(w.trace().matching(":release:"), c.hit ? Lines{"2:release:probe_a"} : Lines{});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HitArea,
    ::testing::Values(HitCase{"Centre", "spr_box", 1, 1, 0, true, 500, 500, true},
                      HitCase{"EdgeIncluded", "spr_box", 1, 1, 0, true, 550, 550, true},
                      HitCase{"JustOutside", "spr_box", 1, 1, 0, true, 551, 500, false},
                      HitCase{"ScaledWider", "spr_box", 2, 1, 0, true, 590, 500, true},
                      HitCase{"ScaledWiderNotTaller", "spr_box", 2, 1, 0, true, 500, 560, false},
                      HitCase{"ScaledDown", "spr_box", 0.5, 0.5, 0, true, 530, 500, false},
                      HitCase{"Mirrored", "spr_box", -2, 1, 0, true, 410, 500, true},
                      HitCase{"RotatedTallStripHitsAbove", "spr_box", 2, 0.5, 90, true, 500, 410, true},
                      HitCase{"RotatedTallStripMissesBeside", "spr_box", 2, 0.5, 90, true, 560, 500, false},
                      HitCase{"Rotated45CornerMisses", "spr_box", 1, 1, 45, true, 548, 548, false},
                      HitCase{"Rotated45TipHits", "spr_box", 1, 1, 45, true, 569, 500, true},
                      HitCase{"InvisibleStillHit", "spr_box", 1, 1, 0, false, 500, 500, true},
                      HitCase{"EllipseCornerMisses", "spr_ring", 1, 1, 0, true, 545, 545, false},
                      HitCase{"EllipseRimHits", "spr_ring", 1, 1, 0, true, 549, 500, true},
                      HitCase{"NoMaskNeverHit", "spr_ghost", 1, 1, 0, true, 500, 500, false},
                      HitCase{"ZeroScaleNeverHit", "spr_box", 0, 1, 0, true, 500, 500, false}),
    [](const auto& info) { return std::string(info.param.name); });

// While a modal instance (a dialog such as the parental gate) lives, presses
// and releases both go to modal instances only: none reaches an instance
// under it or beside it, whichever event it answers. Once it is gone they
// reach the room again. probe_b is the modal, over probe_a at (500, 500);
// probe_c stands beside it at (800, 500).
TEST(Modal, WhileOneLivesNoPressOrReleaseReachesAnInstanceThatIsNot) {
  ProbeWorld w;
  w.place("rm_one", "probe_a", 500, 500);
  w.place("rm_one", "probe_b", 500, 500);
  w.place("rm_one", "probe_c", 800, 500);
  w.on("probe_b", "create", [](Probe& p) { p.modal = true; });
  w.on("probe_b", "step", [](Probe& p) { p.destroy(); }, 5);
  w.start();
  w.frames(1, 500, 500, true);   // frame 1: press on the modal, over probe_a
  w.frames(1, 500, 500, false);  // 2: release there
  w.frames(1, 800, 500, true);   // 3: press on probe_c beside the modal
  w.frames(1, 800, 500, false);  // 4: release there
  w.frames(1);                   // 5: the modal goes
  w.frames(1, 500, 500, true);   // 6
  w.frames(1, 500, 500, false);  // 7
  w.frames(1, 800, 500, true);   // 8
  w.frames(1, 800, 500, false);  // 9
  EXPECT_EQ(w.trace().matching(":press:"), (Lines{"1:press:probe_b", "6:press:probe_a", "8:press:probe_c"}));
  EXPECT_EQ(w.trace().matching(":release:"), (Lines{"2:release:probe_b", "7:release:probe_a", "9:release:probe_c"}));
}

TEST(HitArea, BoundsFollowScaleAndRotation) {
  struct Row {
    double xscale, yscale, angle;
    Box box;
  };
  for (const Row& r : {Row{1, 1, 0, {450, 450, 550, 550}}, Row{2, 0.5, 0, {400, 475, 600, 525}},
                       Row{2, 0.5, 90, {475, 400, 525, 600}}, Row{-1, 1, 0, {450, 450, 550, 550}}}) {
    ProbeWorld w;
    Placement& p = w.place("rm_one", "probe_a", 500, 500);
    p.xscale = r.xscale;
    p.yscale = r.yscale;
    p.angle = r.angle;
    w.start();
    const std::optional<Box> box = w.world().find("probe_a", 0)->bbox();
    ASSERT_TRUE(box);
    EXPECT_NEAR(box->left, r.box.left, 1e-9);
    EXPECT_NEAR(box->top, r.box.top, 1e-9);
    EXPECT_NEAR(box->right, r.box.right, 1e-9);
    EXPECT_NEAR(box->bottom, r.box.bottom, 1e-9);
  }
}

TEST(Drawing, FromTheLargestDepthToTheSmallestSpritesForInstancesWithoutDrawEvents) {
  ProbeWorld w;
  w.place("rm_one", "plain", 1, 0).depth = 5;
  w.place("rm_one", "probe_a", 0, 0).depth = -3;
  Placement& turned = w.place("rm_one", "plain", 3, 0);
  turned.xscale = 2;
  turned.yscale = 0.5;
  turned.angle = 30;
  w.place("rm_one", "probe_b", 0, 0).depth = 5;  // same depth: instance order
  w.place("rm_one", "plain", 4, 0).visible = false;
  w.place("rm_one", "probe_c", 0, 0).visible = false;
  // A depth set in the creation event overrides the one given at creation.
  w.place("rm_one", "probe_d", 0, 0).depth = 100;
  w.on("probe_d", "create", [](Probe& p) { p.depth = -50; });
  w.start("rm_one", true);
  w.frames(1);
  EXPECT_EQ(w.trace().frame(1), (Lines{"step:probe_a", "step:probe_b", "step:probe_c", "step:probe_d",
                                       "sprite:spr_box@1,0", "draw:probe_b",
                                       "sprite:spr_box@3,0 scale 2,0.5 angle 30", "draw:probe_a",
                                       "draw:probe_d"}));
}

TEST(Drawing, SkippedWhenNothingIsDrawn) {
  ProbeWorld w;
  w.place("rm_one", "probe_a");
  w.start("rm_one", false);
  w.frames(2);
  EXPECT_TRUE(w.trace().matching("draw").empty());
}

TEST(Random, SeedingFromTheClockRepeatsTheSequence) {
  auto draws = [](ProbeWorld& w) {
    std::vector<int> out;
    w.world().randomize();
    for (int i = 0; i < 8; ++i) out.push_back(w.world().random().irandom(1000));
    return out;
  };
  ProbeWorld a, b;
  a.start();
  b.start();
  const std::vector<int> first = draws(a);
  EXPECT_EQ(draws(b), first);
  EXPECT_EQ(draws(a), first);
}

}  // namespace
}  // namespace ts::test
