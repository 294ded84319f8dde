/*
 * Reads another process's timers, mappings and descriptors from /proc, and changes its open-file
 * limit through prlimit. Each call looks afresh and keeps nothing. Giving LowestFreeDescriptor's
 * result to SetOpenFileLimit makes the process's next open fail, until the returned limit is set
 * again.
 */
#include "proc.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>

namespace e2e {

namespace {

std::string Dir(pid_t pid) {
  return "/proc/" + std::to_string(pid);
}

}  // namespace

std::vector<long> TimerPeriodsMs(pid_t pid) {
  std::vector<long> periods;
  std::error_code ec;
  // With ec, a process that is already gone yields an empty list instead of an exception.
  for (const auto& entry : std::filesystem::directory_iterator(Dir(pid) + "/fd", ec)) {
    std::error_code linkError;
    const auto target = std::filesystem::read_symlink(entry.path(), linkError);
    // The process may close a descriptor between the listing and this read; such an entry is
    // skipped.
    if (linkError || target.string() != "anon_inode:[timerfd]") continue;
    // fdinfo of a timerfd: "it_value: (seconds, nanoseconds)" and "it_interval: (...)". A timer
    // between its creation and its arming has neither, and no period yet.
    std::ifstream info(Dir(pid) + "/fdinfo/" + entry.path().filename().string());
    std::string line;
    bool armed = false;
    std::optional<long> period;
    while (std::getline(info, line)) {
      long seconds = 0;
      long nanoseconds = 0;
      if (std::sscanf(line.c_str(), "it_value: (%ld, %ld)", &seconds, &nanoseconds) == 2) {
        armed = armed || seconds != 0 || nanoseconds != 0;
      } else if (std::sscanf(line.c_str(), "it_interval: (%ld, %ld)", &seconds, &nanoseconds) ==
                 2) {
        armed = armed || seconds != 0 || nanoseconds != 0;
        // (1, 250000000) gives 1250. Fractions of a millisecond are dropped, and an armed one-shot
        // timer gives 0.
        period = seconds * 1000 + nanoseconds / 1'000'000;
      }
    }
    if (armed && period) periods.push_back(*period);
  }
  return periods;
}

bool Maps(pid_t pid, const std::string& part) {
  std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
  const std::string all((std::istreambuf_iterator<char>(maps)), std::istreambuf_iterator<char>());
  return all.find(part) != std::string::npos;
}

int LowestFreeDescriptor(pid_t pid) {
  std::set<int> used;
  // Without an error code, an unreadable directory throws; an empty set would pass for descriptor
  // 0 being free.
  for (const auto& entry : std::filesystem::directory_iterator(Dir(pid) + "/fd")) {
    used.insert(std::stoi(entry.path().filename().string()));
  }
  // With 0, 1, 2 and 4 in use, this stops at 3.
  int fd = 0;
  while (used.count(fd) != 0) ++fd;
  return fd;
}

unsigned long SetOpenFileLimit(pid_t pid, unsigned long soft) {
  rlimit old{};
  if (prlimit(pid, RLIMIT_NOFILE, nullptr, &old) != 0) {
    throw std::runtime_error(std::string("prlimit: ") + std::strerror(errno));
  }
  // A soft limit above the hard one makes prlimit fail, and so throws.
  const rlimit lowered{soft, old.rlim_max};
  if (prlimit(pid, RLIMIT_NOFILE, &lowered, nullptr) != 0) {
    throw std::runtime_error(std::string("prlimit: ") + std::strerror(errno));
  }
  return old.rlim_cur;
}

}  // namespace e2e
