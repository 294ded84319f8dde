#include "platform/linux/timerfd_service.h"

#include <sys/timerfd.h>
#include <unistd.h>

#include "components/exceptions.h"
#include "platform/linux/descriptor_watch.h"

TimerfdService::~TimerfdService() {
  while (!ticks_.empty()) Disarm(ticks_.begin()->first);
}

TimerService::Id TimerfdService::Arm(std::uint32_t periodMs, Tick tick) {
  const int fd = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
  if (fd < 0) throw EOutOfResources(kNotEnoughTimers);

  itimerspec schedule{};
  schedule.it_interval.tv_sec = periodMs / 1000;
  schedule.it_interval.tv_nsec = static_cast<long>(periodMs % 1000) * 1'000'000;
  // Relative: the first expiry is one full period from now.
  schedule.it_value = schedule.it_interval;
  if (timerfd_settime(fd, 0, &schedule, nullptr) != 0) {
    close(fd);
    throw EOutOfResources(kNotEnoughTimers);
  }

  ticks_[fd] = std::move(tick);
  loop_.Add(fd, &TimerfdService::OnReadable, this);
  return fd;
}

void TimerfdService::Disarm(Id id) {
  if (ticks_.erase(id) == 0) return;
  loop_.Remove(id);
  close(id);
}

void TimerfdService::OnReadable(int fd, void* data) {
  auto* self = static_cast<TimerfdService*>(data);
  // Several expirations in one read are one tick: a handler that overran gets no burst. A readiness
  // that was seen before the timer was re-armed reads nothing, and so is no tick.
  std::uint64_t expirations = 0;
  if (read(fd, &expirations, sizeof expirations) != sizeof expirations) return;
  const auto it = self->ticks_.find(fd);
  if (it == self->ticks_.end()) return;
  // The handler may disarm this very timer, so it runs on a copy.
  const Tick tick = it->second;
  tick();
}
