#pragma once

// What every test of the Windows programs under Wine shares: the programs as a user sees them, and
// a fixture that starts one, finds its form on the screen and watches its lamp.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "process.h"
#include "wine_screen.h"

namespace wine_e2e {

inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kLime{0, 255, 0};
inline constexpr Rgb kGreen{0, 128, 0};
inline constexpr Rgb kRed{255, 0, 0};
// Wine draws the frames itself (the tier's prefix has no window manager to hand them to), so an X
// window is a whole Windows window, frame included. Its default frames: a sizeable window has a
// 4-pixel border and a 19-pixel caption bar, a tool window a 3-pixel border and a 16-pixel one.
struct Frame {
  int left, top, right, bottom;
};
inline constexpr Frame kSizeableFrame{4, 4 + 19, 4, 4};
inline constexpr Frame kToolFrame{3, 3 + 16, 3, 3};

struct Program {
  const char* name;
  const char* exe;
  const char* caption;
  const char* title;
  Frame frame;
  Size client;
  Point lamp;    // the lamp's centre in the client area
  Point corner;  // inside the lamp's rectangle, outside its circle
  Point run;     // the Run button's centre
  friend void PrintTo(const Program& p, std::ostream* out) { *out << p.name; }
};

inline const Program kRandomFlasher{"RandomFlasher", QUORVEL3_EXE,   "Random Flashing...",
                                    "Quorvel3",      kSizeableFrame, {335 - 4 - 4, 538 - 23 - 4},
                                    {160, 256},      {122, 218},     {168, 412}};
inline const Program kAlternatingFlasher{
    "AlternatingFlasher", QUORVEL_EXE, "Flashing...", "Quorvel", kToolFrame,
    {330, 454},           {164, 224},  {130, 186},    {168, 412}};

// Milliseconds on the monotonic clock.
double NowMs();

Point Plus(Point a, Point b);

// One test's program under Wine and its scratch directory; both go when the test ends, and the
// next test finds none of its windows.
class WineProgramTest : public testing::Test {
 protected:
  ~WineProgramTest() override;

  // Starts the executable under Wine, through `start` with its options when there are any.
  support::Process& Start(const std::string& exe,
                          const std::vector<std::string>& startOptions = {});

  // The form, once it is on screen with its lamp drawn black; 0 (the failure recorded) if never.
  // An X window starts black, so the lamp alone proves nothing: the form's background around it
  // must be there too.
  WindowId WaitForForm(const Program& program);

  // The client area on the screen: the X window less Wine's frame.
  std::optional<Rect> Client(WindowId form, const Program& program);

  Point OnScreen(WindowId form, const Program& program, Point inClient);

  // The colours at a point as they change, from `origin` on, until `enough` says so or the
  // patience runs out.
  std::vector<Seen> Watch(Point p, double origin,
                          const std::function<bool(const std::vector<Seen>&)>& enough);

  void CloseAndExpectExit(WindowId form, int code);

  static std::string Told(support::Process& p);

  // A directory of the test's own, made on first use.
  std::string Scratch();

  WineScreen screen_;
  std::unique_ptr<support::Process> process_;
  std::string scratch_;
};

}  // namespace wine_e2e
