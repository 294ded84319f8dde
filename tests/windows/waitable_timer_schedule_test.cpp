// The waitable timers' schedule on the real clock, inside the real message loop. A test here waits
// for the ticks themselves and judges only their order and that none comes before its time; how
// late ticks come is the benchmark's business (bench/win32).
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "loop_rig.h"
#include "platform/win32/waitable_timer_service.h"

namespace {

using windows_test::kGaveUp;
using windows_test::Log;
using windows_test::NowMs;
using windows_test::RunLoop;
using windows_test::StallFor;

// How much earlier than its due time a tick may seem to come. The timer's expiry and
// QueryPerformanceCounter are two readings of one clock, the expiry in 100 ns units. The faults
// these tests catch are off by most of a period or more.
constexpr double kSkewMs = 0.1;

// The n-th tick never comes before n periods have passed: the first not before one full period,
// none of the later ones ahead of the schedule, and no expiry delivered twice. At 1 ms Wine's
// server falls behind the schedule every few ticks and then signals the expiries it owes one by
// one, each still after its due time.
TEST(WaitableTimerSchedule, TheNthTickComesNoSoonerThanNPeriodsAfterArming) {
  struct Case {
    std::uint32_t period;
    int ticks;
  };
  for (const Case& c : {Case{1, 300}, Case{15, 4}, Case{40, 4}}) {
    SCOPED_TRACE("period " + std::to_string(c.period) + " ms");
    WaitableTimerService timers;
    Log log;
    const double armedAt = NowMs();
    timers.Arm(c.period, [&] {
      log.Add("tick");
      if (log.Times("tick").size() == static_cast<std::size_t>(c.ticks)) PostQuitMessage(0);
    });
    ASSERT_NE(RunLoop(), kGaveUp) << log.Describe(armedAt);

    const std::vector<double> ticks = log.Times("tick");
    ASSERT_EQ(ticks.size(), static_cast<std::size_t>(c.ticks)) << log.Describe(armedAt);
    for (int n = 1; n <= c.ticks; ++n) {
      if (ticks[n - 1] - armedAt < n * c.period - kSkewMs) {
        ADD_FAILURE() << "tick " << n << " came before its due time; " << log.Describe(armedAt);
        break;
      }
    }
  }
}

// A handler overruns by four and three quarter periods. The expirations it missed are one tick,
// delivered as soon as it returns; the tick after that falls due on the schedule that started at
// arming.
TEST(WaitableTimerSchedule, AnOverrunHandlerGetsOneTickAndTheScheduleKeepsItsPhase) {
  constexpr double kPeriod = 50;
  constexpr int kAfterStall = 10;
  WaitableTimerService timers;
  Log log;
  double stallEnded = 0;
  const double armedAt = NowMs();
  timers.Arm(static_cast<std::uint32_t>(kPeriod), [&] {
    log.Add("tick");
    const std::size_t n = log.Times("tick").size();
    if (n == 1) {
      StallFor(4.75 * kPeriod);
      stallEnded = NowMs();
    }
    if (n == 2 + kAfterStall) PostQuitMessage(0);
  });
  ASSERT_NE(RunLoop(), kGaveUp) << log.Describe(armedAt);

  const std::vector<double> ticks = log.Times("tick");
  ASSERT_EQ(ticks.size(), 2u + kAfterStall) << log.Describe(armedAt);
  // One tick for all that was missed: the next one waits for the first due time after the stall.
  const double nextDue = armedAt + std::ceil((stallEnded - armedAt) / kPeriod) * kPeriod;
  EXPECT_GE(ticks[1], stallEnded);
  EXPECT_GE(ticks[2], nextDue - kSkewMs)
      << "the missed expirations came as a burst; " << log.Describe(armedAt);
  // On the original schedule every tick after the stall is a whole number of periods from
  // arming, plus however late the loop was. A schedule restarted when the overrun handler
  // returned would put every one of them three quarters of a period off. So at least one of them
  // lies in the first half of its period: the loop is not half a period late ten times in a row.
  double leastOffset = kPeriod;
  for (std::size_t k = 2; k < ticks.size(); ++k) {
    const double offset = std::fmod(ticks[k] - armedAt + kSkewMs, kPeriod) - kSkewMs;
    leastOffset = std::min(leastOffset, offset);
  }
  EXPECT_LT(leastOffset, kPeriod / 2)
      << "the schedule lost its phase in the overrun; " << log.Describe(armedAt);
}

// One timer is disarmed while another keeps the loop running for many of its periods.
TEST(WaitableTimerSchedule, DisarmStopsTicks) {
  struct Case {
    const char* name;
    bool byItself;  // in its own handler, or by the other timer's
  };
  for (const Case& c : {Case{"disarmed by its own handler", true},
                        Case{"disarmed by another timer's handler", false}}) {
    SCOPED_TRACE(c.name);
    WaitableTimerService timers;
    Log log;
    TimerService::Id fast = 0;
    const double armedAt = NowMs();
    fast = timers.Arm(5, [&] {
      log.Add("fast");
      if (c.byItself && log.Times("fast").size() == 3) {
        timers.Disarm(fast);
        log.Add("fast disarmed");
      }
    });
    timers.Arm(60, [&] {
      log.Add("slow");
      const std::size_t n = log.Times("slow").size();
      if (!c.byItself && n == 1) {
        timers.Disarm(fast);
        log.Add("fast disarmed");
      }
      if (n == 3) PostQuitMessage(0);
    });
    ASSERT_NE(RunLoop(), kGaveUp) << log.Describe(armedAt);

    const std::vector<double> disarmed = log.Times("fast disarmed");
    ASSERT_EQ(disarmed.size(), 1u) << log.Describe(armedAt);
    const std::vector<double> fastTicks = log.Times("fast");
    EXPECT_TRUE(fastTicks.empty() || fastTicks.back() <= disarmed[0])
        << "a disarmed timer ticked; " << log.Describe(armedAt);
  }
}

// Two timers are due when the loop first looks, so it notes both in one pass. The first one's
// handler disarms or re-arms the second before its turn: the signal belongs to the old schedule
// and is no tick.
TEST(WaitableTimerSchedule, ATimerDisarmedOrRearmedAfterItWasSignalledGetsNoStaleTick) {
  struct Case {
    const char* name;
    std::uint32_t rearmPeriod;  // 0: disarmed only
  };
  for (const Case& c : {Case{"disarmed", 0}, Case{"re-armed", 60}}) {
    SCOPED_TRACE(c.name);
    constexpr std::uint32_t kPeriod = 10;
    WaitableTimerService timers;
    Log log;
    TimerService::Id first = 0;
    TimerService::Id second = 0;
    const auto secondTick = [&] {
      log.Add("second");
      if (c.rearmPeriod != 0) PostQuitMessage(0);
    };
    const double armedAt = NowMs();
    first = timers.Arm(kPeriod, [&] {
      log.Add("first");
      timers.Disarm(first);
      log.Add("second changed");
      timers.Disarm(second);
      if (c.rearmPeriod != 0) second = timers.Arm(c.rearmPeriod, secondTick);
    });
    second = timers.Arm(kPeriod, secondTick);
    // Ends the disarmed case, long after the second timer would have ticked. (The re-armed case
    // ends with the second timer's tick: a quit of its own might come first on a loaded machine.)
    if (c.rearmPeriod == 0) timers.Arm(200, [&] { PostQuitMessage(0); });
    StallFor(3 * kPeriod);  // both expire before the loop runs
    ASSERT_NE(RunLoop(), kGaveUp) << log.Describe(armedAt);

    const std::vector<double> changed = log.Times("second changed");
    const std::vector<double> ticks = log.Times("second");
    ASSERT_EQ(changed.size(), 1u) << log.Describe(armedAt);
    if (c.rearmPeriod == 0) {
      EXPECT_TRUE(ticks.empty()) << "a disarmed timer ticked; " << log.Describe(armedAt);
    } else {
      ASSERT_EQ(ticks.size(), 1u) << log.Describe(armedAt);
      EXPECT_GE(ticks[0], changed[0] + c.rearmPeriod - kSkewMs)
          << "the re-armed timer ticked before one new period had passed; "
          << log.Describe(armedAt);
    }
  }
}

}  // namespace
