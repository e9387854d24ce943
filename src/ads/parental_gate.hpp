// The parental gate: what leads out of the app, or undoes the child's work,
// waits behind a question that takes an adult's knowledge. The gate veils the
// room and asks a product of two numbers (such as 7 x 6) drawn as digits,
// with four numbered answers to tap; the right one runs the guarded action,
// anything else closes the gate with nothing done. No text: the question is
// only digits and signs.
//
// A small child does not get through: a tap within the first second (the
// time an adult takes to read), a rest, a long press, a finger that slides
// off its answer, a wrong answer and a tap beside the answers all close the
// gate, and every opening asks a fresh question with the right answer in a
// fresh place.
//
// Use: guard_with_parental_gate(world, action). With the gate switched off
// in the build (PARENTAL_GATE=OFF, for development) the action runs at once.
#pragma once

#include <array>
#include <functional>

#include "engine/instance.hpp"

namespace ts {

class KindRegistry;
class World;

inline constexpr const char* kParentalGateKind = "obj_parental_gate";
inline constexpr const char* kGateAnswerKind = "obj_parental_gate_answer";
inline constexpr double kParentalGateDepth = -20;  // over every button of a room
inline constexpr int kGateAnswers = 4;
// Seconds before the answers take a tap (a tap sooner closes the gate); the
// longest press that counts as a tap; and how long an unanswered gate stays.
inline constexpr double kGateReadSeconds = 1;
inline constexpr double kGateLongPressSeconds = 1;
inline constexpr double kGateWaitSeconds = 20;

// Runs `action` once an adult has answered the gate's question right, or at
// once when the build has the gate switched off (unless `always`: what undoes
// the child's work asks even then). While a gate is open another call does
// nothing. The action runs inside a frame's event, like any button's.
void guard_with_parental_gate(World& world, std::function<void()> action, bool always = false);

// Registers the gate and its answers; `enabled` is the build's PARENTAL_GATE.
void register_parental_gate(KindRegistry& kinds, bool enabled);

// One numbered answer on the gate, a box with its number. The gate takes the
// taps; an answer only shows where it lies.
class GateAnswer final : public Instance {
 public:
  void on_draw() override;
  int value = 0;
};

class ParentalGate final : public Instance {
 public:
  explicit ParentalGate(bool enabled) : enabled_(enabled) {}

  void on_create() override;
  void on_step() override;
  void on_draw() override;
  void on_left_press() override;
  void on_left_release() override;

  // The question: left x right; answers()[right_answer()] holds the product.
  int left() const { return left_; }
  int right() const { return right_; }
  int right_answer() const { return right_index_; }
  const std::array<GateAnswer*, kGateAnswers>& answers() const { return answers_; }

 private:
  friend void guard_with_parental_gate(World& world, std::function<void()> action, bool always);
  // Asks a fresh question and puts the answers up, or runs the action at
  // once when the gate is switched off and not asked for always.
  void open(std::function<void()> action, bool always);
  void ask();
  void close();
  int answer_under_pointer() const;
  int frames(double seconds) const;

  bool enabled_;
  std::function<void()> action_;
  int left_ = 0, right_ = 0, right_index_ = 0;
  std::array<GateAnswer*, kGateAnswers> answers_{};
  int age_ = 0;             // steps since the gate opened
  bool pressing_ = false;   // a press that began on the gate is down
  bool press_read_ = false; // it began after the reading time
  int press_answer_ = -1;   // the answer it began on, or -1
  bool press_strayed_ = false;
  int press_frames_ = 0;
};

// The sprite of the digits and signs the gate draws: frames 0 to 9 are the
// digits, then these.
inline constexpr int kGateTimesFrame = 10;
inline constexpr int kGateEqualsFrame = 11;
inline constexpr int kGateQueryFrame = 12;

}  // namespace ts
