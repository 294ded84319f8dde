// Quorvel3 as its user meets it: where its window opens, its lamp before and after Run, its scroll
// bars, and that the flashing goes on while the window is minimised.
#include <set>

#include "fixture.h"
#include "presses.h"
#include "proc.h"

namespace e2e {
namespace {

const Program& kFlasher = RandomFlasher();

struct ScreenSize {
  std::string name;
  int w, h;
  friend void PrintTo(const ScreenSize& s, std::ostream* out) { *out << s.w << "x" << s.h; }
};

class RandomFlasherPlacement : public E2eTest, public testing::WithParamInterface<ScreenSize> {};

// The designed outer rectangle holds frame included, on any screen, even one it does not fit on.
TEST_P(RandomFlasherPlacement, OpensAtTheDesignedRectangleFrameIncluded) {
  StartDesktop(GetParam().w, GetParam().h);
  const auto [program, form] = Open(kFlasher);

  // The program moves itself once the window manager has said how thick the frame is.
  const Rect designed{476, 137, 335, 538};
  std::optional<Rect> outer;
  WaitUntil([&] {
    outer = screen().Outer(form);
    return outer && outer->TopLeft() == designed.TopLeft() && outer->Extent() == designed.Extent();
  });
  ASSERT_TRUE(outer.has_value());
  EXPECT_EQ(outer->TopLeft(), designed.TopLeft());
  EXPECT_EQ(outer->Extent(), designed.Extent());
  const FrameExtents frame = *screen().Frame(form);
  EXPECT_GT(frame.top, 0) << "openbox gives every normal window a title bar";
}

INSTANTIATE_TEST_SUITE_P(Screens, RandomFlasherPlacement,
                         testing::Values(ScreenSize{"Large", 1280, 1024},
                                         ScreenSize{"TooSmall", 640, 480}),
                         [](const auto& info) { return info.param.name; });

using RandomFlasherTest = E2eTest;

TEST_F(RandomFlasherTest, ShowsCaptionTitleBlackLampAndNoTextFields) {
  const auto [program, form] = Open(kFlasher);

  EXPECT_EQ(screen().Text(form, "WM_NAME"), "Random Flashing...");
  EXPECT_EQ(screen().Text(form, "_NET_WM_NAME"), "Random Flashing...");
  // The desktop shows the program as a whole under the application's title.
  EXPECT_EQ(screen().Text(form, "WM_ICON_NAME"), "Quorvel3");
  EXPECT_EQ(screen().Text(form, "WM_CLASS"), std::string("Quorvel3\0Quorvel3\0", 18));

  EXPECT_EQ(screen().ClientPixel(form, kFlasher.lamp), kBlack);
  // The two text fields would lie above the lamp, 64..257 by 96..149; nothing is drawn there.
  const Image client = screen().GrabClient(form);
  int drawn = 0;
  for (int y = 96; y < 149; ++y) {
    for (int x = 64; x < 257; ++x) drawn += client.At(x, y) == kButtonFace ? 0 : 1;
  }
  EXPECT_EQ(drawn, 0) << "pixels other than the background where the hidden fields are";
}

// A link is only the name the program was started by; the title belongs to the file that runs.
TEST_F(RandomFlasherTest, TitleIsTheRunningFilesNameNotTheNameItWasStartedBy) {
  const auto [program, form] = Open(kFlasher, {.executable = LinkAs(kFlasher, "Linked.Name")});
  EXPECT_EQ(screen().Text(form, "WM_ICON_NAME"), "Quorvel3");
  EXPECT_EQ(screen().Text(form, "WM_CLASS"), std::string("Quorvel3\0Quorvel3\0", 18));
}

TEST_F(RandomFlasherTest, EscapeNeitherClosesNorRuns) {
  const auto [program, form] = Open(kFlasher);
  ASSERT_TRUE(screen().Focus(form));
  ASSERT_TRUE(TimerPeriodsMs(program.Pid()).empty()) << "a timer armed before Run";

  screen().Key("Escape");
  // A resize goes after Esc through the same queue, and nothing in it presses Run: once the
  // smaller window shows its scroll bar, Esc has been handled. Run arms the program's timer as it
  // is pressed, so an armed timer then is a press, long before the lamp would show it.
  const Size smaller{333, 380};
  screen().RequestSize(form, smaller);
  const bool handled = WaitUntil([&] {
    const Image client = screen().GrabClient(form);
    return client.Area().Extent() == smaller &&
           !Uniform(client, VerticalBarCorner(smaller), kButtonFace);
  });
  ASSERT_TRUE(handled) << "the window never showed its scroll bar at " << smaller << "; it is "
                       << screen().Client(form).Extent();
  EXPECT_TRUE(TimerPeriodsMs(program.Pid()).empty()) << "Esc pressed Run: a timer is armed";
  EXPECT_EQ(screen().ClientPixel(form, kFlasher.lamp), kBlack);
  EXPECT_TRUE(program.Running()) << program.Describe();
  EXPECT_TRUE(screen().Managed(form));
}

struct ClientSize {
  std::string name;
  Size size;
  bool horizontalBar;
  bool verticalBar;
  friend void PrintTo(const ClientSize& c, std::ostream* out) { *out << c.size; }
};

class RandomFlasherScrolling : public E2eTest, public testing::WithParamInterface<ClientSize> {};

// The components reach 305 across and 425 down; below that the client area scrolls instead of
// shrinking anything.
TEST_P(RandomFlasherScrolling, SmallerThanTheContentShowsScrollBarsAndKeepsTheLamp) {
  const ClientSize& c = GetParam();
  const auto [program, form] = Open(kFlasher);

  screen().RequestSize(form, c.size);
  ASSERT_TRUE(WaitUntil([&] { return screen().Client(form).Extent() == c.size; }))
      << "the window stayed " << screen().Client(form).Extent();

  bool vertical = false;
  bool horizontal = false;
  const bool seen = WaitUntil([&] {
    const Image client = screen().GrabClient(form);
    if (client.Area().Extent() != c.size) return false;
    vertical = !Uniform(client, VerticalBarCorner(c.size), kButtonFace);
    horizontal = !Uniform(client, HorizontalBarCorner(c.size), kButtonFace);
    return vertical == c.verticalBar && horizontal == c.horizontalBar;
  });
  EXPECT_TRUE(seen) << "horizontal bar: " << horizontal << ", vertical bar: " << vertical;

  // The lamp keeps its designed place and size: black from 120 to 200 and 216 to 296, background
  // just outside.
  const Image client = screen().GrabClient(form);
  EXPECT_EQ(client.At(119, 256), kButtonFace);
  EXPECT_EQ(client.At(121, 256), kBlack);
  EXPECT_EQ(client.At(199, 256), kBlack);
  EXPECT_EQ(client.At(201, 256), kButtonFace);
  EXPECT_EQ(client.At(160, 215), kButtonFace);
  EXPECT_EQ(client.At(160, 217), kBlack);
  EXPECT_EQ(client.At(160, 295), kBlack);
  EXPECT_EQ(client.At(160, 297), kButtonFace);
}

INSTANTIATE_TEST_SUITE_P(Sizes, RandomFlasherScrolling,
                         testing::Values(ClientSize{"Narrower", {250, 480}, true, false},
                                         ClientSize{"Lower", {333, 380}, false, true},
                                         ClientSize{"NarrowerAndLower", {250, 380}, true, true},
                                         ClientSize{"JustLargeEnough", {305, 425}, false, false}),
                         [](const auto& info) { return info.param.name; });

// Nothing of a minimised window reaches the screen, so the kernel is asked instead: every flash
// draws a new period for the program's one timerfd, and /proc shows the periods it goes through.
TEST_F(RandomFlasherTest, KeepsFlashingWhileMinimised) {
  const auto [program, form] = Open(kFlasher);
  ASSERT_TRUE(PressRun(screen(), form, kFlasher, Press::kClick));
  ASSERT_TRUE(WaitForLamp(form, kFlasher, kLime));

  screen().Minimise(form);
  ASSERT_TRUE(WaitUntil([&] { return screen().WmState(form) == 3; })) << "not minimised";
  std::set<long> periods;
  const bool flashing = WaitUntil([&] {
    for (long p : TimerPeriodsMs(program.Pid())) periods.insert(p);
    return periods.size() >= 4;
  });
  EXPECT_EQ(screen().WmState(form), 3) << "the window came back on its own";
  EXPECT_TRUE(flashing) << periods.size() << " timer periods seen while minimised";
  for (long p : periods) {
    EXPECT_GE(p, 1);
    EXPECT_LE(p, 250);
  }

  screen().Activate(form);
  ASSERT_TRUE(WaitUntil([&] { return screen().WmState(form) == 1; })) << "not restored";
  EXPECT_TRUE(WaitForLamp(form, kFlasher, kBlack));
  EXPECT_TRUE(WaitForLamp(form, kFlasher, kLime));
}

}  // namespace
}  // namespace e2e
