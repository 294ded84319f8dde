/*
 * Checks when a timer ticks, by running scripted setter calls against a virtual clock and
 * comparing the logged tick times. A timer is armed only while it is enabled, has a handler and
 * has an interval other than zero. A real change to the interval or to Enabled, or any binding of
 * a handler, starts a full new period from that moment, while assigning the value already held
 * leaves the countdown alone. Further tests cover refused arming, handlers that throw or rebind,
 * and the order of ticks that fall due together.
 */
#include "components/timer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "components/exceptions.h"
#include "test_platform.h"

namespace {

// A timer on the virtual clock that logs the time of every tick.
struct TimerRig {
  // Members are destroyed in reverse order, so the timer goes before its owner and before the
  // clock it may still be armed on. Keep the platform first.
  TestPlatform platform;
  TComponent owner{&platform.app};
  std::unique_ptr<TTimer> timer = std::make_unique<TTimer>(&owner);
  std::vector<std::uint64_t> ticks;

  void Bind() {
    // During a tick the clock reads the time that tick was due, not the end of the advance, so one
    // long Advance still logs each tick at its own time.
    timer->SetOnTimer([this](TObject*) { ticks.push_back(platform.clock.Now()); });
  }
};

struct Step {
  std::uint64_t at;  // ms on the virtual clock
  std::function<void(TimerRig&)> action;
};

// The name also becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores. Steps run in the order listed, and their times must not decrease,
// because the advance between them is an unsigned difference.
struct Case {
  std::string name;
  std::vector<Step> steps;
  std::uint64_t until;
  std::vector<std::uint64_t> expectedTicks;
  // The name, not the bytes GoogleTest would print, goes into the test's listing: ctest names a
  // case by it, and rerunning a failed case by name must find it again in the next build.
  friend void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }
};

auto Interval(std::uint32_t ms) {
  return [ms](TimerRig& r) { r.timer->SetInterval(ms); };
}
auto Enabled(bool on) {
  return [on](TimerRig& r) { r.timer->SetEnabled(on); };
}
auto Bind() {
  return [](TimerRig& r) { r.Bind(); };
}
// Leaves the rig without a timer, so no setter step may follow it.
auto Destroy() {
  return [](TimerRig& r) { r.timer.reset(); };
}

class TimerContract : public testing::TestWithParam<Case> {};

TEST_P(TimerContract, TicksWhereTheSettersSay) {
  const Case& c = GetParam();
  TimerRig rig;
  for (const Step& step : c.steps) {
    // Time moves before the action, so a tick due exactly at the step's time still runs under the
    // old settings.
    rig.platform.clock.Advance(step.at - rig.platform.clock.Now());
    step.action(rig);
  }
  rig.platform.clock.Advance(c.until - rig.platform.clock.Now());
  EXPECT_EQ(rig.ticks, c.expectedTicks);
}

