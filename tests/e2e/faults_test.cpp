// Faults for real: a system out of timers while the program runs and while it starts, no display
// at all, and executable names that a careless label would read as markup.
#include <algorithm>
#include <regex>

#include "fixture.h"
#include "presses.h"
#include "proc.h"

namespace e2e {
namespace {

constexpr const char* kNoTimers = "Not enough timers available.";

std::string Concatenated(const std::vector<std::string>& lines) {
  std::string all;
  for (const auto& line : lines) all += line;
  return all;
}

// The box's caption is read from its window; its body from the text the program drew (the text
// recorder), since the pixels of a font cannot be compared with a string.
class FaultTest : public E2eTest {
 protected:
  WindowId WaitForBox(Process& program, const std::string& caption, const std::string& line) {
    const WindowId box = WaitForWindow(program, caption);
    if (box == 0) return 0;
    EXPECT_TRUE(WaitUntil([&] { return Contains(RecordedText(), line); }))
        << "the box never drew \"" << line << "\"; drawn:" << Joined(RecordedText());
    return box;
  }

  void Dismiss(WindowId box) {
    PressOk(box);
    EXPECT_TRUE(WaitUntil([&] { return !screen().Managed(box); })) << "OK left the box up";
  }

  void CloseAndExpectZero(Process& program, WindowId form) {
    screen().Close(form);
    ASSERT_TRUE(program.WaitForExit(kPatience)) << "still running after its window was closed";
    EXPECT_TRUE(program.Exited() && program.ExitCode() == 0) << program.Describe();
  }
};

struct RunFault {
  const Program* program;
  // Shows, after the box, that the program still answers its user.
  void (*goesOn)(Screen&, Process&, WindowId form, unsigned long restoreLimit);
  friend void PrintTo(const RunFault& f, std::ostream* out) { *out << f.program->name; }
};

class RunWithoutDescriptors : public FaultTest, public testing::WithParamInterface<RunFault> {};

// No descriptor is free, so no timerfd can be made when Run arms the timers.
TEST_P(RunWithoutDescriptors, ReportsInABoxAndGoesOn) {
  const Program& p = *GetParam().program;
  const auto [program, form] = Open(p, {.recordText = true});

  const unsigned long limit = SetOpenFileLimit(
      program.Pid(), static_cast<unsigned long>(LowestFreeDescriptor(program.Pid())));
  ASSERT_TRUE(PressRun(screen(), form, p, Press::kClick));
  const WindowId box = WaitForBox(program, p.title, kNoTimers);
  ASSERT_NE(box, 0u);
  EXPECT_EQ(screen().Text(box, "_NET_WM_NAME"), p.title);
  // The button is drawn after the message, and may come a paint later.
  EXPECT_TRUE(WaitUntil([&] { return Contains(RecordedText(), "OK"); }))
      << "drawn:" << Joined(RecordedText());
  Dismiss(box);

  GetParam().goesOn(screen(), program, form, limit);
  EXPECT_TRUE(program.Running());
  CloseAndExpectZero(program, form);
}

// The random flasher's timer keeps Enabled set after the refusal, so Run has nothing more to do;
// the window still lays itself out anew when made smaller.
void ScrollsWhenShrunk(Screen& screen, Process&, WindowId form, unsigned long) {
  const Size small{200, 300};
  screen.RequestSize(form, small);
  EXPECT_TRUE(WaitUntil([&] {
    const Image client = screen.GrabClient(form);
    return client.Area().Extent() == small &&
           !Uniform(client, VerticalBarCorner(small), kButtonFace);
  })) << "no scroll bar after shrinking the window";
}

// The alternating flasher's second timer was never reached; with descriptors back, Run arms it
// and it brings the first one back too.
void RunsWithDescriptorsBack(Screen& screen, Process& program, WindowId form, unsigned long limit) {
  SetOpenFileLimit(program.Pid(), limit);
  const Program& p = AlternatingFlasher();
  ASSERT_TRUE(PressRun(screen, form, p, Press::kClick));
  EXPECT_TRUE(WaitUntil([&] { return screen.ClientPixel(form, p.lamp) == kRed; }));
  EXPECT_TRUE(WaitUntil([&] { return screen.ClientPixel(form, p.lamp) == kGreen; }));
}

INSTANTIATE_TEST_SUITE_P(Programs, RunWithoutDescriptors,
                         testing::Values(RunFault{&RandomFlasher(), &ScrollsWhenShrunk},
                                         RunFault{&AlternatingFlasher(), &RunsWithDescriptorsBack}),
                         [](const auto& info) { return info.param.program->name; });

class StartWithoutTimers : public FaultTest, public testing::WithParamInterface<const Program*> {};

TEST_P(StartWithoutTimers, ReportsApplicationErrorAndExitsWithOne) {
  const Program& p = *GetParam();
  Process& program = Start(p, {.recordText = true, .refuseFromStart = true});
  const WindowId box = WaitForWindow(program, "Application Error");
  ASSERT_NE(box, 0u);

  const std::regex first("Exception EOutOfResources in module " + p.title + " at [0-9A-F]{8}\\.");
  EXPECT_TRUE(WaitUntil([&] {
    const auto lines = RecordedText();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return std::regex_match(l, first); }) &&
           Contains(lines, kNoTimers);
  })) << "drawn:"
      << Joined(RecordedText());
  EXPECT_EQ(screen().ManagedWindows(), std::vector<WindowId>{box}) << "the form showed as well";

