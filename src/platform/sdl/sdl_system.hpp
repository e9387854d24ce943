// The desktop around the app: addresses open in the browser, a shared text
// goes to the clipboard (a desktop has no share sheet).
#pragma once

#include "engine/services.hpp"

namespace ts {

class SdlSystem final : public System {
 public:
  void open_url(const std::string& url) override;
  void share(const std::string& text) override;
  OsType os_type() const override { return OsType::Linux; }
};

}  // namespace ts
