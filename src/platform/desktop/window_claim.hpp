// One window at a time: a windowed start claims its seat (the user, the
// display and the progress file), and a second start on the same seat asks
// the first to come to the front instead of opening a second window.
//
// The claim is a listening socket in the abstract namespace of Unix sockets,
// whose name is made from the seat: binding it fails while another program
// holds it, and it goes with the program however that ends (no lock file is
// left behind by a crash). Asking is connecting to it. Headless runs claim
// nothing and are never turned away.
#pragma once

#include <memory>
#include <string>

namespace ts {

class WindowClaim {
 public:
  enum class Outcome {
    Claimed,      // this program holds the seat
    OtherAsked,   // another program holds it and was asked to come forward
    Unclaimed,    // no claim could be made or asked (no sockets): go on without
  };

  // Claims the seat named by `seat` (any text: it is hashed into the name).
  static std::unique_ptr<WindowClaim> claim(const std::string& seat, Outcome& outcome);
  ~WindowClaim();
  WindowClaim(const WindowClaim&) = delete;
  WindowClaim& operator=(const WindowClaim&) = delete;

  // Whether another start asked this program to come forward since the last
  // call; never waits.
  bool asked_forward();
  // Waits until another start may be asking (true), or until `stop`, a
  // descriptor, can be read (false).
  bool wait_for_ask(int stop);

 private:
  explicit WindowClaim(int fd) : fd_(fd) {}
  int fd_;
};

// The seat of a window: the user, the display it is shown on and the
// progress file it keeps.
std::string window_seat(const std::string& display, const std::string& progress_path);

}  // namespace ts
