#pragma once

#include <cstdint>
#include <deque>

// How often a window may be placed again for its frame. A manager that changes the frame's extents
// without end, or on every move it is asked for, would otherwise have the window moved as fast as
// the two can talk, and the user's input would wait behind the moves. A few placings in quick
// succession are let through at once, as a manager that frames a window twice needs; beyond that,
// the next waits, and only the latest frame counts when it comes.
class PlacementPace {
 public:
  // At most this many placings within any span of kSpanMs.
  static constexpr int kBurst = 4;
  static constexpr std::uint64_t kSpanMs = 1000;

  // The earliest time, at `nowMs` or later, at which the window may be placed again.
  std::uint64_t EarliestAt(std::uint64_t nowMs) const;
  // The window was placed at `nowMs`.
  void Placed(std::uint64_t nowMs);

 private:
  // The times of the latest placings, at most kBurst, oldest first.
  std::deque<std::uint64_t> recent_;
};
