#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "components/timer_service.h"

// Timers on Win32 waitable timers, waited on by the message loop (message_loop.h) together with the
// message queue. windows.h stays out of this header: HANDLE is a void* and DWORD an unsigned long.
//
// Each armed timer is a synchronization (auto-reset) waitable timer of its own, periodic, its first
// expiry one full period after arming. The kernel keeps the schedule, so it keeps its phase however
// late a tick is handled. A timer that expired several times before the loop came round is just
// signalled, so its handler gets one tick, not a burst. (A system that itself runs behind a timer
// may signal the expiries it owes one at a time, each after its due time; Wine's server does at
// 1 ms, see docs/PERFORMANCE.md.) Disarming closes the timer and re-arming makes a new one: a
// signal that the old schedule left behind cannot become a tick of the new one.
//
// High-resolution timers (CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, Windows 10 1803 and later) are
// asked for first. Plain waitable timers expire on the system's clock interrupt, every 15.6 ms by
// default, which would stretch a 1 ms period to 15.6 ms. A system that does not know the flag
// refuses it as an invalid parameter; from then on plain timers are made.
//
// At most kMaxArmed timers can be armed at once: the loop waits on all of them and on the message
// queue in one MsgWaitForMultipleObjectsEx, which takes MAXIMUM_WAIT_OBJECTS - 1 = 63 handles.
// Arming one more raises EOutOfResources("Not enough timers available"), as when the system has no
// timer left. Each of our programs arms two at most.
//
// A period above 0x7FFFFFFF ms (24.8 days), the longest that SetWaitableTimer takes, is shortened
// to that, as SetTimer shortens one to USER_TIMER_MAXIMUM. A period of 0 never ticks.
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
  std::size_t ArmedCount() const { return armed_.size(); }

  // For the loop. The armed timers' handles in arming order; returns how many were written (at
  // most kMaxArmed).
  std::size_t WaitHandles(void** handles) const;
  // The wait reported the handle at `index` of WaitHandles signalled (and so consumed its signal).
  // Every other armed timer that is signalled too gets its tick in the same pass, so that a timer
  // that is always due cannot starve the ones after it. Ticks go in arming order; a timer that a
  // handler of this pass disarms or re-arms before its turn gets none.
  void DeliverSignalled(std::size_t index);

 private:
  struct Armed {
    Id id;
    void* handle;
    Tick tick;
  };

  void* Create();
  Id NextId();

  CreateTimer create_;
  bool highResolution_ = true;
  Id lastId_ = 0;
  std::vector<Armed> armed_;  // in arming order
};
