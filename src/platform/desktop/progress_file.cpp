#include "platform/desktop/progress_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iostream>

#include <nlohmann/json.hpp>


namespace ts {

namespace {

constexpr const char* kFormat = "tracespell-progress";
// Far more than 175 room names: anything larger is not a file of ours.
constexpr size_t kMaxBytes = 64 * 1024;

std::string error_text(int error) { return std::strerror(error); }

// Reads the whole file. Returns 0 with the text, ENOENT when there is none,
// or the error that stopped the reading.
int read_file(const std::string& path, std::string& text) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  text.clear();
  char buf[4096];
  int error = 0;
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = errno;
      break;
    }
    if (n == 0) break;
    text.append(buf, static_cast<size_t>(n));
    if (text.size() > kMaxBytes) break;
  }
  ::close(fd);
  return error;
}

bool write_all(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

std::string timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
  return buf;
}

}  // namespace

std::string progress_text(const std::map<std::string, StepSet>& items) {
  nlohmann::ordered_json j;
  j["format"] = kFormat;
  j["version"] = ProgressFile::kVersion;
  j["items"] = nlohmann::ordered_json::object();
  for (const auto& [item, steps] : items) {
    if (steps.none()) continue;
    auto& names = j["items"][item] = nlohmann::ordered_json::array();
    for (Step step : kSteps)
      if (steps.test(static_cast<size_t>(step))) names.push_back(std::string(step_name(step)));
  }
  return j.dump(1) + "\n";
}

std::string default_progress_path() {
  const char* data = std::getenv("XDG_DATA_HOME");
  std::filesystem::path base;
  if (data && *data == '/') {
    base = data;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = std::filesystem::path(home) / ".local" / "share";
  } else {
    return {};
  }
  return (base / "tracespell" / "progress.json").string();
}

ProgressFile::ProgressFile(std::string path, std::function<bool(const std::string&)> known, Report report)
    : path_(std::move(path)), known_(std::move(known)), report_(std::move(report)) {
  load();
}

void ProgressFile::load() {
  std::string text;
  if (const int error = read_file(path_, text); error == ENOENT) {
    return;
  } else if (error != 0) {
    set_aside("unreadable", "cannot be read (" + error_text(error) + ")");
    return;
  }
  if (text.size() > kMaxBytes) {
    set_aside("damaged", "is damaged (larger than a progress file can be)");
    return;
  }
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  std::string fault;
  std::map<std::string, StepSet> items;
  if (j.is_discarded()) {
    fault = text.empty() ? "it is empty" : "it is not JSON";
  } else if (!j.is_object() || j.value("format", nlohmann::json()) != kFormat) {
    fault = "it is not a tracespell progress file";
  } else if (!j.contains("version") || !j["version"].is_number_integer() || j["version"].get<long long>() < 1) {
    fault = "its version is not a whole number from 1";
  } else if (j["version"].get<long long>() > kVersion) {
    set_aside("newer", "was written by a newer version (format " + j["version"].dump() + ", this one reads " +
                           std::to_string(kVersion) + ")");
    return;
  } else if (j["version"].get<long long>() == 1) {
    // The first format listed the items traced, before items had further steps.
    if (!j.contains("done") || !j["done"].is_array()) {
      fault = "\"done\" is not a list";
    } else {
      for (const nlohmann::json& item : j["done"]) {
        if (!item.is_string() || !known_(item.get<std::string>())) {
          fault = "\"done\" names " + item.dump() + ", which is no item";
          break;
        }
        items[item.get<std::string>()].set(static_cast<size_t>(Step::Trace));
      }
    }
  } else if (!j.contains("items") || !j["items"].is_object()) {
    fault = "\"items\" is not an object";
  } else {
    for (const auto& [item, steps] : j["items"].items()) {
      if (!known_(item)) {
        fault = "\"items\" names \"" + item + "\", which is no item";
        break;
      }
      if (!steps.is_array()) {
        fault = "the steps of " + item + " are not a list";
        break;
      }
      for (const nlohmann::json& name : steps) {
        const auto step = name.is_string() ? step_from_name(name.get<std::string>()) : std::nullopt;
        if (!step) {
          fault = "the steps of " + item + " name " + name.dump() + ", which is no step";
          break;
        }
        items[item].set(static_cast<size_t>(*step));
      }
      if (!fault.empty()) break;
      if (items[item].none()) items.erase(item);
    }
  }
  if (!fault.empty()) {
    set_aside("damaged", "is damaged (" + fault + ")");
    return;
  }
  items_ = std::move(items);
}

