// What the waitable timers do when the system refuses one, at the limit of what the loop can wait
// on, and at the edges of the period's range.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "components/exceptions.h"
#include "loop_rig.h"
#include "platform/win32/waitable_timer_service.h"

namespace {

using windows_test::kGaveUp;
using windows_test::Log;
using windows_test::NowMs;
using windows_test::RunLoop;

constexpr unsigned long kHighResolution = 0x2;  // CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
constexpr std::uint32_t kLong = 60'000;         // never due within a test

// Stands in for CreateWaitableTimerExW: refuses with the given errors (0: makes a real timer) and
// notes the flags it was asked for.
struct RefusingSystem {
  DWORD highResolutionError = 0;
  DWORD plainError = 0;
  std::vector<unsigned long> asked;

  WaitableTimerService::CreateTimer Create() {
    return [this](unsigned long flags) -> void* {
      asked.push_back(flags);
      const DWORD error = (flags & kHighResolution) != 0 ? highResolutionError : plainError;
      if (error == 0) return WaitableTimerService::CreateSystemTimer(flags);
      SetLastError(error);
      return nullptr;
    };
  }
};

void ExpectOutOfResources(WaitableTimerService& timers, std::uint32_t period) {
  try {
    timers.Arm(period, [] {});
    ADD_FAILURE() << "the timer was armed";
  } catch (const EOutOfResources& e) {
    EXPECT_STREQ(e.what(), "Not enough timers available");
  }
}

TEST(WaitableTimerRefusal, TheSystemsAnswerDecidesBetweenHighResolutionPlainAndOutOfResources) {
  struct Case {
    const char* name;
    DWORD highResolutionError;
    DWORD plainError;
    bool arms;
    bool highResolution;  // as the service reports it afterwards
    std::vector<unsigned long> asked;
  };
  const Case cases[] = {
      {"high resolution given", 0, 0, true, true, {kHighResolution}},
      {"flag unknown to the system: a plain timer",
       ERROR_INVALID_PARAMETER,
       0,
       true,
       false,
       {kHighResolution, 0}},
      {"no timer left", ERROR_NO_SYSTEM_RESOURCES, 0, false, true, {kHighResolution}},
      {"flag unknown, and no plain timer left",
       ERROR_INVALID_PARAMETER,
       ERROR_NOT_ENOUGH_MEMORY,
       false,
       false,
       {kHighResolution, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RefusingSystem system{c.highResolutionError, c.plainError, {}};
    WaitableTimerService timers(system.Create());
    if (c.arms) {
      Log log;
      const double armed = NowMs();
      timers.Arm(1, [&] {
        log.Add("tick");
        PostQuitMessage(0);
      });
      const int code = RunLoop();
      EXPECT_NE(code, kGaveUp) << "the timer never ticked: " << log.Describe(armed);
      // A loop that ended on anything but the tick's own quit ended by a fault of its own.
      EXPECT_EQ(code, 0) << "the loop ended with " << code << "; " << log.Describe(armed);
    } else {
      ExpectOutOfResources(timers, 1);
      EXPECT_EQ(timers.ArmedCount(), 0u);
    }
    EXPECT_EQ(timers.HighResolution(), c.highResolution);
    EXPECT_EQ(system.asked, c.asked);
  }
}

TEST(WaitableTimerRefusal, AFlagOnceRefusedIsNotAskedForAgain) {
  RefusingSystem system{ERROR_INVALID_PARAMETER, 0, {}};
  WaitableTimerService timers(system.Create());
  timers.Arm(kLong, [] {});
  timers.Arm(kLong, [] {});
  EXPECT_EQ(system.asked, (std::vector<unsigned long>{kHighResolution, 0, 0}));
}

// The loop waits on every armed timer and the message queue in one call, which takes 64 handles.
TEST(WaitableTimerRefusal, SixtyThreeTimersAreServedAndTheSixtyFourthIsRefused) {
  WaitableTimerService timers;
  std::vector<TimerService::Id> ids;
  for (std::size_t i = 1; i < WaitableTimerService::kMaxArmed; ++i) {
    ids.push_back(timers.Arm(kLong, [] {}));
  }
  // The last one armed is the one the loop must find behind all the others.
  timers.Arm(1, [] { PostQuitMessage(0); });
  ASSERT_EQ(timers.ArmedCount(), 63u);
  ExpectOutOfResources(timers, 1);
  EXPECT_NE(RunLoop(), kGaveUp) << "the 63rd timer never ticked";

  timers.Disarm(ids.front());
  EXPECT_NO_THROW(timers.Arm(kLong, [] {})) << "a freed place was not given again";
}

TEST(WaitableTimerPeriods, ZeroNeverTicksAndPeriodsBeyondTheSystemsLongestStillArm) {
  WaitableTimerService timers;
  Log log;
  timers.Arm(0, [&] { log.Add("zero"); });
  timers.Arm(0xFFFFFFFFu, [&] { log.Add("longest"); });
  timers.Arm(0x80000000u, [&] { log.Add("just beyond"); });
  const double start = NowMs();
  timers.Arm(20, [&] {
    log.Add("tick");
    if (log.Times("tick").size() == 3) PostQuitMessage(0);
  });
  ASSERT_NE(RunLoop(), kGaveUp) << log.Describe(start);
  EXPECT_EQ(log.Times("tick").size(), 3u) << log.Describe(start);
  EXPECT_TRUE(log.Times("zero").empty()) << log.Describe(start);
}

}  // namespace
