/*
 * Puts a lamp's colour into words at a limited pace. A change is said at once or left to a
 * wake-up; either way Say compares the latest colour with the words last told.
 */
#include "platform/fltk_x11/accessibility/lamp_announcer.h"

#include <FL/Fl.H>

#include <algorithm>
#include <ctime>

#include "platform/fltk_x11/accessibility/described_by.h"

namespace {

// Monotonic, so that setting the system clock does not disturb a pending wait.
std::int64_t NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

}  // namespace

LampAnnouncer::LampAnnouncer(AtkObject* lamp, TColor color) : lamp_(lamp), latest_(color) {
  said_ = ColorInWords(color);
  atk_object_set_description(lamp_, said_.c_str());
}

LampAnnouncer::~LampAnnouncer() {
  // FLTK holds this pointer until the timeout fires, so a pending one must go first.
  Fl::remove_timeout(&LampAnnouncer::OnWake, this);
}

void LampAnnouncer::Changed(TColor color) {
  latest_ = color;
  const std::int64_t now = NowMs();
  if (pacing_.Changed(now)) {
    Say();
    return;
  }
  const std::optional<std::int64_t> wake = pacing_.WakeAtMs();
  // One timeout is enough: later changes only replace latest_, which the wake-up reads.
  if (!wake || waking_) return;
  waking_ = true;
  Fl::add_timeout(static_cast<double>(*wake - now) / 1000.0, &LampAnnouncer::OnWake, this);
}

void LampAnnouncer::Set(TColor color) {
  latest_ = color;
  Say();
}

void LampAnnouncer::OnWake(void* self) {
  auto* announcer = static_cast<LampAnnouncer*>(self);
  announcer->waking_ = false;
  if (announcer->pacing_.Wake(NowMs())) announcer->Say();
  // A wake-up that came a little early is owed again.
  if (const std::optional<std::int64_t> wake = announcer->pacing_.WakeAtMs()) {
    announcer->waking_ = true;
    // The clock is read again and may have passed the wake time; the delay is then zero, not
    // negative.
    Fl::add_timeout(static_cast<double>(std::max<std::int64_t>(*wake - NowMs(), 0)) / 1000.0,
                    &LampAnnouncer::OnWake, announcer);
  }
}

// A colour that came and went within one interval leaves nothing new to say.
void LampAnnouncer::Say() {
  const std::string words = ColorInWords(latest_);
  if (words == said_) return;
  said_ = words;
  atk_object_set_description(lamp_, said_.c_str());
  RetellDescribed(lamp_);
}
