// The word table of the spelling rooms: for each of the 23 words, its room,
// its recording and its picture kind. The word tile looks a room up in it;
// each word picture kind is registered from one row.
#pragma once

#include <string>
#include <vector>

namespace ts {

struct WordEntry {
  std::string word;          // "ant"
  std::string room;          // "rm_spellings_3_words_ant_obj"
  std::string sound;         // "snd_ant"
  std::string picture_kind;  // "obj_spelling_obj_ant"
};

// Every word, in the order of the word section's run.
const std::vector<WordEntry>& word_table();

// The row of the spelling room of that name, or null for any other room.
const WordEntry* word_for_room(const std::string& room);

}  // namespace ts
