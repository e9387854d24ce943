// The world's one random generator. Seeding "from the clock" asks the
// world's injected clock, so a fixed clock (--seed) repeats a run exactly.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <random>

namespace ts {

class Random {
 public:
  void seed(std::uint64_t value) { gen_.seed(value); }
  // A real in [0, n).
  double random(double n) { return std::uniform_real_distribution<double>(0.0, n)(gen_); }
  // A real in [lo, hi); lo when the range is empty.
  double range(double lo, double hi) { return hi > lo ? lo + random(hi - lo) : lo; }
  // A whole number from 0 to n, both included.
  int irandom(int n) { return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n)(gen_); }
  // A normally distributed real.
  double gaussian(double mean, double sd) { return std::normal_distribution<double>(mean, sd)(gen_); }
  // One of the listed values, each with the same chance.
  template <class T>
  T choose(std::initializer_list<T> values) {
    return *(values.begin() + irandom(static_cast<int>(values.size()) - 1));
  }
  std::mt19937_64& engine() { return gen_; }

 private:
  std::mt19937_64 gen_{0};
};

}  // namespace ts
