#pragma once

#include <cstdint>
#include <functional>
#include <map>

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

// Kernel timers (timerfd on CLOCK_MONOTONIC) watched by the FLTK event loop.
class TimerfdService final : public TimerService {
 public:
  TimerfdService() = default;
  ~TimerfdService() override;
  TimerfdService(const TimerfdService&) = delete;
  TimerfdService& operator=(const TimerfdService&) = delete;

  Id Arm(std::uint32_t periodMs, Tick tick) override;
  void Disarm(Id id) override;

 private:
  static void OnReadable(int fd, void* data);

  std::map<Id, Tick> ticks_;  // keyed by the timerfd
};

// A manual clock for tests: ticks happen only inside Advance, in time order, ties in arming order.
class VirtualTimerService final : public TimerService {
 public:
  Id Arm(std::uint32_t periodMs, Tick tick) override;
  void Disarm(Id id) override;

  void Advance(std::uint64_t ms);
  std::uint64_t Now() const { return now_; }

  void RefuseArming(bool refuse) { refuseArming_ = refuse; }
  bool IsArmed(Id id) const { return schedules_.count(id) != 0; }
  std::size_t ArmedCount() const { return schedules_.size(); }

 private:
  struct Schedule {
    std::uint32_t period;
    std::uint64_t due;
    Tick tick;
  };

  std::uint64_t now_ = 0;
  Id nextId_ = 1;  // grows with every arming, so it also orders ties
  bool refuseArming_ = false;
  std::map<Id, Schedule> schedules_;
};
