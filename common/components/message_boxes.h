#pragma once

#include <string>

// How the application shows an error to the user. Each backend has its own boxes; tests record.
class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;

  // A box with a stop icon and one OK button, modal to the whole program. It returns at once: the
  // event loop goes on (timers keep ticking) and every call opens a box of its own.
  virtual void ShowError(const std::string& caption, const std::string& text) = 0;

  // The same box, but this call only returns once the user has pressed OK.
  virtual void ShowErrorAndWait(const std::string& caption, const std::string& text) = 0;
};
