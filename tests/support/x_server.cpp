#include "x_server.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "wait.h"

namespace support {

namespace {

[[noreturn]] void Fail(const std::string& what) {
  throw std::runtime_error("X server: " + what + " (scripts/bootstrap installs Xvfb and Xorg)");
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

// One dummy card, one screen per monitor, each placed where the monitor says, joined by Xinerama.
std::string XorgConfig(const ScreenOptions& options) {
  std::ostringstream c;
  c << "Section \"ServerFlags\"\n  Option \"DontVTSwitch\" \"true\"\n"
       "  Option \"AutoAddDevices\" \"false\"\nEndSection\n";
  std::ostringstream layout;
  for (std::size_t i = 0; i < options.monitors.size(); ++i) {
    const Rect& m = options.monitors[i];
    const std::string mode = std::to_string(m.w) + "x" + std::to_string(m.h);
    c << "Section \"Device\"\n  Identifier \"card" << i << "\"\n  Driver \"dummy\"\n"
      << "  VideoRam " << (m.w * m.h * 4 / 1024 + 1024) << "\nEndSection\n"
      << "Section \"Monitor\"\n  Identifier \"monitor" << i << "\"\n"
      << "  HorizSync 5.0-1000.0\n  VertRefresh 5.0-200.0\n"
      // A 60 Hz mode of the monitor's size; only the visible part matters to a dummy card.
      << "  Modeline \"" << mode << "\" " << (m.w + 400) * (m.h + 40) * 60 / 1000000.0 << " " << m.w
      << " " << m.w + 48 << " " << m.w + 160 << " " << m.w + 400 << " " << m.h << " " << m.h + 1
      << " " << m.h + 4 << " " << m.h + 40 << "\nEndSection\n"
      << "Section \"Screen\"\n  Identifier \"screen" << i << "\"\n  Device \"card" << i
      << "\"\n  Monitor \"monitor" << i << "\"\n  DefaultDepth 24\n"
      << "  SubSection \"Display\"\n    Depth 24\n    Modes \"" << mode << "\"\n    Virtual " << m.w
      << " " << m.h << "\n  EndSubSection\nEndSection\n";
    layout << "  Screen " << i << " \"screen" << i << "\" Absolute " << m.x << " " << m.y << "\n";
  }
  c << "Section \"ServerLayout\"\n  Identifier \"desktop\"\n"
    << layout.str() << "  Option \"Xinerama\" \"on\"\nEndSection\n";
  return c.str();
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
  if (options.monitors.size() > 1) {
    std::string pattern = (std::filesystem::temp_directory_path() / "quorvel-xorg-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) Fail("mkdtemp failed");
    scratch_ = pattern;
    std::ofstream(scratch_ + "/xorg.conf") << XorgConfig(options);
    launch = Launch{.path = "Xorg",
                    .args = {"-displayfd", "3", "-config", scratch_ + "/xorg.conf", "-logfile",
                             scratch_ + "/xorg.log", "-dpi", std::to_string(options.pixelsPerInch),
                             "-nolisten", "tcp", "-noreset", "-novtswitch", "-sharevts"},
                    .inheritFd = ready[1]};
  }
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
  if (!scratch_.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(scratch_, ignored);
  }
}

}  // namespace support
