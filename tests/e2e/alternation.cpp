#include "alternation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <utility>
#include <vector>

#include "programs.h"
#include "wait.h"

namespace e2e {

void ExpectAlternatesOnTime(const std::function<std::optional<Rgb>()>& lamp) {
  std::vector<std::pair<Rgb, std::chrono::steady_clock::time_point>> changes;
  Rgb last = kBlack;
  bool gone = false;
  const bool seen = support::WaitUntil([&] {
    const std::optional<Rgb> now = lamp();
    if (!now) return gone = true;
    if (*now != last) changes.emplace_back(*now, std::chrono::steady_clock::now());
    last = *now;
    return changes.size() >= 9;
  });
  ASSERT_TRUE(seen && !gone) << changes.size() << " colour changes seen; the lamp is " << last
                             << (gone ? "; the program has gone" : "");
  std::vector<long> intervals;
  for (std::size_t i = 0; i < changes.size(); ++i) {
    EXPECT_EQ(changes[i].first, i % 2 == 0 ? kGreen : kRed) << "change " << i;
    if (i == 0) continue;
    intervals.push_back(std::chrono::duration_cast<std::chrono::milliseconds>(changes[i].second -
                                                                              changes[i - 1].second)
                            .count());
  }
  std::vector<long> sorted = intervals;
  std::sort(sorted.begin(), sorted.end());
  const long median = (sorted[3] + sorted[4]) / 2;
  std::ostringstream all;
  for (long ms : intervals) all << " " << ms;
  EXPECT_NEAR(median, 500, 60) << "intervals (ms):" << all.str();
}

}  // namespace e2e