  Dismiss(box);
  ASSERT_TRUE(program.WaitForExit(kPatience)) << "still running after OK";
  EXPECT_TRUE(program.Exited() && program.ExitCode() == 1) << program.Describe();
}

INSTANTIATE_TEST_SUITE_P(Programs, StartWithoutTimers,
                         testing::Values(&RandomFlasher(), &AlternatingFlasher()),
                         [](const auto& info) { return info.param->name; });

struct NoDisplay {
  std::string name;
  const Program* program;
  std::optional<std::string> display;  // nullopt: DISPLAY unset
  friend void PrintTo(const NoDisplay& n, std::ostream* out) { *out << n.name; }
};

class WithoutDisplay : public testing::TestWithParam<NoDisplay> {};

TEST_P(WithoutDisplay, SaysSoInOneLineAndExitsWithOne) {
  const NoDisplay& c = GetParam();
  // No Wayland session either, whatever session the tests run in.
  Process program(Launch{.path = c.program->executable,
                         .env = {{"DISPLAY", c.display},
                                 {"WAYLAND_DISPLAY", std::nullopt},
                                 {"WAYLAND_SOCKET", std::nullopt},
                                 {"XDG_RUNTIME_DIR", std::nullopt},
                                 {"QUORVEL_BACKEND", std::nullopt}}});
  ASSERT_TRUE(program.WaitForExit(kPatience));
  EXPECT_TRUE(program.Exited() && program.ExitCode() == 1) << program.Describe();
  const std::string err = program.Stderr();
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_FALSE(err.empty() || err.back() != '\n') << err;
  EXPECT_NE(err.find("display"), std::string::npos) << err;
  EXPECT_EQ(program.Stdout(), "");
}

// A display number no server listens on: X display numbers stop at 65535 - 6000.
const std::string kNowhere = ":59000";

INSTANTIATE_TEST_SUITE_P(
    Ways, WithoutDisplay,
    testing::Values(NoDisplay{"RandomUnset", &RandomFlasher(), std::nullopt},
                    NoDisplay{"RandomEmpty", &RandomFlasher(), ""},
                    NoDisplay{"RandomUnreachable", &RandomFlasher(), kNowhere},
                    NoDisplay{"AlternatingUnset", &AlternatingFlasher(), std::nullopt},
                    NoDisplay{"AlternatingEmpty", &AlternatingFlasher(), ""},
                    NoDisplay{"AlternatingUnreachable", &AlternatingFlasher(), kNowhere}),
    [](const auto& info) { return info.param.name; });

// A file name may hold any byte but '/' and NUL, and at most 255 of them.
std::string LongestName() {
  std::string name = "@C1";
  while (name.size() < 255) name += "<b>&amp;@-4x&";
  name.resize(255);
  return name;
}

struct OddName {
  std::string name;
  std::string fileName;
  std::string title;  // before the first full stop; first character kept, the rest lower case
  friend void PrintTo(const OddName& n, std::ostream* out) { *out << n.name; }
};

std::string TitleOf(const std::string& fileName) {
  std::string title = fileName.substr(0, fileName.find('.'));
  std::transform(title.begin() + 1, title.end(), title.begin() + 1,
                 [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  return title;
}

class OddExecutableName : public FaultTest, public testing::WithParamInterface<OddName> {};

TEST_P(OddExecutableName, ErrorBoxIsCaptionedWithTheTitleAsPlainText) {
  const OddName& n = GetParam();
  ASSERT_EQ(TitleOf(n.fileName), n.title);
  const Program& p = RandomFlasher();
  const auto [program, form] =
      Open(p, {.executable = CopyAs(p, n.fileName), .recordText = true, .timerSwitch = true});
  EXPECT_EQ(screen().Text(form, "WM_ICON_NAME"), n.title);

  RefuseTimers(true);
  ASSERT_TRUE(PressRun(screen(), form, p, Press::kClick));
  const WindowId box = WaitForBox(program, n.title, kNoTimers);
  ASSERT_NE(box, 0u);
  EXPECT_EQ(screen().Text(box, "WM_NAME"), n.title);
  EXPECT_EQ(screen().Text(box, "_NET_WM_NAME"), n.title);
  Dismiss(box);
  CloseAndExpectZero(program, form);
}

TEST_P(OddExecutableName, StartupErrorNamesTheModuleAsPlainText) {
  const OddName& n = GetParam();
  const Program& p = RandomFlasher();
  Process& program =
      Start(p, {.executable = CopyAs(p, n.fileName), .recordText = true, .refuseFromStart = true});
  const WindowId box = WaitForBox(program, "Application Error", kNoTimers);
  ASSERT_NE(box, 0u);
  // A long name is broken over several lines; end to end they hold it unchanged.
  EXPECT_NE(Concatenated(RecordedText()).find(n.fileName), std::string::npos)
      << "drawn:" << Joined(RecordedText());
  EXPECT_LE(screen().Client(box).w, desktop().Width()) << "the box is wider than the screen";
  Dismiss(box);
  ASSERT_TRUE(program.WaitForExit(kPatience));
  EXPECT_TRUE(program.Exited() && program.ExitCode() == 1) << program.Describe();
}

INSTANTIATE_TEST_SUITE_P(Names, OddExecutableName,
                         testing::Values(OddName{"Markup", "@C1<b>&amp;x@-4", "@c1<b>&amp;x@-4"},
                                         OddName{"Longest", LongestName(), TitleOf(LongestName())},
                                         OddName{"Dotted", "fLASH@.<i>.bin", "flash@"}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace e2e
