/*
 * Keeps the armed schedules against a clock that moves only in Advance, which jumps from one due
 * time to the next and runs each tick on the caller's stack.
 */
#include "virtual_timer_service.h"

#include "components/exceptions.h"

TimerService::Id VirtualTimerService::Arm(std::uint32_t periodMs, Tick tick) {
  if (refuseArming_) throw EOutOfResources(kNotEnoughTimers);
  const Id id = nextId_++;
  schedules_[id] = Schedule{periodMs, now_ + periodMs, std::move(tick)};
  return id;
}

void VirtualTimerService::Disarm(Id id) {
  schedules_.erase(id);
}

void VirtualTimerService::Advance(std::uint64_t ms) {
  const std::uint64_t end = now_ + ms;
  for (;;) {
    auto next = schedules_.end();
    for (auto it = schedules_.begin(); it != schedules_.end(); ++it) {
      if (next == schedules_.end() || it->second.due < next->second.due) next = it;
    }
    if (next == schedules_.end() || next->second.due > end) break;
    now_ = next->second.due;
    // Moved on before the tick runs, since the handler may erase this entry: with period 100,
    // Advance(250) from 0 ticks at 100 and 200.
    next->second.due += next->second.period;
    const Tick tick = next->second.tick;  // the handler may disarm this schedule
    tick();
  }
  now_ = end;
}
