#include "process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "wait.h"

extern char** environ;

namespace support {

namespace {

std::vector<std::string> EnvironmentFor(const Launch& launch) {
  std::map<std::string, std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    const auto eq = entry.find('=');
    if (eq != std::string::npos) env[entry.substr(0, eq)] = entry.substr(eq + 1);
  }
  for (const auto& [name, value] : launch.env) {
    if (value) {
      env[name] = *value;
    } else {
      env.erase(name);
    }
  }
  std::vector<std::string> out;
  for (const auto& [name, value] : env) out.push_back(name + "=" + value);
  return out;
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (auto& s : strings) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

std::string ReadAll(int fd) {
  std::string out;
  char buffer[4096];
  off_t offset = 0;
  for (;;) {
    const ssize_t n = pread(fd, buffer, sizeof buffer, offset);
    if (n <= 0) return out;
    out.append(buffer, static_cast<std::size_t>(n));
    offset += n;
  }
}

// What our children leave behind when they end (a session's daemons, a window manager restarting
// itself after a crash) is handed to this process instead of to init, so that a group we end can
// be reaped to the last member: only then is it surely gone.
void AdoptOrphans() {
  static const bool adopted = prctl(PR_SET_CHILD_SUBREAPER, 1) == 0;
  (void)adopted;
}

}  // namespace

Process::Process(const Launch& launch) {
  AdoptOrphans();
  stdout_ = memfd_create("stdout", MFD_CLOEXEC);
  if (stdout_ < 0) throw std::runtime_error("memfd_create failed");
  stderr_ = memfd_create("stderr", MFD_CLOEXEC);
  if (stderr_ < 0) {
    // A constructor that throws runs no destructor: what it holds is given back here.
    close(stdout_);
    throw std::runtime_error("memfd_create failed");
  }

  // Everything the child needs is built before fork: after it only system calls are safe.
  std::vector<std::string> argvStrings{launch.path};
  argvStrings.insert(argvStrings.end(), launch.args.begin(), launch.args.end());
  std::vector<std::string> envStrings = EnvironmentFor(launch);
  std::vector<char*> argv = Pointers(argvStrings);
  std::vector<char*> envp = Pointers(envStrings);
  const pid_t parent = getpid();

  pid_ = fork();
  if (pid_ < 0) {
    close(stdout_);
    close(stderr_);
    throw std::runtime_error("fork failed");
  }
  if (pid_ == 0) {
    setpgid(0, 0);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(126);
    const int devNull = open("/dev/null", O_RDONLY);
    dup2(devNull, STDIN_FILENO);
    dup2(stdout_, STDOUT_FILENO);
    dup2(stderr_, STDERR_FILENO);
    int firstToClose = 3;
    if (launch.inheritFd >= 0) {
      if (launch.inheritFd == 3) {
        fcntl(3, F_SETFD, 0);
      } else {
        dup2(launch.inheritFd, 3);  // dup2 leaves close-on-exec off on the copy
      }
      firstToClose = 4;
    }
    if (close_range(static_cast<unsigned>(firstToClose), ~0U, 0) != 0) {
      for (int fd = firstToClose; fd < 1024; ++fd) close(fd);
    }
    execvpe(launch.path.c_str(), argv.data(), envp.data());
    _exit(127);
  }
  setpgid(pid_, pid_);  // also from this side, so that killing the group cannot race the child
}

Process::~Process() {
  if (GroupAlive()) {
    kill(-pid_, SIGKILL);
    WaitUntil([this] { return !GroupAlive(); }, kPatience);
  }
  close(stdout_);
  close(stderr_);
}

void Process::Reap(int status) {
  ended_ = true;
  if (WIFEXITED(status)) {
    exited_ = true;
    exitCode_ = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    signal_ = WTERMSIG(status);
  }
}

bool Process::Running() {
  if (ended_) return false;
  int status = 0;
  const pid_t r = waitpid(pid_, &status, WNOHANG);
  if (r == pid_) Reap(status);
  return !ended_;
}

bool Process::WaitForExit(std::chrono::milliseconds timeout) {
  return WaitUntil([this] { return !Running(); }, timeout);
}

// A group can outlive its first process: a session's bus and the daemons it started, or a window
// manager that restarts itself when it crashes. Each of them holds the X server's address, and
// one still running when the server goes may reach the next test's server under the same display
// number and take it over. So the whole group ends before the caller goes on.
void Process::Stop() {
  if (!GroupAlive()) return;
  kill(-pid_, SIGTERM);
  if (WaitUntil([this] { return !GroupAlive(); }, 5s)) return;
  kill(-pid_, SIGKILL);
  WaitUntil([this] { return !GroupAlive(); }, kPatience);
}

// The group's id stays reserved while any member lives, even as a zombie; its last members are
// this process's children (see AdoptOrphans) and are reaped only here. So until this has once
// found the group empty, a signal to the group reaches none but its own members.
bool Process::GroupAlive() {
  if (groupGone_) return false;
  int status = 0;
  for (pid_t r; (r = waitpid(-pid_, &status, WNOHANG)) > 0;) {
    if (r == pid_) Reap(status);
  }
  groupGone_ = kill(-pid_, 0) != 0 && errno == ESRCH;
  return !groupGone_;
}

std::string Process::Describe() const {
  if (!ended_) return "still running";
  if (exited_) return "exit code " + std::to_string(exitCode_);
  return "signal " + std::to_string(signal_) + " (" + strsignal(signal_) + ")";
}

std::string Process::Stdout() const {
  return ReadAll(stdout_);
}
std::string Process::Stderr() const {
  return ReadAll(stderr_);
}

}  // namespace support
