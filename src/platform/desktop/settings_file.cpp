/*
 * Loads the settings from a JSON file when the store is built and writes the whole file again at
 * each set(). load() either takes the values, leaves the file alone and clears writable_, or sets
 * a damaged file aside. The parsed object stays in kept_, so that settings_text() can write back
 * keys this version does not know. A failed save leaves writable_ set, so the next set() tries
 * again.
 */
#include "platform/desktop/settings_file.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/json_nesting.hpp"
#include "platform/desktop/small_file.hpp"

namespace ts {

namespace {

constexpr const char* kFormat = "tracespell-settings";
// Far more than eight settings take: anything larger is not a file of ours.
constexpr size_t kMaxBytes = 64 * 1024;
// A settings file is one object of plain values; kept unknown keys may nest a little.
constexpr int kMaxNesting = 16;

namespace fs = std::filesystem;

}  // namespace

// Builds the text in order of precedence: format, version, current settings, then what remains of
// `kept`. A key already present is not replaced, so old values in `kept` cannot undo a change.
// `kept` may be something other than an object, which adds nothing.
std::string settings_text(const Settings& settings, const nlohmann::ordered_json& kept) {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  j["format"] = kFormat;
  // A file of a newer version keeps its number: it keeps the keys that version wrote.
  const bool newer = kept.is_object() && kept.contains("version") && kept["version"].is_number_integer() &&
                     kept["version"].get<long long>() > SettingsFile::kVersion;
  j["version"] = newer ? kept["version"] : nlohmann::ordered_json(SettingsFile::kVersion);
  const nlohmann::ordered_json values = settings_to_json(settings);
  for (auto& [key, value] : values.items()) j[key] = value;
  if (kept.is_object())
    for (auto& [key, value] : kept.items())
      if (!j.contains(key)) j[key] = value;
  return j.dump(1) + "\n";
}

std::string default_settings_path() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  fs::path base;
  if (config && *config == '/') {
    base = config;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = fs::path(home) / ".config";
  } else {
    return {};
  }
  return (base / "tracespell" / "settings.json").string();
}

SettingsMaker settings_file_maker(std::string path) {
  if (path.empty()) return nullptr;
  // `path` is copied into each store, so the maker stays usable after its first call.
  return [path = std::move(path)](std::function<void(const std::string&)> notice) {
    return std::unique_ptr<SettingsStore>(std::make_unique<SettingsFile>(path, std::move(notice)));
  };
}

SettingsFile::SettingsFile(std::string path, Report report) : path_(std::move(path)), report_(std::move(report)) {
  load();
}

// Each early return leaves settings_ and kept_ as they were. Nothing is written here: a file with
// faulty values stays unchanged until the next save.
void SettingsFile::load() {
  const SmallFile read = read_small_file(path_, kMaxBytes);
  switch (read.status) {
    case SmallFile::Status::Absent:
      return;
    case SmallFile::Status::NotRegular:
      writable_ = false;
      report_("settings: " + path_ + " is " + read.kind +
              ", not a settings file; it is left as it is, and the settings are kept for this run only");
      return;
    case SmallFile::Status::Unreadable:
      // writable_ stays true here, so a later save is still tried and reports its own failure.
      if (read.error == ENOTDIR) return;  // nothing there: a file stands where a folder of the path would be
      writable_ = false;
      report_("settings: " + path_ + " cannot be read (" + std::strerror(read.error) +
              "); it is left as it is, and the settings are kept for this run only");
      return;
    case SmallFile::Status::Read:
      break;
  }
  if (read.truncated) {
    set_aside("damaged", "is damaged (larger than a settings file can be)");
    return;
  }
  std::string fault;
  nlohmann::ordered_json j;
  // Measured before parsing, so the parser never works on deep nesting. `j` then stays null, and
  // the fault makes load() return before it is used.
  if (json_nesting(read.text) > kMaxNesting) {
    fault = "it nests deeper than a settings file does";
  } else {
    // The last argument turns exceptions off; bad JSON comes back as a discarded value, tested
    // next.
    j = nlohmann::ordered_json::parse(read.text, nullptr, false);
    if (j.is_discarded()) {
      fault = read.text.empty() ? "it is empty" : "it is not JSON";
    } else if (!j.is_object() || j.value("format", nlohmann::ordered_json()) != kFormat) {
      fault = "it is not a tracespell settings file";
    } else if (!j.contains("version") || !j["version"].is_number_integer() || j["version"].get<long long>() < 1) {
      fault = "its version is not a whole number from 1";
    }
  }
  if (!fault.empty()) {
    set_aside("damaged", "is damaged (" + fault + ")");
    return;
  }
  if (j["version"].get<long long>() > kVersion)
    report_("settings: " + path_ + " was written by a newer version (format " + j["version"].dump() +
            "); the settings this version knows are read from it, the others are kept");
  std::vector<std::string> faults;
  settings_ = settings_from_json(j, &faults);
  // Moved only after settings_from_json() has read it. The whole object is kept, including the
  // version that settings_text() compares.
  kept_ = std::move(j);
  if (!faults.empty()) {
    std::string said;
    for (const std::string& f : faults) said += (said.empty() ? "" : "; ") + f;
    report_("settings: " + path_ + ": " + said + "; those settings are at their defaults");
  }
}

void SettingsFile::set_aside(const std::string& why, const std::string& what) {
  const std::string base = path_ + "." + why + "-" + file_timestamp();
  std::string target = base;
  std::error_code ec;
  // A dangling link also counts as a taken name, because the link itself is examined. After the
  // plain name come -2, -3 and so on.
  for (int n = 2; fs::exists(fs::symlink_status(target, ec)) && n < 1000; ++n) target = base + "-" + std::to_string(n);
  if (::rename(path_.c_str(), target.c_str()) == 0) {
    report_("settings: " + path_ + " " + what + "; set aside as " + target + ", starting with the default settings");
    return;
  }
  // Taken before the message is built, which may change errno.
  const int error = errno;
  writable_ = false;
  report_("settings: " + path_ + " " + what + " and cannot be set aside (" + std::strerror(error) +
          "); it is left as it is, and the settings are kept for this run only");
}

void SettingsFile::set(const Settings& settings) {
  // The new values are in place before the writing, so they hold for this run even when it fails.
  MemorySettings::set(settings);
  save();
}

void SettingsFile::save() {
  if (!writable_) return;
  std::error_code ec;
  // A bare file name has no folder to make. An error here is left to the writing below, which then
  // fails and is reported.
  if (fs::path(path_).has_parent_path()) fs::create_directories(fs::path(path_).parent_path(), ec);
  std::string what;
  const int error = write_file_atomically(path_, settings_text(settings_, kept_), what);
  saved_ = error == 0;
  // saved_ follows each attempt, while the message is given once per store, however many writings
  // fail.
  if (saved_ || said_unsaved_) return;
  said_unsaved_ = true;
  report_("settings: " + what + " (" + std::strerror(error) + "); the settings are kept for this run only");
}

}  // namespace ts
