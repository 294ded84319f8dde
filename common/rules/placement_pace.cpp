/*
 * Remembers the last kBurst placing times: after placings at 0, 10, 20 and 30 ms, the next may
 * come at 1000.
 */
#include "rules/placement_pace.h"

#include <algorithm>

std::uint64_t PlacementPace::EarliestAt(std::uint64_t nowMs) const {
  if (recent_.size() < static_cast<std::size_t>(kBurst)) return nowMs;
  return std::max(nowMs, recent_.front() + kSpanMs);
}

void PlacementPace::Placed(std::uint64_t nowMs) {
  recent_.push_back(nowMs);
  if (recent_.size() > static_cast<std::size_t>(kBurst)) recent_.pop_front();
}
