// Preloaded into a program under test, this makes the system refuse new timers on demand:
// timerfd_create fails with EMFILE, as when the process has no free file descriptor, for as long
// as the file named by TIMERFD_REFUSAL_SWITCH exists. The test flips the switch from outside, so
// it needs no knowledge of how many timers the program arms along the way.
#include <dlfcn.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

namespace {

using TimerfdCreate = int (*)(int, int);

bool Refusing() {
  const char* path = std::getenv("TIMERFD_REFUSAL_SWITCH");
  struct stat st {};
  return path != nullptr && stat(path, &st) == 0;
}

}  // namespace

extern "C" int timerfd_create(int clockid, int flags) {
  if (Refusing()) {
    errno = EMFILE;
    return -1;
  }
  static const auto real = reinterpret_cast<TimerfdCreate>(dlsym(RTLD_NEXT, "timerfd_create"));
  return real(clockid, flags);
}
