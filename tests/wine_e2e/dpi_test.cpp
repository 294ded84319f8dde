// The alternating flasher on a screen of 120 and 144 pixels per inch (Wine's LogPixels setting,
// which a per-monitor DPI aware program is told as its monitor's DPI): its designed client area
// and its controls grow with the text height, as at creation on such a screen they must, and the
// lamp is drawn where the scaled layout puts it.
#include <cmath>
#include <cstdlib>

#include "wine_program.h"

namespace wine_e2e {
namespace {

// Sets the prefix's LogPixels for the programs started from now on; the destructor puts 96 back.
class ScreenSetting {
 public:
  explicit ScreenSetting(int pixelsPerInch) { Set(pixelsPerInch); }
  ~ScreenSetting() { Set(96); }
  ScreenSetting(const ScreenSetting&) = delete;
  ScreenSetting& operator=(const ScreenSetting&) = delete;

 private:
  static void Set(int pixelsPerInch) {
    support::Process reg(
        {.path = WINE_RUN,
         .args = {WINE_PREFIX, "reg", "add", "HKCU\\Control Panel\\Desktop", "/v", "LogPixels",
                  "/t", "REG_DWORD", "/d", std::to_string(pixelsPerInch), "/f"},
         .env = {}});
    if (!reg.WaitForExit(kPatience) || reg.ExitCode() != 0) {
      ADD_FAILURE() << "reg add LogPixels " << pixelsPerInch << ": " << reg.Describe()
                    << "; stderr: " << reg.Stderr();
    }
  }
};

class AtPixelsPerInch : public WineProgramTest, public testing::WithParamInterface<int> {};

TEST_P(AtPixelsPerInch, TheLayoutGrowsWithTheTextHeight) {
  const int ppi = GetParam();
  const ScreenSetting setting(ppi);
  Start(kAlternatingFlasher.exe);
  WindowId form = 0;
  ASSERT_TRUE(WaitUntil([&] {
    const auto named = screen_.Named(kAlternatingFlasher.caption);
    if (named.size() != 1) return false;
    form = named.front();
    return true;
  })) << "the form never showed; the program: "
      << Told(*process_);
  // Wine's frame grows with the setting too, by a few pixels: the client area is the window less
  // at most that.
  std::optional<Rect> outer;
  ASSERT_TRUE(WaitUntil([&] {
    outer = screen_.Client(form);
    return outer && outer->w > kAlternatingFlasher.client.w;
  })) << "the form kept its designed size at "
      << ppi << " dpi";
  const double growth = static_cast<double>(outer->w) / (kAlternatingFlasher.client.w + 6);
  const double expected = ppi / 96.0;
  // The text height in whole pixels decides the factor, so it is near the setting's, not equal.
  EXPECT_NEAR(growth, expected, 0.12) << "outer " << *outer;
  const double heightGrowth = static_cast<double>(outer->h) / (kAlternatingFlasher.client.h + 22);
  EXPECT_NEAR(heightGrowth, growth, 0.08) << "outer " << *outer;

  // The lamp's centre, scaled, lies inside the drawn black circle; the designed, unscaled centre
  // of a form this much bigger does not lie at the circle's centre any more, so it proves the
  // layout moved with the client area.
  const Point lamp{outer->x + static_cast<int>(std::lround(kAlternatingFlasher.lamp.x * growth)),
                   outer->y + outer->h -
                       static_cast<int>(std::lround(
                           (kAlternatingFlasher.client.h - kAlternatingFlasher.lamp.y) * growth))};
  ASSERT_TRUE(WaitUntil([&] { return screen_.Pixel(lamp) == kBlack; }))
      << "no black lamp at " << lamp << " in " << *outer << ": " << screen_.Pixel(lamp);
  CloseAndExpectExit(form, 0);
}

INSTANTIATE_TEST_SUITE_P(Dpi, AtPixelsPerInch, testing::Values(120, 144),
                         [](const auto& info) { return std::to_string(info.param); });

}  // namespace
}  // namespace wine_e2e
