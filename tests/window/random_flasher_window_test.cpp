#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Scroll.H>

#include "platform/fltk_x11/fltk_toolkit.h"
#include "programs.h"
#include "shown_form.h"

// The random flasher's sizeable window: its two text fields stay out of sight, and a client area
// smaller than the layout gets scroll bars instead of a rescaled layout.

namespace {

class RandomFlasherWindow : public testing::Test {
 protected:
  Fl_Scroll& client() { return shown.window().ClientArea(); }
  Fl_Widget& lamp() { return WidgetOf(*shown->Shape1); }
  Fl_Widget& run() { return WidgetOf(*shown->BitBtn2); }
  bool Horizontal() { return client().hscrollbar.visible() != 0; }
  bool Vertical() { return client().scrollbar.visible() != 0; }

  // Every pixel of the area is the form's background.
  void ExpectBlank(int left, int top, int right, int bottom) {
    const Snapshot screen = shown.Screen();
    const Rgb background = screen.At(4, 4);
    for (int y = top; y <= bottom; ++y) {
      for (int x = left; x <= right; ++x) {
        ASSERT_EQ(screen.At(x, y), background) << "at (" << x << ", " << y << ")";
      }
    }
  }

  ShownForm<RandomFlasher> shown;
};

}  // namespace

TEST_F(RandomFlasherWindow, ShowsNeitherTextFieldWhileTheyCountTheTicks) {
  // Where the fields would lie, with a margin: 64..256 across, 96..148 down.
  ExpectBlank(60, 92, 260, 152);
  shown->BitBtn2->Click();
  shown.Advance(875);
  EXPECT_EQ(shown->Edit1->Text(), "5");
  EXPECT_FALSE(shown->Edit2->Text().empty());
  ExpectBlank(60, 92, 260, 152);
}

TEST_F(RandomFlasherWindow, HasNoScrollBarsAtItsDesignedSize) {
  EXPECT_FALSE(Horizontal());
  EXPECT_FALSE(Vertical());
}

TEST_F(RandomFlasherWindow, NarrowerThanTheRunButtonReachesItGetsAHorizontalScrollBar) {
  ResizeClient(shown.window(), 305, 538);  // the button's right edge
  EXPECT_FALSE(Horizontal());
  ResizeClient(shown.window(), 304, 538);
  EXPECT_TRUE(Horizontal());
  EXPECT_FALSE(Vertical());
}

TEST_F(RandomFlasherWindow, LowerThanTheRunButtonReachesItGetsAVerticalScrollBar) {
  ResizeClient(shown.window(), 335, 425);  // the button's bottom edge
  EXPECT_FALSE(Vertical());
  ResizeClient(shown.window(), 335, 424);
  EXPECT_TRUE(Vertical());
  EXPECT_FALSE(Horizontal());
}

TEST_F(RandomFlasherWindow, LosesItsScrollBarsWhenMadeLargeAgain) {
  ResizeClient(shown.window(), 200, 300);
  EXPECT_TRUE(Horizontal());
  EXPECT_TRUE(Vertical());
  ResizeClient(shown.window(), 335, 538);
  EXPECT_FALSE(Horizontal());
  EXPECT_FALSE(Vertical());
}

TEST_F(RandomFlasherWindow, ScrollingMovesTheLampAndTheButtonTogether) {
  ResizeClient(shown.window(), 250, 538);
  const int lampLeft = lamp().x();
  const int buttonLeft = run().x();
  Fl_Scrollbar& bar = client().hscrollbar;
  Click(shown.window(), bar.x() + bar.w() - bar.h() / 2, bar.y() + bar.h() / 2);  // its right arrow

  const int shift = lampLeft - lamp().x();
  EXPECT_GT(shift, 0);
  EXPECT_EQ(buttonLeft - run().x(), shift);
  // On screen the disc's rim has moved left by as much: black at its new left edge, and the form
  // where its left edge was.
  const Snapshot screen = shown.Screen();
  EXPECT_EQ(screen.At(120 - shift, 256), RgbOf(clBlack));
  EXPECT_EQ(screen.At(120 - shift - 1, 256), screen.At(4, 4));
  EXPECT_EQ(screen.At(200 - shift + 1, 256), screen.At(4, 4));
}

TEST_F(RandomFlasherWindow, ResizingNeverRescalesTheLayout) {
  ResizeClient(shown.window(), 150, 200);
  ResizeClient(shown.window(), 600, 700);
  EXPECT_EQ(lamp().w(), 81);
  EXPECT_EQ(lamp().h(), 81);
  EXPECT_EQ(run().w(), 273);
  EXPECT_EQ(run().h(), 25);
  EXPECT_EQ(lamp().x(), 120);
  EXPECT_EQ(lamp().y(), 216);
  EXPECT_EQ(run().x(), 32);
  EXPECT_EQ(run().y(), 400);
}

TEST_F(RandomFlasherWindow, RunKeepsTheFocusWhileScrollBarsShow) {
  ResizeClient(shown.window(), 200, 300);
  for (int i = 0; i < 3; ++i) PressKey(XK_Tab);
  EXPECT_EQ(Fl::focus(), &run());
}
