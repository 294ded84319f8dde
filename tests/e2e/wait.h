#pragma once

#include <chrono>
#include <thread>

namespace e2e {

using namespace std::chrono_literals;

// Generous: a loaded two-core CI machine can take seconds to start a server and a program.
inline constexpr std::chrono::milliseconds kPatience = 10s;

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

}  // namespace e2e
