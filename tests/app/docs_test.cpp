// What the documentation says against what the binary does: the man page
// tells every option that --help names, each under a paragraph of its own,
// and the README's headless example shows the log the app really writes.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "support/harness.hpp"

namespace ts {
namespace {

std::string source_file(const std::string& rel) {
  std::ifstream in(std::string(TRACESPELL_SOURCE_DIR) + "/" + rel);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::set<std::string> long_options(const std::string& text) {
  static const std::regex option("--[a-z][a-z-]*[a-z]");
  std::set<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), option); it != std::sregex_iterator(); ++it)
    found.insert(it->str());
  return found;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The options that the man page's OPTIONS section tags: the line after each
// `.TP` (roff's "\-" read as "-"). An option whose `.TP` is not on a line of
// its own runs into the paragraph before it and is no tag.
std::set<std::string> man_page_options(const std::string& page) {
  std::set<std::string> tagged;
  bool in_options = false, tag_next = false;
  for (std::string line : lines_of(page)) {
    if (line.rfind(".SH", 0) == 0) in_options = line == ".SH OPTIONS";
    if (!in_options) continue;
    for (std::size_t at; (at = line.find("\\-")) != std::string::npos;) line.replace(at, 2, "-");
    if (tag_next)
      for (const std::string& o : long_options(line)) tagged.insert(o);
    tag_next = line == ".TP";
  }
  return tagged;
}

TEST(Docs, TheManPageTellsEveryOptionOfHelp) {
  const auto help = test::run_binary({"--help"}, "");
  ASSERT_EQ(help.status, 0) << help.err;
  const std::set<std::string> options = long_options(help.out);
  ASSERT_TRUE(options.count("--help") && options.count("--assets")) << help.out;
  EXPECT_EQ(man_page_options(source_file("packaging/tracespell.6.in")), options)
      << "each option of --help wants a .TP paragraph of its own in packaging/tracespell.6.in";
}

// The README's example: the script of its `printf '...' | ./build/tracespell
// --headless` line is run, and the lines shown under it are the log's, in
// order; a line "..." stands for any lines.
TEST(Docs, TheReadmesHeadlessExampleIsTheLogTheAppWrites) {
  const std::vector<std::string> readme = lines_of(source_file("README.md"));
  static const std::regex command(R"(^printf '([^']*)' \| \./build/tracespell --headless$)");
  std::size_t at = 0;
  std::smatch m;
  while (at < readme.size() && !std::regex_match(readme[at], m, command)) ++at;
  ASSERT_LT(at, readme.size()) << "README.md has no headless example";
  std::string script = m[1];
  for (std::size_t nl; (nl = script.find("\\n")) != std::string::npos;) script.replace(nl, 2, "\n");
  std::vector<std::string> shown;
  for (++at; at < readme.size() && readme[at] != "```"; ++at) shown.push_back(readme[at]);
  ASSERT_FALSE(shown.empty());

  const auto run = test::run_binary({"--headless"}, script);
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> written = lines_of(run.out);
  std::size_t next = 0;
  bool skipping = false;
  for (const std::string& line : shown) {
    if (line == "...") {
      skipping = true;
      continue;
    }
    while (skipping && next < written.size() && written[next] != line) ++next;
    ASSERT_LT(next, written.size()) << "the README shows " << line << ", which the log lacks:\n" << run.out;
    EXPECT_EQ(written[next], line) << "the README's example differs from the log:\n" << run.out;
    ++next;
    skipping = false;
  }
  if (!skipping) {
    EXPECT_EQ(next, written.size()) << "the log goes on past the README's lines:\n" << run.out;
  }
}

}  // namespace
}  // namespace ts