// Expected times count from the last restart. In NewIntervalRestartsFromThatMoment the 50 ms
// already counted at 150 are dropped, and ticks follow at 150 + 60 = 210, 270 and 330. In
// DisabledTimerOnlyStoresTheInterval the 50 ms set at 10 first count from the enabling at 100,
// which gives 150.
INSTANTIATE_TEST_SUITE_P(
    Setters, TimerContract,
    testing::Values(
        Case{"BindingArmsWithTheDefaultPeriod", {{0, Bind()}}, 3500, {1000, 2000, 3000}},
        Case{"FirstTickOneFullPeriodAfterArming",
             {{40, Interval(100)}, {40, Bind()}},
             400,
             {140, 240, 340}},
        Case{"SameEnabledLeavesTheCountdownAlone",
             {{0, Interval(100)}, {0, Bind()}, {150, Enabled(true)}},
             350,
             {100, 200, 300}},
        Case{"SameIntervalLeavesTheCountdownAlone",
             {{0, Interval(100)}, {0, Bind()}, {150, Interval(100)}},
             350,
             {100, 200, 300}},
        Case{"NewIntervalRestartsFromThatMoment",
             {{0, Interval(100)}, {0, Bind()}, {150, Interval(60)}},
             350,
             {100, 210, 270, 330}},
        Case{"ChangingAwayAndBackRestarts",
             {{0, Interval(100)}, {0, Bind()}, {150, Interval(60)}, {150, Interval(100)}},
             400,
             {100, 250, 350}},
        Case{"EnablingAgainRestartsFromThatMoment",
             {{0, Interval(100)}, {0, Bind()}, {150, Enabled(false)}, {170, Enabled(true)}},
             400,
             {100, 270, 370}},
        Case{"DisabledTimerOnlyStoresTheInterval",
             {{0, Bind()}, {0, Enabled(false)}, {10, Interval(50)}, {100, Enabled(true)}},
             260,
             {150, 200, 250}},
        Case{"RebindingRestarts",
             {{0, Interval(100)}, {0, Bind()}, {150, Bind()}},
             400,
             {100, 250, 350}},
        Case{"ZeroIntervalIsNeverArmed",
             {{0, Interval(100)}, {0, Bind()}, {150, Interval(0)}, {500, Interval(100)}},
             700,
             {100, 600, 700}},
        Case{"UnboundTimerNeverTicks", {{0, Interval(10)}, {5, Enabled(true)}}, 100, {}},
        Case{"DestroyingDisarms", {{0, Interval(100)}, {0, Bind()}, {150, Destroy()}}, 500, {100}}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(Timer, StartsEnabledAtOneSecondAndUnarmed) {
  TimerRig rig;
  EXPECT_TRUE(rig.timer->Enabled());
  EXPECT_EQ(rig.timer->Interval(), 1000u);
  EXPECT_FALSE(rig.timer->Armed());
  rig.Bind();
  EXPECT_TRUE(rig.timer->Armed());
}

// The setter stores the value and drops the old countdown before it tries to arm, so after a
// refusal the new interval stands and the tick once due at 200 never comes.
TEST(Timer, RefusedArmingKeepsTheNewValuesAndStaysDisarmed) {
  TimerRig rig;
  rig.timer->SetInterval(100);
  rig.Bind();
  rig.platform.clock.Advance(150);
  rig.platform.clock.RefuseArming(true);

  try {
    rig.timer->SetInterval(60);
    FAIL() << "arming should have been refused";
  } catch (const EOutOfResources& e) {
    // The exception's own text has no full stop; the message box adds one.
    EXPECT_STREQ(e.what(), "Not enough timers available");
  }
  EXPECT_EQ(rig.timer->Interval(), 60u);
  EXPECT_TRUE(rig.timer->Enabled());
  EXPECT_FALSE(rig.timer->Armed());
  EXPECT_EQ(rig.platform.clock.ArmedCount(), 0u);

  // Assigning the values it already has is no change, so nothing tries to arm it again.
  rig.platform.clock.RefuseArming(false);
  rig.timer->SetInterval(60);
  rig.timer->SetEnabled(true);
  rig.platform.clock.Advance(500);
  EXPECT_EQ(rig.ticks, (std::vector<std::uint64_t>{100}));

  // A real change arms it again.
  rig.timer->SetInterval(70);
  // The clock stands at 150 + 500 = 650 here, so the next tick is due at 720.
  rig.platform.clock.Advance(70);
  EXPECT_EQ(rig.ticks, (std::vector<std::uint64_t>{100, 720}));
}

TEST(Timer, HandlerErrorIsReportedAndTheTimerGoesOn) {
  TimerRig rig;
  rig.timer->SetInterval(100);
  rig.timer->SetOnTimer([](TObject*) { throw std::runtime_error("boom"); });
  rig.platform.clock.Advance(250);
  // One box for each of the ticks at 100 and 200: the error neither leaves Advance nor stops the
  // timer.
  ASSERT_EQ(rig.platform.boxes.shown.size(), 2u);
  EXPECT_EQ(rig.platform.boxes.shown[0].text, "boom.");
  EXPECT_TRUE(rig.timer->Armed());
}

TEST(Timer, HandlerMayRebindItsOwnEvent) {
  TimerRig rig;
  rig.timer->SetInterval(100);
  int second = 0;
  // The assignment replaces the very function object that is running, so the timer must not depend
  // on the stored handler staying the same during a tick. Binding at 100 also starts a new period,
  // and the inner handler first runs at 200.
  rig.timer->SetOnTimer([&](TObject*) { rig.timer->SetOnTimer([&](TObject*) { ++second; }); });
  rig.platform.clock.Advance(100);
  rig.platform.clock.Advance(100);
  EXPECT_EQ(second, 1);
}

// Both are due at 100: b for the second time, a for the first. The order follows the calls to Arm,
// not the start of the current period; by the latter a, counting since 0, would go before b,
// counting since 50.
TEST(VirtualClock, TiesGoInArmingOrder) {
  TestPlatform platform;
  std::vector<char> order;
  const auto b = platform.clock.Arm(50, [&] { order.push_back('b'); });
  const auto a = platform.clock.Arm(100, [&] { order.push_back('a'); });
  platform.clock.Advance(100);
  EXPECT_EQ(order, (std::vector<char>{'b', 'b', 'a'}));
  // The callbacks refer to order, which is destroyed before the platform, so neither is left
  // armed.
  platform.clock.Disarm(a);
  platform.clock.Disarm(b);
}

}  // namespace
