// The parental gate: what leads out of the app, or into the parents' corner,
// waits behind a sum that takes an adult's knowledge. The gate veils the room
// and asks the sum of two two-digit numbers (such as 58 + 67), drawn as
// digits; the answer, always three digits, is typed on a pad of ten keys.
// The right answer runs the guarded action. No text: the question is only
// digits and signs.
//
// A small child does not get through. Every key tap must be clean: a tap in
// the question's first second (the time an adult takes to read), a long
// press, a finger that slides off its key, a tap beside the keys, or a
// release whose press the gate did not see closes the gate. A wrong answer
// keeps the gate up but pauses it: the keys rest while a clock runs down,
// then a fresh question comes. Every such failure counts, across closings
// and rooms: the pause after the n-th failure in a row is twice the one
// before (up to a limit), and a gate opened again during a pause shows the
// clock first, so reopening the gate again and again buys no tries. After a
// calm spell without failures the count starts over.
//
// The question and the answer live only in the gate's private state and in
// what it draws: no dumped field of the gate or its keys tells them.
//
// Use: guard_with_parental_gate(world, action). With the gate switched off
// in the build (PARENTAL_GATE=OFF, for development) the action runs at once.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/instance.hpp"
#include "engine/named.hpp"

namespace ts {

class KindRegistry;
class World;

inline constexpr const char* kParentalGateKind = "obj_parental_gate";
inline constexpr const char* kGateKeyKind = "obj_parental_gate_key";
inline constexpr double kParentalGateDepth = -20;  // over every button of a room
inline constexpr int kGateKeys = 10;
inline constexpr int kGateAnswerDigits = 3;
// Seconds before the keys take a tap (a tap sooner closes the gate); the
// longest press that counts as a tap; how long an unanswered question stays.
inline constexpr double kGateReadSeconds = 1;
inline constexpr double kGateLongPressSeconds = 1;
inline constexpr double kGateWaitSeconds = 20;
// The pause after the first failure, the longest pause, and how long without
// a failure before the count starts over.
inline constexpr double kGateFirstPauseSeconds = 2;
inline constexpr double kGateLongestPauseSeconds = 60;
inline constexpr double kGateCalmSeconds = 180;

// Runs `action` once an adult has typed the right answer, or at once when
// the build has the gate switched off (unless `always`: what reaches the
// parents' settings asks even then). While a gate is open another call does
// nothing. The action runs inside a frame's event, like any button's.
void guard_with_parental_gate(World& world, std::function<void()> action, bool always = false);

// Registers the gate and its keys; `enabled` is the build's PARENTAL_GATE.
void register_parental_gate(KindRegistry& kinds, bool enabled);

// The gate's memory of failures for the whole run (World::kept), so that a
// closed and reopened gate keeps its pause.
struct GateMemory {
  int failures = 0;          // failed tries in a row
  long pause_until = 0;      // the frame the current pause ends
  long last_failure = -1;    // the frame of the last failure, or -1
};

// The length in seconds of the pause after the n-th failure in a row.
double gate_pause_seconds(int failures);

// One key of the pad, a box with its digit. The gate takes the taps; a key
// only shows where it lies (and rests, dimmed, during a pause).
class GateKey final : public Instance {
 public:
  GateKey();
  void on_draw() override;
  int digit = 0;

 private:
  NamedSprite glyphs_;
};

class ParentalGate final : public Instance {
 public:
  explicit ParentalGate(bool enabled);

  void on_create() override;
  void on_step() override;
  void on_draw() override;
  void on_left_press() override;
  void on_left_release() override;

  // The question, left + right, and its answer (for tests and the measuring
  // tool; nothing a script can see).
  int left() const { return left_; }
  int right() const { return right_; }
  int answer() const { return left_ + right_; }
  // The digits typed so far for the current question.
  const std::string& typed() const { return typed_; }
  // True while the keys rest after a failure.
  bool paused() const;
  const std::array<GateKey*, kGateKeys>& keys() const { return keys_; }
  // What the gate draws beside its keys, as boxes in room pixels: each
  // glyph of the question and each slot of the answer, or the pause's clock
  // (the pieces a child sees and may tap).
  std::vector<Box> drawn_pieces() const;

 private:
  friend void guard_with_parental_gate(World& world, std::function<void()> action, bool always);
  void open(std::function<void()> action, bool always);
  void ask();
  // A failed try: counted, and the pause that follows it begins.
  void fail();
  void close();
  int key_under_pointer() const;
  int frames(double seconds) const;
  GateMemory& memory() const;

  bool enabled_;
  std::function<void()> action_;
  int left_ = 0, right_ = 0;
  bool asked_ = false;      // a question is up (not the pause's clock)
  std::string typed_;
  std::array<GateKey*, kGateKeys> keys_{};
  int question_age_ = 0;    // steps since the question came up
  long pause_length_ = 1;   // frames of the pause that runs, for the clock
  bool pressing_ = false;   // a press that began on the gate is down
  bool press_read_ = false; // it began after the reading time, on a question
  int press_key_ = -1;      // the key it began on, or -1
  bool press_strayed_ = false;
  int press_frames_ = 0;
  NamedSprite card_, slot_, wait_, glyphs_;
};

// The sprite of the digits and signs the gate draws: frames 0 to 9 are the
// digits, then these.
inline constexpr int kGateTimesFrame = 10;
inline constexpr int kGateEqualsFrame = 11;
inline constexpr int kGateQueryFrame = 12;
inline constexpr int kGatePlusFrame = 13;

}  // namespace ts
