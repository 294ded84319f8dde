// Both programs on Wayland desktops, through the compositor's Xwayland, as most Linux users now
// meet them: where the windows open, the fixed tool window, Run by mouse and, where the compositor
// gives the keyboard focus, by keyboard, the lamp's colours on time, a refused timer shown in a
// box, closing with exit code 0, and the layout kept at 96 pixels per inch whatever the compositor
// scales. No compositor shows the windows in an image of the X root: every colour is read from
// the window's own pixels.
#include <functional>
#include <sstream>

#include "fixture.h"
#include "presses.h"

namespace e2e {
namespace {

// How X sees a compositor's frames.
enum class Frames {
  // mutter and kwin_wayland publish _NET_FRAME_EXTENTS, as X window managers do.
  kPublished,
  // weston frames an X window in a window of its own, with a translucent shadow around the frame,
  // and publishes nothing.
  kDrawnInX,
  // sway draws its title bar and border in Wayland, where X sees nothing of them.
  kUnseen,
};

// What a compositor does by its own policy, whatever the program asks.
struct Desk {
  std::string name;
  Frames frames = Frames::kPublished;
  // sway tiles every window it does not float, as i3 does: the random flasher gets the whole
  // output less sway's 2-pixel border all round and its title bar above.
  bool tiles = false;
  // A headless weston gives no window the keyboard focus, so keys reach no program.
  bool givesFocus = true;
  // The size hints bind the user's resizing; weston and sway carry out a program's own resize
  // request (here made as xdotool windowsize makes it) whatever the hints say, as icewm and twm do.
  bool obeysResizeRequests = false;
  // kwin keeps "minimise" among every normal window's actions, whatever the hints, as on X11.
  bool keepsMinimise = false;
  // mutter and kwin_wayland publish what the user may do with a window
  // (_NET_WM_ALLOWED_ACTIONS), as their X11 counterparts do; weston and sway publish nothing.
  bool publishesActions = true;
};

void PrintTo(const Desk& d, std::ostream* out) {
  *out << d.name;
}

const std::vector<Desk>& Desks() {
  static const std::vector<Desk> desks{
      {.name = "weston",
       .frames = Frames::kDrawnInX,
       .givesFocus = false,
       .obeysResizeRequests = true,
       .publishesActions = false},
      {.name = "sway",
       .frames = Frames::kUnseen,
       .tiles = true,
       .obeysResizeRequests = true,
       .publishesActions = false},
      {.name = "mutter"},
      {.name = "kwin_wayland", .keepsMinimise = true},
  };
  return desks;
}

constexpr int kSwayBorder = 2;
const Rect kDesigned{476, 137, 335, 538};
constexpr Size kToolClient{330, 454};

class OnCompositor : public E2eTest {
 protected:
  void StartCompositor(const Desk& desk, int scale = 1) {
    desk_ = desk;
    UseCompositor({.name = desk.name, .scale = scale});
    StartDesktop();
  }

  // weston frames an X window at the root's origin; a window that asked for a place, it moves a
  // moment later to where its shell shows it, its drawn frame's corner where the window asked for
  // its client area's. A click before then lands where the window no longer is. Every other
  // compositor places a window before it maps it.
  bool ShownWhereKept(WindowId window) override {
    if (desk_.frames != Frames::kDrawnInX) return true;
    const auto asked = screen().NormalHints(window).position;
    if (!asked) return true;
    const auto drawn = screen().DrawnOuter(window);
    return drawn && drawn->TopLeft() == *asked;
  }

  // The form, once it stands as `ok` wants it where the compositor keeps it, and has drawn itself:
  // only then does a click land where the user sees the button.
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
      return ok(client) && ShownWhereKept(form) && background == kButtonFace;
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
                  << background << "\n  the program: " << process.Describe()
                  << ", its stderr: " << process.Stderr()
                  << "\n  the desktop: " << desktop().Health();
    return 0;
  }

 private:
  Desk desk_;
};

class UnderCompositor : public OnCompositor, public testing::WithParamInterface<Desk> {
 protected:
  void SetUp() override { StartCompositor(GetParam()); }

