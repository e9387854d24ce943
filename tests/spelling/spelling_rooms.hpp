// Rooms for the spelling tests: the real app's spelling rooms, plus a few
// unlisted rooms (reachable only by name) that hold pieces on their own.
#pragma once

#include <string>
#include <vector>

#include "engine/world.hpp"
#include "spelling/letter_tile.hpp"
#include "spelling/pop_in.hpp"
#include "support/harness.hpp"

namespace ts::test {

inline constexpr const char* kSingleTileRoom = "rm_test_spelling_single_tile";
inline constexpr const char* kEmptyRoom = "rm_test_spelling_empty";
inline constexpr const char* kWordTileElsewhere = "rm_test_spelling_word_tile";
// The word room of "cat": letter tiles c, a, t, then the word tile, and the picture.
inline constexpr const char* kCatRoom = "rm_spellings_3_words_cat_obj";

// The app as built, plus the unlisted test rooms above. Shared; not changed.
AppContent& spelling_app();

// The room's pop-in members in the engine's instance order.
std::vector<PopIn*> members(World& world);
LetterTile& letter_tile(World& world, int index);

}  // namespace ts::test
