// An error box does not stop the lamp: the system refuses the alternating flasher a timer while it
// runs, the box "Not enough timers available." comes up, and beneath it the lamp goes on turning
// green and red. The refusal is put into the real Quorvel.exe from outside (start_with.exe and
// timer_refusal.dll, tests/windows/injection), as the Linux tier preloads timerfd_refusal.
#include <unistd.h>

#include <fstream>

#include "wine_program.h"

namespace wine_e2e {
namespace {

using AlternatingFlasher = WineProgramTest;

// Wine maps its drive Z: to the root of the Unix file system.
std::string OnDriveZ(const std::string& unixPath) {
  return "Z:" + unixPath;
}

TEST_F(AlternatingFlasher, TheLampGoesOnAlternatingWhileAnErrorBoxIsUp) {
  const Program& program = kAlternatingFlasher;
  const std::string refusalSwitch = Scratch() + "/refuse-timers";
  process_ = std::make_unique<support::Process>(support::Launch{
      .path = WINE_RUN,
      .args = {WINE_PREFIX, START_WITH_EXE, OnDriveZ(TIMER_REFUSAL_DLL), OnDriveZ(program.exe)},
      .env = {{"TIMER_REFUSAL_SWITCH", OnDriveZ(refusalSwitch)}}});
  WindowId form = WaitForForm(program);
  ASSERT_NE(form, 0u);
  ASSERT_TRUE(WaitUntil([&] { return process_->Stdout().find("loaded") != std::string::npos; }))
      << "the refusal was never put into the program: " << Told(*process_);

  // The box comes up in the middle of the screen, where the form opens: the form goes to the left
  // first, so that the lamp stays in view.
  const Rect opened = *screen_.Client(form);
  const Point caption{opened.x + opened.w / 3, opened.y + program.frame.top - 9};
  screen_.Press(caption);
  screen_.MoveTo({caption.x - opened.x, caption.y});
  screen_.Release();
  ASSERT_TRUE(WaitUntil([&] {
    const auto now = screen_.Client(form);
    return now && now->x < opened.x / 2;
  })) << "the form was never moved to the left";
  const Point lamp = OnScreen(form, program, program.lamp);

  screen_.Key("space");
  ASSERT_TRUE(WaitUntil([&] { return screen_.Pixel(lamp) == kGreen; })) << "never green";
  // The next red re-arms the green timer, which the system refuses: the box comes up.
  std::ofstream(refusalSwitch).put('1');
  ASSERT_TRUE(WaitUntil([&] { return !screen_.Named(program.title).empty(); }))
      << "no error box came up; the program: " << Told(*process_);
  ASSERT_EQ(unlink(refusalSwitch.c_str()), 0);

  const double boxUp = NowMs();
  const auto history = Watch(lamp, boxUp, [](const std::vector<Seen>& h) { return h.size() >= 5; });
  EXPECT_FALSE(screen_.Named(program.title).empty()) << "the box went away by itself";
  ASSERT_GE(history.size(), 5u) << "the lamp stopped under the box: " << Describe(history);
  // Green and red by turns while the box is up. How far apart they are is not judged here: on a
  // machine this busy the screen can show a change a few hundred milliseconds after the program
  // made it, which moves one change towards the next; the timers' schedule is proved on their own
  // clock by the Windows tier's timer tests.
  for (std::size_t i = 1; i < history.size(); ++i) {
    EXPECT_TRUE(history[i].colour == kGreen || history[i].colour == kRed) << Describe(history);
  }

  // Each box closed by its close box, as OK would (a second refusal may have come before the
  // switch was off), then the form.
  for (int closed = 0; closed < 5; ++closed) {
    const std::vector<WindowId> boxes = screen_.Named(program.title);
    if (boxes.empty()) break;
    screen_.Close(boxes.front());
    ASSERT_TRUE(WaitUntil([&] { return !screen_.Viewable(boxes.front()); }))
        << "the box would not close";
  }
  EXPECT_TRUE(screen_.Named(program.title).empty()) << "boxes kept coming";
  CloseAndExpectExit(form, 0);
}

}  // namespace
}  // namespace wine_e2e
