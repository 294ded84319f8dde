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

// A change is timed by the first reading that shows it, so the readings must come often: after a
// pause longer than this one, a busy machine's, a whole half second may have passed unseen, and
// the changes seen so far are no measure. They are counted again from the next change to green,
// as they are counted from the first: the readings may begin after the lamp's first green.
constexpr std::chrono::milliseconds kLongestPause{250};

void ExpectAlternatesOnTime(const std::function<std::optional<Rgb>()>& lamp) {
  using Clock = std::chrono::steady_clock;
  std::vector<std::pair<Rgb, Clock::time_point>> changes;
  Rgb last = kBlack;
  bool gone = false;
  int startedAgain = 0;
  Clock::duration longestPause{};
  Clock::time_point previous = Clock::now();
  const bool seen = support::WaitUntil([&] {
    const std::optional<Rgb> now = lamp();
    const Clock::time_point at = Clock::now();
    if (!now) return gone = true;
    const Clock::duration pause = at - previous;
    previous = at;
    longestPause = std::max(longestPause, pause);
    if (pause > kLongestPause) {
      ++startedAgain;
      changes.clear();
    } else if (*now != last && (!changes.empty() || *now == kGreen)) {
      changes.emplace_back(*now, at);
    }
    last = *now;
    return changes.size() >= 9;
  });
  ASSERT_TRUE(seen && !gone)
      << changes.size() << " colour changes seen in a row; the lamp is " << last
      << (gone ? "; the program has gone" : "") << "; counted again " << startedAgain
      << " times after a pause in the readings, the longest "
      << std::chrono::duration_cast<std::chrono::milliseconds>(longestPause).count() << " ms";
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
