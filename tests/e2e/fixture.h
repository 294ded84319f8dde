#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "desktop.h"
#include "process.h"
#include "programs.h"
#include "screen.h"
#include "wait.h"

namespace e2e {

struct StartOptions {
  std::string executable;                  // defaults to the program's own
  bool recordText = false;                 // preload the text recorder (see RecordedText)
  bool timerSwitch = false;                // preload the timer refusal, switched by RefuseTimers
  bool refuseFromStart = false;            // the same, with the switch on from the start
  bool stderrClosed = false;               // started with descriptor 2 closed, as some launchers do
  std::map<std::string, std::string> env;  // more of the program's environment
  std::vector<std::string> unsetEnv;       // left out of the program's environment
};

// One test's desktop, the programs it started and a scratch directory; all of it goes when the
// test ends, whatever its outcome.
class E2eTest : public testing::Test {
 protected:
  ~E2eTest() override;
  // A failed test also says what became of the desktop: a window manager that went away midway
  // shows only here.
  void TearDown() override;

  // Starts Xvfb and the window manager (openbox unless UseWindowManager chose another). Tests that
  // need no other screen let Start do it.
  void StartDesktop(int width = 1280, int height = 1024, int pixelsPerInch = 96);
  void StartDesktop(const ScreenOptions& screen);
  // nullopt: a bare X server, where a test may start a manager later.
  void UseWindowManager(const std::optional<std::string>& name) { windowManager_ = name; }
  // A Wayland compositor and its Xwayland in place of the X server and window manager.
  void UseCompositor(const CompositorOptions& compositor) { compositor_ = compositor; }
  Screen& screen() { return *screen_; }
  Desktop& desktop() { return *desktop_; }
  std::filesystem::path Scratch();

  Process& Start(const Program& program, const StartOptions& options = {});
  // The program's window with this caption, once the window manager manages it; 0 if it never
  // appears (the failure is recorded).
  WindowId WaitForWindow(Process& process, const std::string& caption);
  // Waits until the window manager has framed the form, the program has moved it to its place,
  // and it has drawn itself: only then does a click land where the user sees the button.
  WindowId WaitForForm(Process& process, const Program& program);

  // The program started, and its form once WaitForForm has found it ready.
  struct Opened {
    Process& program;
    WindowId form;
  };
  // A form that never shows ends the test there, WaitForForm having said what it saw: nothing
  // after it could be judged.
  Opened Open(const Program& program, const StartOptions& options = {});

  bool WaitForLamp(WindowId form, const Program& program, Rgb colour,
                   std::chrono::milliseconds timeout = kPatience);
  // After Run: green first, then red and green in turn, half a second each, judged from the screen.
  void ExpectAlternatesOnTime(WindowId form, const Program& program);
  // Presses OK in an error box with the mouse, once the box has drawn itself where it stays.
  void PressOk(WindowId box);
  // With timers refused, Run shows the refusal in a box captioned with the title; after OK, Run
  // with timers granted starts the lamp (the alternating flasher's second timer, never reached
  // when the first was refused, starts too), and closing the form ends the program with exit code
  // 0. The program must have been started with recordText and timerSwitch.
  void ExpectRefusalBoxThenGoesOnAndClosesWithZero(Process& program, WindowId form,
                                                   const Program& p);
  // A desktop that publishes what the user may do with a window (_NET_WM_ALLOWED_ACTIONS) offers
  // on the tool window's frame closing and moving, neither resizing nor maximising, and minimising
  // only where it keeps that for every window. One that publishes nothing must not start to, nor
  // one that publishes them stop: each is held to what it is known to do.
  void ExpectToolWindowActions(WindowId form, bool published, bool keepsMinimise);
  // Whether a click now lands where the window shows. A compositor may move a window a moment
  // after it has mapped it.
  virtual bool ShownWhereKept(WindowId) { return true; }

  void RefuseTimers(bool refuse);
  // Every line of text the program has drawn so far (with recordText).
  std::vector<std::string> RecordedText();

  // Copies a program's executable under another file name in the scratch directory.
  std::string CopyAs(const Program& program, const std::string& fileName);
  // Makes a symbolic link to a program's executable in the scratch directory.
  std::string LinkAs(const Program& program, const std::string& fileName);

 private:
  std::optional<std::string> windowManager_ = "openbox";
  std::optional<CompositorOptions> compositor_;
  std::optional<std::filesystem::path> scratch_;
  std::unique_ptr<Desktop> desktop_;
  std::unique_ptr<Screen> screen_;
  std::vector<std::unique_ptr<Process>> processes_;  // declared last: they end first
};

// Lines of text, one per line and indented, for failure messages.
std::string Joined(const std::vector<std::string>& lines);

// Whether a line of drawn text, or an atom's name, is among them.
bool Contains(const std::vector<std::string>& items, const std::string& item);

}  // namespace e2e
