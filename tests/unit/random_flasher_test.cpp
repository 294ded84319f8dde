/*
 * Drives the random flasher's form on a virtual clock with a scripted random source and checks the
 * lamp, the two edits, the timer and the message boxes. Run enables the timer, which first ticks
 * every 175 ms. The fifth tick of a cycle turns the lamp lime, puts the counter back to 0 and
 * draws the next period, and the tick after it turns the lamp black again. The tests move time
 * forward with At and look at the form between ticks.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "Quorvel2.h"
#include "test_platform.h"

namespace {

using Quorvel2::Form1;
using Quorvel2::TickCounter;

class RandomFlasher : public testing::Test {
 protected:
  void SetUp() override {
    // The counter is a global, not part of the form, so a count left by an earlier test in the
    // same process would shift the first flash.
    TickCounter = 0;
    platform.app.CreateForm(Form1);
    ASSERT_NE(Form1, nullptr);
  }

  // Turns an absolute time into the step the clock wants: At(350) after At(300) advances by 50.
  // The subtraction is unsigned, so times within a test must not go backwards.
  void At(std::uint64_t ms) { platform.clock.Advance(ms - platform.clock.Now()); }
  TColor Lamp() const { return Form1->Shape1->Brush.Color(); }
  void Run() { Form1->BitBtn2->Click(); }

  // The file name at the end of this path is what the message box shows as its caption.
  TestPlatform platform{"/usr/local/bin/Quorvel3"};
};

TEST_F(RandomFlasher, IdleUntilRun) {
  EXPECT_EQ(Lamp(), clBlack);
  EXPECT_FALSE(Form1->Timer1->Enabled());
  EXPECT_EQ(Form1->Timer1->Interval(), 175u);
  EXPECT_FALSE(ShownOnForm(*Form1->Edit1));
  EXPECT_FALSE(ShownOnForm(*Form1->Edit2));
  At(10'000);
  EXPECT_EQ(Lamp(), clBlack);
  EXPECT_EQ(Form1->Edit1->Text(), "");
  EXPECT_EQ(Form1->Edit2->Text(), "");
  EXPECT_EQ(TickCounter, 0);
}

TEST_F(RandomFlasher, FirstCycleRunsAtTheDesignedPeriod) {
  platform.random.draws = {99};
  Run();
  struct Expected {
    std::uint64_t at;
    TColor lamp;
    const char* count;
    const char* period;
  };
  // Rows sit on both sides of a change: nothing at 174, the first tick at 175, the flash at 5 *
  // 175 = 875. The draw of 99 gives a period of 100, so the lamp stays lime until 975.
  const Expected timeline[] = {
      {174, clBlack, "", ""},    {175, clBlack, "1", ""},   {350, clBlack, "2", ""},
      {525, clBlack, "3", ""},   {700, clBlack, "4", ""},   {874, clBlack, "4", ""},
      {875, clLime, "5", "100"}, {974, clLime, "5", "100"}, {975, clBlack, "1", "100"},
  };
  for (const Expected& e : timeline) {
    At(e.at);
    SCOPED_TRACE(e.at);
    EXPECT_EQ(Lamp(), e.lamp);
    EXPECT_EQ(Form1->Edit1->Text(), e.count);
    EXPECT_EQ(Form1->Edit2->Text(), e.period);
  }
}

TEST_F(RandomFlasher, EveryCycleIsFiveTicksAtItsOwnPeriod) {
  platform.random.draws = {39, 9};  // periods of 40 and then 10 ms
  Run();
  At(875);
  EXPECT_EQ(Form1->Timer1->Interval(), 40u);
  // Four ticks of the new period, at 1035, are one short of a flash; the fifth comes at 1075.
  At(875 + 4 * 40);
  EXPECT_EQ(Lamp(), clBlack);
  EXPECT_EQ(TickCounter, 4);
  At(875 + 5 * 40);
  EXPECT_EQ(Lamp(), clLime);
  EXPECT_EQ(TickCounter, 0);
  EXPECT_EQ(Form1->Edit2->Text(), "10");
  At(875 + 5 * 40 + 5 * 10);
  EXPECT_EQ(Lamp(), clLime);
  EXPECT_EQ(Form1->Edit1->Text(), "5");
}

TEST_F(RandomFlasher, EachFlashReseedsFromTheClockThenDrawsOnce) {
  platform.random.clock = 0xCAFEF00D;
  Run();
  At(875);
  ASSERT_EQ(platform.random.seeds, (std::vector<std::uint32_t>{0xCAFEF00D}));
  // The period follows from the clock reading alone.
  TRandom reference;
  reference.Seed(0xCAFEF00D);
  EXPECT_EQ(Form1->Timer1->Interval(), reference.Below(250) + 1);
}

struct Draw {
  std::uint32_t r;
  std::uint32_t period;
  // The flash time plus the new period: a draw of 249 gives 250, and 875 + 250 = 1125.
  std::uint64_t nextTick;  // after the flash at 875
  friend void PrintTo(const Draw& d, std::ostream* out) {
    *out << "Draw" << d.r << "Period" << d.period;
  }
};

class RandomFlasherDraw : public RandomFlasher, public testing::WithParamInterface<Draw> {};

TEST_P(RandomFlasherDraw, SetsThePeriodAndTheNextTick) {
  platform.random.draws = {GetParam().r};
  Run();
  At(875);
  EXPECT_EQ(Form1->Timer1->Interval(), GetParam().period);
  EXPECT_EQ(Form1->Edit2->Text(), std::to_string(GetParam().period));
  // For a draw of 0 this is 875 again, an advance of 0 ms.
  At(GetParam().nextTick - 1);
  EXPECT_EQ(Form1->Edit1->Text(), "5");
  At(GetParam().nextTick);
  EXPECT_EQ(Form1->Edit1->Text(), "1");
}

INSTANTIATE_TEST_SUITE_P(Bounds, RandomFlasherDraw,
                         testing::Values(Draw{0, 1, 876}, Draw{249, 250, 1125},
                                         // The same period as before: the countdown runs on,
                                         // which also puts the next tick one period on.
                                         Draw{174, 175, 1050}));

// Ticks stay at 175, 350 and 525. Had the clicks at 100 and 300 restarted the countdown, only one
// tick, at 275, would have come by 350.
TEST_F(RandomFlasher, RunAgainChangesNothing) {
  Run();
  At(100);
  Run();
  At(300);
  Run();
  At(350);
  EXPECT_EQ(Form1->Edit1->Text(), "2");
  At(349 + 175);
  EXPECT_EQ(Form1->Edit1->Text(), "2");
  At(350 + 175);
  EXPECT_EQ(Form1->Edit1->Text(), "3");
}

TEST_F(RandomFlasher, RefusedArmingAtTheFlashLeavesTheLampLime) {
  platform.random.draws = {9};
  Run();
  At(874);
  // Refused only now, with the tick at 875 already armed, so that what fails is the rearming for
  // the new period of 10 ms. The interval is stored before that attempt, and the error ends the
  // handler before the period reaches Edit2.
  platform.clock.RefuseArming(true);
  At(875);
  EXPECT_EQ(Lamp(), clLime);
  EXPECT_EQ(Form1->Edit1->Text(), "5");
  EXPECT_EQ(Form1->Edit2->Text(), "");
  EXPECT_EQ(Form1->Timer1->Interval(), 10u);
  ASSERT_EQ(platform.boxes.shown.size(), 1u);
  EXPECT_EQ(platform.boxes.shown[0].caption, "Quorvel3");
  EXPECT_EQ(platform.boxes.shown[0].text, "Not enough timers available.");
  EXPECT_FALSE(platform.boxes.shown[0].waited);

  // The timer stays disarmed while Enabled is still true, so Run cannot revive it.
  platform.clock.RefuseArming(false);
  Run();
  At(5'000);
  EXPECT_EQ(Lamp(), clLime);
  EXPECT_EQ(platform.boxes.shown.size(), 1u);
}

TEST_F(RandomFlasher, RefusedArmingAtRunIsReportedOnce) {
  platform.clock.RefuseArming(true);
  Run();
  EXPECT_TRUE(Form1->Timer1->Enabled());
  EXPECT_FALSE(Form1->Timer1->Armed());
  ASSERT_EQ(platform.boxes.shown.size(), 1u);
  EXPECT_EQ(platform.boxes.shown[0].text, "Not enough timers available.");

  // Enabled is already true after the failed attempt, so the second Run assigns no new value and
  // arms nothing.
  platform.clock.RefuseArming(false);
  Run();
  At(2'000);
  EXPECT_EQ(Form1->Edit1->Text(), "");
  EXPECT_EQ(platform.boxes.shown.size(), 1u);
}

}  // namespace
