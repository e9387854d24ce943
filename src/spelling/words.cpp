/*
 * Builds one row per manifest word and finds a row by room; the pointer returned leads into the
 * caller's table and lasts no longer than it.
 */
#include "spelling/words.hpp"

namespace ts {

WordTable word_table(const Content& content) {
  WordTable rows;
  for (const ContentItem& item : content.section(Section::Words).items)
    rows.push_back({item.name, item.room, item.sound, "obj_spelling_obj_" + item.name, item.where, item.blend});
  return rows;
}

const WordEntry* word_for_room(const WordTable& words, const std::string& room) {
  // If two rows share a room, the first wins.
  for (const WordEntry& row : words)
    if (row.room == room) return &row;
  return nullptr;
}

}  // namespace ts
