// On a desktop set to more pixels per inch the text grows, and the layout grows with the text. The
// setting is the desktop's Xft.dpi resource where it publishes one, the screen's own figure
// otherwise.
#include "fixture.h"

namespace e2e {
namespace {

// The lamp's disc along the row through the point: from the first to the last pixel that is not
// the form's background.
int DiscWidthThrough(const Image& client, Point inside) {
  int left = inside.x;
  int right = inside.x;
  while (left > 0 && client.At(left - 1, inside.y) != kButtonFace) --left;
  while (right + 1 < client.Area().w && client.At(right + 1, inside.y) != kButtonFace) ++right;
  return right - left + 1;
}

struct DesktopScale {
  std::string name;
  int screenPixelsPerInch;
  std::optional<std::string> resources;  // RESOURCE_MANAGER on the root, as xrdb -merge leaves it
  Size toolClient;                       // the alternating flasher's client area
  friend void PrintTo(const DesktopScale& d, std::ostream* out) { *out << d.name; }
};

class Scaling : public E2eTest, public testing::WithParamInterface<DesktopScale> {};

// Both programs on one desktop: the alternating flasher's client area shows how much the text
// grew, and the random flasher's layout must grow by as much inside its unchanged outer size.
TEST_P(Scaling, LayoutGrowsWithTheTextAndOnlyTheToolWindowGrowsItsSize) {
  const DesktopScale& d = GetParam();
  StartDesktop(1600, 1200, d.screenPixelsPerInch);
  if (d.resources) screen().SetRootText("RESOURCE_MANAGER", *d.resources);
  const auto [alternating, tool] = Open(AlternatingFlasher());
  const Size client = screen().Client(tool).Extent();
  ASSERT_EQ(client, d.toolClient);
  const double k = client.w / 330.0;
  const Point toolLamp{static_cast<int>(164 * k), static_cast<int>(224 * k)};
  EXPECT_EQ(screen().ClientPixel(tool, toolLamp), kBlack);
  EXPECT_NEAR(DiscWidthThrough(screen().GrabClient(tool), toolLamp), 73 * k, 2.0);

  const auto [random, form] = Open(RandomFlasher());
  std::optional<Rect> outer;
  WaitUntil([&] { return (outer = screen().Outer(form)) && outer->Extent() == Size{335, 538}; });
  ASSERT_TRUE(outer.has_value());
  EXPECT_EQ(outer->Extent(), (Size{335, 538}));
  const Point lamp{static_cast<int>(160 * k), static_cast<int>(256 * k)};
  ASSERT_TRUE(WaitUntil([&] { return screen().ClientPixel(form, lamp) == kBlack; }));
  EXPECT_NEAR(DiscWidthThrough(screen().GrabClient(form), lamp), 81 * k, 2.0);
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, Scaling,
    testing::Values(DesktopScale{"ScreenAt144", 144, std::nullopt, {495, 681}},
                    DesktopScale{"DesktopSettingAt144", 96, "Xft.dpi:\t144\n", {495, 681}},
                    DesktopScale{"DesktopSettingOverTheScreen",
                                 144,
                                 "Xft.antialias:\t1\nXft.dpi:\t96\nXft.hinting:\t1\n",
                                 {330, 454}},
                    // As Xft matches it, the setting may come through a wildcard.
                    DesktopScale{"WildcardSetting", 96, "Xft*dpi:\t144\n", {495, 681}},
                    DesktopScale{"LooseWildcardSetting", 96, "*dpi:\t144\n", {495, 681}},
                    // What no one can have meant is no setting: the screen's figure, else 96.
                    DesktopScale{"AbsurdSetting", 144, "Xft.dpi:\t9999\n", {495, 681}},
                    DesktopScale{"TinySetting", 96, "Xft.dpi:\t1\n", {330, 454}},
                    DesktopScale{"GarbageSetting", 144, "Xft.dpi:\tlarge\n", {495, 681}},
                    DesktopScale{"ScreenAt1", 1, std::nullopt, {330, 454}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace e2e
