/*
 * Keeps finished steps in a JSON file that several programs may share, merging with it instead of
 * overwriting it. read_progress() sorts whatever is at the path into a kind, and current() acts on
 * that kind under the lock: it loads the file, sets it aside, copies it or refuses it. The
 * constructor, save(), reset() and undo_reset() call current() before they write, while done() and
 * items() go through refresh(), which reads again when the file's identity changed. base_ mirrors
 * the file, done_since_ and reset_since_ hold what it lacks, and items_ combines them. When
 * write() fails, the pending parts stay for the next attempt.
 */
#include "platform/desktop/progress_file.hpp"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iostream>

#include <nlohmann/json.hpp>

#include "engine/json_nesting.hpp"
#include "platform/desktop/small_file.hpp"

namespace ts {

namespace {

namespace fs = std::filesystem;
using Items = std::map<std::string, StepSet>;

constexpr const char* kFormat = "tracespell-progress";
// Far more than 175 items with three steps each: anything larger is not a file of ours.
constexpr size_t kMaxBytes = 64 * 1024;
// The app writes a depth of 3; deeper files are damaged, refused before
// they are parsed.
constexpr int kMaxNesting = 16;
// How long a writing waits for another program's writing to end (each takes
// milliseconds); past that it writes without the lock.
constexpr int kLockWaitMs = 2000;

std::string error_text(int error) { return std::strerror(error); }

// UTC with fields of fixed width, so names that differ only in this ending sort by time as plain
// text. A four-digit year gives 16 characters, which fits `buf` with its ending zero.
std::string seconds_timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
  return buf;
}

// A union for each item: steps are added and none is cleared. Adding the same progress twice
// changes nothing, so a writing or an undo can be repeated after a failure without harm.
void add(Items& into, const Items& from) {
  for (const auto& [item, steps] : from) into[item] |= steps;
}

// What a file holds, read without touching it.
struct Reading {
  enum Kind {
    Absent,
    Good,        // `items`; `left_out` names what it held that the app does not know
    Damaged,     // `fault`; set aside where that is allowed
    Newer,       // written by a newer version; set aside where that is allowed
    Unreadable,  // `fault`
    Refused,     // `fault`: not a progress file (a folder, a FIFO, another program's file)
  };
  Kind kind = Absent;
  // The wording depends on the kind. For Refused and Unreadable it continues a sentence after the
  // path ("is ...", "cannot be read ..."); for Damaged and Newer it goes inside brackets.
  std::string fault;
  Items items;
  std::string left_out;
};

// Plainly a progress file, if a damaged one: it names the format, or holds
// nothing at all (no bytes, or only the zeros a disk leaves after a crash).
bool plainly_progress(const std::string& text) {
  if (text.find(kFormat) != std::string::npos) return true;
  // An empty text passes, as do three zero bytes, since neither has a byte other than zero. A text
  // of {} does not pass.
  return text.find_first_not_of('\0') == std::string::npos;
}

// The items of a file's JSON; `fault` empty when it is a good file.
Items parse_items(const nlohmann::json& j, const ProgressFile::Known& known, long long version, std::string& fault,
                  std::string& left_out) {
  Items items;
  // Keeps the first unknown name, enough for the report. That `left_out` is not empty is also the
  // signal for current() to keep a copy and ask for a rewrite.
  auto leave_out = [&](const std::string& what) {
    if (left_out.empty()) left_out = what;
  };
  if (version == 1) {
    // The first format listed the items traced, before items had further steps.
    if (!j.contains("done") || !j["done"].is_array()) {
      fault = "\"done\" is not a list";
      return {};
    }
    for (const nlohmann::json& item : j["done"]) {
      if (!item.is_string()) {
        fault = "\"done\" holds " + item.dump() + ", which is no name";
        return {};
      }
      // Asked before items[] is used, because that would create an entry for a name that is no
      // item. A name listed twice still gives one entry with its trace step set.
      if (known(item.get<std::string>()))
        items[item.get<std::string>()].set(static_cast<size_t>(Step::Trace));
      else
        leave_out("\"done\" names " + item.dump() + ", which is no item");
    }
    return items;
  }
  if (!j.contains("items") || !j["items"].is_object()) {
    fault = "\"items\" is not an object";
    return {};
  }
  for (const auto& [item, steps] : j["items"].items()) {
    if (!steps.is_array()) {
      fault = "the steps of " + item + " are not a list";
      return {};
    }
    StepSet set;
    for (const nlohmann::json& name : steps) {
      if (!name.is_string()) {
        fault = "the steps of " + item + " hold " + name.dump() + ", which is no name";
        return {};
      }
      if (const auto step = step_from_name(name.get<std::string>()))
        set.set(static_cast<size_t>(*step));
      else
        leave_out("the steps of " + item + " name " + name.dump() + ", which is no step");
    }
    // Comes after the steps were checked, so a malformed list makes the file damaged even under an
    // item the app does not know.
    if (!known(item)) {
      leave_out("\"items\" names \"" + item + "\", which is no item");
      continue;
    }
    // An item with an empty list gets no entry, so the size of the map counts items with at least
    // one step done.
    if (set.any()) items[item] = set;
  }
  return items;
}

// Looks and classifies without changing anything on disk, which lets the reset command and
// usable_progress_path() call it before anything is decided. The caller acts on the kind.
Reading read_progress(const std::string& path, const ProgressFile::Known& known, ProgressFile::Place place) {
  Reading r;
  const SmallFile f = read_small_file(path, kMaxBytes);
  switch (f.status) {
    case SmallFile::Status::Absent:
      return r;
    case SmallFile::Status::NotRegular:
      r.kind = Reading::Refused;
      r.fault = "is " + f.kind + ", not a progress file";
      return r;
    case SmallFile::Status::Unreadable:
      // In the app's own folder an unreadable file may be moved out of the way; at a path the user
      // named it is left alone.
      r.kind = place == ProgressFile::Place::AppData ? Reading::Unreadable : Reading::Refused;
      r.fault = "cannot be read (" + error_text(f.error) + ")";
      return r;
    case SmallFile::Status::Read:
      break;
  }
  const std::string& text = f.text;
  // The assumption for all the checks below: each failing one only fills in `fault`, and the kind
  // changes just for a newer or a good file.
  r.kind = Reading::Damaged;
  // The order of these checks matters. Size and nesting are tested before the parser runs, the
  // object test precedes value(), which throws on other types, and the version's type is tested
  // before it is converted. A version written 2.0 is a floating-point number to the parser and so
  // is not accepted as whole.
  if (f.truncated) {
    r.fault = "larger than a progress file can be";
  } else if (json_nesting(text) > kMaxNesting) {
    r.fault = "nested deeper than a progress file is";
  } else if (const nlohmann::json j = nlohmann::json::parse(text, nullptr, false); j.is_discarded()) {
    r.fault = text.empty() ? "it is empty" : "it is not JSON";
  } else if (!j.is_object() || j.value("format", nlohmann::json()) != kFormat) {
    r.fault = "it is not a tracespell progress file";
  } else if (!j.contains("version") || !j["version"].is_number_integer() || j["version"].get<long long>() < 1) {
    r.fault = "its version is not a whole number from 1";
  } else if (const long long version = j["version"].get<long long>(); version > ProgressFile::kVersion) {
    r.kind = Reading::Newer;
    r.fault = "format " + j["version"].dump() + ", this one reads " + std::to_string(ProgressFile::kVersion);
  } else {
    r.items = parse_items(j, known, version, r.fault, r.left_out);
    if (r.fault.empty()) r.kind = Reading::Good;
  }
  // In a folder of the user's, only what is plainly a progress file is ever set aside.
  if (r.kind != Reading::Good && place == ProgressFile::Place::Named && !plainly_progress(text)) {
    // For example, a named file holding {} is valid JSON without the format name: Damaged becomes
    // Refused, and the file stays where it is. In the app's data folder the same text stays
    // Damaged and is set aside.
    r.kind = Reading::Refused;
    r.fault = "is not a tracespell progress file";
  }
  return r;
}

// The folder's files that start with `prefix`, in name order.
std::vector<std::string> files_starting(const std::string& path, const std::string& prefix) {
  const fs::path p(path);
  // A bare file name has no parent path, so the current folder is searched.
  const std::string folder = p.has_parent_path() ? p.parent_path().string() : ".";
  std::vector<std::string> out;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return out;
  const std::string start = p.filename().string() + prefix;
  while (const dirent* e = ::readdir(dir)) {
    const std::string name = e->d_name;
    // Matches from the start of the name, so for progress.json and ".reset-" it finds
    // progress.json.reset-... beside it. Names with ".tmp-" are temporary files of a writing and
    // must not be taken for kept ones.
    if (name.rfind(start, 0) == 0 && name.find(".tmp-") == std::string::npos) out.push_back((fs::path(folder) / name).string());
  }
  ::closedir(dir);
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

std::string progress_text(const std::map<std::string, StepSet>& items) {
  nlohmann::ordered_json j;
  j["format"] = kFormat;
  j["version"] = ProgressFile::kVersion;
  // Set explicitly so that no progress is written as {} and not null: parse_items() calls a file
  // damaged when "items" is not an object.
  j["items"] = nlohmann::ordered_json::object();
  for (const auto& [item, steps] : items) {
    if (steps.none()) continue;
    auto& names = j["items"][item] = nlohmann::ordered_json::array();
    // Steps are written in the order of kSteps, so equal progress gives equal text.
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

bool usable_progress_path(const std::string& path, std::string& why) {
  // Accepts every name as known, because unknown items do not make a file unusable. Place::Named
  // makes an unreadable file or another program's file come back as Refused.
  const Reading r = read_progress(path, [](const std::string&) { return true; }, ProgressFile::Place::Named);
  if (r.kind != Reading::Refused) return true;
  why = path + " " + r.fault;
  return false;
}

ProgressFile::ProgressFile(std::string path, Known known, Report report, Place place)
    : path_(std::move(path)), known_(std::move(known)), report_(std::move(report)), place_(place) {
  // This first look takes no lock, so a start with a good file or none does not wait for another
  // program.
  Reading r = read_progress(path_, known_, place_);
  if (r.kind == Reading::Good && r.left_out.empty()) {
    base_ = items_ = std::move(r.items);
    remember_identity();
    return;
  }
  // seen_ keeps its default here, the same value refresh() builds when stat() fails, so a file
  // that appears later is noticed.
  if (r.kind == Reading::Absent) return;
  // Something to set aside, refuse or mend: under the lock, on the file as it is then.
  FileLock lock(path_, kLockWaitMs);
  Items state;
  // Reads again because another program may have mended or replaced the file before the lock was
  // taken; the first reading is dropped.
  const bool ok = current(state);
  base_ = items_ = state;
  if (ok && rewrite_) write(state);
  remember_identity();
}

bool ProgressFile::set_aside(const std::string& why, const std::string& what) {
  const std::string base = path_ + "." + why + "-" + seconds_timestamp();
  std::string target = base;
  std::error_code ec;
  // symlink_status() looks at the name itself, so a dangling link counts as taken. If the base
  // name is taken the next tries end in -2, then -3.
  for (int n = 2; fs::exists(fs::symlink_status(target, ec)) && n < 1000; ++n) target = base + "-" + std::to_string(n);
  if (::rename(path_.c_str(), target.c_str()) == 0) {
    report_("progress: " + path_ + " " + what + "; set aside as " + target + ", starting with no progress");
    return true;
  }
  // Saved at once, since building the message may change errno. Clearing writable_ stops later
  // writings from replacing the file that could not be moved.
  const int error = errno;
  writable_ = false;
  report_("progress: " + path_ + " " + what + " and cannot be set aside (" + error_text(error) +
          "); it is left as it is, and progress is kept for this run only");
  return false;
}

// To be called after taking the lock and before any writing. True with an empty `state` means
// there is no file or it was just moved away; false goes with writable_ being false, so callers
// must then keep to memory.
bool ProgressFile::current(Items& state) {
  state.clear();
  rewrite_ = false;
  Reading r = read_progress(path_, known_, place_);
  switch (r.kind) {
    case Reading::Absent:
      return true;
    case Reading::Good:
      state = std::move(r.items);
      if (!r.left_out.empty()) {
        // Kept aside whole, and written again with what the app knows.
        const std::string copy = path_ + ".unknown-" + seconds_timestamp();
        std::string text = read_small_file(path_, kMaxBytes).text;
        std::string target = copy;
        int error = EEXIST;
        // Each pass tries the name chosen by the pass before: first the plain one, then -2, then
        // -3. An error other than EEXIST ends the loop, since another name would not help.
        for (int n = 2; n < 1000 && (error = write_new_file(target, text)) == EEXIST; ++n)
          target = copy + "-" + std::to_string(n);
        report_("progress: " + path_ + " holds names this version does not know (" + r.left_out + "); " +
                (error == 0 ? "a copy is kept as " + target : "no copy could be kept (" + error_text(error) + ")") +
                ", and the items it knows are kept");
        rewrite_ = true;
      }
      return true;
    case Reading::Damaged:
      set_aside("damaged", "is damaged (" + r.fault + ")");
      // set_aside() clears writable_ when it fails, so the value returned here tells whether the
      // path is free to write.
      return writable_;
    case Reading::Newer:
      set_aside("newer", "was written by a newer version (" + r.fault + ")");
      return writable_;
    case Reading::Unreadable:
      set_aside("unreadable", r.fault);
      return writable_;
    case Reading::Refused:
      writable_ = false;
      report_("progress: " + path_ + " " + r.fault + "; it is left as it is, and progress is kept for this run only");
      return false;
  }
  return false;
}

void ProgressFile::remember_identity() {
  struct stat st {};
  if (::stat(path_.c_str(), &st) != 0) {
    seen_ = Identity{};
    return;
  }
  // A writing by rename puts a new inode at the path, so a change shows even when the size is the
  // same. The time is joined into nanoseconds: 5 s and 7 ns give 5000000007.
  seen_ = {st.st_dev, st.st_ino, st.st_size, st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec};
}

void ProgressFile::refresh() const {
  // Without a usable file the progress lives in items_ alone, and reading again would replace it.
  if (!writable_) return;
  struct stat st {};
  Identity now;
  if (::stat(path_.c_str(), &st) == 0)
    now = {st.st_dev, st.st_ino, st.st_size, st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec};
  if (now == seen_) return;
  // Noted before reading, so a file that proves unusable is not parsed again at each question
  // while it stays unchanged.
  seen_ = now;
  Reading r = read_progress(path_, known_, place_);
  if (r.kind == Reading::Good) {
    base_ = std::move(r.items);
  } else if (r.kind == Reading::Absent) {
    base_.clear();
  } else {
    return;  // dealt with at the next writing
  }
  // A reset that has not reached the file hides what the file holds; steps done after that reset
  // are still added.
  items_ = reset_since_ ? Items{} : base_;
  add(items_, done_since_);
}

bool ProgressFile::done(const std::string& item, Step step) const {
  refresh();
  const auto it = items_.find(item);
  return it != items_.end() && it->second.test(static_cast<size_t>(step));
}

const std::map<std::string, StepSet>& ProgressFile::items() const {
  refresh();
  return items_;
}

bool ProgressFile::mark_done(const std::string& item, Step step) {
  // done() refreshes first, so a step another program has already saved is not written a second
  // time.
  if (done(item, step)) return false;
  done_since_[item].set(static_cast<size_t>(step));
  // Set before save(), which returns early when the file is not writable; the step then still
  // shows for this run. The result is true even if the writing fails.
  items_[item].set(static_cast<size_t>(step));
  save();
  return true;
}

void ProgressFile::report_once(const std::string& what) {
  if (said_unsaved_) return;
  said_unsaved_ = true;
  report_("progress: " + what + "; progress is kept for this run only");
}

bool ProgressFile::write(const Items& state) {
  std::string what;
  std::error_code ec;
  // The error is not looked at: if the folder cannot be made, the writing below fails and reports
  // it.
  fs::create_directories(fs::path(path_).parent_path(), ec);
  const int error = write_file_atomically(path_, progress_text(state), what);
  saved_ = error == 0;
  if (saved_) {
    // Records our own new file as seen, so the next refresh() does not read it back.
    remember_identity();
  } else {
    report_once(what + " (" + error_text(error) + ")");
  }
  return saved_;
}

void ProgressFile::save() {
  if (!writable_) return;
  std::error_code ec;
  fs::create_directories(fs::path(path_).parent_path(), ec);
  FileLock lock(path_, kLockWaitMs);
  if (!lock.held() && lock.error() == 0 && !said_unlocked_) {
    said_unlocked_ = true;
    report_("progress: another program holds " + path_ + ".lock; writing without waiting for it");
  }
  Items state;
  if (!current(state)) return;  // kept for the run: what it shows stays
  // Only with the lock: without it, a temporary file may belong to a writing still under way.
  if (lock.held()) remove_stale_temporaries(path_);
  base_ = state;
  // If the file held a, another program added b and this one did c, the result is a, b and c. With
  // a reset pending, the file's part is dropped and c alone is written.
  Items merged = reset_since_ ? Items{} : state;
  add(merged, done_since_);
  if (write(merged)) {
    base_ = merged;
    // Cleared only after success; until then these steps exist nowhere but in memory.
    done_since_.clear();
    reset_since_ = false;
  }
  items_ = std::move(merged);
}

std::string ProgressFile::reset_file() const {
  const auto files = files_starting(path_, ".reset-");
  return files.empty() ? std::string() : files.back();
}

void ProgressFile::reset() {
  if (!writable_) {
    // A second reset with nothing done must not replace what the first one kept for undoing.
    if (!items_.empty()) forgotten_ = items_;
    items_.clear();
    done_since_.clear();
    return;
  }
  std::error_code ec;
  fs::create_directories(fs::path(path_).parent_path(), ec);
  FileLock lock(path_, kLockWaitMs);
  Items state;
  if (!current(state)) {
    // current() returned false, so writable_ is now false and this call takes the branch at the
    // top; it cannot recurse again.
    reset();  // now unwritable: kept in memory
    return;
  }
  // With an earlier reset still pending, the file's content was already forgotten, so only the
  // steps done since count.
  Items forgotten = reset_since_ ? Items{} : state;
  add(forgotten, done_since_);
  // A reset of nothing keeps the reset before it to undo.
  if (!forgotten.empty()) {
    const std::string keep = path_ + ".reset-" + file_timestamp();
    // Listed before the new file is written, so that the new one is not among those removed. The
    // older ones go only once it exists, and stay if it could not be written.
    const auto older = files_starting(path_, ".reset-");
    if (const int error = write_new_file(keep, progress_text(forgotten)); error == 0) {
      for (const std::string& old : older) ::unlink(old.c_str());
      forgotten_.clear();
    } else {
      forgotten_ = forgotten;
      report_("progress: cannot keep the reset progress in " + keep + " (" + error_text(error) +
              "); it can be put back during this run only");
    }
  }
  base_ = state;
  done_since_.clear();
  // Stands until the empty state is written, so that if the writing fails, neither refresh() nor
  // save() brings the old progress back from the file.
  reset_since_ = true;
  items_.clear();
  if (write({})) {
    base_.clear();
    reset_since_ = false;
  }
}

bool ProgressFile::can_undo_reset() const { return !forgotten_.empty() || !reset_file().empty(); }

std::map<std::string, StepSet> ProgressFile::undoable() const {
  // Both sources are joined, since a reset is kept in memory when no file could be written for it.
  Items restored = forgotten_;
  if (const std::string kept = reset_file(); !kept.empty()) {
    const Reading r = read_progress(kept, known_, Place::Named);
    if (r.kind == Reading::Good) add(restored, r.items);
  }
  return restored;
}

bool ProgressFile::undo_reset() {
  Items restored = forgotten_;
  if (!writable_) {
    if (restored.empty()) return false;
    add(items_, restored);
    forgotten_.clear();
    return true;
  }
  FileLock lock(path_, kLockWaitMs);
  // Looked up under the lock, and in the folder, not in memory, so a reset by another program is
  // found too.
  const std::string kept = reset_file();
  if (!kept.empty()) {
    Reading r = read_progress(kept, known_, Place::Named);
    if (r.kind == Reading::Good) {
      add(restored, r.items);
    } else if (r.kind != Reading::Absent) {
      report_("progress: " + kept + " cannot be put back (" + r.fault + ")");
    }
  }
  if (restored.empty()) return false;
  Items state;
  if (!current(state)) {
    // No file to write to: the progress returns for this run, and the kept file stays for a later
    // undo.
    add(items_, restored);
    forgotten_.clear();
    return true;
  }
  // Cancels a reset that never reached the file, so the file's content counts again in the merge.
  reset_since_ = false;
  // The restored steps become pending like newly done ones. With a restored and b done since the
  // reset, both are written, and if the writing fails both wait for the next.
  add(done_since_, restored);
  forgotten_.clear();
  Items merged = state;
  add(merged, done_since_);
  base_ = state;
  if (write(merged)) {
    base_ = merged;
    done_since_.clear();
    // Removed only after its content is in the progress file; before that it may be the last copy
    // on disk.
    if (!kept.empty()) ::unlink(kept.c_str());
  }
  items_ = std::move(merged);
  return true;
}

int reset_progress_command(const std::string& path, ProgressFile::Place place, const ProgressFile::Known& known,
                           std::istream& in, std::ostream& out, std::ostream& err) {
  if (path.empty()) {
    err << "tracespell: no home folder, so no progress is kept: nothing to reset\n";
    return 1;
  }
  // Only looked at before the answer: nothing is set aside or written unless it is yes.
  const Reading r = read_progress(path, known, place);
  if (r.kind == Reading::Refused) {
    err << "tracespell: progress: " << path << " " << r.fault << "; it is left as it is\n";
    return 1;
  }
  if (r.kind == Reading::Absent) {
    out << "No progress is kept in " << path << ": nothing to reset.\n";
    return 0;
  }
  if (r.kind == Reading::Good) {
    out << "The progress in " << path << ": " << r.items.size() << " items done.\n";
  } else {
    out << "The progress in " << path << " cannot be read (" << r.fault << ").\n";
  }
  out << "Reset it, so that every item is not done yet? Type yes to reset: " << std::flush;
  std::string answer;
  std::getline(in, answer);
  // Trims blanks and a carriage return, so " Yes\r" becomes "yes" after the lowering below. End of
  // input leaves the answer empty, which counts as no.
  const auto first = answer.find_first_not_of(" \t\r");
  const auto last = answer.find_last_not_of(" \t\r");
  answer = first == std::string::npos ? "" : answer.substr(first, last - first + 1);
  // tolower() is undefined for negative values other than EOF, hence the cast for bytes above 127.
  for (char& c : answer) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (answer != "yes" && answer != "y") {
    out << "Nothing changed.\n";
    return 0;
  }
  // Constructed only after a yes, because the constructor itself may set a damaged file aside or
  // rewrite one with unknown names.
  ProgressFile file(path, known, [&err](const std::string& text) { err << "tracespell: " << text << "\n"; }, place);
  if (!file.writable()) return 1;
  file.reset();
  if (!file.saved()) return 1;
  out << "Progress reset. The parents' corner can put it back.\n";
  return 0;
}

ProgressMaker progress_file_maker(std::string path, std::function<bool(const std::string&)> known,
                                  ProgressFile::Place place) {
  if (path.empty()) return nullptr;
  // `path` and `known` are copied into each store and not moved, so the maker can be called more
  // than once.
  return [path = std::move(path), known = std::move(known), place](std::function<void(const std::string&)> notice) {
    return std::unique_ptr<ProgressStore>(std::make_unique<ProgressFile>(path, known, std::move(notice), place));
  };
}

}  // namespace ts
