/*
 * Reads, replaces and sets aside small files that must survive a crash, and finds where they
 * belong in the user's configuration folder. A write goes to a temporary file that is then renamed
 * over the old one, so a reader finds either the old text or the new, not a mixture. Failures of
 * the file calls come back as a state or a message for the caller to act on.
 */
#include "platform/desktop/kept_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <random>

namespace ts {

namespace {

std::string error_text(int error) { return std::strerror(error); }

// One write may take only part of the text, so this goes on from where it stopped. A signal's
// interruption is retried; a result of 0 counts as failure, as it could otherwise loop for ever.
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

// A name no other writer picks: the process, and a random number.
std::string temporary_name(const std::string& path) {
  static std::mt19937_64 random{std::random_device{}()};
  char buf[32];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(random()));
  return path + ".tmp-" + std::to_string(::getpid()) + "-" + buf;
}

}  // namespace

KeptRead read_kept_file(const std::string& path, std::size_t max_bytes) {
  KeptRead out;
  // Without O_NONBLOCK, opening a FIFO that has no writer would hang here, before the check below
  // could turn it down.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return out;  // nothing there (a file where a folder of the path would be)
    out.state = KeptRead::State::Failed;
    out.error = error_text(errno);
    return out;
  }
  struct stat st {};
  // Asks about the open descriptor, not the path, so the file checked is the one that is read.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    out.state = KeptRead::State::NotAFile;
    return out;
  }
  char buf[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      out.state = KeptRead::State::Failed;
      out.error = error_text(errno);
      break;
    }
    if (n == 0) {
      out.state = KeptRead::State::Read;
      break;
    }
    out.text.append(buf, static_cast<size_t>(n));
    // Exactly max_bytes is still accepted. Checking after each block bounds the memory used to one
    // block beyond the limit.
    if (out.text.size() > max_bytes) {
      out.state = KeptRead::State::TooLarge;
      break;
    }
  }
  ::close(fd);
  // A caller gets the whole text or none of it, not the part read before a failure.
  if (out.state != KeptRead::State::Read) out.text.clear();
  return out;
}

std::string write_kept_file(const std::string& path, const std::string& text) {
  namespace fs = std::filesystem;
  const fs::path file(path);
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  std::error_code ec;
  // The error is not looked at here: if the folder is missing, creating the temporary file fails
  // and reports it.
  fs::create_directories(folder, ec);
  std::string temp;
  int fd = -1;
  for (int tries = 0; fd < 0 && tries < 8; ++tries) {
    temp = temporary_name(path);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return "cannot create " + temp + " (" + error_text(errno) + ")";
  std::string failed;
  // The data is flushed before the rename, or a crash could leave the final name on an incomplete
  // file.
  const bool written = write_all(fd, text) && ::fsync(fd) == 0;
  // Saved now because the close below may overwrite errno.
  const int error = errno;
  if (::close(fd) != 0 && written) {
    failed = "cannot write " + temp + " (" + error_text(errno) + ")";
  } else if (!written) {
    failed = "cannot write " + temp + " (" + error_text(error) + ")";
  } else if (::rename(temp.c_str(), path.c_str()) != 0) {
    failed = "cannot rename " + temp + " to " + path + " (" + error_text(errno) + ")";
  }
  if (!failed.empty()) {
    ::unlink(temp.c_str());
    return failed;
  }
  // The rename is on the disk once the folder is.
  if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return {};
}

std::string set_kept_file_aside(const std::string& path, const std::string& why, std::string& error) {
  const std::string base = path + "." + why + "-" + timestamp();
  std::string target = base;
  std::error_code ec;
  // Files set aside for the same reason within one second get -2, -3 and so on after the time.
  for (int n = 2; std::filesystem::exists(target, ec) && n < 1000; ++n) target = base + "-" + std::to_string(n);
  if (::rename(path.c_str(), target.c_str()) == 0) return target;
  error = error_text(errno);
  return {};
}

std::string config_file_path(const std::string& name) {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  std::filesystem::path base;
  // A relative XDG_CONFIG_HOME is ignored in favour of HOME; with neither usable the path is
  // empty.
  if (config && *config == '/') {
    base = config;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = std::filesystem::path(home) / ".config";
  } else {
    return {};
  }
  return (base / "tracespell" / name).string();
}

}  // namespace ts
