#include "x_server.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include "wait.h"

namespace support {

namespace {

[[noreturn]] void Fail(const std::string& what) {
  throw std::runtime_error("Xvfb: " + what + " (scripts/bootstrap installs it)");
}

// With -displayfd, Xvfb writes its display number and a newline once it accepts connections.
std::string ReadDisplayNumber(int fd, Process& xvfb) {
  std::string number;
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd p{fd, POLLIN, 0};
    if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) {
      Fail("no display number within " + std::to_string(kPatience.count() / 1000) + " s (" +
           xvfb.Describe() + "): " + xvfb.Stderr());
    }
    char c = 0;
    const ssize_t n = read(fd, &c, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      xvfb.WaitForExit(5s);
      if (xvfb.Exited() && xvfb.ExitCode() == 127) Fail("not found");
      Fail("ended before it was ready (" + xvfb.Describe() + "): " + xvfb.Stderr());
    }
    if (c == '\n') return number;
    number += c;
  }
}

}  // namespace

XServer::XServer(const ScreenOptions& options) : options_(options) {
  int ready[2];
  if (pipe2(ready, O_CLOEXEC) != 0) Fail("cannot make a pipe");
  const std::string screen =
      std::to_string(options.width) + "x" + std::to_string(options.height) + "x24";
  // -noreset: without it the server resets whenever its last client leaves, and a client that
  // connects during the reset is turned away.
  Launch launch{.path = "Xvfb",
                .args = {"-displayfd", "3", "-screen", "0", screen, "-dpi",
                         std::to_string(options.pixelsPerInch), "-nolisten", "tcp", "-noreset"},
                .inheritFd = ready[1]};
  if (options.whiteRoot) launch.args.push_back("-wr");
  launch.args.insert(launch.args.end(), options.extraArgs.begin(), options.extraArgs.end());
  try {
    xvfb_ = std::make_unique<Process>(launch);
  } catch (...) {
    close(ready[0]);
    close(ready[1]);
    throw;
  }
  close(ready[1]);  // only Xvfb's copy stays, so a crash before it is ready reads as the end
  try {
    // Not ":" + ReadDisplayNumber(...): GCC 12 at -O3 takes that for an overlapping copy
    // (-Wrestrict), an error in the benchmarks' optimised build.
    const std::string number = ReadDisplayNumber(ready[0], *xvfb_);
    display_ = std::string(":") + number;
  } catch (...) {
    close(ready[0]);
    throw;
  }
  close(ready[0]);
}

XServer::~XServer() {
  if (xvfb_) xvfb_->Stop();
}

}  // namespace support
