#include "platform/win32/value_announcer.h"

#include <oleacc.h>

#include <algorithm>
#include <cmath>

#include "platform/win32/now_ms.h"

namespace {

std::int64_t Now() {
  return static_cast<std::int64_t>(std::floor(NowMs()));
}

}  // namespace

ValueAnnouncer::~ValueAnnouncer() {
  if (armedFor_) KillTimer(hwnd_, timerId_);
}

void ValueAnnouncer::Changed(LONG childId) {
  childId_ = childId;
  const std::int64_t now = Now();
  if (pacing_.Changed(now)) {
    Announce();
  } else {
    ArmWake(now);
  }
}

void ValueAnnouncer::Wake() {
  KillTimer(hwnd_, timerId_);
  armedFor_.reset();
  const std::int64_t now = Now();
  if (pacing_.Wake(now)) Announce();
  ArmWake(now);
}

void ValueAnnouncer::Announce() {
  NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, hwnd_, OBJID_CLIENT, childId_);
}

// Set once per held announcement: changes while it is held move nothing. A timer the system
// refuses is asked for again at the next change or wake-up.
void ValueAnnouncer::ArmWake(std::int64_t nowMs) {
  const std::optional<std::int64_t> at = pacing_.WakeAtMs();
  if (!at || armedFor_ == at) return;
  const auto delay = static_cast<UINT>(std::max<std::int64_t>(*at - nowMs, USER_TIMER_MINIMUM));
  if (SetTimer(hwnd_, timerId_, delay, nullptr) != 0) armedFor_ = at;
}
