/*
 * Turns the content manifest into fixed coordinates when the kind is registered, and gives each
 * board its own copy of that layout. Drawing then only walks the layout and asks the progress
 * store about each star, so positions stay put while the stars follow the store. Sections are
 * stacked downwards, each one's height set by its number of rows.
 */
#include "parents/progress_board.hpp"

#include <algorithm>
#include <cctype>

#include "assets/content.hpp"
#include "engine/kind.hpp"
#include "engine/world.hpp"

namespace ts {

namespace {

constexpr const char* kLabels = "spr_parents_labels";
constexpr const char* kStar = "spr_parents_star";
// A character's place here is its frame in the label sprite: '0' is 0, 'A' is 10, 'a' is 36. The
// string and the sprite's frames must keep the same order.
constexpr const char* kLabelOrder = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// The board's place: left of the settings, under the top row of buttons.
constexpr double kLeft = 60, kTop = 250;
constexpr double kIconWidth = 110, kIconScale = 0.3;
constexpr double kBoardWidth = 1000, kCellHeight = 62, kSectionGap = 30;
constexpr int kColumns = 20;
constexpr double kLabelScale = 0.55, kLabelAdvance = 16, kLabelRise = 12;
constexpr double kStarScale = 0.7, kStarAdvance = 16, kStarDrop = 18;

int label_frame(char c) {
  const std::string order = kLabelOrder;
  const size_t at = order.find(c);
  return at == std::string::npos ? 0 : static_cast<int>(at);
}

}  // namespace

std::vector<BoardSection> board_layout(const Content& content) {
  std::vector<BoardSection> out;
  double top = kTop;
  for (const ContentSection& s : content.sections) {
    BoardSection section;
    section.icon = NamedSprite("spr_" + s.button.substr(s.button.rfind("obj_", 0) == 0 ? 4 : 0));
    // As few rows of at most twenty as hold the items, filled evenly.
    const int n = static_cast<int>(s.items.size());
    // Both divisions round up: 26 items give 2 rows of 13 columns, not 20 and 6. An empty section
    // still counts as one row and one column, which keeps the cell width from dividing by zero.
    const int rows = std::max(1, (n + kColumns - 1) / kColumns);
    const int columns = std::max(1, (n + rows - 1) / rows);
    const double cell_width = kBoardWidth / columns;
    section.icon_x = kLeft + kIconWidth / 2;
    section.icon_y = top + rows * kCellHeight / 2;
    for (int i = 0; i < n; ++i) {
      const ContentItem& item = s.items[static_cast<size_t>(i)];
      BoardCell cell;
      cell.item = item.room;
      for (char c : item.name) {
        // toupper is undefined for a negative char, hence the cast to unsigned char first.
        const char shown = s.section == Section::Caps ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        cell.label.push_back(label_frame(shown));
      }
      cell.steps = s.section == Section::Words ? 1 : 3;
      // The 0.5 puts the point in the middle of the cell. With 13 columns item 13 is column 0 of
      // row 1, so its y is top + 1.5 * 62; i / columns must stay an integer division.
      cell.x = kLeft + kIconWidth + (i % columns + 0.5) * cell_width;
      cell.y = top + (i / columns + 0.5) * kCellHeight;
      section.cells.push_back(std::move(cell));
    }
    out.push_back(std::move(section));
    top += rows * kCellHeight + kSectionGap;
  }
  return out;
}

ProgressBoard::ProgressBoard(std::vector<BoardSection> sections)
    : sections_(std::move(sections)), labels_(kLabels), star_(kStar) {}

void ProgressBoard::on_draw() {
  World& w = world();
  const SpriteInfo* labels = labels_.find(w);
  const SpriteInfo* star = star_.find(w);
  const ProgressStore& progress = w.progress();
  for (const BoardSection& section : sections_) {
    if (const SpriteInfo* icon = section.icon.find(w))
      w.graphics().draw_sprite(*icon, 0, section.icon_x, section.icon_y, kIconScale, kIconScale, 0, kWhite, 1.0);
    for (const BoardCell& cell : section.cells) {
      if (labels) {
        // Centres the label on the cell: two characters start 8 to the left of it and end 8 to the
        // right.
        double x = cell.x - kLabelAdvance * static_cast<double>(cell.label.size() - 1) / 2;
        for (int frame : cell.label) {
          w.graphics().draw_sprite(*labels, frame, x, cell.y - kLabelRise, kLabelScale, kLabelScale, 0, kWhite, 1.0);
          x += kLabelAdvance;
        }
      }
      if (!star) continue;
      for (int i = 0; i < cell.steps; ++i) {
        const bool done = progress.done(cell.item, kSteps[static_cast<size_t>(i)]);
        // Three stars stand at -16, 0 and 16 from the centre, a single one at 0; the 2.0 keeps
        // halves for an even count.
        const double x = cell.x + (i - (cell.steps - 1) / 2.0) * kStarAdvance;
        w.graphics().draw_sprite(*star, done ? 1 : 0, x, cell.y + kStarDrop, kStarScale, kStarScale, 0, kWhite, 1.0);
      }
    }
  }
}

void register_progress_board(KindRegistry& kinds, const Content& content) {
  kinds.add(kProgressBoardKind, [layout = board_layout(content)] { return std::make_unique<ProgressBoard>(layout); });
  std::vector<std::string> sprites = {kLabels, kStar};
  for (const BoardSection& s : board_layout(content)) sprites.push_back(s.icon.name());
  kinds.add_sprites(kProgressBoardKind, sprites);
}

}  // namespace ts
