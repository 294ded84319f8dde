#pragma once

#include <cstdint>
#include <functional>

// Periodic schedules, one per armed timer. The first tick comes one full period after arming; the
// schedule keeps its phase however late a tick is handled.
class TimerService {
 public:
  using Tick = std::function<void()>;
  using Id = int;

  virtual ~TimerService() = default;

  // Throws EOutOfResources when the system will not give another timer.
  virtual Id Arm(std::uint32_t periodMs, Tick tick) = 0;
  virtual void Disarm(Id id) = 0;
};
