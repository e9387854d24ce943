// The navigation graph, walked breadth-first from rm_menu by taps alone:
// in each room reached, every instance with a hit area is tapped in a fresh
// run of that room, and the room it leads to joins the walk. Every room of
// the room order but the title room and the parents' corner must be reached.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <set>
#include <string>

#include "engine/world.hpp"
#include "flow/tap_result.hpp"
#include "support/harness.hpp"

namespace ts {
namespace {

// The tappable instances of a room as it starts: (kind, index among that kind).
// Invisible ones (the tracing rooms' hundreds of dots) lead nowhere and are left out.
std::vector<std::pair<std::string, int>> tappables(const std::string& room) {
  test::Run run(room);
  std::vector<std::pair<std::string, int>> out;
  std::map<std::string, int> seen;
  for (Instance* inst : run.world().instances()) {
    const std::string& kind = inst->kind().name;
    const int index = seen[kind]++;
    if (inst->bbox() && inst->visible) out.emplace_back(kind, index);
  }
  return out;
}

TEST(NavigationGraph, EveryRoomIsReachedFromTheMainMenuByTaps) {
  std::map<std::string, std::string> how;  // room -> the tap that first reached it
  std::deque<std::string> queue{"rm_menu"};
  how["rm_menu"] = "start";
  while (!queue.empty()) {
    const std::string room = queue.front();
    queue.pop_front();
    for (auto& [kind, index] : tappables(room)) {
      test::TapResult r = test::tap_in_room(room, kind, index);
      for (auto& [frame, next] : r.rooms) {
        if (how.emplace(next, room + " " + kind).second) queue.push_back(next);
      }
    }
  }
  const RoomCatalogue& rooms = test::app().rooms;
  std::vector<std::string> missing;
  for (RoomId id : rooms.order()) {
    const std::string& name = rooms.at(id).name;
    if (name != "rm_title" && !how.count(name)) missing.push_back(name);
  }
  // The parents' corner alone waits behind the parental gate, which taps
  // at random do not pass (tests/parents).
  EXPECT_EQ(missing, std::vector<std::string>{"rm_parents"});
  EXPECT_EQ(how.size(), rooms.order().size() - 2) << "every room but the title and the corner, and no other";
  // The words' closing room is reached by the forward step of the last word.
  const ContentSection& words = test::app().content.section(Section::Words);
  EXPECT_EQ(how[words.closing_room], words.items.back().room + " obj_spelling_obj_next_button");
}

}  // namespace
}  // namespace ts
