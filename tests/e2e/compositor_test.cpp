// Both programs on Wayland desktops, through the compositor's Xwayland, as most Linux users now
// meet them: where the windows open, the fixed tool window, Run by mouse and, where the compositor
// gives the keyboard focus, by keyboard, the lamp's colours on time, a refused timer shown in a
// box, closing with exit code 0, and the layout kept at 96 pixels per inch whatever the compositor
// scales. No compositor shows the windows in an image of the X root: every colour is read from
// the window's own pixels.
#include <algorithm>
#include <chrono>
#include <functional>
#include <sstream>

#include "fixture.h"
#include "presses.h"

namespace e2e {
namespace {

using Clock = std::chrono::steady_clock;

// What a compositor does by its own policy, whatever the program asks.
struct Desk {
  std::string name;
  // sway tiles every window it does not float, as i3 does: the random flasher gets the whole
  // output less sway's 2-pixel border all round and its title bar above.
  bool tiles = false;
  // A headless weston gives no window the keyboard focus, so keys reach no program.
  bool givesFocus = false;
  // weston frames an X window in a window of its own, with a translucent shadow around the frame;
  // sway draws its title bar and border in Wayland, where X sees nothing of them.
  bool framesInX = false;
};

void PrintTo(const Desk& d, std::ostream* out) {
  *out << d.name;
}

const std::vector<Desk>& Desks() {
  static const std::vector<Desk> desks{
      {.name = "weston", .framesInX = true},
      {.name = "sway", .tiles = true, .givesFocus = true},
  };
  return desks;
}

constexpr int kSwayBorder = 2;
const Rect kDesigned{476, 137, 335, 538};
constexpr Size kToolClient{330, 454};

class OnCompositor : public E2eTest {
 protected:
  void StartCompositor(const Desk& desk, int scale = 1) {
    UseCompositor({.name = desk.name, .scale = scale});
    StartDesktop();
  }

