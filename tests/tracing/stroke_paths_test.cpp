// The strokes file the hint travels: read as written, and bad data stops the
// start with the file, the line and what is wrong.
#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>
#include <fstream>
#include <string>

#include "engine/data_error.hpp"
#include "tracing/stroke_paths.hpp"

namespace ts::tracing {
namespace {

std::string write_file(const std::string& text) {
  // Its own name: other tests of this file run at the same time in other processes.
  const std::string path = testing::TempDir() + "tracing_paths_test_" + std::to_string(::getpid()) + "_" +
                           testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the caller loads it. A second call in one test gets the same path and replaces the
  // text.
  std::ofstream(path) << text;
  return path;
}

TEST(StrokePaths, ReadsEveryRoomsStrokesInOrder) {
  // The text mixes in a comment, a blank line, a fraction, a negative number and a one-point
  // stroke, all of which the reader must accept.
  const StrokePaths paths = StrokePaths::load(write_file(
      "# a comment\nroom rm_a\nstroke 1,2 3.5,-4\nstroke 7,8\n\nroom rm_b\nstroke 0,0 10,0\n"));
  const auto* a = paths.find("rm_a");
  ASSERT_TRUE(a);
  ASSERT_EQ(a->size(), 2u);
  EXPECT_EQ((*a)[0], (StrokePath{{1, 2}, {3.5, -4}}));
  EXPECT_EQ((*a)[1], (StrokePath{{7, 8}}));
  EXPECT_TRUE(paths.find("rm_b"));
  EXPECT_FALSE(paths.find("rm_c"));
}

TEST(StrokePaths, BadDataNamesTheFileTheLineAndWhatIsWrong) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"stroke 1,2\n", ":1: a stroke before any room line"},
      {"room rm_a\nstroke 1,2 3;4\n", ":2: '3;4': expected a point X,Y"},
      {"room rm_a\nstroke 1,2 3,\n", ":2: '3,': expected a point X,Y"},
      {"room rm_a\nstroke 1,x\n", ":2: '1,x': expected a point X,Y"},
      {"room rm_a\nstroke\n", ":2: a stroke needs at least one point X,Y"},
      {"room rm_a\nstroke 1,2\nroom rm_a\n", ":3: room rm_a is given twice"},
      {"room\n", ":1: expected 'room NAME'"},
      {"room rm_a rm_b\n", ":1: expected 'room NAME'"},
      {"room rm_a\npath 1,2\n", ":2: 'path': lines start with 'room' or 'stroke'"},
      {"room rm_a\nstroke 1,2\nroom rm_b\n", ":3: room rm_b has no strokes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string path = write_file(c.text);
    try {
      StrokePaths::load(path);
      // Reached only when load accepts the bad text; the failure is recorded without leaving the
      // loop, so the remaining cases still run.
      ADD_FAILURE() << "no error";
    } catch (const DataError& e) {
      EXPECT_EQ(std::string(e.what()), path + c.message);
    }
  }
  try {
    StrokePaths::load(testing::TempDir() + "no_such_paths.txt");
    ADD_FAILURE() << "no error for a missing file";
  } catch (const DataError& e) {
    EXPECT_NE(std::string(e.what()).find("no_such_paths.txt: cannot be read"), std::string::npos);
  }
}

}  // namespace
}  // namespace ts::tracing
