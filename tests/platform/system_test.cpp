// The desktop's address opener: without xdg-open on the PATH an address is
// not silently lost, the app says what is missing; with one, nothing is said.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/sdl/sdl_system.hpp"

namespace ts {
namespace {

namespace fs = std::filesystem;

TEST(SdlSystem, OpeningAnAddressSaysWhenXdgOpenIsMissing) {
  const fs::path dir = fs::temp_directory_path() / ("ts-system-" + std::to_string(getpid()));
  fs::create_directories(dir / "with");
  fs::create_directories(dir / "without");
  {
    std::ofstream opener(dir / "with" / "xdg-open");
    opener << "#!/bin/sh\nexit 0\n";
  }
  fs::permissions(dir / "with" / "xdg-open", fs::perms::owner_all);
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";

  struct Case {
    const char* path;
    const char* said;
  } cases[] = {{"without", "tracespell: cannot open https://example.org/a: xdg-open is not installed (Debian package "
                           "xdg-utils)\n"},
               {"with", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    setenv("PATH", (dir / c.path).c_str(), 1);
    std::ostringstream said;
    auto* before = std::cerr.rdbuf(said.rdbuf());
    SdlSystem().open_url("https://example.org/a");
    std::cerr.rdbuf(before);
    EXPECT_EQ(said.str(), c.said);
  }
  setenv("PATH", path.c_str(), 1);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace ts
