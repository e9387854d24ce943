// The word table of the spelling rooms, from the words section of the
// content manifest: for each word, its room, its recording and its picture
// kind. The word tile looks a room up in it; each word picture kind is
// registered from one row.
#pragma once

#include <string>
#include <vector>

#include "assets/content.hpp"

namespace ts {

struct WordEntry {
  std::string word;          // "ant"
  std::string room;          // "rm_spellings_3_words_ant_obj"
  std::string sound;         // "snd_ant"
  std::string picture_kind;  // "obj_spelling_obj_ant", drawn as spr_spelling_ant
  std::string where;         // the word's place in the manifest, for messages
  bool blend = true;         // its letters' sounds blend into it (not "eye", "key", ...)
};
using WordTable = std::vector<WordEntry>;

// Every word, in the order of the word section's run.
WordTable word_table(const Content& content);

// The row of the spelling room of that name, or null for any other room.
const WordEntry* word_for_room(const WordTable& words, const std::string& room);

}  // namespace ts
