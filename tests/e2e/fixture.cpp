#include "fixture.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

#include "alternation.h"
#include "presses.h"
#include "window_census.h"

namespace e2e {

namespace {

// The OK button's centre in an error box: centred, 12 pixels above the bottom edge, 23 high.
Point OkButton(const Rect& box) {
  return {box.w / 2, box.h - 12 - 23 / 2};
}

}  // namespace

void E2eTest::TearDown() {
  if (HasFailure() && desktop_)
    std::cout << "The desktop at the end: " << desktop_->Health() << "\n";
}

E2eTest::~E2eTest() {
  processes_.clear();
  screen_.reset();
  desktop_.reset();
  if (scratch_) {
    std::error_code ec;
    std::filesystem::remove_all(*scratch_, ec);
  }
}

void E2eTest::StartDesktop(int width, int height, int pixelsPerInch) {
  StartDesktop(ScreenOptions{
      .width = width, .height = height, .pixelsPerInch = pixelsPerInch, .whiteRoot = false});
}

void E2eTest::StartDesktop(const ScreenOptions& screen) {
  if (compositor_) {
    desktop_ = std::make_unique<Desktop>(*compositor_);
  } else {
    desktop_ = std::make_unique<Desktop>(screen, windowManager_);
  }
  screen_ = std::make_unique<Screen>(desktop_->Display(), compositor_.has_value());
}

std::filesystem::path E2eTest::Scratch() {
  if (!scratch_) {
    std::string pattern = (std::filesystem::temp_directory_path() / "quorvel-e2e-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    scratch_ = pattern;
  }
  return *scratch_;
}

Process& E2eTest::Start(const Program& program, const StartOptions& options) {
  if (!desktop_) StartDesktop();
  Launch launch{.path = options.executable.empty() ? program.executable : options.executable};
  if (options.stderrClosed) {
    // The shell closes it and becomes the program, which keeps the shell's process id.
    launch.args = {"-c", "exec \"$0\" 2>&-", launch.path};
    launch.path = "/bin/sh";
  }
  launch.env["DISPLAY"] = desktop_->Display();
  // Every desktop here is an X display, under a compositor's Xwayland too: the program runs on
  // the X11 backend whatever session the tests themselves run in.
  launch.env["QUORVEL_BACKEND"] = "x11";
  for (const auto& [name, value] : desktop_->ClientEnvironment()) launch.env[name] = value;
  for (const auto& [name, value] : options.env) launch.env[name] = value;
  for (const std::string& name : options.unsetEnv) launch.env[name] = std::nullopt;
  std::string preload;
  if (options.recordText) {
    preload += std::string(TEXT_RECORDER_LIBRARY) + ":";
    launch.env["TEXT_RECORDER_FILE"] = (Scratch() / "text").string();
  }
  if (options.timerSwitch || options.refuseFromStart) {
    preload += std::string(TIMERFD_REFUSAL_LIBRARY) + ":";
    launch.env["TIMERFD_REFUSAL_SWITCH"] = (Scratch() / "refuse-timers").string();
    RefuseTimers(options.refuseFromStart);
  }
  if (!preload.empty()) {
    launch.env["LD_PRELOAD"] = preload;
    // A sanitizer build insists on its runtime coming first; the preloads need nothing of it.
    launch.env["ASAN_OPTIONS"] = "verify_asan_link_order=0";
  }
  processes_.push_back(std::make_unique<Process>(launch));
  return *processes_.back();
}

WindowId E2eTest::WaitForWindow(Process& process, const std::string& caption) {
  std::optional<WindowId> window;
  const bool found = WaitUntil([&] {
    window = screen().FindWindow(process.Pid(), caption);
    return window.has_value() || !process.Running();
  });
  if (!found || !window) {
    ADD_FAILURE() << "no window \"" << caption << "\" appeared within " << kPatience.count() / 1000
                  << " s: " << ExplainMissingWindow(screen().Connection(), process.Pid(), caption)
                  << "\n  the program: " << process.Describe()
                  << ", its stderr: " << process.Stderr()
                  << "\n  the desktop: " << desktop().Health();
    return 0;
  }
  return *window;
}

WindowId E2eTest::WaitForForm(Process& process, const Program& program) {
  const WindowId form = WaitForWindow(process, program.caption);
  if (form == 0) return 0;
  // Until the program has moved its window to its place, a click can land beside the button. The
  // corner of the lamp's square lies outside the circle, so it shows the form's background once
  // the form has drawn itself.
  const Point beside{program.lamp.x - 38, program.lamp.y - 38};
  const Size screenSize{desktop().Width(), desktop().Height()};
  std::optional<Rect> outer;
  Rgb background;
  const bool ready = WaitUntil([&] {
    outer = screen().Outer(form);
    background = screen().ClientPixel(form, beside);
    return outer && outer->TopLeft() == program.corner(screenSize, outer->Extent()) &&
           background == kButtonFace;
  });
  if (!ready) {
    std::ostringstream seen;
    if (outer) {
      seen << "its frame is at " << *outer << ", its place "
           << program.corner(screenSize, outer->Extent());
    } else {
      seen << "it has no frame";
    }
    seen << "; its pixel " << beside << " is " << background;
    // Where the screen shows the windows, whether the program drew and the compositor did not
    // show it, or the program did not draw: the window's own pixel, and the frame around it.
    if (!screen().ReadsWindowsOwnPixels()) {
      const Rgb own = GrabWindow(screen().Connection(), form, {beside.x, beside.y, 1, 1}).At(0, 0);
      seen << " on screen, " << own << " in the window's own pixels";
      if (outer) {
        seen << "; down its title bar the screen shows";
        const Rect client = screen().Client(form);
        for (int y = outer->y + 2; y < client.y; y += 6) {
          seen << " " << screen().Pixel({client.x + 40, y});
        }
      }
    }
    ADD_FAILURE() << "the form never showed itself framed, in place and drawn: " << seen.str()
                  << "; " << desktop().Health();
  }
  return ready ? form : 0;
}

E2eTest::Opened E2eTest::Open(const Program& program, const StartOptions& options) {
  Process& process = Start(program, options);
  const WindowId form = WaitForForm(process, program);
  if (form == 0) throw std::runtime_error(program.name + " never showed its form ready for use");
  return {process, form};
}

// What the screen shows lags the program's ticks by a paint, and on a busy machine now and then by
// much more, which shortens one interval and lengthens the next; the median of eight intervals is
// what the ticks themselves did.
void E2eTest::ExpectAlternatesOnTime(WindowId form, const Program& p) {
  e2e::ExpectAlternatesOnTime(
      [&]() -> std::optional<Rgb> { return screen().ClientPixel(form, p.lamp); });
}

bool E2eTest::WaitForLamp(WindowId form, const Program& program, Rgb colour,
                          std::chrono::milliseconds timeout) {
  return WaitUntil([&] { return screen().ClientPixel(form, program.lamp) == colour; }, timeout);
}

void E2eTest::PressOk(WindowId box) {
  EXPECT_TRUE(WaitUntil([&] {
    return ShownWhereKept(box) && screen().ClientPixel(box, {2, 2}) == kButtonFace;
  })) << "the box never drew itself where it stays: its client area is "
      << screen().Client(box);
  screen().ClickClient(box, OkButton(screen().Client(box)));
}

void E2eTest::ExpectRefusalBoxThenGoesOnAndClosesWithZero(Process& program, WindowId form,
                                                          const Program& p) {
  RefuseTimers(true);
  ASSERT_TRUE(PressRun(screen(), form, p, Press::kClick));
  const WindowId box = WaitForWindow(program, p.title);
  ASSERT_NE(box, 0u);
  EXPECT_TRUE(WaitUntil([&] { return Contains(RecordedText(), "Not enough timers available."); }))
      << "drawn:" << Joined(RecordedText());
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

void E2eTest::ExpectToolWindowActions(WindowId form, bool published, bool keepsMinimise) {
  std::vector<std::string> actions;
  // A manager that publishes them does so as it manages the window, which it has done by now;
  // the wait covers a busy manager only.
  const bool seen = WaitUntil(
      [&] {
        actions = screen().AtomNames(form, "_NET_WM_ALLOWED_ACTIONS");
        return !actions.empty();
      },
      published ? kPatience : std::chrono::milliseconds(0));
  if (!published) {
    EXPECT_TRUE(actions.empty()) << "a desktop known to publish no allowed actions published:"
                                 << Joined(actions);
    return;
  }
  ASSERT_TRUE(seen) << "a desktop known to publish the allowed actions published none for the "
                       "window; "
                    << desktop().Health();
  EXPECT_TRUE(Contains(actions, "_NET_WM_ACTION_CLOSE"));
  EXPECT_TRUE(Contains(actions, "_NET_WM_ACTION_MOVE"));
  EXPECT_FALSE(Contains(actions, "_NET_WM_ACTION_RESIZE"));
  EXPECT_FALSE(Contains(actions, "_NET_WM_ACTION_MAXIMIZE_HORZ") ||
               Contains(actions, "_NET_WM_ACTION_MAXIMIZE_VERT"));
  EXPECT_EQ(Contains(actions, "_NET_WM_ACTION_MINIMIZE"), keepsMinimise);
}

void E2eTest::RefuseTimers(bool refuse) {
  const auto path = Scratch() / "refuse-timers";
  if (refuse) {
    std::ofstream(path).put('\n');
  } else {
    std::filesystem::remove(path);
  }
}

std::vector<std::string> E2eTest::RecordedText() {
  std::vector<std::string> lines;
  std::ifstream in(Scratch() / "text");
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string E2eTest::CopyAs(const Program& program, const std::string& fileName) {
  const auto target = Scratch() / fileName;
  std::filesystem::copy_file(program.executable, target);
  return target.string();
}

std::string E2eTest::LinkAs(const Program& program, const std::string& fileName) {
  const auto link = Scratch() / fileName;
  std::filesystem::create_symlink(program.executable, link);
  return link.string();
}

std::string Joined(const std::vector<std::string>& lines) {
  std::ostringstream out;
  for (const auto& line : lines) out << "\n  | " << line;
  return out.str();
}

bool Contains(const std::vector<std::string>& items, const std::string& item) {
  return std::find(items.begin(), items.end(), item) != items.end();
}

}  // namespace e2e
