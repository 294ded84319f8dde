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
  Disarm();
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
  Disarm();
  const std::int64_t now = Now();
  if (pacing_.Wake(now)) Announce();
  ArmWake(now);
}

void ValueAnnouncer::Announce() {
  NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, hwnd_, OBJID_CLIENT, childId_);
}

// On the timer queue's thread: only the post, which the program's thread serves.
void CALLBACK ValueAnnouncer::Due(void* self, BOOLEAN) {
  const auto* announcer = static_cast<const ValueAnnouncer*>(self);
  PostMessageW(announcer->hwnd_, announcer->wakeMessage_, 0, 0);
}

// Set once per held announcement: changes while it is held move nothing. A wake-up the system
// refuses is asked for again at the next change or wake-up.
void ValueAnnouncer::ArmWake(std::int64_t nowMs) {
  const std::optional<std::int64_t> at = pacing_.WakeAtMs();
  if (!at || armedFor_ == at) return;
  Disarm();
  const auto delay = static_cast<DWORD>(std::max<std::int64_t>(*at - nowMs, 1));
  if (CreateTimerQueueTimer(&wakeTimer_, nullptr, &ValueAnnouncer::Due, this, delay, 0,
                            WT_EXECUTEONLYONCE)) {
    armedFor_ = at;
  } else {
    wakeTimer_ = nullptr;
  }
}

// INVALID_HANDLE_VALUE: should the wake-up be posting right now, this waits until it has, so it
// never reads an announcer that is gone.
void ValueAnnouncer::Disarm() {
  if (wakeTimer_ != nullptr) DeleteTimerQueueTimer(nullptr, wakeTimer_, INVALID_HANDLE_VALUE);
  wakeTimer_ = nullptr;
  armedFor_.reset();
}