bool ProgressFile::set_aside(const std::string& why, const std::string& what) {
  const std::string base = path_ + "." + why + "-" + timestamp();
  std::string target = base;
  std::error_code ec;
  for (int n = 2; std::filesystem::exists(target, ec) && n < 1000; ++n) target = base + "-" + std::to_string(n);
  if (::rename(path_.c_str(), target.c_str()) == 0) {
    report_("progress: " + path_ + " " + what + "; set aside as " + target + ", starting with no progress");
    return true;
  }
  const int error = errno;
  writable_ = false;
  report_("progress: " + path_ + " " + what + " and cannot be set aside (" + error_text(error) +
          "); it is left as it is, and progress is kept for this run only");
  return false;
}

bool ProgressFile::mark_done(const std::string& item, Step step) {
  if (!MemoryProgress::mark_done(item, step)) return false;
  save();
  return true;
}

void ProgressFile::reset() {
  MemoryProgress::reset();
  save();
}

bool ProgressFile::undo_reset() {
  if (!MemoryProgress::undo_reset()) return false;
  save();
  return true;
}

void ProgressFile::save() {
  if (!writable_) return;
  namespace fs = std::filesystem;
  const fs::path file(path_);
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  const std::string temp = path_ + ".tmp";
  std::string failed;
  std::error_code ec;
  fs::create_directories(folder, ec);
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    failed = "cannot create " + temp + " (" + error_text(errno) + ")";
  } else {
    const bool written = write_all(fd, progress_text(items_)) && ::fsync(fd) == 0;
    const int error = errno;
    if (::close(fd) != 0 && written) {
      failed = "cannot write " + temp + " (" + error_text(errno) + ")";
    } else if (!written) {
      failed = "cannot write " + temp + " (" + error_text(error) + ")";
    } else if (::rename(temp.c_str(), path_.c_str()) != 0) {
      failed = "cannot rename " + temp + " (" + error_text(errno) + ")";
    }
    if (!failed.empty()) ::unlink(temp.c_str());
  }
  saved_ = failed.empty();
  if (failed.empty()) {
    // The rename is on the disk once the folder is.
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
      ::fsync(dir);
      ::close(dir);
    }
    return;
  }
  if (said_unsaved_) return;
  said_unsaved_ = true;
  report_("progress: " + failed + "; progress is kept for this run only");
}

int reset_progress_command(const std::string& path, const std::function<bool(const std::string&)>& known,
                           std::istream& in, std::ostream& out, std::ostream& err) {
  if (path.empty()) {
    err << "tracespell: no home folder, so no progress is kept: nothing to reset\n";
    return 1;
  }
  ProgressFile file(path, known, [&err](const std::string& text) { err << "tracespell: " << text << "\n"; });
  if (!file.writable()) return 1;
  std::error_code ec;
  if (file.items().empty() && !std::filesystem::exists(path, ec)) {
    out << "No progress is kept in " << path << ": nothing to reset.\n";
    return 0;
  }
  out << "The progress in " << path << ": " << file.items().size() << " items done.\n"
      << "Reset it, so that every item is not done yet? Type yes to reset: " << std::flush;
  std::string answer;
  std::getline(in, answer);
  const auto first = answer.find_first_not_of(" \t\r");
  const auto last = answer.find_last_not_of(" \t\r");
  answer = first == std::string::npos ? "" : answer.substr(first, last - first + 1);
  for (char& c : answer) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (answer != "yes" && answer != "y") {
    out << "Nothing changed.\n";
    return 0;
  }
  file.reset();
  if (!file.saved()) return 1;
  out << "Progress reset.\n";
  return 0;
}

ProgressMaker progress_file_maker(std::string path, std::function<bool(const std::string&)> known) {
  if (path.empty()) return nullptr;
  return [path = std::move(path), known = std::move(known)](std::function<void(const std::string&)> notice) {
    return std::unique_ptr<ProgressStore>(std::make_unique<ProgressFile>(path, known, std::move(notice)));
  };
}

}  // namespace ts
