#include <gtest/gtest.h>

#include "rules/pixels_per_inch.h"

namespace {

TEST(PixelsPerInch, ThePlausibleSettingThenThePlausibleScreenThen96) {
  struct Case {
    std::optional<std::string> setting;
    double screen;
    int expected;
  };
  const Case cases[] = {
      {"144", 96, 144},
      {std::nullopt, 144, 144},  // Xvfb -dpi 144
      {"96", 144, 96},           // the desktop's word over the screen's
      {"96.4", 0, 96},           // xrdb keeps the text as given; a fraction rounds
      {"96.5", 0, 97},
      {"  192  ", 0, 192},
      {"48", 0, 48},
      {"480", 0, 480},
      // Not settings anyone made: the screen's figure is asked next.
      {"1", 120, 120},
      {"47", 120, 120},
      {"481", 120, 120},
      {"9999", 120, 120},
      {"0", 120, 120},
      {"-96", 120, 120},
      {"", 120, 120},
      {"large", 120, 120},
      {"144px", 120, 120},
      {"nan", 120, 120},
      {"inf", 120, 120},
      // Nor screens: Xwayland's made-up sizes, and a screen without a size in millimetres.
      {std::nullopt, 25.4, 96},
      {std::nullopt, 0.4, 96},
      {std::nullopt, 0, 96},
      {"9999", 1, 96},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PixelsPerInch(c.setting, c.screen), c.expected)
        << "setting " << c.setting.value_or("(none)") << ", screen " << c.screen;
  }
}

}  // namespace
