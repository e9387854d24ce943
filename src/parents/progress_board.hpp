// obj_parents_progress: the parents' corner's view of the child's progress.
// One block a section, in the manifest's order: the section's menu button,
// small, then a cell for each item with the item's digits or letters and a
// star for each of its steps (three for a traced item: traced, written over
// a guide, written alone; one for a word), gold once the step is done. It
// takes no taps and plays nothing; it reads the progress as it draws, so a
// reset or its undo shows at once.
#pragma once

#include <string>
#include <vector>

#include "engine/named.hpp"

#include "engine/instance.hpp"

namespace ts {

class KindRegistry;
struct Content;

inline constexpr const char* kProgressBoardKind = "obj_parents_progress";

// One item's cell: where it stands, what it shows, which steps it has.
struct BoardCell {
  std::string item;         // the item's room
  std::vector<int> label;   // frames of spr_parents_labels
  int steps = 1;            // stars: 3 for a traced item, 1 for a word
  double x = 0, y = 0;      // the cell's centre
};

struct BoardSection {
  NamedSprite icon;  // the section button's sprite
  double icon_x = 0, icon_y = 0;
  std::vector<BoardCell> cells;
};

// The board's layout from the content manifest.
std::vector<BoardSection> board_layout(const Content& content);

class ProgressBoard final : public Instance {
 public:
  explicit ProgressBoard(std::vector<BoardSection> sections);
  void on_draw() override;

 private:
  std::vector<BoardSection> sections_;
  NamedSprite labels_;
  NamedSprite star_;
};

void register_progress_board(KindRegistry& kinds, const Content& content);

}  // namespace ts
