#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "platform/win32/now_ms.h"
#include "platform/win32/waitable_timer_service.h"

namespace windows_test {

using namespace std::chrono_literals;

using ::NowMs;

// Blocks this thread, and so the loop, until `ms` have passed by NowMs.
void StallFor(double ms);

// What a test saw, in order: which timer ticked, and when (NowMs).
class Log {
 public:
  void Add(std::string what) { events_.push_back({std::move(what), NowMs()}); }
  std::vector<double> Times(const std::string& what) const;
  // The events, their times counted from `origin`: what a failing test prints.
  std::string Describe(double origin) const;

 private:
  struct Event {
    std::string what;
    double at;
  };
  std::vector<Event> events_;
};

// Runs RunMessageLoop until a handler calls PostQuitMessage, or gives up after `patience` and
// posts the quit itself. Returns the loop's exit code; kGaveUp when it had to give up.
inline constexpr int kGaveUp = 99;
int RunLoop(std::chrono::milliseconds patience = 30s);

}  // namespace windows_test
