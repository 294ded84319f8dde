#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "components/timer_service.h"

// Timers on Win32 waitable timers whose ticks reach the program through its thread's message
// queue.
//
// Why the queue: the system runs modal loops of its own on the program's thread (moving and sizing
// a window, a scroll bar's thumb held, the system menu, MessageBoxW), and those loops dispatch
// posted messages but never wait on our handles. So a waiter thread waits on the armed timers and
// posts each expiry to a message-only window of the arming thread; whichever loop runs dispatches
// it, and the tick runs there, on the program's thread.
//
// Each armed timer is a synchronization (auto-reset) waitable timer of its own, periodic, its first
// expiry one full period after arming. The kernel keeps the schedule, so it keeps its phase however
// late a tick is handled. A timer has at most one tick in the queue: expiries that come while it
// waits there are one tick, so a handler that overran gets one tick, not a burst. An expiry that
// comes while the handler runs posts the next one, which runs as soon as the handler returns.
//
// Every arming has a generation number of its own, which the posted tick carries. Disarming
// closes the timer and re-arming makes a new one under a new generation, so a tick that the old
// arming left in the queue finds no timer of its generation and is dropped.
//
// High-resolution timers (CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, Windows 10 1803 and later) are
// asked for first. Plain waitable timers expire on the system's clock interrupt, every 15.6 ms by
// default, which would stretch a 1 ms period to 15.6 ms. A system that does not know the flag
// refuses it as an invalid parameter; from then on plain timers are made.
//
// At most kMaxArmed timers can be armed at once: the waiter waits on all of them and on its own
// wake-up event in one WaitForMultipleObjects, which takes MAXIMUM_WAIT_OBJECTS = 64 handles.
// Arming one more raises EOutOfResources("Not enough timers available"), as when the system has no
// timer left, or no window or thread to deliver the ticks. Each of our programs arms two at most.
//
// A period above 0x7FFFFFFF ms (24.8 days), the longest that SetWaitableTimer takes, is shortened
// to that, as SetTimer shortens one to USER_TIMER_MAXIMUM. A period of 0 never ticks.
//
// Arm and Disarm are called on the program's thread, the one that made the service, and the ticks
// run there.
class WaitableTimerService final : public TimerService {
 public:
  static constexpr std::size_t kMaxArmed = 63;

  // Makes a waitable timer with the given CreateWaitableTimerExW flags, or returns null and leaves
  // the reason in GetLastError. Tests stand in their own to make the system refuse.
  using CreateTimer = std::function<void*(unsigned long flags)>;
  static void* CreateSystemTimer(unsigned long flags);

  explicit WaitableTimerService(CreateTimer create = CreateSystemTimer);
  ~WaitableTimerService() override;
  WaitableTimerService(const WaitableTimerService&) = delete;
  WaitableTimerService& operator=(const WaitableTimerService&) = delete;

  Id Arm(std::uint32_t periodMs, Tick tick) override;
  void Disarm(Id id) override;

  // True until the system has refused a high-resolution timer.
  bool HighResolution() const { return highResolution_; }
  std::size_t ArmedCount() const;

 private:
  struct Armed {
    Id id;
    std::uint64_t generation;
    HANDLE handle;
    Tick tick;            // touched on the program's thread only
    bool posted = false;  // a tick of this arming is in the queue
  };

  HANDLE Create();
  Id NextId() const;
  void StartDelivery();
  void Wait();
  void Deliver(std::uint64_t generation);
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

  CreateTimer create_;
  bool highResolution_ = true;
  Id lastId_ = 0;
  std::uint64_t lastGeneration_ = 0;

  HWND window_ = nullptr;  // message-only, of the arming thread: where the ticks are posted
  HANDLE wake_ = nullptr;  // auto-reset event: the armed set changed, or stop
  std::thread waiter_;

  mutable std::mutex mutex_;  // guards what follows, shared with the waiter
  std::vector<Armed> armed_;  // in arming order
  // Disarmed timers, closed by the waiter once it no longer waits on them.
  std::vector<HANDLE> retired_;
  bool stopping_ = false;
};
