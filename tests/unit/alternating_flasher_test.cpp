/*
 * Checks a form whose two timers colour one lamp, against a test clock moved by hand. Run starts
 * both: Timer1 turns the lamp green every 500 ms, Timer2 turns it red every 1000 ms and re-arms
 * Timer1, so the order of ticks decides the colour. The last tests make the clock refuse to arm
 * timers and follow the reports and the recovery.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Quorvel1.h"
#include "test_platform.h"

namespace {

using Quorvel1::Form1;

class AlternatingFlasher : public testing::Test {
 protected:
  void SetUp() override {
    platform.app.CreateForm(Form1);
    ASSERT_NE(Form1, nullptr);
  }

  // Takes an absolute time and advances by the difference, which is unsigned, so the times given
  // within one test must not go backwards.
  void At(std::uint64_t ms) { platform.clock.Advance(ms - platform.clock.Now()); }
  TColor Lamp() const { return Form1->Shape1->Brush.Color(); }
  void Run() { Form1->BitBtn2->Click(); }

  // Which timer ticked when, between two moments after Run.
  std::vector<std::string> Ticks(std::uint64_t from, std::uint64_t until) {
    std::vector<std::string> log;
    const auto record = [&](const char* name, void (Quorvel1::TForm1::*handler)(TObject*)) {
      // Logs the tick, then calls the form's own handler, so the lamp and timers behave as they do
      // without recording.
      return [this, name, &log, handler](TObject* sender) {
        log.push_back(name + std::string("@") + std::to_string(platform.clock.Now()));
        (Form1->*handler)(sender);
      };
    };
    // Rebinding restarts a countdown, so the recorders go in before Run.
    Form1->Timer1->SetOnTimer(record("T1", &Quorvel1::TForm1::Timer1Timer));
    Form1->Timer2->SetOnTimer(record("T2", &Quorvel1::TForm1::Timer2Timer));
    Run();
    At(from);
    // Ticks up to and including from are dropped; those after it, up to and including until, are
    // kept.
    log.clear();
    At(until);
    return log;
  }

  TestPlatform platform{"/usr/bin/Quorvel"};
};

TEST_F(AlternatingFlasher, IdleUntilRun) {
  EXPECT_EQ(Lamp(), clBlack);
  EXPECT_FALSE(Form1->Timer1->Enabled());
  EXPECT_FALSE(Form1->Timer2->Enabled());
  EXPECT_EQ(Form1->Timer1->Interval(), 500u);
  EXPECT_EQ(Form1->Timer2->Interval(), 1000u);
  At(10'000);
  EXPECT_EQ(Lamp(), clBlack);
}

TEST_F(AlternatingFlasher, GreenEveryHalfSecondRedEverySecond) {
  Run();
  const std::pair<std::uint64_t, TColor> timeline[] = {
      {499, clBlack},  {500, clGreen},  {999, clGreen},  {1000, clRed},   {1499, clRed},
      {1500, clGreen}, {1999, clGreen}, {2000, clRed},   {2500, clGreen}, {2999, clGreen},
      {3000, clRed},   {9500, clGreen}, {9999, clGreen}, {10000, clRed},  {10499, clRed},
  };
  for (const auto& [at, colour] : timeline) {
    At(at);
    EXPECT_EQ(Lamp(), colour) << "at " << at << " ms";
  }
}

TEST_F(AlternatingFlasher, FirstSecondTimer1TicksBeforeTimer2AndThenTimer2Leads) {
  // At 1000 Timer1 ticks first, then Timer2 restarts it. At 2000 Timer2 comes first and the
  // restart replaces Timer1's due tick, so no T1@2000 appears.
  const auto log = Ticks(0, 2500);
  EXPECT_EQ(log, (std::vector<std::string>{"T1@500", "T1@1000", "T2@1000", "T1@1500", "T2@2000",
                                           "T1@2500"}));
}

TEST_F(AlternatingFlasher, RunAgainKeepsThePhase) {
  Run();
  At(700);
  // Had this restarted the countdowns, Timer2 would be due at 1700 and the lamp would still be
  // green at 1000.
  Run();
  At(999);
  EXPECT_EQ(Lamp(), clGreen);
  At(1000);
  EXPECT_EQ(Lamp(), clRed);
  At(1300);
  Run();
  At(1499);
  EXPECT_EQ(Lamp(), clRed);
  At(1500);
  EXPECT_EQ(Lamp(), clGreen);
}

TEST_F(AlternatingFlasher, Timer2TickRestartsTimer1AtHalfASecond) {
  Run();
  At(2000);
  EXPECT_EQ(Form1->Timer1->Interval(), 500u);
  EXPECT_TRUE(Form1->Timer1->Armed());
  At(2499);
  EXPECT_EQ(Lamp(), clRed);
  At(2500);
  EXPECT_EQ(Lamp(), clGreen);
}

TEST_F(AlternatingFlasher, RefusedArmingAtRunLeavesTimer2OffUntilRunAgain) {
  platform.clock.RefuseArming(true);
  Run();
  ASSERT_EQ(platform.boxes.shown.size(), 1u);
  EXPECT_EQ(platform.boxes.shown[0].caption, "Quorvel");
  EXPECT_EQ(platform.boxes.shown[0].text, "Not enough timers available.");
  // The failure leaves Timer1 enabled without a countdown and ends the click before Timer2 is
  // enabled.
  EXPECT_TRUE(Form1->Timer1->Enabled());
  EXPECT_FALSE(Form1->Timer1->Armed());
  EXPECT_FALSE(Form1->Timer2->Enabled());

  platform.clock.RefuseArming(false);
  At(100);
  Run();  // enables Timer2 only; Timer1 is already Enabled and stays disarmed
  // Timer2 was enabled at 100, so its first tick is due at 1100; until then nothing colours the
  // lamp.
  At(1099);
  EXPECT_EQ(Lamp(), clBlack);
  At(1100);  // Timer2's tick re-arms Timer1 through the change of period
  EXPECT_EQ(Lamp(), clRed);
  At(1600);
  EXPECT_EQ(Lamp(), clGreen);
  EXPECT_EQ(platform.boxes.shown.size(), 1u);
}

TEST_F(AlternatingFlasher, RefusedArmingInTimer2KeepsTheLampColour) {
  Run();
  At(999);
  platform.clock.RefuseArming(true);
  At(1000);  // Timer1 turns it green, then Timer2 fails before turning it red
  EXPECT_EQ(Lamp(), clGreen);
  ASSERT_EQ(platform.boxes.shown.size(), 1u);
  EXPECT_EQ(platform.boxes.shown[0].text, "Not enough timers available.");
  EXPECT_FALSE(Form1->Timer1->Armed());

  // Every later tick of Timer2 tries again, and each failure is a report of its own.
  At(3000);
  EXPECT_EQ(Lamp(), clGreen);
  // One report each at 1000, 2000 and 3000; Timer1 has no countdown in between.
  EXPECT_EQ(platform.boxes.shown.size(), 3u);

  platform.clock.RefuseArming(false);
  At(4000);
  EXPECT_EQ(Lamp(), clRed);
  At(4500);
  EXPECT_EQ(Lamp(), clGreen);
}

}  // namespace
