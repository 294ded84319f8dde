// A form is drawn from the moment its window becomes viewable, before the program has handled a
// single event: its first picture is the window's background, which the server paints itself.
// Whoever looks at the window first (a compositing manager taking it up) finds it drawn.
#include <gtest/gtest.h>

#include "Quorvel2.h"
#include "display.h"
#include "platform/fltk_x11/form_window.h"
#include "test_platform.h"

namespace {

TEST(FirstPicture, TheServerPaintsTheFormBeforeTheProgramHasDrawnIt) {
  Quorvel2::TickCounter = 0;
  TestPlatform platform;
  platform.app.Initialize();
  platform.app.CreateForm(Quorvel2::Form1);
  ASSERT_NE(Quorvel2::Form1, nullptr);
  platform.app.ShowMainForm();  // created and mapped, nothing drawn yet
  FormWindow& window = WindowOf(*Quorvel2::Form1);
  ASSERT_TRUE(window.shown());

  const Image picture = BackgroundOf(window);
  const Rgb face = RgbOf(0x00C0C0C0);
  EXPECT_EQ(picture.At(4, 4), face) << "the form's face";
  EXPECT_EQ(picture.At(160, 256), RgbOf(clBlack)) << "the lamp's centre";
  EXPECT_EQ(picture.At(32, 400), RgbOf(clWhite)) << "Run's raised edge";
  EXPECT_EQ(picture.At(40, 412), face) << "Run's face";
}

}  // namespace
