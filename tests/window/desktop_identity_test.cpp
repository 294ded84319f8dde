// What the desktop's task bar and switcher read off the main window: the application's title and
// its icon, while the title bar shows the form's caption.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "programs.h"
#include "shown_form.h"

namespace {

template <class Program>
class DesktopIdentity : public testing::Test {
 protected:
  ShownForm<Program> shown;
};

using Programs = testing::Types<RandomFlasher, AlternatingFlasher>;
TYPED_TEST_SUITE(DesktopIdentity, Programs);

TYPED_TEST(DesktopIdentity, TitleNamesTheProgramAndTheCaptionNamesTheWindow) {
  auto& window = this->shown.window();
  const std::string title = this->shown.platform.app.Title();
  EXPECT_EQ(TextProperty(window, "WM_NAME"), this->shown->Caption());
  EXPECT_EQ(TextProperty(window, "WM_ICON_NAME"), title);
  EXPECT_EQ(TextProperty(window, "WM_CLASS"), title + '\0' + title + '\0');
}

// _NET_WM_ICON is a list of images, each its width, its height and then its ARGB pixels. A task
// bar picks the size it draws; each must be a drawing of the lamp above the button, not a blank.
TYPED_TEST(DesktopIdentity, CarriesTheIconAtEachSizeATaskBarPicksFrom) {
  const auto icon = NumberProperty(this->shown.window(), "_NET_WM_ICON");
  std::vector<unsigned long> sizes;
  for (std::size_t at = 0; at + 2 <= icon.size();) {
    const unsigned long width = icon[at], height = icon[at + 1];
    ASSERT_EQ(width, height) << "image " << sizes.size() << " is not square";
    ASSERT_LE(at + 2 + width * height, icon.size()) << "image of " << width << " px is cut short";
    const auto pixel = [&](unsigned long x, unsigned long y) {
      return icon[at + 2 + y * width + x] & 0xffffffffu;
    };
    EXPECT_EQ(pixel(0, 0) >> 24, 0u) << width << " px: the corner is not transparent";
    // The lamp's centre lies a little above the middle; it is an opaque green.
    const unsigned long lamp = pixel(width / 2, width * 3 / 8);
    EXPECT_EQ(lamp >> 24, 0xffu) << width << " px: the lamp is not opaque";
    EXPECT_GT((lamp >> 8) & 0xff, 0xb0u) << width << " px: the lamp is not green";
    EXPECT_LT(lamp & 0xff, 0x90u) << width << " px: the lamp is not green";
    sizes.push_back(width);
    at += 2 + width * height;
  }
  EXPECT_EQ(sizes, (std::vector<unsigned long>{16, 32, 48, 64}));
}

}  // namespace
