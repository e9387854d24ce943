/*
 * Turns the JSON manifest into a Content, throwing a DataError at the first fault it meets.
 * Content::load parses the text, wraps the top object in a Fields reader and hands each section's
 * value to read_section, which makes further Fields for its pages and items. Each reader records
 * the keys it is asked for, so its done() has to come after the last read. Two sets, of room names
 * and kind names, are passed through all the section reads, so a name clash between sections is
 * caught as well as one within a section.
 */
#include "assets/content.hpp"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/data_error.hpp"
#include "engine/data_file.hpp"

namespace ts {

namespace {

using Json = nlohmann::json;

// One row per section: its name in the manifest, its enum value and which set of item and section
// fields it takes.
struct KnownSection {
  const char* name;
  Section section;
  bool tracing;  // traced (a narrator and glyphs) rather than spelt (words)
};
// Each row is both permitted and demanded: read_section refuses a name that is not here, and load
// refuses a manifest that lacks one of these.
constexpr KnownSection kKnown[] = {
    {"numbers", Section::Numbers, true},
    {"caps", Section::Caps, true},
    {"small", Section::Small, true},
    {"words", Section::Words, false},
};

std::string known_names() {
  std::string out;
  for (const KnownSection& k : kKnown) out += (out.empty() ? "" : ", ") + std::string(k.name);
  return out;
}

// Reads one JSON object of the manifest: each field is taken by name, and
// a field that none took is a fault, so a misspelt key is named rather than
// quietly ignored.
class Fields {
 public:
  // fail() can be called before object_ is set because it uses only file_ and where_, which are
  // initialised by then.
  Fields(const std::string& file, const Json& value, std::string where) : file_(file), where_(std::move(where)) {
    if (!value.is_object()) fail("", "is not a JSON object");
    object_ = &value;
  }

  // With where_ "sections[0]" and key "button" this gives "FILE: sections[0].button"; without a
  // key it stops at the object.
  std::string where(const std::string& key = "") const { return file_ + ": " + where_ + (key.empty() ? "" : "." + key); }
  [[noreturn]] void fail(const std::string& key, const std::string& what) const {
    throw DataError(where(key) + ": " + what);
  }

  // The key counts as taken even when it is absent. Null means absent; a JSON null that is present
  // comes back as a value and then fails the caller's type check.
  const Json* optional(const std::string& key) {
    taken_.insert(key);
    auto it = object_->find(key);
    return it == object_->end() ? nullptr : &*it;
  }
  const Json& required(const std::string& key) {
    const Json* v = optional(key);
    if (!v) fail(key, "missing");
    return *v;
  }
  // A name of lower-case letters, digits and _, beginning with `prefix`.
  std::string name(const std::string& key, const std::string& prefix, bool needed = true) {
    // An optional name that is absent gives an empty string, but one that is present must still
    // pass every check, so "" in the file is a fault.
    const Json* v = needed ? &required(key) : optional(key);
    if (!v) return {};
    if (!v->is_string()) fail(key, "is not a string");
    const std::string s = v->get<std::string>();
    const bool chars = !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
      return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
    // rfind from position 0 can match only at the start, so this is a "begins with" test; an empty
    // prefix matches any name.
    if (!chars || s.rfind(prefix, 0) != 0)
      fail(key, "'" + s + "' is not a name (lower-case letters, digits and _" +
                    (prefix.empty() ? std::string() : ", beginning " + prefix) + ")");
    return s;
  }
  std::string text(const std::string& key, bool needed = true) {
    const Json* v = needed ? &required(key) : optional(key);
    if (!v) return {};
    if (!v->is_string() || v->get<std::string>().empty()) fail(key, "is not a text");
    return v->get<std::string>();
  }
  bool flag(const std::string& key, bool otherwise) {
    const Json* v = optional(key);
    if (!v) return otherwise;
    if (!v->is_boolean()) fail(key, "is not true or false");
    return v->get<bool>();
  }
  const Json& array(const std::string& key) {
    const Json& v = required(key);
    if (!v.is_array() || v.empty()) fail(key, "is not a list of one or more");
    return v;
  }
  // After every field is read: the ones no reader took.
  void done() const {
    // "note" and "about" are let through in any object, as remarks for people. A field that is
    // read only under some condition, such as narrator, is unknown wherever that condition does
    // not hold.
    for (auto it = object_->begin(); it != object_->end(); ++it)
      if (!taken_.count(it.key()) && it.key() != "note" && it.key() != "about") fail(it.key(), "unknown field");
  }

