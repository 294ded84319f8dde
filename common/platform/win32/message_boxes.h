#pragma once

#include "components/message_boxes.h"

// The system's own message box, with the stop icon and OK, on the program's thread.
//
// MessageBoxW runs a modal loop of its own until OK. The timers post their ticks to the thread's
// queue (waitable_timer_service.h), which that loop dispatches, so they go on ticking beneath the
// box, and a handler that fails there opens a box of its own on top of it.
//
// Every box is task-modal: while it is up, the system disables every top-level window of the
// thread (the form, the application window, and any box already up), and when it closes it enables
// again exactly the ones it disabled. So boxes nest: the newest is the one the user can answer,
// and the form comes back only with the last of them. Afterwards the window that was active before
// the box is active again, and the form gives the focus back to the control that had it.
class Win32MessageBoxes final : public MessageBoxes {
 public:
  void ShowError(const std::string& caption, const std::string& text) override;
  // The start-up error, before any loop runs: the same box.
  void ShowErrorAndWait(const std::string& caption, const std::string& text) override;
};
