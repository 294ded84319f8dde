#pragma once

#include <chrono>
#include <thread>

namespace support {

using namespace std::chrono_literals;

// How long a test waits for something it is sure will happen. Generous on purpose: a two-core CI
// machine with both cores busy can take seconds to start a server, a window manager and a
// program, and a wait that gives up too early is a test that fails by chance. Only a fault ever
// runs into this limit, and the test then says what it saw.
inline constexpr std::chrono::milliseconds kPatience = 30s;

// Looks again and again until the condition holds or the deadline passes; true when it held. The
// short pause between looks only keeps the poll from starving the program under test of the CPU.
template <class Condition>
bool WaitUntil(Condition condition, std::chrono::milliseconds timeout = kPatience) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(1ms);
  }
}

}  // namespace support
