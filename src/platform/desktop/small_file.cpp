/*
 * Reads, writes and locks small files with plain POSIX calls, handing failures back as errno
 * values instead of throwing them. Both writers first put the text into a fresh temporary file
 * beside the target and flush it, so the target's name gets complete content in a single step: a
 * rename that replaces the old file, or a link that refuses to. The folder is flushed after that
 * step. The lock and the clean-up of leftovers work on names derived from the same path, and the
 * clean-up relies on its caller holding the lock, since it cannot tell an abandoned temporary from
 * one in use.
 */
#include "platform/desktop/small_file.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <random>
#include <thread>

namespace ts {

namespace {

const char* kind_of(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "not a regular file";
}

// Loops because write may take only part of the text. On false, errno holds the reason; empty text
// succeeds without a write.
bool write_all(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write that returns 0 sets no errno. Without a value here the caller could pick up a
      // stale 0 and take the failure for success.
      if (n == 0) errno = ENOSPC;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// A bare name such as "a.json" has no parent path, so its folder is the current one, ".".
std::string folder_of(const std::string& path) {
  const std::filesystem::path p(path);
  return p.has_parent_path() ? p.parent_path().string() : std::string(".");
}

// PATH.tmp-PID-N-RANDOM: unique among this program's writings and every other's.
std::string temporary_name(const std::string& path) {
  static std::atomic<unsigned> counter{0};
  // The counter separates writings within one run; the salt, drawn once a run, separates runs that
  // happen to get the same process id.
  static const unsigned long salt = std::random_device{}();
  char tail[64];
  std::snprintf(tail, sizeof tail, ".tmp-%ld-%u-%lx", static_cast<long>(::getpid()), counter++, salt);
  return path + tail;
}

// Creates a new temporary file beside `path` holding `text`, flushed to the
// disk: never opens anything already there, a link included. 0 with its
// name in `temp`, or the errno with `what`.
int write_temporary(const std::string& path, const std::string& text, std::string& temp, std::string& what) {
  int fd = -1;
  // Only a name already taken is worth another try, as each attempt makes a new name. Other errors
  // end the loop at once.
  for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
    temp = temporary_name(path);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    // Saved first, because building the message may change errno.
    const int error = errno;
    what = "cannot create " + temp;
    return error;
  }
  int error = 0;
  if (!write_all(fd, text) || ::fsync(fd) != 0) error = errno;
  // The first error is the one reported. The file is closed even after a failed write, and a
  // failed close counts as a failure of its own.
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) {
    what = "cannot write " + temp;
    ::unlink(temp.c_str());
  }
  return error;
}

// Best effort: by now the new name is in place, so a failure here is not reported.
void sync_folder(const std::string& path) {
  if (const int dir = ::open(folder_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

}  // namespace

SmallFile read_small_file(const std::string& path, size_t limit) {
  SmallFile f;
  // Without blocking: a FIFO put there would wait for a writer for ever.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    f.error = errno;
    if (f.error == ENOENT) {
      // A symbolic link whose target is gone also ends up here. For other errors stat looks at
      // what stands there, since some things, such as a socket, cannot be opened at all.
      f.status = SmallFile::Status::Absent;
    } else if (struct stat st {}; ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
      f.status = SmallFile::Status::NotRegular;
      f.kind = kind_of(st.st_mode);
    } else {
      f.status = SmallFile::Status::Unreadable;
    }
    return f;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    f.error = errno;
    f.status = SmallFile::Status::Unreadable;
  } else if (!S_ISREG(st.st_mode)) {
    f.status = SmallFile::Status::NotRegular;
    f.kind = kind_of(st.st_mode);
  } else {
    f.status = SmallFile::Status::Read;
    char buf[4096];
    for (;;) {
      const ssize_t n = ::read(fd, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        f.error = errno;
        f.status = SmallFile::Status::Unreadable;
        break;
      }
      if (n == 0) break;
      f.text.append(buf, static_cast<size_t>(n));
      // Checked after the append, so the text can exceed the limit by up to one buffer. With a
      // limit of 4096, a file of exactly 4096 bytes is whole and one of 4097 is truncated.
      if (f.text.size() > limit) {
        f.truncated = true;
        break;
      }
    }
  }
  ::close(fd);
  return f;
}

int write_file_atomically(const std::string& path, const std::string& text, std::string& what) {
  std::string temp;
  if (const int error = write_temporary(path, text, temp, what)) return error;
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    const int error = errno;
    what = "cannot rename " + temp + " to " + path;
    ::unlink(temp.c_str());
    return error;
  }
  // The rename is on the disk once the folder is.
  sync_folder(path);
  return 0;
}

// Gives EEXIST when the name is taken. The temporary is unlinked whatever the outcome: after a
// successful link the content lives on under the new name, and after a rename there is nothing
// left to remove.
int write_new_file(const std::string& to, const std::string& text) {
  std::string temp, what;
  if (const int error = write_temporary(to, text, temp, what)) return error;
  // A link fails where a file of that name is: nothing is replaced. On a
  // file system without links, a rename that replaces nothing does the same.
  int error = ::link(temp.c_str(), to.c_str()) == 0 ? 0 : errno;
  if (error == EPERM || error == ENOTSUP || error == ENOSYS)
    error = ::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0 ? 0 : errno;
  ::unlink(temp.c_str());
  if (error == 0) sync_folder(to);
  return error;
}

void remove_stale_temporaries(const std::string& path) {
  const std::string folder = folder_of(path);
  const std::string prefix = std::filesystem::path(path).filename().string() + ".tmp-";
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  while (const dirent* e = ::readdir(dir)) {
    const std::string name = e->d_name;
    // Unlinking removes a link itself, never what it points to.
    if (name.rfind(prefix, 0) == 0) ::unlinkat(::dirfd(dir), name.c_str(), 0);
  }
  ::closedir(dir);
}

FileLock::FileLock(const std::string& path, int wait_ms) {
  const std::string name = path + ".lock";
  fd_ = ::open(name.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    error_ = errno;
    return;
  }
  struct stat st {};
  if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    // The descriptor stays open with the lock not held; the destructor closes it.
    error_ = EINVAL;
    return;
  }
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(wait_ms);
  for (;;) {
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
      held_ = true;
      return;
    }
    if (errno != EWOULDBLOCK && errno != EINTR) {
      error_ = errno;
      return;
    }
    // The deadline is looked at after an attempt, so a wait of 0 still tries once. Running out of
    // time leaves the error at 0, which tells a busy lock from a broken one.
    if (std::chrono::steady_clock::now() >= until) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

FileLock::~FileLock() {
  // Closing the file lets the lock go.
  if (fd_ >= 0) ::close(fd_);
}

std::string file_timestamp() {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  std::tm tm{};
  gmtime_r(&now.tv_sec, &tm);
  char date[32];
  std::strftime(date, sizeof date, "%Y%m%dT%H%M%S", &tm);
  char out[48];
  // The nanoseconds are padded to nine digits, 5 becoming "000000005", so that text order stays
  // time order.
  std::snprintf(out, sizeof out, "%s.%09ldZ", date, static_cast<long>(now.tv_nsec));
  return out;
}

}  // namespace ts