  // The form, once it stands as `ok` wants it and has drawn itself: only then does a click land
  // where the user sees the button.
  WindowId WaitForPlacedForm(Process& process, const Program& p,
                             const std::function<bool(const Rect& client)>& ok) {
    const WindowId form = WaitForWindow(process, p.caption);
    if (form == 0) return 0;
    const Point beside{p.lamp.x - 38, p.lamp.y - 38};
    Rect client;
    Rgb background;
    const bool ready = WaitUntil([&] {
      client = screen().Client(form);
      background = screen().ClientPixel(form, beside);
      return ok(client) && background == kButtonFace;
    });
    if (ready) return form;
    const auto drawn = screen().DrawnOuter(form);
    std::ostringstream frame;
    if (drawn) {
      frame << *drawn;
    } else {
      frame << "none";
    }
    ADD_FAILURE() << "the form never stood in place drawn: its client area is " << client
                  << ", its drawn frame " << frame.str() << ", its pixel " << beside << " is "
                  << background << "; " << desktop().Health();
    return 0;
  }
};

class UnderCompositor : public OnCompositor, public testing::WithParamInterface<Desk> {
 protected:
  void SetUp() override { StartCompositor(GetParam()); }
};

// weston takes the program's outer size as drawn, frame included, and its corner where the program
// put it. sway's tile is its own: the program keeps its layout in whatever it is given.
TEST_P(UnderCompositor, RandomFlasherOpensAtItsDesignedRectangleAndFlashes) {
  const Program& p = RandomFlasher();
  const Desk& d = GetParam();
  Process& program = Start(p);
  const Size output{desktop().Width(), desktop().Height()};
  const auto inTile = [&](const Rect& c) {
    return c.x == kSwayBorder && c.w == output.w - 2 * kSwayBorder &&
           c.y + c.h == output.h - kSwayBorder;
  };
  WindowId form = 0;
  if (d.tiles) {
    form = WaitForPlacedForm(program, p, inTile);
  } else {
    form = WaitForPlacedForm(program, p, [&](const Rect&) {
      const auto found = screen().FindWindow(program.Pid(), p.caption);
      return found && screen().DrawnOuter(*found) == kDesigned;
    });
  }
  ASSERT_NE(form, 0u);
  if (d.framesInX) {
    EXPECT_EQ(screen().DrawnOuter(form), kDesigned) << "client " << screen().Client(form);
  }

  ASSERT_TRUE(PressRun(screen(), form, p, Press::kClick));
  EXPECT_TRUE(WaitForLamp(form, p, kLime)) << "never lime";
  EXPECT_TRUE(WaitForLamp(form, p, kBlack)) << "stuck at lime";
}

// The tool window opens at its designed client area, its size fixed by its hints. Where no
// frame is known to X when the window is first shown, the program centres its client area; the
// frame cannot then be centred. weston puts its drawn frame's corner where the program asked for
// the client area's, and ignores every later move; sway floats a window of fixed size where the
// program asked, its border and title bar drawn in Wayland, where X sees nothing of them.
TEST_P(UnderCompositor, ToolWindowOpensAtItsSizeWhereItAsked) {
  const Program& p = AlternatingFlasher();
  const Desk& d = GetParam();
  const Point centred{(desktop().Width() - kToolClient.w) / 2,
                      (desktop().Height() - kToolClient.h) / 2};
  Process& program = Start(p);
  const auto placed = [&](const Rect& c) {
    if (c.Extent() != kToolClient) return false;
    if (!d.framesInX) return c.TopLeft() == centred;
    const auto found = screen().FindWindow(program.Pid(), p.caption);
    const auto drawn = found ? screen().DrawnOuter(*found) : std::nullopt;
    return drawn && drawn->TopLeft() == centred;
  };
  const WindowId form = WaitForPlacedForm(program, p, placed);
  ASSERT_NE(form, 0u);
  const SizeHints hints = screen().NormalHints(form);
  EXPECT_EQ(hints.min, kToolClient);
  EXPECT_EQ(hints.max, kToolClient);

  // Both compositors carry out a program's own resize request whatever the size hints say, as
  // icewm and twm do. The program then shows its layout in the size it was given, lamp and Run
  // where they were.
  screen().RequestSize(form, {500, 600});
  EXPECT_TRUE(WaitUntil([&] {
    return screen().Client(form).Extent() == Size{500, 600};
  })) << "the client area stayed "
      << screen().Client(form);
  EXPECT_TRUE(WaitUntil([&] { return screen().ClientPixel(form, p.lamp) == kBlack; }));
}

// A refused timer is reported in a box captioned with the title; after OK the program goes on and
// ends with exit code 0 when the compositor closes its window, as its close button does.
TEST_P(UnderCompositor, TimerRefusalShowsABoxThenTheProgramGoesOnAndClosesWithZero) {
  const Program& p = AlternatingFlasher();
  Process& program = Start(p, {.recordText = true, .timerSwitch = true});
  const WindowId form =
      WaitForPlacedForm(program, p, [](const Rect& c) { return c.Extent() == kToolClient; });
  ASSERT_NE(form, 0u);

  RefuseTimers(true);
  ASSERT_TRUE(PressRun(screen(), form, p, Press::kClick));
  const WindowId box = WaitForWindow(program, p.title);
  ASSERT_NE(box, 0u);
  EXPECT_TRUE(WaitUntil([&] {
    const auto lines = RecordedText();
    return std::find(lines.begin(), lines.end(), "Not enough timers available.") != lines.end();
  })) << "drawn:"
      << Joined(RecordedText());
  // The box draws itself before it takes a click.
  ASSERT_TRUE(WaitUntil([&] {
    return screen().ClientPixel(box, {2, 2}) == kButtonFace;
  })) << "the box never drew itself";
  PressOk(box);
  ASSERT_TRUE(WaitUntil([&] { return !screen().Managed(box); }))
      << "OK left the box up; " << desktop().Health();

  RefuseTimers(false);
  ASSERT_TRUE(PressRun(screen(), form, p, Press::kClick));
  EXPECT_TRUE(WaitForLamp(form, p, kRed)) << "Run did nothing after the box";
  EXPECT_TRUE(WaitForLamp(form, p, kGreen)) << "the lamp stopped at red";

  screen().Close(form);
  ASSERT_TRUE(program.WaitForExit(kPatience)) << "still running after its window was closed";
  EXPECT_TRUE(program.Exited() && program.ExitCode() == 0) << program.Describe();
}

// The layout follows the desktop's Xft.dpi where it sets one, and is the designed one at 96
// without: never the monitor's physical size, which each compositor makes up in its own way.
TEST_P(UnderCompositor, ToolWindowScalesWithTheDesktopSettingOnly) {
  const Program& p = AlternatingFlasher();
  for (const auto& [resources, client] :
       {std::pair<std::string, Size>{"", kToolClient}, {"Xft.dpi:\t144\n", {495, 681}}}) {
    SCOPED_TRACE(resources.empty() ? "without Xft.dpi" : resources);
    screen().SetRootText("RESOURCE_MANAGER", resources);
    Process& program = Start(p);
    const WindowId form =
        WaitForPlacedForm(program, p, [&](const Rect& c) { return c.Extent() == client; });
    ASSERT_NE(form, 0u);
    const double k = client.w / 330.0;
    EXPECT_EQ(screen().ClientPixel(
                  form, {static_cast<int>(p.lamp.x * k), static_cast<int>(p.lamp.y * k)}),
              kBlack);
    screen().Close(form);
    ASSERT_TRUE(program.WaitForExit(kPatience)) << "still running after its window was closed";
  }
}

class RunUnderCompositor : public OnCompositor,
                           public testing::WithParamInterface<std::tuple<Desk, Press>> {
 protected:
  void SetUp() override { StartCompositor(std::get<0>(GetParam())); }
};

// Green first after Run, then red and green in turn, half a second each; the median of eight
// intervals is what the ticks themselves did.
TEST_P(RunUnderCompositor, AlternatingLampTurnsGreenAndRedOnTime) {
  const Program& p = AlternatingFlasher();
  Process& program = Start(p);
  const WindowId form =
      WaitForPlacedForm(program, p, [](const Rect& c) { return c.Extent() == kToolClient; });
  ASSERT_NE(form, 0u);
  ASSERT_EQ(screen().ClientPixel(form, p.lamp), kBlack);

  ASSERT_TRUE(PressRun(screen(), form, p, std::get<1>(GetParam())))
      << "the window never had the focus; " << desktop().Health();
  std::vector<std::pair<Rgb, Clock::time_point>> changes;
  Rgb last = kBlack;
  const bool seen = WaitUntil([&] {
    const Rgb now = screen().ClientPixel(form, p.lamp);
    if (now != last) changes.emplace_back(now, Clock::now());
    last = now;
    return changes.size() >= 9;
  });
  ASSERT_TRUE(seen) << changes.size() << " colour changes seen; the lamp is " << last;
  std::vector<long> intervals;
  for (std::size_t i = 0; i < changes.size(); ++i) {
    EXPECT_EQ(changes[i].first, i % 2 == 0 ? kGreen : kRed) << "change " << i;
    if (i == 0) continue;
    intervals.push_back(std::chrono::duration_cast<std::chrono::milliseconds>(changes[i].second -
                                                                              changes[i - 1].second)
                            .count());
  }
  std::vector<long> sorted = intervals;
  std::sort(sorted.begin(), sorted.end());
  const long median = (sorted[3] + sorted[4]) / 2;
  std::ostringstream all;
  for (long ms : intervals) all << " " << ms;
  EXPECT_NEAR(median, 500, 60) << "intervals (ms):" << all.str();
}

// sway with its output at scale 2 gives X a screen half the output's size and doubles every X
// window itself: the programs keep their 96 dpi layout, not scaled a second time.
class ScaledSway : public OnCompositor {};

TEST_F(ScaledSway, ProgramsKeepTheirLayoutWhereTheCompositorDoublesThem) {
  StartCompositor(Desks().at(1), 2);
  ASSERT_EQ(screen().DesktopSize(), (Size{640, 512}));
  const Program& p = AlternatingFlasher();
  Process& program = Start(p);
  const WindowId form =
      WaitForPlacedForm(program, p, [](const Rect& c) { return c.Extent() == kToolClient; });
  ASSERT_NE(form, 0u);
  ASSERT_TRUE(PressRun(screen(), form, p, Press::kClick));
  EXPECT_TRUE(WaitForLamp(form, p, kGreen)) << "never green";
  EXPECT_TRUE(WaitForLamp(form, p, kRed)) << "stuck at green";
}

std::vector<std::tuple<Desk, Press>> Runs() {
  std::vector<std::tuple<Desk, Press>> runs;
  for (const Desk& d : Desks()) {
    runs.emplace_back(d, Press::kClick);
    if (!d.givesFocus) continue;
    runs.emplace_back(d, Press::kSpace);
    runs.emplace_back(d, Press::kEnter);
  }
  return runs;
}

INSTANTIATE_TEST_SUITE_P(Compositors, UnderCompositor, testing::ValuesIn(Desks()),
                         [](const auto& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(Compositors, RunUnderCompositor, testing::ValuesIn(Runs()),
                         [](const auto& info) {
                           return std::get<0>(info.param).name + "_" +
                                  NameOf(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace e2e
