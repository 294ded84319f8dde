#pragma once

#include "components/message_boxes.h"

// Error boxes as FLTK windows of our own, in the desktop's default font. Without a display the
// report goes to stderr instead.
class FltkMessageBoxes final : public MessageBoxes {
 public:
  void ShowError(const std::string& caption, const std::string& text) override;
  void ShowErrorAndWait(const std::string& caption, const std::string& text) override;
};
