#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <FL/Fl_Widget.H>

#include <cmath>

#include "platform/fltk_x11/fltk_toolkit.h"
#include "programs.h"
#include "shown_form.h"

// The lamp as it shows on screen: where its disc lies, how it is outlined and filled, and that the
// form's background shows around it.

namespace {

struct Square {
  int left, top, size;
  int right() const { return left + size - 1; }
  int bottom() const { return top + size - 1; }
  double centreX() const { return left + (size - 1) / 2.0; }
  double centreY() const { return top + (size - 1) / 2.0; }
};

struct Area {
  int left, top, right, bottom;  // inclusive
  friend bool operator==(const Area&, const Area&) = default;
  friend std::ostream& operator<<(std::ostream& os, const Area& a) {
    return os << "x " << a.left << ".." << a.right << ", y " << a.top << ".." << a.bottom;
  }
};

// A spot of the form where nothing is drawn.
Rgb FormBackground(const Image& screen) {
  return screen.At(4, 4);
}

// The smallest area holding every pixel of the region that is not the form's background.
Area Painted(const Image& screen, const Area& region) {
  const Rgb background = FormBackground(screen);
  Area found{region.right + 1, region.bottom + 1, region.left - 1, region.top - 1};
  for (int y = region.top; y <= region.bottom; ++y) {
    for (int x = region.left; x <= region.right; ++x) {
      if (screen.At(x, y) == background) continue;
      found.left = std::min(found.left, x);
      found.top = std::min(found.top, y);
      found.right = std::max(found.right, x);
      found.bottom = std::max(found.bottom, y);
    }
  }
  return found;
}

Area Around(const Square& s, int margin) {
  return {s.left - margin, s.top - margin, s.right() + margin, s.bottom() + margin};
}

// Inside the disc (a pixel short of its rim) every pixel has the fill colour; beyond the rim (a
// pixel past it) the form's background shows, also in the corners of the lamp's own control.
void ExpectDisc(const Image& screen, const Square& disc, Rgb fill) {
  const Rgb background = FormBackground(screen);
  const double radius = (disc.size - 1) / 2.0;
  const Area region = Around(disc, 4);
  int wrong = 0;
  for (int y = region.top; y <= region.bottom; ++y) {
    for (int x = region.left; x <= region.right; ++x) {
      const double d = std::hypot(x - disc.centreX(), y - disc.centreY());
      const Rgb seen = screen.At(x, y);
      if (d <= radius - 1 && seen != fill) {
        if (++wrong <= 5)
          ADD_FAILURE() << "inside the disc at (" << x << ", " << y << "): " << seen;
      } else if (d >= radius + 1 && seen != background) {
        if (++wrong <= 5)
          ADD_FAILURE() << "outside the disc at (" << x << ", " << y << "): " << seen;
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

// Where the disc meets the middle lines of its square: a one-pixel black outline, the fill just
// inside it and the background just outside.
void ExpectOutline(const Image& screen, const Square& disc, Rgb fill) {
  const Rgb black = RgbOf(clBlack);
  const Rgb background = FormBackground(screen);
  const int cx = static_cast<int>(disc.centreX());
  const int cy = static_cast<int>(disc.centreY());
  struct Edge {
    int x, y, dx, dy;  // the rim pixel and the step outwards
  };
  for (const Edge e : {Edge{disc.left, cy, -1, 0}, Edge{disc.right(), cy, 1, 0},
                       Edge{cx, disc.top, 0, -1}, Edge{cx, disc.bottom(), 0, 1}}) {
    SCOPED_TRACE(testing::Message() << "rim at (" << e.x << ", " << e.y << ")");
    EXPECT_EQ(screen.At(e.x, e.y), black);
    EXPECT_EQ(screen.At(e.x - e.dx, e.y - e.dy), fill);
    EXPECT_EQ(screen.At(e.x + e.dx, e.y + e.dy), background);
  }
}

}  // namespace

TEST(Background, IsTheButtonFaceColour) {
  ShownForm<RandomFlasher> shown;
  const Image screen = shown.Screen();
  // Inside the Run button, between its bevel and its caption.
  const Fl_Widget& run = WidgetOf(*shown->BitBtn2);
  const int faceX = run.x() + 8;
  const int faceY = run.y() + run.h() / 2;
  EXPECT_EQ(FormBackground(screen), screen.At(faceX, faceY));
  EXPECT_NE(FormBackground(screen), RgbOf(clBlack));
}

TEST(RandomFlasherLamp, IsBlackNotTheDesignedRedWhenTheWindowOpens) {
  ShownForm<RandomFlasher> shown;
  const Image screen = shown.Screen();
  const Square disc{120, 216, 81};
  ExpectDisc(screen, disc, RgbOf(clBlack));
  for (int y = 0; y < screen.Area().h; ++y) {
    for (int x = 0; x < screen.Area().w; ++x) {
      ASSERT_NE(screen.At(x, y), RgbOf(clRed)) << "at (" << x << ", " << y << ")";
    }
  }
}

TEST(RandomFlasherLamp, IsADiscFillingItsSquareControl) {
  ShownForm<RandomFlasher> shown;
  shown->BitBtn2->Click();
  shown.Advance(875);  // the fifth tick flashes
  const Image screen = shown.Screen();
  const Square disc{120, 216, 81};
  EXPECT_EQ(Painted(screen, Around(disc, 6)), Around(disc, 0));
  ExpectDisc(screen, disc, RgbOf(clLime));
  ExpectOutline(screen, disc, RgbOf(clLime));
}

TEST(RandomFlasherLamp, ShowsTheFlashUntilTheNextTick) {
  ShownForm<RandomFlasher> shown;
  const Square disc{120, 216, 81};
  const int cx = static_cast<int>(disc.centreX());
  const int cy = static_cast<int>(disc.centreY());
  shown->BitBtn2->Click();
  shown.Advance(874);
  EXPECT_EQ(shown.Screen().At(cx, cy), RgbOf(clBlack));
  shown.Advance(1);
  EXPECT_EQ(shown.Screen().At(cx, cy), RgbOf(clLime));
  const std::uint32_t period = shown->Timer1->Interval();
  shown.Advance(period - 1);
  EXPECT_EQ(shown.Screen().At(cx, cy), RgbOf(clLime));
  shown.Advance(1);
  EXPECT_EQ(shown.Screen().At(cx, cy), RgbOf(clBlack));
}

TEST(RandomFlasherLamp, StartsFlashingWhenSpacePressesRun) {
  ShownForm<RandomFlasher> shown;
  PressKey(XK_space);
  shown.Advance(875);
  EXPECT_EQ(shown.Screen().At(160, 256), RgbOf(clLime));
  EXPECT_TRUE(shown.platform.boxes.shown.empty());
}

TEST(AlternatingFlasherLamp, IsBlackNotTheDesignedRedWhenTheWindowOpens) {
  ShownForm<AlternatingFlasher> shown;
  const Image screen = shown.Screen();
  ExpectDisc(screen, Square{128, 188, 73}, RgbOf(clBlack));
}

TEST(AlternatingFlasherLamp, IsADiscCentredTopToBottomInItsTallerControl) {
  ShownForm<AlternatingFlasher> shown;
  shown->BitBtn2->Click();
  shown.Advance(500);  // green
  const Image screen = shown.Screen();
  const Square disc{128, 188, 73};
  // The control spans y 184..264; the four rows above and below the disc show the background.
  EXPECT_EQ(Painted(screen, {124, 180, 204, 268}), Around(disc, 0));
  ExpectDisc(screen, disc, RgbOf(clGreen));
  ExpectOutline(screen, disc, RgbOf(clGreen));
}

TEST(AlternatingFlasherLamp, StartsAlternatingWhenRunIsClicked) {
  ShownForm<AlternatingFlasher> shown;
  const Point run = CentreOf(WidgetOf(*shown->BitBtn2));
  Click(shown.window(), run.x, run.y);
  shown.Advance(500);
  EXPECT_EQ(shown.Screen().At(164, 224), RgbOf(clGreen));
  EXPECT_TRUE(shown.platform.boxes.shown.empty());
}

TEST(AlternatingFlasherLamp, ShowsHalfIntensityGreenThenRed) {
  ShownForm<AlternatingFlasher> shown;
  const Square disc{128, 188, 73};
  shown->BitBtn2->Click();
  shown.Advance(500);
  ExpectDisc(shown.Screen(), disc, Rgb{0, 128, 0});
  shown.Advance(500);
  ExpectDisc(shown.Screen(), disc, Rgb{255, 0, 0});
  ExpectOutline(shown.Screen(), disc, Rgb{255, 0, 0});
  shown.Advance(500);
  ExpectDisc(shown.Screen(), disc, Rgb{0, 128, 0});
}
