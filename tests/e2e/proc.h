#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace e2e {

// What the kernel shows about a running program under /proc, and the one thing changed there.

// The periods, in milliseconds, of the armed timerfds the process holds open.
std::vector<long> TimerPeriodsMs(pid_t pid);

// The lowest descriptor number the process has free: the number its next open file would get.
int LowestFreeDescriptor(pid_t pid);

// Whether the process has a file whose path holds `part` mapped: a library it loaded, say.
bool Maps(pid_t pid, const std::string& part);

// Sets the process's soft limit of open files (what `prlimit --pid PID --nofile=N:` does);
// the hard limit stays, so the old soft limit can be given back. Returns the old soft limit.
unsigned long SetOpenFileLimit(pid_t pid, unsigned long soft);

}  // namespace e2e
