// The star placeholders (obj_*_dummy): a faint outline where the next star of
// a chain will come. Removing one creates its star at its position. Like the
// dots and stars, they are laid only in a room where the child traces.
#pragma once

#include <string_view>

#include "engine/instance.hpp"
#include "engine/named.hpp"

namespace ts::tracing {

class Placeholder final : public Instance {
 public:
  Placeholder(double depth, std::string_view creates) : depth_(depth), creates_(creates) {}
  void on_create() override;
  void on_destroy() override;

 private:
  double depth_;
  NamedKind creates_;
};

}  // namespace ts::tracing
