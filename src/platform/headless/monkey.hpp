// The monkey: plays the app headless with random taps, drags, long presses
// and palette scrolls from a generator of its own (the world's generator
// stays the app's), goes wherever its taps lead, jumps to a random room when
// it has stayed too long in one, and checks after every frame the invariants
// that must always hold and that every sound it heard has a recording. It runs at least the asked number of frames and goes
// on until every room of the room order has been visited. When the app ends
// itself (the close button) it is started again, as a parent would.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

#include "app/app.hpp"
#include "engine/services.hpp"

namespace ts {

class World;

struct MonkeyOptions {
  long frames = 200000;     // at least this many frames
  std::uint64_t seed = 1;   // seeds the monkey and every "seed from the clock" of the app
  std::string room;         // starting room; empty: the first of the room order
  long stay_limit = 900;    // frames in one room before a jump
  Graphics* graphics = nullptr;  // draw every frame (--render)
  // Where the recordings are: a sound played that is not in sounds.txt, or
  // whose file is not there, is a fault. Empty: sounds are not checked.
  std::string assets_dir;
  std::string sounds_dir;  // replacement recordings (--sounds), or empty
};

// Fixed bounds of the invariants.
inline constexpr int kMonkeyMaxInstances = 2000;
inline constexpr long kMonkeyMaxParticles = 20000;

struct MonkeyResult {
  bool ok = true;
  long frames = 0;          // frames run (the failing frame on failure)
  std::string failure;      // what broke, with the room it broke in
  int rooms_visited = 0;
  int rooms_total = 0;
  int jumps = 0;
  int relaunches = 0;
};

// Runs the monkey; the event log goes to `log`.
MonkeyResult run_monkey(AppContent& app, const MonkeyOptions& options, std::ostream& log);

// The invariants, checked on a world between frames: a description of the
// first one broken, or nothing.
std::optional<std::string> check_invariants(const World& world);

// `tracespell --headless --monkey FRAMES`: runs the monkey and reports on
// standard error. Returns 0 when no invariant broke, 1 otherwise, printing
// the seed and frame that reproduce the failure.
int run_monkey_command(AppContent& app, const MonkeyOptions& options, const std::string& log_path);

}  // namespace ts
