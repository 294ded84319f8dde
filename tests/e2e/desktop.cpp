/*
 * Brings up a private X server and then a window manager on it, and returns from the constructor
 * only when both are usable. The server reports its display number through a pipe; that number
 * becomes the display string which openbox and the readiness check connect to. A failure at any
 * step throws with the failing process's state or stderr where there is one.
 */
#include "desktop.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include "screen.h"
#include "wait.h"

namespace e2e {

namespace {

[[noreturn]] void Fail(const std::string& what) {
  throw std::runtime_error(what + " (scripts/bootstrap installs what the tests need)");
}

// Xvfb writes its display number and a newline to the pipe once it accepts connections.
std::string ReadDisplayNumber(int fd, Process& xvfb) {
  std::string number;
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  for (;;) {
    // Recomputed each round, so the deadline covers the whole number and not each byte.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd p{fd, POLLIN, 0};
    if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) {
      Fail("Xvfb gave no display number in time");
    }
    char c = 0;
    const ssize_t n = read(fd, &c, 1);
    if (n < 0 && errno == EINTR) continue;
    // Zero means end of file: no write end is open any more, so no number can come.
    if (n <= 0) {
      xvfb.WaitForExit(1s);
      Fail("Xvfb ended before it was ready (" + xvfb.Describe() + "): " + xvfb.Stderr());
    }
    if (c == '\n') return number;
    number += c;
  }
}

}  // namespace

Desktop::Desktop(int width, int height, int pixelsPerInch) : width_(width), height_(height) {
  int ready[2];
  if (pipe2(ready, O_CLOEXEC) != 0) Fail("cannot make a pipe");
  // Width 800 and height 600 give "800x600x24", the last part being the colour depth.
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  try {
    xvfb_ = std::make_unique<Process>(
        Launch{.path = "Xvfb",
               .args = {"-displayfd", "3", "-screen", "0", screen, "-dpi",
                        std::to_string(pixelsPerInch), "-nolisten", "tcp"},
               .inheritFd = ready[1]});
    // While this process held its own write end, the read could never see end of file, and a
    // server that died early would cost the whole wait.
    close(ready[1]);
    // The bytes "99" and a newline become ":99".
    display_ = ":" + ReadDisplayNumber(ready[0], *xvfb_);
  } catch (...) {
    close(ready[0]);
    throw;
  }
  close(ready[0]);

  openbox_ = std::make_unique<Process>(
      Launch{.path = "openbox", .args = {"--sm-disable"}, .env = {{"DISPLAY", display_}}});
  // Only once a window manager has claimed the screen does a new window get a frame.
  Screen screenView(display_);
  // The wait also ends when openbox exits, so an early death is reported at once; the second test
  // tells that case from success.
  if (!WaitUntil([&] { return screenView.WindowManagerPresent() || !openbox_->Running(); }) ||
      !openbox_->Running()) {
    Fail("openbox did not take the screen (" + openbox_->Describe() + "): " + openbox_->Stderr());
  }
}

std::string Desktop::Health() {
  xvfb_->Running();
  openbox_->Running();
  return "Xvfb " + xvfb_->Describe() + ", openbox " + openbox_->Describe() + " " +
         openbox_->Stderr();
}

Desktop::~Desktop() {
  // The manager is a client of the server, so it stops first, while its display still exists.
  if (openbox_) openbox_->Stop();
  if (xvfb_) xvfb_->Stop();
}

}  // namespace e2e
