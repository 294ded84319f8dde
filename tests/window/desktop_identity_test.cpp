// What the desktop's task bar and switcher read off the main window: the application's title and
// its icon, while the title bar shows the form's caption.
#include <gtest/gtest.h>

#include <string>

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

TYPED_TEST(DesktopIdentity, CarriesTheThirtyTwoPixelIcon) {
  const auto icon = NumberProperty(this->shown.window(), "_NET_WM_ICON");
  ASSERT_EQ(icon.size(), 2u + 32 * 32);
  EXPECT_EQ(icon[0], 32u);
  EXPECT_EQ(icon[1], 32u);
}

}  // namespace