  // The frame with the window, as far as X can see it.
  std::optional<Rect> SeenOuter(std::optional<WindowId> form) {
    if (!form) return std::nullopt;
    switch (GetParam().frames) {
      case Frames::kPublished:
        return screen().Outer(*form);
      case Frames::kDrawnInX:
        return screen().DrawnOuter(*form);
      case Frames::kUnseen:
        return std::nullopt;
    }
    return std::nullopt;
  }
};

// The designed outer rectangle, frame included, as the user sees the frame. sway's tile is its own:
// the program keeps its layout in whatever it is given.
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
      return SeenOuter(screen().FindWindow(program.Pid(), p.caption)) == kDesigned;
    });
  }
  ASSERT_NE(form, 0u);
  if (!d.tiles) {
    EXPECT_EQ(SeenOuter(form), kDesigned) << "client " << screen().Client(form);
  }

  ASSERT_TRUE(PressRun(screen(), form, p, Press::kClick));
  EXPECT_TRUE(WaitForLamp(form, p, kLime)) << "never lime";
  EXPECT_TRUE(WaitForLamp(form, p, kBlack)) << "stuck at lime";
  // Measuring a frame it does not own, and watching it drawn, cost the program no X error.
  EXPECT_EQ(program.Stderr(), "");
}

// The tool window opens at its designed client area, its size fixed by its hints, its frame
// centred where the compositor publishes it. Where no frame is known to X when the window is first
// shown, the program centres its client area; the frame cannot then be centred. weston puts its
// drawn frame's corner where the program asked for the client area's, and ignores every later move;
// sway floats a window of fixed size where the program asked, its border and title bar drawn in
// Wayland, where X sees nothing of them.
TEST_P(UnderCompositor, ToolWindowOpensAtItsSizeWhereItAsked) {
  const Program& p = AlternatingFlasher();
  const Desk& d = GetParam();
  const Point centred{(desktop().Width() - kToolClient.w) / 2,
                      (desktop().Height() - kToolClient.h) / 2};
  Process& program = Start(p);
  const auto placed = [&](const Rect& c) {
    if (c.Extent() != kToolClient) return false;
    if (d.frames == Frames::kUnseen) return c.TopLeft() == centred;
    const auto outer = SeenOuter(screen().FindWindow(program.Pid(), p.caption));
    if (!outer) return false;
    if (d.frames == Frames::kDrawnInX) return outer->TopLeft() == centred;
    return outer->TopLeft() ==
           Point{(desktop().Width() - outer->w) / 2, (desktop().Height() - outer->h) / 2};
  };
  const WindowId form = WaitForPlacedForm(program, p, placed);
  ASSERT_NE(form, 0u);
  const SizeHints hints = screen().NormalHints(form);
  EXPECT_EQ(hints.min, kToolClient);
  EXPECT_EQ(hints.max, kToolClient);
  ExpectToolWindowActions(form, d.publishesActions, d.keepsMinimise);

  screen().HearConfigures(form);
  screen().RequestSize(form, {500, 600});
  if (d.obeysResizeRequests) {
    // The program then shows its layout in the size it was given, lamp and Run where they were.
    EXPECT_TRUE(WaitUntil([&] {
      return screen().Client(form).Extent() == Size{500, 600};
    })) << "the client area stayed "
        << screen().Client(form);
  } else {
    // A move asked afterwards is carried out afterwards: once it is, so would the resize have
    // been. kwin's frame has no extents in X, so the window stands at the same place before and
    // after the program has placed it for that frame, and the move may come first: the program's
    // placement then takes the window back, and only the compositor's report shows the move.
    const Point before = screen().Client(form).TopLeft();
    const Point asked{before.x + 10, before.y + 10};
    screen().RequestMove(form, asked);
    std::vector<Rect> heard;
    const bool moved = screen().WaitForConfigure(
        form, [&](const Rect& c) { return c.TopLeft() == asked; }, heard);
    std::ostringstream told;
    for (const Rect& c : heard) told << " " << c;
    ASSERT_TRUE(moved) << "the compositor never moved the window to " << asked << "; told"
                       << told.str();
    for (const Rect& c : heard) EXPECT_EQ(c.Extent(), kToolClient) << "after asking for 500x600";
  }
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

  ExpectRefusalBoxThenGoesOnAndClosesWithZero(program, form, p);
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

// Green first after Run, then red and green in turn, half a second each.
TEST_P(RunUnderCompositor, AlternatingLampTurnsGreenAndRedOnTime) {
  const Program& p = AlternatingFlasher();
  Process& program = Start(p);
  const WindowId form =
      WaitForPlacedForm(program, p, [](const Rect& c) { return c.Extent() == kToolClient; });
  ASSERT_NE(form, 0u);
  ASSERT_EQ(screen().ClientPixel(form, p.lamp), kBlack);

  ASSERT_TRUE(PressRun(screen(), form, p, std::get<1>(GetParam())))
      << "the window never had the focus; " << desktop().Health();
  ExpectAlternatesOnTime(form, p);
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
