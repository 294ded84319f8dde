// Quorvel3.exe and Quorvel.exe as a Windows user meets them, under Wine: the form, the lamp, Run
// by mouse and keyboard, the flashing, the launcher's show command, the title from the file name
// and the exit code.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>

#include "process.h"
#include "wait.h"
#include "wine_screen.h"

namespace wine_e2e {
namespace {

using namespace std::chrono_literals;
using support::kPatience;
using support::WaitUntil;

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kLime{0, 255, 0};
constexpr Rgb kGreen{0, 128, 0};
constexpr Rgb kRed{255, 0, 0};
// Wine draws the frames itself (the tier's prefix has no window manager to hand them to), so an X
// window is a whole Windows window, frame included. Its default frames: a sizeable window has a
// 4-pixel border and a 19-pixel caption bar, a tool window a 3-pixel border and a 16-pixel one.
struct Frame {
  int left, top, right, bottom;
};
constexpr Frame kSizeableFrame{4, 4 + 19, 4, 4};
constexpr Frame kToolFrame{3, 3 + 16, 3, 3};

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

const Program kRandomFlasher{"RandomFlasher", QUORVEL3_EXE,   "Random Flashing...",
                             "Quorvel3",      kSizeableFrame, {335 - 4 - 4, 538 - 23 - 4},
                             {160, 256},      {122, 218},     {168, 412}};
const Program kAlternatingFlasher{
    "AlternatingFlasher", QUORVEL_EXE, "Flashing...", "Quorvel", kToolFrame,
    {330, 454},           {164, 224},  {130, 186},    {168, 412}};

double NowMs() {
  return std::chrono::duration<double, std::milli>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

Point Plus(Point a, Point b) {
  return {a.x + b.x, a.y + b.y};
}

class WineProgramTest : public testing::Test {
 protected:
  ~WineProgramTest() override {
    if (process_ && process_->Running()) process_->Stop();
    // The next test must not find this one's windows.
    for (const char* caption : {kRandomFlasher.caption, kAlternatingFlasher.caption}) {
      WaitUntil([&] { return screen_.AllNamed(caption).empty(); });
    }
    if (!scratch_.empty()) std::filesystem::remove_all(scratch_);
  }

  // Starts the executable under Wine, through `start` with its options when there are any.
  support::Process& Start(const std::string& exe,
                          const std::vector<std::string>& startOptions = {}) {
    support::Launch launch{.path = WINE_RUN, .args = {WINE_PREFIX}, .env = {}};
    if (!startOptions.empty()) {
      launch.args.insert(launch.args.end(), {"start", "/wait"});
      launch.args.insert(launch.args.end(), startOptions.begin(), startOptions.end());
      launch.args.push_back("/unix");
    }
    launch.args.push_back(exe);
    process_ = std::make_unique<support::Process>(launch);
    return *process_;
  }

  // The form, once it is on screen with its lamp drawn black; 0 (the failure recorded) if never.
  // An X window starts black, so the lamp alone proves nothing: the form's background around it
  // must be there too.
  WindowId WaitForForm(const Program& program) {
    WindowId form = 0;
    const bool shown = WaitUntil([&] {
      const auto named = screen_.Named(program.caption);
      if (named.size() != 1) return false;
      form = named.front();
      const auto client = Client(form, program);
      if (!client) return false;
      const Rgb background = screen_.Pixel(Plus(client->TopLeft(), program.corner));
      return !(background == kBlack) &&
             screen_.Pixel(Plus(client->TopLeft(), {2, 2})) == background &&
             screen_.Pixel(Plus(client->TopLeft(), program.lamp)) == kBlack;
    });
    if (!shown) {
      ADD_FAILURE() << program.caption
                    << " never showed its black lamp; the program: " << Told(*process_);
      return 0;
    }
    return form;
  }

  // The client area on the screen: the X window less Wine's frame.
  std::optional<Rect> Client(WindowId form, const Program& program) {
    const auto outer = screen_.Client(form);
    if (!outer) return std::nullopt;
    const Frame& f = program.frame;
    return Rect{outer->x + f.left, outer->y + f.top, outer->w - f.left - f.right,
                outer->h - f.top - f.bottom};
  }

  Point OnScreen(WindowId form, const Program& program, Point inClient) {
    const auto client = Client(form, program);
    return client ? Plus(client->TopLeft(), inClient) : Point{-1, -1};
  }

  // The colours at a point as they change, from `origin` on, until `enough` says so or the
  // patience runs out.
  std::vector<Seen> Watch(Point p, double origin,
                          const std::function<bool(const std::vector<Seen>&)>& enough) {
    std::vector<Seen> history;
    WaitUntil([&] {
      const Rgb now = screen_.Pixel(p);
      if (history.empty() || !(history.back().colour == now)) {
        history.push_back({now, NowMs() - origin});
      }
      return enough(history);
    });
    return history;
  }

  void CloseAndExpectExit(WindowId form, int code) {
    screen_.Close(form);
    ASSERT_TRUE(process_->WaitForExit(kPatience)) << "still running after the close";
    EXPECT_TRUE(process_->Exited()) << process_->Describe();
    EXPECT_EQ(process_->ExitCode(), code) << process_->Describe();
  }

  static std::string Told(support::Process& p) { return p.Describe() + "; stderr: " + p.Stderr(); }

  std::string Scratch() {
    if (scratch_.empty()) {
      char pattern[] = "/tmp/quorvel-wine-e2e.XXXXXX";
      const char* made = mkdtemp(pattern);
      if (made == nullptr) {
        throw std::runtime_error(std::string("no scratch directory: ") + std::strerror(errno));
      }
      scratch_ = made;
    }
    return scratch_;
  }

  WineScreen screen_;
  std::unique_ptr<support::Process> process_;
  std::string scratch_;
};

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

enum class Press { Click, Space, Enter };

std::string Name(Press press) {
  switch (press) {
    case Press::Click:
      return "Click";
    case Press::Space:
      return "Space";
    case Press::Enter:
      return "Enter";
  }
  return "";
}

struct RunCase {
  Program program;
  Press press;
};

void PrintTo(const RunCase& c, std::ostream* out) {
  *out << c.program.name << "/" << Name(c.press);
}

class RunPress : public WineProgramTest, public testing::WithParamInterface<RunCase> {
 protected:
  void PressRun(WindowId form, Press press) {
    switch (press) {
      case Press::Click:
        screen_.Click(OnScreen(form, GetParam().program, GetParam().program.run));
        break;
      case Press::Space:
        screen_.Key("space");
        break;
      case Press::Enter:
        screen_.Key("Return");
        break;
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
                         testing::Values(RunCase{kRandomFlasher, Press::Click},
                                         RunCase{kRandomFlasher, Press::Space},
                                         RunCase{kRandomFlasher, Press::Enter},
                                         RunCase{kAlternatingFlasher, Press::Click},
                                         RunCase{kAlternatingFlasher, Press::Space},
                                         RunCase{kAlternatingFlasher, Press::Enter}),
                         [](const auto& info) {
                           return std::string(info.param.program.name) + Name(info.param.press);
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
    // The application is minimised: Wine shows it as a bare caption bar at the foot of the
    // screen, under the title. The form waits until the user restores it.
    std::optional<Rect> minimised;
    ASSERT_TRUE(WaitUntil([&] {
      for (WindowId w : screen_.Named(c.program.title)) {
        minimised = screen_.Client(w);
        if (minimised && minimised->h < 40 && minimised->y + minimised->h == screen_.Extent().h) {
          return true;
        }
      }
      return false;
    })) << "the application never showed minimised; the program: "
        << Told(*process_);
    EXPECT_TRUE(screen_.Named(c.program.caption).empty()) << "the form is on screen";
    // A double click on the caption restores it, and the form comes with it.
    screen_.DoubleClick({minimised->x + 40, minimised->y + minimised->h / 2});
    const WindowId form = WaitForForm(c.program);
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
