#pragma once

#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace support {

struct Launch {
  std::string path;  // what is executed (searched in PATH without a slash); also argv[0]
  std::vector<std::string> args;  // argv[1] onwards
  // Changes to the test's own environment: a value sets the variable, nullopt removes it.
  std::map<std::string, std::optional<std::string>> env;
  int inheritFd = -1;  // handed to the child as its fd 3; every other fd above 2 is closed
};

// A child process in a process group of its own, with stdout and stderr captured. It dies with the
// test process, and the destructor kills whatever of its group is still running.
class Process {
 public:
  explicit Process(const Launch& launch);
  ~Process();
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  pid_t Pid() const { return pid_; }
  bool Running();
  // True once it has ended, within the timeout.
  bool WaitForExit(std::chrono::milliseconds timeout);
  // Asks it and everything it started to end (SIGTERM), insists (SIGKILL) on what will not, and
  // returns once all of them are gone.
  void Stop();

  // Only meaningful once it has ended.
  bool Exited() const { return exited_; }
  int ExitCode() const { return exitCode_; }
  std::string Describe() const;  // "exit code 0", "signal 6", "still running"

  std::string Stdout() const;
  std::string Stderr() const;

 private:
  void Reap(int status);
  bool GroupAlive();

  pid_t pid_ = -1;
  int stdout_ = -1;  // memory files the child writes to and the test reads back
  int stderr_ = -1;
  bool ended_ = false;
  bool groupGone_ = false;
  bool exited_ = false;
  int exitCode_ = -1;
  int signal_ = 0;
};

}  // namespace support
