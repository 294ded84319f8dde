/*
 * Forks and execs Xvfb, then blocks the constructor until the server has reported its display
 * number through a pipe. That number becomes the ":N" name clients connect with. The destructor
 * asks the server to stop and reaps it; a constructor that fails while waiting does its own
 * cleanup, as no destructor runs then.
 */
#include "xvfb_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace {

constexpr int kStartTimeoutMs = 20000;

[[noreturn]] void Fail(const std::string& what) {
  throw std::runtime_error("Xvfb: " + what + " (scripts/bootstrap installs it)");
}

// With -displayfd, Xvfb writes its display number and a newline once it accepts connections.
std::string ReadDisplayNumber(int fd) {
  std::string number;
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, kStartTimeoutMs) <= 0) Fail("no display number after 20 s");
    char c = 0;
    const ssize_t n = read(fd, &c, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) Fail("exited before it was ready");
    if (c == '\n') return number;
    number += c;
  }
}

}  // namespace

XvfbServer::XvfbServer() {
  int ready[2];
  if (pipe2(ready, O_CLOEXEC) != 0) Fail("cannot make a pipe");
  const pid_t parent = getpid();
  pid_ = fork();
  if (pid_ < 0) Fail("cannot fork");
  if (pid_ == 0) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // If the parent died before prctl took effect, its death signal would never come, so the child
    // ends here.
    if (getppid() != parent) _exit(1);
    const int fd = dup(ready[1]);  // not close-on-exec, so Xvfb can write to it
    const std::string displayFd = std::to_string(fd);
    const int devNull = open("/dev/null", O_WRONLY);
    dup2(devNull, STDOUT_FILENO);
    dup2(devNull, STDERR_FILENO);
    execlp("Xvfb", "Xvfb", "-displayfd", displayFd.c_str(), "-screen", "0", "1024x768x24", "-dpi",
           "96", "-wr", "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
    _exit(127);
  }
  // With the parent's write end closed, a server that dies early makes read return 0 instead of
  // leaving poll to time out.
  close(ready[1]);
  try {
    display_ = ReadDisplayNumber(ready[0]);
    display_.insert(display_.begin(), ':');
  } catch (...) {
    close(ready[0]);
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    // 127 is the child's own _exit after execlp failed; SIGKILL does not alter the status of a
    // child that has already ended.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127) Fail("not found");
    throw;
  }
  close(ready[0]);
}

XvfbServer::~XvfbServer() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}
