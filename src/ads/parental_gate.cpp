#include "ads/parental_gate.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/kind.hpp"
#include "engine/world.hpp"

namespace ts {

namespace {

constexpr const char* kVeilSprite = "spr_parental_gate";
constexpr const char* kCardSprite = "spr_gate_card";
constexpr const char* kAnswerSprite = "spr_gate_answer";
constexpr const char* kGlyphSprite = "spr_gate_glyphs";

// The factors of the question: beyond counting on fingers, within the times
// tables an adult knows by heart.
constexpr int kLowestFactor = 3;
constexpr int kHighestFactor = 9;

// Where the pieces stand, from the room's centre, and the glyphs' spacing.
constexpr double kCardRise = 40;
constexpr double kQuestionRise = 130;
constexpr double kAnswersDrop = 140;
constexpr double kAnswerStep = 280;
constexpr double kGlyphAdvance = 96;
constexpr double kAnswerGlyphScale = 0.75;

std::vector<int> digits_of(int value) {
  std::vector<int> out;
  for (char c : std::to_string(value)) out.push_back(c - '0');
  return out;
}

// Draws a row of glyph frames centred on (cx, cy).
void draw_glyphs(World& world, const std::vector<int>& frames, double cx, double cy, double scale) {
  const SpriteInfo* glyphs = world.sprite(kGlyphSprite);
  if (!glyphs) return;
  const double advance = kGlyphAdvance * scale;
  double x = cx - advance * static_cast<double>(frames.size() - 1) / 2;
  for (int f : frames) {
    world.graphics().draw_sprite(*glyphs, f, x, cy, scale, scale, 0, kWhite, 1.0);
    x += advance;
  }
}

}  // namespace

void guard_with_parental_gate(World& world, std::function<void()> action, bool always) {
  if (world.count(kParentalGateKind) > 0) return;
  auto* gate = static_cast<ParentalGate*>(world.create(kParentalGateKind, 0, 0));
  gate->open(std::move(action), always);
}

void register_parental_gate(KindRegistry& kinds, bool enabled) {
  kinds.add(kParentalGateKind, [enabled] { return std::make_unique<ParentalGate>(enabled); }, kVeilSprite, "",
            kParentalGateDepth);
  kinds.add(kGateAnswerKind, [] { return std::make_unique<GateAnswer>(); }, kAnswerSprite, "",
            kParentalGateDepth - 1);
  kinds.add_sprites(kParentalGateKind, {kCardSprite, kGlyphSprite});
}

void GateAnswer::on_draw() {
  draw_self();
  draw_glyphs(world(), digits_of(value), x, y, kAnswerGlyphScale);
}

int ParentalGate::frames(double seconds) const { return static_cast<int>(seconds * world().room_speed()); }

void ParentalGate::on_create() {
  modal = true;
  image_speed = 0;
  // The veil covers the room: its hit area takes every tap beside the answers.
  if (sprite && sprite->width > 0 && sprite->height > 0) {
    xscale = static_cast<double>(world().room_width()) / sprite->width;
    yscale = static_cast<double>(world().room_height()) / sprite->height;
  }
}

void ParentalGate::open(std::function<void()> action, bool always) {
  if (!enabled_ && !always) {
    destroy();
    if (action) action();
    return;
  }
  action_ = std::move(action);
  ask();
}

void ParentalGate::ask() {
  Random& random = world().random();
  left_ = kLowestFactor + random.irandom(kHighestFactor - kLowestFactor);
  right_ = kLowestFactor + random.irandom(kHighestFactor - kLowestFactor);
  const int product = left_ * right_;
  // Wrong answers an adult must tell apart from the right one: a neighbouring
  // row or column of the table, or ten or one off.
  std::vector<int> near = {product + left_, product - left_, product + right_, product - right_,
                           product + 10,    product - 10,    product + 1,      product - 1};
  std::erase_if(near, [product](int v) { return v <= 0 || v == product; });
  std::sort(near.begin(), near.end());
  near.erase(std::unique(near.begin(), near.end()), near.end());
  std::vector<int> wrong;
  for (int i = 0; i < kGateAnswers - 1; ++i) {
    const int pick = random.irandom(static_cast<int>(near.size()) - 1);
    wrong.push_back(near[static_cast<size_t>(pick)]);
    near.erase(near.begin() + pick);
  }
  right_index_ = random.irandom(kGateAnswers - 1);
  const double cx = world().room_width() / 2.0;
  const double cy = world().room_height() / 2.0 - kCardRise + kAnswersDrop;
  for (int i = 0, w = 0; i < kGateAnswers; ++i) {
    auto* answer = static_cast<GateAnswer*>(
        world().create(kGateAnswerKind, cx + (i - (kGateAnswers - 1) / 2.0) * kAnswerStep, cy));
    answer->value = i == right_index_ ? product : wrong[static_cast<size_t>(w++)];
    answers_[static_cast<size_t>(i)] = answer;
  }
}

void ParentalGate::close() {
  for (GateAnswer* answer : answers_)
    if (answer) answer->destroy();
  destroy();
}

int ParentalGate::answer_under_pointer() const {
  const Pointer& p = world().pointer();
  for (int i = 0; i < kGateAnswers; ++i) {
    const GateAnswer* answer = answers_[static_cast<size_t>(i)];
    if (answer && answer->hit(p.x, p.y)) return i;
  }
  return -1;
}

void ParentalGate::on_left_press() {
  pressing_ = true;
  press_read_ = age_ >= frames(kGateReadSeconds);
  press_answer_ = answer_under_pointer();
  press_strayed_ = false;
  press_frames_ = 0;
}

void ParentalGate::on_step() {
  ++age_;
  const Pointer& p = world().pointer();
  if (pressing_ && p.held) {
    ++press_frames_;
    if (answer_under_pointer() != press_answer_) press_strayed_ = true;
  }
  // An unanswered gate goes away, but never under a finger: the release of
  // every press it saw begin is its own.
  if (!p.held && !pressing_ && age_ >= frames(kGateWaitSeconds)) close();
}

void ParentalGate::on_left_release() {
  // The one tap that passes: begun after the reading time on the right
  // answer, kept on it, short, and let go on it. A release whose press the
  // gate did not see (a finger resting since before it opened) closes it too.
  const bool passes = pressing_ && press_read_ && press_answer_ == right_index_ && !press_strayed_ &&
                      press_frames_ <= frames(kGateLongPressSeconds) && answer_under_pointer() == right_index_;
  pressing_ = false;
  std::function<void()> action = std::move(action_);
  close();
  if (passes && action) action();
}

void ParentalGate::on_draw() {
  draw_self();
  const double cx = world().room_width() / 2.0;
  const double cy = world().room_height() / 2.0 - kCardRise;
  if (const SpriteInfo* card = world().sprite(kCardSprite))
    world().graphics().draw_sprite(*card, 0, cx, cy, 1, 1, 0, kWhite, 1.0);
  std::vector<int> question = digits_of(left_);
  question.push_back(kGateTimesFrame);
  for (int d : digits_of(right_)) question.push_back(d);
  question.push_back(kGateEqualsFrame);
  question.push_back(kGateQueryFrame);
  draw_glyphs(world(), question, cx, cy - kQuestionRise, 1.0);
}

}  // namespace ts
