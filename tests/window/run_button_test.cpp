#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <FL/Fl.H>

#include "platform/fltk_x11/fltk_toolkit.h"
#include "programs.h"
#include "shown_form.h"

// The Run button of both programs under the real keyboard and mouse: which keys and clicks press
// it, how often, and how it shows the focus and a press.

namespace {

template <class Program>
class RunButton : public testing::Test {
 protected:
  RunButton() {
    // Counts presses in place of the program's handler, so that every press is seen, even one
    // that would change nothing in the program.
    shown->BitBtn2->SetOnClick([this](TObject*) { ++presses; });
  }

  Fl_Widget& button() { return WidgetOf(*shown->BitBtn2); }
  Point centre() { return CentreOf(button()); }

  // The row on which the focus rectangle's top edge is drawn, inside the bevel.
  int DotsOnFocusRow() {
    const Image screen = shown.Screen();
    const Rgb black = RgbOf(clBlack);
    const int y = button().y() + 4;
    int dots = 0;
    for (int x = button().x() + 4; x <= button().x() + button().w() - 5; ++x) {
      if (screen.At(x, y) != black) continue;
      ++dots;
      EXPECT_NE(screen.At(x + 1, y), black) << "a solid line at x " << x << ", not a dotted one";
    }
    return dots;
  }

  ShownForm<Program> shown;
  int presses = 0;
};

using Programs = testing::Types<RandomFlasher, AlternatingFlasher>;
TYPED_TEST_SUITE(RunButton, Programs);

}  // namespace

TYPED_TEST(RunButton, HasTheFocusOnceTheWindowIsActivated) {
  EXPECT_EQ(Fl::focus(), &this->button());
  EXPECT_GT(this->DotsOnFocusRow(), this->button().w() / 4);
}

TYPED_TEST(RunButton, ShowsNoFocusRectangleWhileTheWindowIsInactiveAndGetsItBack) {
  Deactivate();
  EXPECT_EQ(this->DotsOnFocusRow(), 0);
  Activate(this->shown.window());
  EXPECT_EQ(Fl::focus(), &this->button());
  EXPECT_GT(this->DotsOnFocusRow(), this->button().w() / 4);
}

TYPED_TEST(RunButton, KeepsTheFocusOnTab) {
  PressKey(XK_Tab);
  EXPECT_EQ(Fl::focus(), &this->button());
  PressKey(XK_Tab, {XK_Shift_L});
  EXPECT_EQ(Fl::focus(), &this->button());
  EXPECT_EQ(this->presses, 0);
}

TYPED_TEST(RunButton, SpacePressesItOnce) {
  PressKey(XK_space);
  EXPECT_EQ(this->presses, 1);
}

TYPED_TEST(RunButton, EnterPressesItOnce) {
  PressKey(XK_Return);
  EXPECT_EQ(this->presses, 1);
  PressKey(XK_KP_Enter);
  EXPECT_EQ(this->presses, 2);
}

TYPED_TEST(RunButton, EnterWithShiftCtrlOrAltDoesNotPressIt) {
  PressKey(XK_Return, {XK_Shift_L});
  PressKey(XK_Return, {XK_Control_L});
  PressKey(XK_Return, {XK_Alt_L});
  EXPECT_EQ(this->presses, 0);
}

TYPED_TEST(RunButton, EscDoesNothingAndTheWindowStaysOpen) {
  PressKey(XK_Escape);
  EXPECT_EQ(this->presses, 0);
  EXPECT_TRUE(this->shown.window().shown());
  EXPECT_EQ(Fl::focus(), &this->button());
}

TYPED_TEST(RunButton, OtherKeysDoNotPressIt) {
  for (KeySymbol key : {XK_r, XK_R, XK_a, XK_Down, XK_F1}) PressKey(key);
  PressKey(XK_r, {XK_Alt_L});
  EXPECT_EQ(this->presses, 0);
}

TYPED_TEST(RunButton, AClickPressesItOnce) {
  Click(this->shown.window(), this->centre().x, this->centre().y);
  EXPECT_EQ(this->presses, 1);
}

TYPED_TEST(RunButton, ADoubleClickIsTwoPresses) {
  MoveMouse(this->shown.window(), this->centre().x, this->centre().y);
  MouseButton(true);
  MouseButton(false);
  MouseButton(true);
  MouseButton(false);
  EXPECT_EQ(this->presses, 2);
}

TYPED_TEST(RunButton, AMouseButtonReleasedOffItDoesNotPressIt) {
  MoveMouse(this->shown.window(), this->centre().x, this->centre().y);
  MouseButton(true);
  MoveMouse(this->shown.window(), this->centre().x, this->button().y() - 20);
  MouseButton(false);
  EXPECT_EQ(this->presses, 0);
}

TYPED_TEST(RunButton, LooksSunkenWhileTheMouseHoldsItDown) {
  const int left = this->button().x();
  const int top = this->button().y();
  const Rgb raisedCorner = this->shown.Screen().At(left, top);
  MoveMouse(this->shown.window(), this->centre().x, this->centre().y);
  MouseButton(true);
  const Rgb heldCorner = this->shown.Screen().At(left, top);
  MouseButton(false);
  EXPECT_EQ(raisedCorner, (Rgb{255, 255, 255})) << "raised: lit from the top left";
  EXPECT_EQ(heldCorner, RgbOf(clBlack)) << "held: a flat dark frame";
  EXPECT_EQ(this->shown.Screen().At(left, top), raisedCorner) << "raised again";
}

// Held down, the key repeats; one press of Space is still one press, since the button presses on
// Space coming up and the display reports the repeats without releases in between. Only repeats
// that reached the toolkit make the hold more than a press.
TYPED_TEST(RunButton, SpaceHeldDownIsOnePress) {
  const int repeats = HoldKey(XK_space, 3);
  ASSERT_GE(repeats, 3) << "the display repeated the held Space " << repeats
                        << " times: without repeats a hold is a press like any other";
  EXPECT_EQ(this->presses, 1);
}