 private:
  // Held by reference and by pointer: the path string and the parsed document must both outlive
  // the reader.
  const std::string& file_;
  std::string where_;
  const Json* object_ = nullptr;
  std::set<std::string> taken_;
};

// The line of a byte of the text, for a JSON syntax error.
int line_of(const std::string& text, std::size_t byte) {
  byte = std::min(byte, text.size());
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(byte), '\n'));
}

bool is_word(const std::string& s) {
  return s.size() == 3 && std::all_of(s.begin(), s.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

void read_picture(Fields& item) {
  const Json& layers = item.array("picture");
  for (std::size_t i = 0; i < layers.size(); ++i) {
    const Json& layer = layers[i];
    // The order of the tests matters: the size is known before a layer is indexed, and the type
    // before get<double>. A size of 0 fails, while the centre may be any number.
    const bool ok = layer.is_array() && layer.size() == 4 && layer[0].is_string() && layer[1].is_number() &&
                    layer[2].is_number() && layer[3].is_number() && layer[1].get<double>() > 0;
    if (!ok)
      item.fail("picture[" + std::to_string(i) + "]",
                "a layer is [picture name, size, centre x, centre y], the size above 0");
  }
}

// Adds this section's names to `rooms` and `kinds`, which the caller keeps from one section to the
// next.
ContentSection read_section(const std::string& file, const Json& value, const std::string& where,
                            std::set<std::string>& rooms, std::set<std::string>& kinds) {
  Fields f(file, value, where);
  ContentSection s;
  s.where = f.where();
  s.name = f.text("section");
  const KnownSection* known = nullptr;
  for (const KnownSection& k : kKnown)
    if (s.name == k.name) known = &k;
  if (!known) f.fail("section", "unknown section '" + s.name + "' (the sections are " + known_names() + ")");
  s.section = known->section;
  const auto unique_room = [&](Fields& in, const std::string& key, const std::string& room) {
    if (!rooms.insert(room).second) in.fail(key, "room " + room + " is named twice");
  };
  const auto unique_kind = [&](Fields& in, const std::string& key, const std::string& kind) {
    if (!kinds.insert(kind).second) in.fail(key, "kind " + kind + " is named twice");
  };
  s.button = f.name("button", "obj_");
  unique_kind(f, "button", s.button);
  // The value is dropped: the call only insists that the field is there and marks it as taken for
  // done(). The same goes for glyph_sprites, label, glyph, say and emoji.
  f.text("background");
  s.item_buttons = f.name("item_buttons", "obj_");
  unique_kind(f, "item_buttons", s.item_buttons);
  if (known->tracing) {
    s.narrator = f.name("narrator", "obj_");
    unique_kind(f, "narrator", s.narrator);
    f.name("glyph_sprites", "spr_");
    s.letter_sounds = f.name("letter_sounds", "snd_", false);
  }
  s.closing_room = f.name("closing_room", "rm_", false);

  const Json& pages = f.array("pages");
  int shown = 0;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    Fields p(file, pages[i], where + ".pages[" + std::to_string(i) + "]");
    ContentPage page;
    page.room = p.name("room", "rm_");
    unique_room(p, "room", page.room);
    page.tab = p.name("tab", "obj_");
    unique_kind(p, "tab", page.tab);
    p.text("label", false);
    const Json& count = p.required("items");
    // A number written as 3.0 is a float to the JSON library and is refused here.
    if (!count.is_number_integer() || count.get<int>() < 1) p.fail("items", "is not a whole number above 0");
    page.items = count.get<int>();
    shown += page.items;
    p.done();
    s.pages.push_back(std::move(page));
  }

  const Json& items = f.array("items");
  // Item names need to be unique only within their section, so this set is local, unlike the one
  // for rooms.
  std::set<std::string> names;
  for (std::size_t i = 0; i < items.size(); ++i) {
    Fields it(file, items[i], where + ".items[" + std::to_string(i) + "]");
    ContentItem item;
    item.where = it.where();
    item.name = it.name("item", "");
    if (!names.insert(item.name).second) it.fail("item", "item '" + item.name + "' is given twice in its section");
    item.room = it.name("room", "rm_");
    unique_room(it, "room", item.room);
    item.sound = it.name("sound", "");
    if (known->tracing) {
      it.text("glyph");
    } else {
      // Stricter than the name check above it: "a_1" is a valid name but not a word.
      if (!is_word(item.name)) it.fail("item", "'" + item.name + "' is not a word of three small letters");
      it.text("say");
      read_picture(it);
      it.text("emoji", false);
      item.blend = it.flag("blend", true);
    }
    it.done();
    s.items.push_back(std::move(item));
  }
  // Pages of 6 and 4 items need exactly 10 items in the section; with 11, the last would be on no
  // page.
  if (shown != static_cast<int>(s.items.size()))
    f.fail("pages", "the pages show " + std::to_string(shown) + " items, the section has " +
                        std::to_string(s.items.size()));
  // Entered after the pages and items, so a clash is reported against closing_room rather than
  // against the room it repeats.
  if (!s.closing_room.empty()) unique_room(f, "closing_room", s.closing_room);
  f.done();
  return s;
}

}  // namespace

