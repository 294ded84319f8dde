#pragma once

#include <list>
#include <memory>

#include "components/message_boxes.h"
#include "platform/wayland/message_box.h"

class WaylandToolkit;

// Error boxes as dialogs of the program's own, each up until the user closes it.
class WaylandBoxes final : public MessageBoxes {
 public:
  explicit WaylandBoxes(WaylandToolkit& toolkit) : toolkit_(toolkit) {}

  void ShowError(const std::string& caption, const std::string& text) override;
  // Serves the program's windows and timers until the box is closed.
  void ShowErrorAndWait(const std::string& caption, const std::string& text) override;

 private:
  void Open(const std::string& caption, const std::string& text, std::function<void()> closed);

  WaylandToolkit& toolkit_;
  std::list<std::unique_ptr<MessageBox>> open_;
};
