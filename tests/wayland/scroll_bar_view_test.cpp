// The Wayland backend's scroll bars as their user works them, on the virtual clock: a held arrow
// or trough repeats after half a second and then every twentieth, the thumb follows the pointer,
// and the wheel moves the bar the pointer is on or the only one there is.
#include "platform/wayland/scroll_bar_view.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/wayland/scroll_area.h"
#include "virtual_timer_service.h"

namespace {

// A vertical bar over a range of 1000 with 283 in view, as a scrolling area keeps it: every move
// it reports is taken up as the bar's new value.
class HeldBar : public testing::Test {
 protected:
  static constexpr Rect kBounds{183, 0, 17, 283};

  void SetUp() override { bar_.Set(kBounds, 0, 283, 1000, true); }

  VirtualTimerService clock_;
  std::vector<int> moves_;
  ScrollBarView bar_{false, clock_,
                     [this](int value) {
                       moves_.push_back(value);
                       bar_.Set(kBounds, value, 283, 1000, true);
                     },
                     [](const Rect&) {}};
};

TEST_F(HeldBar, AnArrowMovesALineAtOnceThenRepeatsAfterHalfASecondEveryTwentieth) {
  bar_.PointerPressed(190, 275);  // the lower arrow
  EXPECT_EQ(moves_, (std::vector<int>{16}));
  clock_.Advance(499);
  EXPECT_EQ(moves_.size(), 1u) << "repeated before half a second";
  clock_.Advance(1);
  EXPECT_EQ(moves_.back(), 32);
  clock_.Advance(100);
  EXPECT_EQ(moves_, (std::vector<int>{16, 32, 48, 64}));

  bar_.PointerReleased(true);
  clock_.Advance(1000);
  EXPECT_EQ(moves_.size(), 4u) << "went on after the button came up";
  EXPECT_EQ(clock_.ArmedCount(), 0u);
}

TEST_F(HeldBar, TheTroughPagesByWhatIsInViewAndStopsMovingAtTheEnd) {
  bar_.PointerPressed(190, 250);  // below the thumb
  clock_.Advance(500 + 50 * 10);
  EXPECT_EQ(moves_, (std::vector<int>{283, 566, 717}));
  EXPECT_EQ(bar_.Bar().value, 717);
  bar_.PointerReleased(true);
}

TEST_F(HeldBar, TheThumbFollowsThePointerAndLetsGoWithTheButton) {
  // The thumb is 70 of the trough's 249 pixels: 179 to travel over 717, so 89 of them are 356.
  bar_.PointerPressed(190, 30);
  bar_.PointerMoved(190, 30 + 89, true);
  EXPECT_EQ(bar_.Bar().value, 356);
  bar_.PointerMoved(190, 500, false);  // beyond the bar: as far as it goes
  EXPECT_EQ(bar_.Bar().value, 717);
  bar_.PointerReleased(false);
  bar_.PointerMoved(190, 30, true);
  EXPECT_EQ(bar_.Bar().value, 717);
  EXPECT_EQ(clock_.ArmedCount(), 0u) << "a drag needs no timer";
}

TEST_F(HeldBar, WithNoTimerLeftAPressStillMovesOnce) {
  clock_.RefuseArming(true);
  bar_.PointerPressed(190, 275);
  clock_.Advance(1000);
  EXPECT_EQ(moves_, (std::vector<int>{16}));
  bar_.PointerReleased(true);
}

// The random flasher's controls reach 305 across and 425 down.
TEST(ScrollArea, TheWheelMovesTheBarThePointerIsOnOrTheOnlyOne) {
  struct Case {
    const char* name;
    int clientW, clientH;
    bool horizontalAxis, overHorizontalBar;
    int x, y;  // where the view starts after a line down or right
  };
  for (const Case& c : {
           Case{"vertical bar only", 333, 380, false, false, 0, 16},
           Case{"both bars", 250, 380, false, false, 0, 16},
           Case{"both, on the horizontal bar", 250, 380, false, true, 16, 0},
           Case{"horizontal wheel", 250, 380, true, false, 16, 0},
           Case{"horizontal bar only", 250, 480, false, false, 16, 0},
       }) {
    VirtualTimerService clock;
    ScrollArea area(clock, [](const Rect&) {});
    area.Layout(c.clientW, c.clientH, {305, 425});
    area.Wheel(c.horizontalAxis, kScrollLine, c.overHorizontalBar);
    EXPECT_EQ(area.X(), c.x) << c.name;
    EXPECT_EQ(area.Y(), c.y) << c.name;
  }
}

TEST(ScrollArea, BarsStandAlongTheEdgesAndTheViewKeepsWithinTheRange) {
  VirtualTimerService clock;
  std::vector<Rect> repainted;
  ScrollArea area(clock, [&](const Rect& r) { repainted.push_back(r); });
  area.Layout(250, 380, {305, 425});
  EXPECT_EQ(area.View(), (Rect{0, 0, 233, 363}));
  EXPECT_EQ(area.Vertical().Bounds(), (Rect{233, 0, 17, 363}));
  EXPECT_EQ(area.Horizontal().Bounds(), (Rect{0, 363, 233, 17}));

  area.Wheel(false, 1000, false);
  EXPECT_EQ(area.Y(), 62);
  repainted.clear();
  area.Layout(333, 480, {305, 425});  // large enough again: no bars, nothing scrolled
  EXPECT_FALSE(area.Vertical().Visible() || area.Horizontal().Visible());
  EXPECT_EQ(area.Y(), 0);
  EXPECT_NE(std::find(repainted.begin(), repainted.end(), Rect{0, 0, 333, 480}), repainted.end())
      << "the controls moved back without a repaint";
}

}  // namespace