Content Content::load(const std::string& path) {
  std::ifstream in = open_data_file(path, "missing (the build copies it from assets/data)");
  std::ostringstream buffer;
  buffer << in.rdbuf();
  check_read_whole(in, path);
  const std::string text = buffer.str();
  Json doc;
  try {
    doc = Json::parse(text);
  } catch (const Json::parse_error& e) {
    // The library's own text ends with what it expected; its position is
    // given again here as the file's line.
    std::string what = e.what();
    // Cuts through the first ": ", which drops the library's prefix and position; a message
    // without one is kept whole.
    if (const auto colon = what.find(": "); colon != std::string::npos) what.erase(0, colon + 2);
    // The library counts bytes from 1, so one is taken off to get an offset. Zero is kept as it
    // is, since subtracting from an unsigned 0 would wrap round to a huge value.
    throw DataError(path, line_of(text, e.byte == 0 ? 0 : e.byte - 1), "not valid JSON: " + what);
  }
  Content content;
  content.file = path;
  Fields top(path, doc, "manifest");
  std::set<std::string> rooms, kinds;
  const Json& sections = top.array("sections");
  for (std::size_t i = 0; i < sections.size(); ++i) {
    ContentSection s = read_section(path, sections[i], "sections[" + std::to_string(i) + "]", rooms, kinds);
    // Compares only with the sections already stored, before this one is added.
    for (const ContentSection& other : content.sections)
      if (other.section == s.section) throw DataError(s.where + ": section " + s.name + " is given twice");
    content.sections.push_back(std::move(s));
  }
  // Together with the test for repeats above, this leaves exactly one section of each kind, which
  // section() relies on.
  for (const KnownSection& k : kKnown) {
    if (std::none_of(content.sections.begin(), content.sections.end(),
                     [&](const ContentSection& s) { return s.section == k.section; }))
      top.fail("sections", "no section " + std::string(k.name) + " (the sections are " + known_names() + ")");
  }
  top.done();
  return content;
}

// Call it on a Content that load() returned. The reference points into `sections` and lasts only
// as long as that vector is unchanged.
const ContentSection& Content::section(Section s) const {
  for (const ContentSection& section : sections)
    if (section.section == s) return section;
  assert(false && "a loaded manifest has every section");
  return sections.front();
}

// Menu pages and closing rooms give false, since only the items' own rooms are searched.
bool Content::is_item_room(const std::string& room) const {
  return std::any_of(sections.begin(), sections.end(), [&](const ContentSection& s) {
    return std::any_of(s.items.begin(), s.items.end(), [&](const ContentItem& i) { return i.room == room; });
  });
}

}  // namespace ts
