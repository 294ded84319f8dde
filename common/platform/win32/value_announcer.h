#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>

#include "rules/lamp_speech.h"

// Tells assistive technology that a painted element's value changed (EVENT_OBJECT_VALUECHANGE on
// the window's client area, with the element's child id), paced so that no reader is flooded:
// AnnouncementPacing decides, and an announcement it holds back is made by a one-shot timer of the
// window's (WM_TIMER with `timerId`), so the latest value is always told, and nothing wakes the
// program once all is told.
class ValueAnnouncer {
 public:
  ValueAnnouncer(HWND hwnd, UINT_PTR timerId) : hwnd_(hwnd), timerId_(timerId) {}
  ~ValueAnnouncer();
  ValueAnnouncer(const ValueAnnouncer&) = delete;
  ValueAnnouncer& operator=(const ValueAnnouncer&) = delete;

  void Changed(LONG childId);
  // The window's WM_TIMER for `timerId`.
  void Wake();

 private:
  void Announce();
  void ArmWake(std::int64_t nowMs);

  HWND hwnd_;
  UINT_PTR timerId_;
  AnnouncementPacing pacing_;
  LONG childId_ = CHILDID_SELF;
  std::optional<std::int64_t> armedFor_;  // when the timer is set to wake
};
