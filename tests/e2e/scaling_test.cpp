// On a screen set to more pixels per inch the text grows, and the layout grows with the text.
#include "fixture.h"

namespace e2e {
namespace {

constexpr int kPixelsPerInch = 144;

// The lamp's disc along the row through the point: from the first to the last pixel that is not
// the form's background.
int DiscWidthThrough(const Image& client, Point inside) {
  int left = inside.x;
  int right = inside.x;
  while (left > 0 && client.At(left - 1, inside.y) != kButtonFace) --left;
  while (right + 1 < client.Area().w && client.At(right + 1, inside.y) != kButtonFace) ++right;
  return right - left + 1;
}

using Scaling = E2eTest;

// Both programs on one screen: the alternating flasher's client area shows how much the text grew,
// and the random flasher's layout must grow by as much inside its unchanged outer size.
TEST_F(Scaling, LayoutGrowsWithTheTextAndOnlyTheToolWindowGrowsItsSize) {
  StartDesktop(1600, 1200, kPixelsPerInch);
  Process& alternating = Start(AlternatingFlasher());
  const WindowId tool = WaitForForm(alternating, AlternatingFlasher());
  ASSERT_NE(tool, 0u);
  const Size client = screen().Client(tool).Extent();
  const double k = client.w / 330.0;
  ASSERT_GT(k, 1.2) << client;
  EXPECT_NEAR(client.h, 454 * k, 2.0) << client;
  const Point toolLamp{static_cast<int>(164 * k), static_cast<int>(224 * k)};
  EXPECT_EQ(screen().ClientPixel(tool, toolLamp), kBlack);
  EXPECT_NEAR(DiscWidthThrough(screen().GrabClient(tool), toolLamp), 73 * k, 2.0);

  Process& random = Start(RandomFlasher());
  const WindowId form = WaitForWindow(random, RandomFlasher().caption);
  ASSERT_NE(form, 0u);
  std::optional<Rect> outer;
  WaitUntil([&] { return (outer = screen().Outer(form)) && outer->Extent() == Size{335, 538}; });
  ASSERT_TRUE(outer.has_value());
  EXPECT_EQ(outer->Extent(), (Size{335, 538}));
  const Point lamp{static_cast<int>(160 * k), static_cast<int>(256 * k)};
  ASSERT_TRUE(WaitUntil([&] { return screen().ClientPixel(form, lamp) == kBlack; }));
  EXPECT_NEAR(DiscWidthThrough(screen().GrabClient(form), lamp), 81 * k, 2.0);
}

}  // namespace
}  // namespace e2e
