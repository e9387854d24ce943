/*
 * Builds the app content that the spelling tests share, adding three small rooms that hold at most
 * one piece, and finds pop-in pieces in a running world.
 */
#include "spelling_rooms.hpp"

#include <memory>

namespace ts::test {

namespace {
void add_room(AppContent& app, const std::string& name, const std::vector<std::string>& kinds) {
  Room room;
  room.name = name;
  room.in_order = false;
  // Pieces stand 300 apart from x = 400, so a second kind would land at 700.
  double x = 400;
  for (const std::string& kind : kinds) {
    Placement p;
    p.kind = kind;
    p.x = x;
    p.y = 540;
    room.layout.push_back(p);
    x += 300;
  }
  app.rooms.add(std::move(room));
}
}  // namespace

AppContent& spelling_app() {
  static std::unique_ptr<AppContent> app = [] {
    auto content = load_app(TRACESPELL_TEST_ASSETS);
    add_room(*content, kSingleTileRoom, {"obj_spell_obj_alpha_q"});
    add_room(*content, kEmptyRoom, {});
    add_room(*content, kWordTileElsewhere, {"obj_spell_obj_alpha_audio"});
    return content;
  }();
  return *app;
}

std::vector<PopIn*> members(World& world) {
  std::vector<PopIn*> out;
  for (Instance* inst : world.instances_of(world.kind(kPopInKind))) out.push_back(dynamic_cast<PopIn*>(inst));
  return out;
}

// The index counts all pop-in members; in the cat room only 0 to 2 are letter tiles.
LetterTile& letter_tile(World& world, int index) { return *dynamic_cast<LetterTile*>(members(world).at(index)); }

}  // namespace ts::test
