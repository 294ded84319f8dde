#pragma once

#include <atomic>
#include <string>
#include <thread>

#include "x_properties.h"

namespace support {

// A window manager gone wrong, as a test plays it: it maps every window where the window asks, and
// says the window's frame is now one size and now another, every 10 ms and after every move it
// carries out, for as long as it runs. It frames nothing and gives each window it maps the focus.
// It has claimed the screen when the constructor returns.
class FlappingManager {
 public:
  explicit FlappingManager(const std::string& display);
  ~FlappingManager();
  FlappingManager(const FlappingManager&) = delete;
  FlappingManager& operator=(const FlappingManager&) = delete;

  // How many moves clients have asked of it so far.
  int MovesAsked() const { return moves_; }

 private:
  void Serve();

  XConnection x_;
  std::atomic<bool> stop_{false};
  std::atomic<int> moves_{0};
  std::thread thread_;  // declared last: it starts once the rest is in place
};

}  // namespace support
