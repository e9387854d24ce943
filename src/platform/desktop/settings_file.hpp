// The parents' settings kept in one small file on the device (JSON: a
// format name, a version and one key a setting).
//
// The file is written whole at each change, atomically (kept_file.hpp). A
// file that is not JSON, not ours or of no usable version is damaged: it is
// set aside under a name with a timestamp and the run starts with the
// defaults. A key of no setting is kept as it is (a newer version may have
// written it); a known key with a value this version does not know takes
// that setting's default. Anything at the path that is not a plain file (a
// folder, a FIFO) is left alone and nothing is written over it: the
// settings are kept for the run only. Each such thing is said once on the
// debug output.
#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/settings.hpp"
#include "session/session_services.hpp"

namespace ts {

class SettingsFile final : public MemorySettings {
 public:
  using Report = std::function<void(const std::string&)>;
  static constexpr int kVersion = 1;

  // Reads the file at `path` (none there: the defaults). `report` gets the
  // lines for the debug output.
  SettingsFile(std::string path, Report report);

  void set(const Settings& settings) override;

  const std::string& path() const { return path_; }
  // False when what stands at the path is left alone: nothing is written over it.
  bool writable() const { return writable_; }
  // Whether the last writing reached the disk (true before any).
  bool saved() const { return saved_; }

 private:
  void load();
  void set_aside(const std::string& why, const std::string& what);
  void save();

  std::string path_;
  Report report_;
  nlohmann::ordered_json kept_;  // what the file held, unknown keys included
  bool writable_ = true;
  bool said_unsaved_ = false;
  bool saved_ = true;
};

// The file's text for these settings; `kept` holds the keys of a file read
// before, which are written again unless a setting replaces them.
std::string settings_text(const Settings& settings, const nlohmann::ordered_json& kept = {});

// $XDG_CONFIG_HOME/tracespell/settings.json, with ~/.config when
// XDG_CONFIG_HOME is unset or not an absolute path; empty when there is no home.
std::string default_settings_path();

// A session's settings store: the file at `path`, or the defaults for the
// run only when `path` is empty.
SettingsMaker settings_file_maker(std::string path);

}  // namespace ts
