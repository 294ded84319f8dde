#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Window.H>

#include "platform/fltk_x11/fltk_toolkit.h"
#include "platform/fltk_x11/scroll_box.h"
#include "programs.h"
#include "shown_form.h"

// The random flasher's sizeable window: its two text fields stay out of sight, and a client area
// smaller than the layout gets scroll bars instead of a rescaled layout.

namespace {

class RandomFlasherWindow : public testing::Test {
 protected:
  ScrollBox& client() { return shown.window().ClientArea(); }
  Fl_Widget& lamp() { return WidgetOf(*shown->Shape1); }
  Fl_Widget& run() { return WidgetOf(*shown->BitBtn2); }
  Fl_Scrollbar& HorizontalBar() { return client().HorizontalBar(); }
  Fl_Scrollbar& VerticalBar() { return client().VerticalBar(); }
  bool Horizontal() { return HorizontalBar().visible() != 0; }
  bool Vertical() { return VerticalBar().visible() != 0; }

  // Drags the bar's slider from its start past the bar's far end, as far as it goes. The slider
  // starts just after the arrow box, which is as long as the bar is broad.
  void DragToTheEnd(Fl_Scrollbar& bar) {
    const bool across = bar.w() > bar.h();
    const int breadth = across ? bar.h() : bar.w();
    const int x = across ? bar.x() + breadth + 3 : bar.x() + breadth / 2;
    const int y = across ? bar.y() + breadth / 2 : bar.y() + breadth + 3;
    MoveMouse(shown.window(), x, y);
    MouseButton(true);
    MoveMouse(shown.window(), across ? x + 400 : x, across ? y : y + 400);
    MouseButton(false);
  }

  // Every pixel of the area is the form's background.
  void ExpectBlank(int left, int top, int right, int bottom) {
    const Image screen = shown.Screen();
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

// One window resized in turn: the bars follow the client size, and leave when it is large again.
TEST_F(RandomFlasherWindow, ShowsAScrollBarOnlyWhereTheClientAreaIsSmallerThanTheRunButtonReaches) {
  struct Case {
    int w, h;
    bool horizontal, vertical;
  };
  const Case cases[] = {
      {305, 538, false, false},                            // the button's right edge
      {304, 538, true, false},                             // narrower
      {335, 425, false, false},                            // the button's bottom edge
      {335, 424, false, true},                             // lower
      {200, 300, true, true},   {335, 538, false, false},  // large again
  };
  for (const Case& c : cases) {
    ResizeClient(shown.window(), c.w, c.h);
    EXPECT_EQ(Horizontal(), c.horizontal) << c.w << "x" << c.h;
    EXPECT_EQ(Vertical(), c.vertical) << c.w << "x" << c.h;
  }
}

TEST_F(RandomFlasherWindow, ScrollingMovesTheLampAndTheButtonTogether) {
  ResizeClient(shown.window(), 250, 538);
  const int lampLeft = lamp().x();
  const int buttonLeft = run().x();
  Fl_Scrollbar& bar = HorizontalBar();
  Click(shown.window(), bar.x() + bar.w() - bar.h() / 2, bar.y() + bar.h() / 2);  // its right arrow

  const int shift = lampLeft - lamp().x();
  EXPECT_GT(shift, 0);
  EXPECT_EQ(buttonLeft - run().x(), shift);
  // On screen the disc's rim has moved left by as much: black at its new left edge, and the form
  // where its left edge was.
  const Image screen = shown.Screen();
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

// Scrolled to the far end while small, the window made large again shows the layout where it was
// designed, with no bar left over: a bar shows only while the client area is smaller than what the
// visible components need.
TEST_F(RandomFlasherWindow, MadeLargeAgainAfterScrollingShowsTheDesignedLayout) {
  struct Case {
    const char* scrolled;
    bool right, down;
  };
  for (const Case& c : {Case{"down", false, true}, Case{"right", true, false},
                        Case{"right and down", true, true}}) {
    SCOPED_TRACE(c.scrolled);
    ResizeClient(shown.window(), 200, 300);
    if (c.right) DragToTheEnd(HorizontalBar());
    if (c.down) DragToTheEnd(VerticalBar());
    ASSERT_EQ(lamp().x() < 120, c.right) << "the drag did not scroll across";
    ASSERT_EQ(lamp().y() < 216, c.down) << "the drag did not scroll down";

    ResizeClient(shown.window(), 335, 538);
    EXPECT_EQ(lamp().x(), 120);
    EXPECT_EQ(lamp().y(), 216);
    EXPECT_EQ(run().x(), 32);
    EXPECT_EQ(run().y(), 400);
    EXPECT_FALSE(Horizontal());
    EXPECT_FALSE(Vertical());
    const Image screen = shown.Screen();
    const Rgb background = screen.At(4, 4);
    EXPECT_EQ(screen.At(119, 256), background);
    EXPECT_EQ(screen.At(121, 256), RgbOf(clBlack));
    EXPECT_EQ(screen.At(160, 215), background);
    EXPECT_EQ(screen.At(160, 217), RgbOf(clBlack));
    EXPECT_EQ(screen.At(160, 399), background);
    EXPECT_NE(screen.At(160, 401), background) << "no Run button at 400";
    // Where a vertical bar would show its arrow box.
    EXPECT_EQ(screen.At(335 - 8, 8), background);
  }
}

// The range is the visible components' alone: a hidden one further out keeps no bar alive, and
// one shown later counts from then on.
TEST(ScrollBox, HiddenComponentsKeepNoBarAlive) {
  Fl_Window window(200, 200);
  ScrollBox box(17);
  box.resize(0, 0, 200, 200);
  Fl_Box shown(10, 10, 50, 50);
  Fl_Box hidden(500, 600, 50, 50);
  hidden.hide();
  box.end();
  window.end();
  box.Layout();
  EXPECT_FALSE(box.HorizontalBar().visible());
  EXPECT_FALSE(box.VerticalBar().visible());

  hidden.show();
  box.Layout();
  EXPECT_TRUE(box.HorizontalBar().visible());
  EXPECT_TRUE(box.VerticalBar().visible());
}
