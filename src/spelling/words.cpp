#include "spelling/words.hpp"

#include "flow/rooms.hpp"

namespace ts {

const std::vector<WordEntry>& word_table() {
  static const std::vector<WordEntry> table = [] {
    std::vector<WordEntry> rows;
    for (std::string_view w : kWords) {
      const std::string word(w);
      rows.push_back({word, word_room(word), "snd_" + word, "obj_spelling_obj_" + word});
    }
    return rows;
  }();
  return table;
}

const WordEntry* word_for_room(const std::string& room) {
  for (const WordEntry& row : word_table())
    if (row.room == room) return &row;
  return nullptr;
}

}  // namespace ts
