// The glyph-free test room loads with every tracing kind it names.
#include <gtest/gtest.h>

#include "support/harness.hpp"
#include "tracing/chains.hpp"
#include "tracing/kinds.hpp"

namespace ts::tracing {
namespace {

TEST(TracingTestRoom, HoldsDotsAndTheFirstStarOfEveryChain) {
  test::Run r("rm_test_tracing");
  World& w = r.world();
  EXPECT_EQ(w.count(std::string(kDot)), 6);
  for (const char* first : {"obj_star", "obj_star_side_1", "obj_third_star"}) EXPECT_EQ(w.count(first), 1) << first;
  for (const PlaceholderRow& row : kPlaceholders) EXPECT_EQ(w.count(std::string(row.placeholder)), 1) << row.placeholder;
  EXPECT_EQ(w.count(std::string(kTracer)), 1);
}

}  // namespace
}  // namespace ts::tracing
