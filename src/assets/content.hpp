// The content manifest, data/content.json: the four sections in room order,
// each with its menu button, its menu pages and its items, and the words'
// recordings and pictures. The generators in tools/ read the same file, so a
// word or a page is added in one place. Read once at start-up and checked:
// anything wrong stops the app with the file and the field (or, for bad
// JSON, the line).
#pragma once

#include <array>
#include <string>
#include <vector>

namespace ts {

// The sections the code knows; the manifest gives each exactly once.
enum class Section { Numbers, Caps, Small, Words };
inline constexpr std::array<Section, 4> kSections = {Section::Numbers, Section::Caps, Section::Small, Section::Words};

struct ContentItem {
  std::string name;   // "7", "a", "ant"
  std::string room;   // "rm_numbers_07"
  std::string sound;  // said in the room: "snd_number_7"
  std::string where;  // "FILE: sections[0].items[6]", for messages
  // A word only: whether its letters' sounds blend into it ("c-a-t, cat").
  // False for a word that is not said as its letters sound (eye, key, sea).
  bool blend = true;
};

struct ContentPage {
  std::string room;  // the menu page: "rm_numbers_menu_01"
  std::string tab;   // the page's tab kind, drawn as spr_<name without obj_>
  int items = 0;     // how many of the section's items it shows, in item order
};

struct ContentSection {
  Section section = Section::Numbers;
  std::string name;          // "numbers", "caps", "small", "words"
  std::string button;        // its button kind on the main menu, drawn as spr_<name without obj_>
  std::string item_buttons;  // item button kinds are this and the item: "obj_numbers_btn_" + "7"
  std::string narrator;      // the tracing sections' narrator kind; empty for the words
  std::string letter_sounds;  // the letter sections' sound of an item is this and the item:
                              // "snd_letter_sound_" + "a"; empty for the others
  std::string closing_room;  // a room after the items that Next wraps from, or empty
  std::vector<ContentPage> pages;
  std::vector<ContentItem> items;
  std::string where;
};

struct Content {
  std::string file;
  std::vector<ContentSection> sections;  // in room order

  // Reads and checks the manifest. Throws DataError naming the file and
  // the field (or line) of anything wrong.
  static Content load(const std::string& path);

  const ContentSection& section(Section s) const;
  // True for the room of one of the sections' items.
  bool is_item_room(const std::string& room) const;
};

}  // namespace ts
