#include "loop_rig.h"

#include <windows.h>

#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

#include "platform/win32/message_loop.h"

namespace windows_test {

void StallFor(double ms) {
  // Sleep may end a little before its time by the performance counter, so the counter decides.
  const double end = NowMs() + ms;
  for (double now = NowMs(); now < end; now = NowMs()) {
    Sleep(static_cast<DWORD>(end - now) + 1);
  }
}

std::vector<double> Log::Times(const std::string& what) const {
  std::vector<double> times;
  for (const Event& e : events_) {
    if (e.what == what) times.push_back(e.at);
  }
  return times;
}

std::string Log::Describe(double origin) const {
  // A loop that ran on for the whole patience has thousands of events; the first ones tell.
  constexpr std::size_t kShown = 60;
  std::string text = events_.empty() ? "nothing happened" : "saw ";
  for (std::size_t i = 0; i < events_.size() && i < kShown; ++i) {
    char line[96];
    std::snprintf(line, sizeof line, "%s%s at %.3f ms", i == 0 ? "" : ", ", events_[i].what.c_str(),
                  events_[i].at - origin);
    text += line;
  }
  if (events_.size() > kShown) text += " and " + std::to_string(events_.size() - kShown) + " more";
  return text;
}

namespace {

// Ends the loop from a thread of its own, so that it still does when the loop's timers are what is
// broken.
class Watchdog {
 public:
  explicit Watchdog(std::chrono::milliseconds patience)
      : loopThread_(GetCurrentThreadId()), thread_([this, patience] { Watch(patience); }) {}

  ~Watchdog() {
    {
      std::lock_guard lock(mutex_);
      loopEnded_ = true;
    }
    ended_.notify_one();
    thread_.join();
    // A quit posted just as the loop ended must not end the next loop of this thread.
    MSG stray;
    while (PeekMessageW(&stray, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
  }

 private:
  void Watch(std::chrono::milliseconds patience) {
    std::unique_lock lock(mutex_);
    if (!ended_.wait_for(lock, patience, [this] { return loopEnded_; })) {
      PostThreadMessageW(loopThread_, WM_QUIT, kGaveUp, 0);
    }
  }

  const DWORD loopThread_;
  std::mutex mutex_;
  std::condition_variable ended_;
  bool loopEnded_ = false;
  std::thread thread_;  // last: it starts once the rest is in place
};

}  // namespace

int RunLoop(std::chrono::milliseconds patience) {
  const Watchdog watchdog(patience);
  return RunMessageLoop();
}

}  // namespace windows_test
