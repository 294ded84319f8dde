// Quorvel as its user meets it: a fixed tool window centred on the screen, and a lamp that turns
// green and red in turn after Run.
#include "fixture.h"

namespace e2e {
namespace {

const Program& kFlasher = AlternatingFlasher();
constexpr Size kClient{330, 454};

struct ScreenSize {
  std::string name;
  int w, h;
  friend void PrintTo(const ScreenSize& s, std::ostream* out) { *out << s.w << "x" << s.h; }
};

class AlternatingFlasherPlacement : public E2eTest,
                                    public testing::WithParamInterface<ScreenSize> {};

// Centred frame included, but never pushed above or left of the screen's top-left corner.
TEST_P(AlternatingFlasherPlacement, OpensCentredOnTheScreenFrameIncluded) {
  StartDesktop(GetParam().w, GetParam().h);
  const auto [program, form] = Open(kFlasher);

  Point expected;
  std::optional<Rect> outer;
  WaitUntil([&] {
    outer = screen().Outer(form);
    if (!outer) return false;
    expected = {std::max(0, (GetParam().w - outer->w) / 2),
                std::max(0, (GetParam().h - outer->h) / 2)};
    return outer->TopLeft() == expected;
  });
  ASSERT_TRUE(outer.has_value());
  EXPECT_EQ(outer->TopLeft(), expected) << "outer size " << outer->Extent();
  EXPECT_EQ(screen().Client(form).Extent(), kClient);
}

INSTANTIATE_TEST_SUITE_P(Screens, AlternatingFlasherPlacement,
                         testing::Values(ScreenSize{"Large", 1280, 1024},
                                         ScreenSize{"Medium", 1024, 768},
                                         ScreenSize{"Small", 800, 600},
                                         ScreenSize{"TooShort", 1280, 400},
                                         ScreenSize{"TooSmall", 300, 400}),
                         [](const auto& info) { return info.param.name; });

using AlternatingFlasherTest = E2eTest;

// Two monitors side by side on one desktop: the window is centred on the whole desktop, so it
// straddles the monitors' seam rather than sitting in the middle of either.
TEST_F(AlternatingFlasherTest, OpensCentredOnTheWholeDesktopAcrossTwoMonitors) {
  StartDesktop(ScreenOptions{.width = 2560,
                             .height = 1024,
                             .whiteRoot = false,
                             .monitors = {{0, 0, 1280, 1024}, {1280, 0, 1280, 1024}}});
  const Size desktopSize = screen().DesktopSize();
  ASSERT_EQ(desktopSize, (Size{2560, 1024}));
  const auto [program, form] = Open(kFlasher);

  const std::optional<Rect> outer = screen().Outer(form);
  ASSERT_TRUE(outer.has_value());
  EXPECT_EQ(outer->TopLeft(),
            (Point{(desktopSize.w - outer->w) / 2, (desktopSize.h - outer->h) / 2}))
      << "outer size " << outer->Extent();
  EXPECT_LT(outer->x, 1280);
  EXPECT_GT(outer->x + outer->w, 1280);
  EXPECT_EQ(screen().Client(form).Extent(), kClient);
}

TEST_F(AlternatingFlasherTest, ShowsCaptionTitleAndBlackLamp) {
  const auto [program, form] = Open(kFlasher);

  EXPECT_EQ(screen().Text(form, "WM_NAME"), "Flashing...");
  EXPECT_EQ(screen().Text(form, "_NET_WM_NAME"), "Flashing...");
  EXPECT_EQ(screen().Text(form, "WM_ICON_NAME"), "Quorvel");
  EXPECT_EQ(screen().ClientPixel(form, kFlasher.lamp), kBlack);
}

TEST_F(AlternatingFlasherTest, KeepsItsSizeWhateverIsAsked) {
  const auto [program, form] = Open(kFlasher);

  const SizeHints hints = screen().NormalHints(form);
  EXPECT_EQ(hints.min, kClient);
  EXPECT_EQ(hints.max, kClient);

  for (const Size asked : {Size{500, 600}, Size{200, 150}}) {
    screen().RequestSize(form, asked);
    // A move asked afterwards is handled afterwards: once it shows, so would the resize.
    const Point before = screen().Client(form).TopLeft();
    screen().RequestMove(form, {before.x + 10, before.y + 10});
    ASSERT_TRUE(WaitUntil([&] { return screen().Client(form).TopLeft() != before; }))
        << "the window manager never moved the window";
    EXPECT_EQ(screen().Client(form).Extent(), kClient) << "after asking for " << asked;
  }
}

}  // namespace
}  // namespace e2e
