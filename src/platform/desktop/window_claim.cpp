#include "platform/desktop/window_claim.hpp"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <thread>

namespace ts {

namespace {

// FNV-1a: the same seat gives the same name in every build.
std::uint64_t fnv1a(const std::string& text) {
  std::uint64_t h = 14695981039346656037ull;
  for (const unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

// The abstract socket's address (a name that starts with a zero byte).
socklen_t seat_address(const std::string& seat, sockaddr_un& addr) {
  std::memset(&addr, 0, sizeof addr);
  addr.sun_family = AF_UNIX;
  char name[96];
  const int n = std::snprintf(name, sizeof name, "tracespell-window-%u-%016llx", static_cast<unsigned>(::getuid()),
                              static_cast<unsigned long long>(fnv1a(seat)));
  std::memcpy(addr.sun_path + 1, name, static_cast<size_t>(n));
  return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + static_cast<size_t>(n));
}

// Whether the program at the other end of a connection is this user's.
bool same_user(int fd) {
  ucred cred{};
  socklen_t len = sizeof cred;
  return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && cred.uid == ::getuid();
}

}  // namespace

std::string window_seat(const std::string& display, const std::string& progress_path) {
  std::error_code ec;
  std::string file = progress_path;
  if (!file.empty()) {
    const auto canonical = std::filesystem::weakly_canonical(file, ec);
    if (!ec) file = canonical.string();
  }
  return display + "\n" + file;
}

std::unique_ptr<WindowClaim> WindowClaim::claim(const std::string& seat, Outcome& outcome) {
  outcome = Outcome::Unclaimed;
  sockaddr_un addr{};
  const socklen_t len = seat_address(seat, addr);
  // A start that finds the seat taken asks; if the holder is just starting
  // (bound, not yet listening) or just ending, it tries again a few times.
  for (int attempt = 0; attempt < 20; ++attempt) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return nullptr;
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&addr), len) == 0) {
      if (::listen(fd, 8) != 0) {
        ::close(fd);
        return nullptr;
      }
      outcome = Outcome::Claimed;
      return std::unique_ptr<WindowClaim>(new WindowClaim(fd));
    }
    const int bind_error = errno;
    ::close(fd);
    if (bind_error != EADDRINUSE) return nullptr;
    const int ask = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (ask < 0) return nullptr;
    const bool asked = ::connect(ask, reinterpret_cast<const sockaddr*>(&addr), len) == 0 && same_user(ask);
    ::close(ask);
    if (asked) {
      outcome = Outcome::OtherAsked;
      return nullptr;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  return nullptr;
}

WindowClaim::~WindowClaim() { ::close(fd_); }

bool WindowClaim::wait_for_ask(int stop) {
  pollfd fds[2] = {{fd_, POLLIN, 0}, {stop, POLLIN, 0}};
  for (;;) {
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A socket gone wrong is never asked again.
    if (fds[1].revents || (fds[0].revents & (POLLERR | POLLHUP | POLLNVAL))) return false;
    if (fds[0].revents) return true;
  }
}

bool WindowClaim::asked_forward() {
  bool asked = false;
  for (;;) {
    const int c = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (c < 0) {
      if (errno == EINTR) continue;
      return asked;
    }
    asked |= same_user(c);
    ::close(c);
  }
}

}  // namespace ts
