#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Scroll.H>

#include "programs.h"
#include "shown_form.h"

// The random flasher's sizeable window: its two text fields stay out of sight, and a client area
// smaller than the layout gets scroll bars instead of a rescaled layout.

namespace {

class RandomFlasherWindow : public testing::Test {
 protected:
  Fl_Scroll& client() { return shown->ClientArea(); }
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
  ResizeClient(shown.form(), 305, 538);  // the button's right edge
  EXPECT_FALSE(Horizontal());
  ResizeClient(shown.form(), 304, 538);
  EXPECT_TRUE(Horizontal());
  EXPECT_FALSE(Vertical());
}

TEST_F(RandomFlasherWindow, LowerThanTheRunButtonReachesItGetsAVerticalScrollBar) {
  ResizeClient(shown.form(), 335, 425);  // the button's bottom edge
  EXPECT_FALSE(Vertical());
  ResizeClient(shown.form(), 335, 424);
  EXPECT_TRUE(Vertical());
  EXPECT_FALSE(Horizontal());
}

TEST_F(RandomFlasherWindow, LosesItsScrollBarsWhenMadeLargeAgain) {
  ResizeClient(shown.form(), 200, 300);
  EXPECT_TRUE(Horizontal());
  EXPECT_TRUE(Vertical());
  ResizeClient(shown.form(), 335, 538);
  EXPECT_FALSE(Horizontal());
  EXPECT_FALSE(Vertical());
}

TEST_F(RandomFlasherWindow, ScrollingMovesTheLampAndTheButtonTogether) {
  ResizeClient(shown.form(), 250, 538);
  const int lampLeft = shown->Shape1->x();
  const int buttonLeft = shown->BitBtn2->x();
  Fl_Scrollbar& bar = client().hscrollbar;
  Click(shown.form(), bar.x() + bar.w() - bar.h() / 2, bar.y() + bar.h() / 2);  // its right arrow

  const int shift = lampLeft - shown->Shape1->x();
  EXPECT_GT(shift, 0);
  EXPECT_EQ(buttonLeft - shown->BitBtn2->x(), shift);
  // On screen the disc's rim has moved left by as much: black at its new left edge, and the form
  // where its left edge was.
  const Snapshot screen = shown.Screen();
  EXPECT_EQ(screen.At(120 - shift, 256), RgbOf(clBlack));
  EXPECT_EQ(screen.At(120 - shift - 1, 256), screen.At(4, 4));
  EXPECT_EQ(screen.At(200 - shift + 1, 256), screen.At(4, 4));
}

TEST_F(RandomFlasherWindow, ResizingNeverRescalesTheLayout) {
  ResizeClient(shown.form(), 150, 200);
  ResizeClient(shown.form(), 600, 700);
  EXPECT_EQ(shown->Shape1->w(), 81);
  EXPECT_EQ(shown->Shape1->h(), 81);
  EXPECT_EQ(shown->BitBtn2->w(), 273);
  EXPECT_EQ(shown->BitBtn2->h(), 25);
  EXPECT_EQ(shown->Shape1->x(), 120);
  EXPECT_EQ(shown->Shape1->y(), 216);
  EXPECT_EQ(shown->BitBtn2->x(), 32);
  EXPECT_EQ(shown->BitBtn2->y(), 400);
}

TEST_F(RandomFlasherWindow, RunKeepsTheFocusWhileScrollBarsShow) {
  ResizeClient(shown.form(), 200, 300);
  for (int i = 0; i < 3; ++i) PressKey(XK_Tab);
  EXPECT_EQ(Fl::focus(), shown->BitBtn2);
}
