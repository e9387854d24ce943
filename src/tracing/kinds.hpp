// Names of the tracing kinds and sprites, as layouts and the code name them.
#pragma once

#include <array>
#include <string_view>

namespace ts::tracing {

inline constexpr std::string_view kTracer = "obj_tracer";
inline constexpr std::string_view kParticles = "obj_particles";
inline constexpr std::string_view kZero = "obj_zero";
inline constexpr std::string_view kDot = "obj_dot";
inline constexpr std::string_view kHint = "obj_hint";

// The Next and Refresh buttons that the celebration brings up.
inline constexpr std::string_view kNextButton = "obj_button";
inline constexpr std::string_view kRefreshButton = "obj_refresh_btn";
// The write button that leads an item's trace or guided step on to its next step.
inline constexpr std::string_view kWriteButton = "obj_write_btn";

// The kinds whose instances hold back completion: the dot and the twelve stars.
inline constexpr std::array<std::string_view, 13> kCounted{
    "obj_dot",         "obj_star",          "obj_star_02",       "obj_star_03",      "obj_star_04",
    "obj_star_side_1", "obj_star_side_02",  "obj_star_side_03",  "obj_star_side_04", "obj_third_star",
    "obj_third_star_02", "obj_third_star_03", "obj_third_star_04"};

inline constexpr std::string_view kSprDot = "spr_dot";
inline constexpr std::string_view kSprStar = "spr_star";
inline constexpr std::string_view kSprPlaceholder = "spr_star_dummy";
inline constexpr std::string_view kSprColors = "spr_colors";
inline constexpr std::string_view kSprSidebars = "spr_sidebars";
inline constexpr std::string_view kSprConfetti = "spr_confetti";
inline constexpr std::string_view kSprZero = "spr_zero";
inline constexpr std::string_view kSprHint = "spr_hint";
inline constexpr std::string_view kSprStartMark = "spr_start_mark";    // where a stroke to write begins
inline constexpr std::string_view kSprStartArrow = "spr_start_arrow";  // the way the first stroke goes
inline constexpr std::string_view kSprShapeStar = "spr_shape_star";  // the particles' star shape (engine/world.cpp)

// App-wide values.
inline constexpr std::string_view kTraced = "traced";

}  // namespace ts::tracing
