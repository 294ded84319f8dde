#pragma once

#include <string>

// ATK's bridge to AT-SPI, the library GTK programs load to be heard: loaded only when a bus is
// there, so a session without one pays nothing for it. It serves whatever atk_get_root() returns.
class AtkBridge {
 public:
  AtkBridge() = default;
  ~AtkBridge();
  AtkBridge(const AtkBridge&) = delete;
  AtkBridge& operator=(const AtkBridge&) = delete;

  // Loads the bridge and connects it to the accessibility bus. On failure, says why in *why.
  bool Start(std::string* why);

 private:
  void* library_ = nullptr;
  bool started_ = false;
};
