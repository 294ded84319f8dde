#pragma once

#include <cstdint>
#include <map>

#include "components/timer_service.h"

// A manual clock for tests: ticks happen only inside Advance, in time order, ties in arming order.
class VirtualTimerService final : public TimerService {
 public:
  Id Arm(std::uint32_t periodMs, Tick tick) override;
  void Disarm(Id id) override;

  void Advance(std::uint64_t ms);
  std::uint64_t Now() const { return now_; }

  void RefuseArming(bool refuse) { refuseArming_ = refuse; }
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
