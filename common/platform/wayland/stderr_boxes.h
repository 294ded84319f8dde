#pragma once

#include "components/message_boxes.h"

// Until the backend draws its own message boxes, an error is told on stderr, captioned as its box
// would be; the program goes on as it would once the box were closed.
class StderrBoxes final : public MessageBoxes {
 public:
  void ShowError(const std::string& caption, const std::string& text) override;
  void ShowErrorAndWait(const std::string& caption, const std::string& text) override;
};
