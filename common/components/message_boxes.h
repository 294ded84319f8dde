#pragma once

#include <string>

// How the application shows an error to the user. Each backend has its own boxes; tests record.
class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;

  // A box with a stop icon and one OK button, modal to the whole program. Events go on while it is
  // up (timers keep ticking), and every call opens a box of its own. It returns at once, or, where
  // the box runs a modal loop of the system's that dispatches the ticks too (Win32's MessageBoxW),
  // once the user has pressed OK.
  virtual void ShowError(const std::string& caption, const std::string& text) = 0;

  // The same box, but this call only returns once the user has pressed OK.
  virtual void ShowErrorAndWait(const std::string& caption, const std::string& text) = 0;
};
