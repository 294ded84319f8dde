// Minimised and restored as a Windows user does it, the random flasher's form leaves the screen
// with the application and comes back active, the keyboard focus on Run again.
#include "wine_program.h"

namespace wine_e2e {
namespace {

using RandomFlasher = WineProgramTest;

TEST_F(RandomFlasher, MinimiseHidesTheFormAndAfterRestoreSpacePressesRun) {
  const Program& program = kRandomFlasher;
  Start(program.exe);
  WindowId form = WaitForForm(program);
  ASSERT_NE(form, 0u);

  // The system menu's Minimize, once the menu is open.
  const int windows = screen_.ViewableCount();
  screen_.KeyDown("Alt_L");
  screen_.Key("space");
  screen_.KeyUp("Alt_L");
  ASSERT_TRUE(WaitUntil([&] { return screen_.ViewableCount() > windows; }))
      << "the system menu never opened";
  screen_.Key("n");
  const std::optional<Rect> minimised = WaitForMinimised(program);
  ASSERT_TRUE(minimised);
  ASSERT_TRUE(WaitUntil([&] { return screen_.Named(program.caption).empty(); }))
      << "the form stayed on screen while the application was minimised";

  form = Restore(*minimised, program);
  ASSERT_NE(form, 0u);
  ASSERT_TRUE(WaitUntil([&] { return screen_.Focused() == form; }))
      << "the restored form never became active: X focus on " << screen_.Focused() << ", form "
      << form;
  const Point lamp = OnScreen(form, program, program.lamp);
  const double pressed = NowMs();
  screen_.Key("space");
  const auto history = Watch(lamp, pressed, [](const std::vector<Seen>& h) {
    return h.size() >= 2 && h[1].colour == kLime;
  });
  ASSERT_GE(history.size(), 2u) << "Space did not press Run: " << Describe(history);
  EXPECT_EQ(history[1].colour, kLime) << Describe(history);
  CloseAndExpectExit(form, 0);
}

}  // namespace
}  // namespace wine_e2e
