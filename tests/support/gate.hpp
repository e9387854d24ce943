// Answering the parental gate from a test, as an adult's hand would: a pause
// to read the question, then a short, clean tap on each digit's key.
#pragma once

#include <string>

#include "ads/parental_gate.hpp"
#include "engine/world.hpp"

namespace ts::test {

// The open gate, or null.
inline ParentalGate* open_gate(World& world) {
  return static_cast<ParentalGate*>(world.find(kParentalGateKind, 0));
}

// Script lines that tap the key of one digit: onto its centre, down for
// `hold` frames, up, and `after` frames more.
inline std::string tap_gate_key(const ParentalGate& gate, int digit, int hold = 4, int after = 8) {
  const GateKey& key = *gate.keys()[static_cast<size_t>(digit)];
  return "pointer " + std::to_string(key.x) + " " + std::to_string(key.y) + "\ndown\nframes " +
         std::to_string(hold) + "\nup\nframes " + std::to_string(after) + "\n";
}

// Script lines that wait out the reading second and type `digits` (the right
// answer when empty) on the open gate.
inline std::string gate_answer_script(const ParentalGate& gate, std::string digits = "", int read_frames = 70) {
  if (digits.empty()) digits = std::to_string(gate.answer());
  std::string s = read_frames > 0 ? "frames " + std::to_string(read_frames) + "\n" : "";
  for (char c : digits) s += tap_gate_key(gate, c - '0');
  return s;
}

}  // namespace ts::test
