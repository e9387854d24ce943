// A room's layout: the instances it places when entered, in order. The
// catalogue holds some 17,000 placements, 15,000 of them the tracing rooms'
// checkpoints, which give a kind, a position and all the same options (they
// start unseen); so a layout keeps each as its kind's index, its position,
// where it was laid out and its options' index (32 bytes), each kind and
// each set of options once, and makes a whole Placement only when one is
// read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ts {

// One placed instance of a layout. Optional fields override the kind's
// defaults before the creation event runs.
struct Placement {
  // Every member has an initializer, so that code may give only some with
  // designated initializers (GCC 12 warns about members left without one).
  std::string kind{};
  double x = 0;
  double y = 0;
  std::optional<std::string> sprite{};
  std::optional<double> depth{};
  std::optional<double> xscale{};
  std::optional<double> yscale{};
  std::optional<double> angle{};
  std::optional<double> image_index{};
  std::optional<bool> visible{};
  // Where it is laid out, for messages: the file (shared by every placement
  // of the file: a layout holds thousands of them) and the line.
  std::shared_ptr<const std::string> file{};
  int line = 0;
  std::string source() const { return (file ? *file : std::string("?")) + ":" + std::to_string(line); }
};

class Layout {
 public:
  // Reads the placements in order, each made whole as it is read.
  class const_iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = Placement;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = Placement;
    const_iterator(const Layout& layout, std::size_t at) : layout_(&layout), at_(at) {}
    Placement operator*() const { return (*layout_)[at_]; }
    const_iterator& operator++() {
      ++at_;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator was = *this;
      ++at_;
      return was;
    }
    bool operator==(const const_iterator& other) const { return at_ == other.at_; }

   private:
    const Layout* layout_;
    std::size_t at_;
  };

  void push_back(const Placement& p);
  Placement operator[](std::size_t i) const;
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  const_iterator begin() const { return {*this, 0}; }
  const_iterator end() const { return {*this, entries_.size()}; }
  // Frees what the loading left spare.
  void shrink_to_fit();

 private:
  // The options of a placement that gives any.
  struct Options {
    std::optional<std::string> sprite;
    std::optional<double> depth, xscale, yscale, angle, image_index;
    std::optional<bool> visible;
    bool operator==(const Options&) const = default;
  };
  static constexpr std::uint32_t kNoOptions = UINT32_MAX;
  struct Entry {
    double x, y;
    std::uint32_t kind;     // in kinds_
    std::uint32_t file;     // in files_
    std::int32_t line;
    std::uint32_t options;  // in options_, or kNoOptions
  };

  std::vector<Entry> entries_;
  std::vector<std::string> kinds_;  // each kind once, in the order first placed
  std::vector<std::shared_ptr<const std::string>> files_;
  std::vector<Options> options_;  // each set given once
};

}  // namespace ts
