#pragma once

#include <map>

#include "components/timer_service.h"

class DescriptorWatch;

// Kernel timers (timerfd on CLOCK_MONOTONIC) watched by the backend's event loop.
//
// Every arming creates a timer of its own and every disarming closes it, and a timer's change of
// Enabled or Interval is always a disarming and a fresh arming (see TTimer). Moving an existing
// timerfd to a new period would be cheaper, but every change of period would then be an arming
// the system can no longer refuse, where a timer is a descriptor it may run out of. The
// alternating flasher changes Timer1's period twice in each of Timer2's ticks, and its tests rely
// on each of those being refusable: out of descriptors, a tick of Timer2 reports "Not enough
// timers available" and leaves the lamp as it was, and so does every tick after it.
class TimerfdService final : public TimerService {
 public:
  explicit TimerfdService(DescriptorWatch& loop) : loop_(loop) {}
  ~TimerfdService() override;
  TimerfdService(const TimerfdService&) = delete;
  TimerfdService& operator=(const TimerfdService&) = delete;

  Id Arm(std::uint32_t periodMs, Tick tick) override;
  void Disarm(Id id) override;

 private:
  static void OnReadable(int fd, void* data);

  DescriptorWatch& loop_;
  std::map<Id, Tick> ticks_;  // keyed by the timerfd
};
