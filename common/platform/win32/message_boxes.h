#pragma once

#include <windows.h>

#include <functional>

#include "components/message_boxes.h"

// The system's own message box, with the stop icon and OK.
//
// An error box raised by a handler must not stop the program: MessageBoxW runs a modal loop of its
// own, which knows nothing of our waitable timers, so on the program's thread it would hold every
// tick back until OK. Each such box therefore runs on a thread of its own, and the program's loop
// goes on. The box is still modal to the program: it is owned by the main form, which it disables
// while it is up (and, while another box is still up, the form stays disabled when one closes).
class Win32MessageBoxes final : public MessageBoxes {
 public:
  // owner names the window boxes are modal to, when there is one.
  explicit Win32MessageBoxes(std::function<HWND()> owner);
  ~Win32MessageBoxes() override;
  Win32MessageBoxes(const Win32MessageBoxes&) = delete;
  Win32MessageBoxes& operator=(const Win32MessageBoxes&) = delete;

  void ShowError(const std::string& caption, const std::string& text) override;
  // The start-up error, before any loop runs: on this thread, modal to it.
  void ShowErrorAndWait(const std::string& caption, const std::string& text) override;

  // Boxes shown with ShowError that are still up.
  int OpenCount() const { return open_; }

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  void Closed(HWND owner);

  std::function<HWND()> owner_;
  HWND notices_ = nullptr;  // a message-only window of this thread, told when a box closes
  int open_ = 0;
};
