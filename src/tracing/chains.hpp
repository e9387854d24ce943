// The star chains: which placeholder kind a hit on each star removes, and
// which star each placeholder creates when it is removed.
//
// The side and third chains end like the main one: obj_star_side_04_dummy and
// obj_third_star_04_dummy (depth -10, as the fourth placeholder of the main
// chain) create obj_star_side_04 and obj_third_star_04, each the last star of
// its chain. So every chain of four works the same way.
#pragma once

#include <array>
#include <string_view>

namespace ts::tracing {

struct StarRow {
  std::string_view star;
  std::string_view removes;  // placeholder kind removed by its hit; empty for the last of a chain
};

struct PlaceholderRow {
  std::string_view placeholder;
  double depth;
  std::string_view creates;  // the star that its removal creates
};

inline constexpr std::array<StarRow, 12> kStars{{
    {"obj_star", "obj_star_02_dummy"},
    {"obj_star_02", "obj_star_03_dummy"},
    {"obj_star_03", "obj_star_04_dummy"},
    {"obj_star_04", ""},
    {"obj_star_side_1", "obj_star_side_02_dummy"},
    {"obj_star_side_02", "obj_star_side_03_dummy"},
    {"obj_star_side_03", "obj_star_side_04_dummy"},
    {"obj_star_side_04", ""},
    {"obj_third_star", "obj_third_star_02_dummy"},
    {"obj_third_star_02", "obj_third_star_03_dummy"},
    {"obj_third_star_03", "obj_third_star_04_dummy"},
    {"obj_third_star_04", ""},
}};

inline constexpr std::array<PlaceholderRow, 9> kPlaceholders{{
    {"obj_star_02_dummy", -10, "obj_star_02"},
    {"obj_star_03_dummy", -7, "obj_star_03"},
    {"obj_star_04_dummy", -10, "obj_star_04"},
    {"obj_star_side_02_dummy", -10, "obj_star_side_02"},
    {"obj_star_side_03_dummy", -7, "obj_star_side_03"},
    {"obj_star_side_04_dummy", -10, "obj_star_side_04"},
    {"obj_third_star_02_dummy", -10, "obj_third_star_02"},
    {"obj_third_star_03_dummy", -7, "obj_third_star_03"},
    {"obj_third_star_04_dummy", -10, "obj_third_star_04"},
}};

}  // namespace ts::tracing
