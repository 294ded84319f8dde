// Quorvel3.exe and Quorvel.exe as a Windows user meets them, under Wine: the form, the lamp, Run
// by mouse and keyboard, the flashing, the launcher's show command, the title from the file name
// and the exit code.
#include "press.h"
#include "wine_program.h"

namespace wine_e2e {
namespace {

using support::NameOf;
using support::Press;

class EachProgram : public WineProgramTest, public testing::WithParamInterface<Program> {};

TEST_P(EachProgram, OpensItsFormWithTheBlackLampAndEndsWithZeroWhenClosed) {
  const Program& program = GetParam();
  Start(program.exe);
  const WindowId form = WaitForForm(program);
  ASSERT_NE(form, 0u);

  EXPECT_EQ(Client(form, program)->Extent(), program.client);
  // The application window carries the title, for the task bar.
  EXPECT_FALSE(screen_.AllNamed(program.title).empty()) << "no window named " << program.title;
  CloseAndExpectExit(form, 0);
}

INSTANTIATE_TEST_SUITE_P(Programs, EachProgram,
                         testing::Values(kRandomFlasher, kAlternatingFlasher),
                         [](const auto& info) { return std::string(info.param.name); });

using RandomFlasher = WineProgramTest;
using AlternatingFlasher = WineProgramTest;

TEST_F(AlternatingFlasher, OpensCentredOnTheDesktop) {
  Start(kAlternatingFlasher.exe);
  const WindowId form = WaitForForm(kAlternatingFlasher);
  ASSERT_NE(form, 0u);
  // The whole window, frame included, is centred.
  const Rect outer = *screen_.Client(form);
  const Size screen = screen_.Extent();
  EXPECT_EQ(outer.TopLeft(), (Point{(screen.w - outer.w) / 2, (screen.h - outer.h) / 2})) << outer;
}

struct RunCase {
  Program program;
  Press press;
};

void PrintTo(const RunCase& c, std::ostream* out) {
  *out << c.program.name << "/" << NameOf(c.press);
}

class RunPress : public WineProgramTest, public testing::WithParamInterface<RunCase> {
 protected:
  void PressRun(WindowId form, Press press) {
    if (const char* key = support::KeyOf(press)) {
      screen_.Key(key);
    } else {
      screen_.Click(OnScreen(form, GetParam().program, GetParam().program.run));
    }
  }
};

// The random flasher's lamp turns lime on the fifth tick and black on the next; the alternating
// flasher's turns green one period after Run and red one slow period after it.
TEST_P(RunPress, StartsTheCycle) {
  const RunCase& c = GetParam();
  Start(c.program.exe);
  const WindowId form = WaitForForm(c.program);
  ASSERT_NE(form, 0u);
  const Point lamp = OnScreen(form, c.program, c.program.lamp);

  const double pressed = NowMs();
  PressRun(form, c.press);
  if (std::string(c.program.name) == kRandomFlasher.name) {
    const auto history = Watch(lamp, pressed, [](const std::vector<Seen>& h) {
      return h.size() >= 3 && h[1].colour == kLime && h[2].colour == kBlack;
    });
    ASSERT_GE(history.size(), 3u) << Describe(history);
    EXPECT_EQ(history[0].colour, kBlack) << Describe(history);
    EXPECT_EQ(history[1].colour, kLime) << Describe(history);
    // Five ticks of 175 ms: never sooner.
    EXPECT_GE(history[1].ms, 875) << Describe(history);
    EXPECT_EQ(history[2].colour, kBlack) << Describe(history);
  } else {
    const auto history =
        Watch(lamp, pressed, [](const std::vector<Seen>& h) { return h.size() >= 4; });
    ASSERT_GE(history.size(), 4u) << Describe(history);
    EXPECT_EQ(history[0].colour, kBlack) << Describe(history);
    EXPECT_EQ(history[1].colour, kGreen) << Describe(history);
    EXPECT_GE(history[1].ms, 500) << Describe(history);
    EXPECT_EQ(history[2].colour, kRed) << Describe(history);
    EXPECT_GE(history[2].ms, 1000) << Describe(history);
    EXPECT_EQ(history[3].colour, kGreen) << Describe(history);
  }
  CloseAndExpectExit(form, 0);
}

INSTANTIATE_TEST_SUITE_P(Presses, RunPress,
                         testing::Values(RunCase{kRandomFlasher, Press::kClick},
                                         RunCase{kRandomFlasher, Press::kSpace},
                                         RunCase{kRandomFlasher, Press::kEnter},
                                         RunCase{kAlternatingFlasher, Press::kClick},
                                         RunCase{kAlternatingFlasher, Press::kSpace},
                                         RunCase{kAlternatingFlasher, Press::kEnter}),
                         [](const auto& info) {
                           return std::string(info.param.program.name) + NameOf(info.param.press);
                         });

// A second press while the timers run re-arms nothing: red still comes one slow period after the
// first press, not after the second.
TEST_F(AlternatingFlasher, RunAgainChangesNothing) {
  Start(kAlternatingFlasher.exe);
  const WindowId form = WaitForForm(kAlternatingFlasher);
  ASSERT_NE(form, 0u);
  const Point lamp = OnScreen(form, kAlternatingFlasher, kAlternatingFlasher.lamp);

  screen_.Key("space");
  ASSERT_TRUE(WaitUntil([&] { return screen_.Pixel(lamp) == kGreen; })) << "never green";
  const double again = NowMs();
  screen_.Key("space");
  const auto history =
      Watch(lamp, again, [](const std::vector<Seen>& h) { return h.back().colour == kRed; });
  ASSERT_EQ(history.back().colour, kRed) << Describe(history);
  // Re-armed timers would turn it green at 500 ms and red only at 1000 ms after the second press.
  EXPECT_LT(history.back().ms, 900) << Describe(history);
  CloseAndExpectExit(form, 0);
}

struct ShowCase {
  Program program;
  bool maximised;
};

class StartedWith : public WineProgramTest, public testing::WithParamInterface<ShowCase> {};

TEST_P(StartedWith, MaxFillsTheScreenAndMinWaitsForRestore) {
  const ShowCase& c = GetParam();
  Start(c.program.exe, {c.maximised ? "/max" : "/min"});
  if (c.maximised) {
    const WindowId form = WaitForForm(c.program);
    ASSERT_NE(form, 0u);
    // Maximised, the borders lie off the screen and the caption bar stays: the client area is
    // the screen's width, from the caption bar down. Even a tool window, which has no maximise
    // box, is maximised when the launcher asks.
    const Rect outer = *screen_.Client(form);
    const Size screen = screen_.Extent();
    const Frame& f = c.program.frame;
    EXPECT_EQ(outer, (Rect{-f.left, -f.left, screen.w + 2 * f.left, screen.h + 2 * f.left}));
    CloseAndExpectExit(form, 0);
  } else {
    // The application is minimised; the form waits until the user restores it.
    const std::optional<Rect> minimised = WaitForMinimised(c.program);
    ASSERT_TRUE(minimised);
    EXPECT_TRUE(screen_.Named(c.program.caption).empty()) << "the form is on screen";
    const WindowId form = Restore(*minimised, c.program);
    ASSERT_NE(form, 0u);
    CloseAndExpectExit(form, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Launcher, StartedWith,
    testing::Values(ShowCase{kRandomFlasher, true}, ShowCase{kRandomFlasher, false},
                    ShowCase{kAlternatingFlasher, true}, ShowCase{kAlternatingFlasher, false}),
    [](const auto& info) {
      return std::string(info.param.program.name) + (info.param.maximised ? "Max" : "Min");
    });

// The title is the file's own name, whatever it is: cut at its first full stop, the rest of it in
// lower case.
TEST_F(RandomFlasher, TitleComesFromAnOddExecutableName) {
  const std::string copy = Scratch() + "/qUORVEL odd.Name.exe";
  std::filesystem::copy_file(kRandomFlasher.exe, copy);
  Start(copy);
  const WindowId form = WaitForForm(kRandomFlasher);
  ASSERT_NE(form, 0u);
  EXPECT_FALSE(screen_.AllNamed("quorvel odd").empty()) << "no window carries the title";
  CloseAndExpectExit(form, 0);
}

}  // namespace
}  // namespace wine_e2e
