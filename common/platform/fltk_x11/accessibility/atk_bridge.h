#pragma once

#include <string>

// ATK's bridge to AT-SPI, the library GTK programs use to be heard. It serves whatever
// atk_get_root() returns, for as long as this object lives.
class AtkBridge {
 public:
  AtkBridge() = default;
  ~AtkBridge();
  AtkBridge(const AtkBridge&) = delete;
  AtkBridge& operator=(const AtkBridge&) = delete;

  // Connects to the accessibility bus. On failure, says why in *why.
  bool Start(std::string* why);

 private:
  bool started_ = false;
};
