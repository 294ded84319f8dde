#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>

#include "rules/lamp_speech.h"

// Tells assistive technology that a painted element's value changed (EVENT_OBJECT_VALUECHANGE on
// the window's client area, with the element's child id), paced so that no reader is flooded:
// AnnouncementPacing decides, and an announcement it holds back is made when a one-shot wake-up
// posts `wakeMessage` to the window, so the latest value is always told, and nothing wakes the
// program once all is told.
//
// The wake-up is posted, as the timers' ticks are, rather than a WM_TIMER of the window's: the
// system makes a WM_TIMER only when no posted message waits, and a tick handler slower than its
// period always leaves its next tick posted, so a WM_TIMER would wait as long as the overload
// lasts. Our own loop could ask for WM_TIMER first, but the system's modal loops (a message box,
// a window moved or sized) take messages in the queue's order and would starve it all the same. A
// posted wake-up takes its place in line behind at most one tick of each timer, in every loop.
// It is posted from the system's timer-queue thread, which touches nothing of ours but the window
// handle and the message.
class ValueAnnouncer {
 public:
  ValueAnnouncer(HWND hwnd, UINT wakeMessage) : hwnd_(hwnd), wakeMessage_(wakeMessage) {}
  ~ValueAnnouncer();
  ValueAnnouncer(const ValueAnnouncer&) = delete;
  ValueAnnouncer& operator=(const ValueAnnouncer&) = delete;

  void Changed(LONG childId);
  // The window's `wakeMessage`.
  void Wake();

 private:
  static void CALLBACK Due(void* self, BOOLEAN);
  void Announce();
  void ArmWake(std::int64_t nowMs);
  void Disarm();

  HWND hwnd_;
  UINT wakeMessage_;
  AnnouncementPacing pacing_;
  LONG childId_ = CHILDID_SELF;
  HANDLE wakeTimer_ = nullptr;            // the timer-queue timer armed for the wake-up
  std::optional<std::int64_t> armedFor_;  // when it is set to wake
};
