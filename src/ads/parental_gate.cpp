#include "ads/parental_gate.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/kind.hpp"
#include "engine/world.hpp"

namespace ts {

namespace {

constexpr const char* kVeilSprite = "spr_parental_gate";
constexpr const char* kCardSprite = "spr_gate_card";
constexpr const char* kKeySprite = "spr_gate_key";
constexpr const char* kSlotSprite = "spr_gate_slot";
constexpr const char* kWaitSprite = "spr_gate_wait";
constexpr const char* kGlyphSprite = "spr_gate_glyphs";
constexpr const char* kClick = "snd_button";

// The addends: two digits each, large enough that every sum has three.
constexpr int kLowestAddend = 42;
constexpr int kHighestAddend = 89;
constexpr int kLowestSum = 100;

// Where the pieces stand, from the room's centre: the question and the
// answer's slots on the card's left half, the pad on its right half, in a
// telephone's order (1 2 3 on top, 0 alone under 8).
constexpr double kQuestionDx = -390, kQuestionDy = -120;
constexpr double kSlotsDy = 100, kSlotStep = 140;
constexpr double kPadDx = 390, kKeyStep = 184;
constexpr double kGlyphAdvance = 96;
constexpr double kGlyphHeight = 150;
constexpr double kSlotWidth = 120, kSlotHeight = 160;
constexpr double kClockSize = 300;
constexpr double kKeyGlyphScale = 0.8;
constexpr double kRestingKeyAlpha = 0.35;

std::vector<int> digits_of(int value) {
  std::vector<int> out;
  for (char c : std::to_string(value)) out.push_back(c - '0');
  return out;
}

// Draws a row of glyph frames centred on (cx, cy).
void draw_glyphs(World& world, const SpriteInfo* glyphs, const std::vector<int>& frames, double cx, double cy,
                 double scale, double alpha = 1) {
  if (!glyphs) return;
  const double advance = kGlyphAdvance * scale;
  double x = cx - advance * static_cast<double>(frames.size() - 1) / 2;
  for (int f : frames) {
    world.graphics().draw_sprite(*glyphs, f, x, cy, scale, scale, 0, kWhite, alpha);
    x += advance;
  }
}

// The pad's place for a digit: column and row.
std::pair<int, int> key_cell(int digit) {
  if (digit == 0) return {1, 3};
  return {(digit - 1) % 3, (digit - 1) / 3};
}

const ParentalGate* open_gate(World& world) {
  return static_cast<const ParentalGate*>(world.find(kParentalGateKind, 0));
}

}  // namespace

double gate_pause_seconds(int failures) {
  if (failures <= 0) return 0;
  const double pause = kGateFirstPauseSeconds * std::pow(2.0, std::min(failures, 30) - 1);
  return std::min(pause, kGateLongestPauseSeconds);
}

void guard_with_parental_gate(World& world, std::function<void()> action, bool always) {
  if (world.count(kParentalGateKind) > 0) return;
  auto* gate = static_cast<ParentalGate*>(world.create(kParentalGateKind, 0, 0));
  gate->open(std::move(action), always);
}

void register_parental_gate(KindRegistry& kinds, bool enabled) {
  kinds.add(kParentalGateKind, [enabled] { return std::make_unique<ParentalGate>(enabled); }, kVeilSprite, "",
            kParentalGateDepth);
  kinds.add(kGateKeyKind, [] { return std::make_unique<GateKey>(); }, kKeySprite, "", kParentalGateDepth - 1);
  kinds.add_sprites(kParentalGateKind, {kCardSprite, kGlyphSprite, kSlotSprite, kWaitSprite});
}

GateKey::GateKey() : glyphs_(kGlyphSprite) {}

ParentalGate::ParentalGate(bool enabled)
    : enabled_(enabled), card_(kCardSprite), slot_(kSlotSprite), wait_(kWaitSprite), glyphs_(kGlyphSprite) {}

void GateKey::on_draw() {
  const ParentalGate* gate = open_gate(world());
  const double alpha = gate && gate->paused() ? kRestingKeyAlpha : 1.0;
  if (sprite) world().graphics().draw_sprite(*sprite, 0, x, y, xscale, yscale, angle, kWhite, alpha);
  draw_glyphs(world(), glyphs_.find(world()), {digit}, x, y, kKeyGlyphScale, alpha);
}

int ParentalGate::frames(double seconds) const {
  return static_cast<int>(std::lround(seconds * world().room_speed()));
}

GateMemory& ParentalGate::memory() const { return world().kept<GateMemory>(); }

bool ParentalGate::paused() const { return !asked_; }

void ParentalGate::on_create() {
  modal = true;
  image_speed = 0;
  // The veil covers the room: its hit area takes every tap beside the keys.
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
  const double cx = world().room_width() / 2.0 + kPadDx;
  const double cy = world().room_height() / 2.0;
  for (int digit = 0; digit < kGateKeys; ++digit) {
    const auto [column, row] = key_cell(digit);
    auto* key = static_cast<GateKey*>(
        world().create(kGateKeyKind, cx + (column - 1) * kKeyStep, cy + (row - 1.5) * kKeyStep));
    key->digit = digit;
    keys_[static_cast<size_t>(digit)] = key;
  }
  const GateMemory& m = memory();
  if (m.pause_until > world().frame()) {
    // Opened again during a pause: the clock runs on where it stood.
    pause_length_ = std::max(1, frames(gate_pause_seconds(m.failures)));
  } else {
    ask();
  }
}

void ParentalGate::ask() {
  Random& random = world().random();
  do {
    left_ = kLowestAddend + random.irandom(kHighestAddend - kLowestAddend);
    right_ = kLowestAddend + random.irandom(kHighestAddend - kLowestAddend);
  } while (left_ + right_ < kLowestSum);
  typed_.clear();
  asked_ = true;
  question_age_ = 0;
}

void ParentalGate::fail() {
  GateMemory& m = memory();
  const long now = world().frame();
  if (m.last_failure >= 0 && now - m.last_failure > frames(kGateCalmSeconds)) m.failures = 0;
  ++m.failures;
  m.last_failure = now;
  pause_length_ = std::max(1, frames(gate_pause_seconds(m.failures)));
  m.pause_until = now + pause_length_;
  asked_ = false;
  typed_.clear();
}

void ParentalGate::close() {
  for (GateKey* key : keys_)
    if (key) key->destroy();
  destroy();
}

int ParentalGate::key_under_pointer() const {
  const Pointer& p = world().pointer();
  for (int i = 0; i < kGateKeys; ++i) {
    const GateKey* key = keys_[static_cast<size_t>(i)];
    if (key && key->hit(p.x, p.y)) return i;
  }
  return -1;
}

void ParentalGate::on_left_press() {
  pressing_ = true;
  press_read_ = asked_ && question_age_ >= frames(kGateReadSeconds);
  press_key_ = key_under_pointer();
  press_strayed_ = false;
  press_frames_ = 0;
}

void ParentalGate::on_step() {
  if (!asked_ && world().frame() >= memory().pause_until) ask();
  if (asked_) ++question_age_;
  const Pointer& p = world().pointer();
  if (pressing_ && p.held) {
    ++press_frames_;
    if (key_under_pointer() != press_key_) press_strayed_ = true;
  }
  // An unanswered question goes away, but never under a finger: the release
  // of every press the gate saw begin is its own.
  if (asked_ && !p.held && !pressing_ && question_age_ >= frames(kGateWaitSeconds)) close();
}

void ParentalGate::on_left_release() {
  const bool seen = pressing_;
  pressing_ = false;
  if (!asked_) {
    // The keys rest: a tap on them does nothing, a tap beside them closes
    // the gate (the pause runs on).
    if (key_under_pointer() < 0 && (!seen || press_key_ < 0)) close();
    return;
  }
  // A key counts only when the press began on it after the reading time,
  // kept on it, was short, and let go on it. Anything else is a failure and
  // closes the gate; so does a release whose press the gate did not see (a
  // finger resting since before it opened).
  const bool clean = seen && press_read_ && press_key_ >= 0 && !press_strayed_ &&
                     press_frames_ <= frames(kGateLongPressSeconds) && key_under_pointer() == press_key_;
  if (!clean) {
    fail();
    close();
    return;
  }
  typed_ += static_cast<char>('0' + press_key_);
  world().audio().play(kClick, 0);
  if (static_cast<int>(typed_.size()) < kGateAnswerDigits) return;
  if (typed_ == std::to_string(answer())) {
    GateMemory& m = memory();
    m.failures = 0;
    m.last_failure = -1;
    std::function<void()> action = std::move(action_);
    close();
    if (action) action();
    return;
  }
  fail();
}

std::vector<Box> ParentalGate::drawn_pieces() const {
  const double qx = world().room_width() / 2.0 + kQuestionDx;
  const double cy = world().room_height() / 2.0;
  auto around = [](double x, double y, double w, double h) { return Box{x - w / 2, y - h / 2, x + w / 2, y + h / 2}; };
  std::vector<Box> out;
  if (!asked_) {
    out.push_back(around(qx, cy, kClockSize, kClockSize));
    return out;
  }
  const size_t glyphs = std::to_string(left_).size() + std::to_string(right_).size() + 2;
  for (size_t i = 0; i < glyphs; ++i)
    out.push_back(around(qx + (static_cast<double>(i) - static_cast<double>(glyphs - 1) / 2) * kGlyphAdvance,
                         cy + kQuestionDy, kGlyphAdvance, kGlyphHeight));
  for (int i = 0; i < kGateAnswerDigits; ++i)
    out.push_back(around(qx + (i - (kGateAnswerDigits - 1) / 2.0) * kSlotStep, cy + kSlotsDy, kSlotWidth, kSlotHeight));
  return out;
}

void ParentalGate::on_draw() {
  draw_self();
  World& w = world();
  const double cx = w.room_width() / 2.0;
  const double cy = w.room_height() / 2.0;
  if (const SpriteInfo* card = card_.find(w)) w.graphics().draw_sprite(*card, 0, cx, cy, 1, 1, 0, kWhite, 1.0);
  const double qx = cx + kQuestionDx;
  if (!asked_) {
    // The pause: a clock whose coloured part shrinks as the pause runs out.
    if (const SpriteInfo* clock = wait_.find(w)) {
      const double left = static_cast<double>(memory().pause_until - w.frame()) / static_cast<double>(pause_length_);
      const int last = clock->frames - 1;
      const int frame = std::clamp(static_cast<int>(std::lround((1 - std::clamp(left, 0.0, 1.0)) * last)), 0, last);
      w.graphics().draw_sprite(*clock, frame, qx, cy, 1, 1, 0, kWhite, 1.0);
    }
    return;
  }
  std::vector<int> question = digits_of(left_);
  question.push_back(kGatePlusFrame);
  for (int d : digits_of(right_)) question.push_back(d);
  question.push_back(kGateEqualsFrame);
  draw_glyphs(w, glyphs_.find(w), question, qx, cy + kQuestionDy, 1.0);
  const SpriteInfo* slot = slot_.find(w);
  for (int i = 0; i < kGateAnswerDigits; ++i) {
    const double sx = qx + (i - (kGateAnswerDigits - 1) / 2.0) * kSlotStep;
    const double sy = cy + kSlotsDy;
    if (slot) w.graphics().draw_sprite(*slot, 0, sx, sy, 1, 1, 0, kWhite, 1.0);
    const int glyph = i < static_cast<int>(typed_.size()) ? typed_[static_cast<size_t>(i)] - '0' : kGateQueryFrame;
    draw_glyphs(w, glyphs_.find(w), {glyph}, sx, sy, 1.0, i < static_cast<int>(typed_.size()) ? 1.0 : 0.3);
  }
}

}  // namespace ts
