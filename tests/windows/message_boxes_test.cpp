// Error boxes raised by handlers: timers keep ticking beneath a box, a handler can fail again and
// open another box on top of it, and the program's windows stay disabled until the last box is
// closed.
#include "platform/win32/message_boxes.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "loop_rig.h"

namespace windows_test {
namespace {

HWND BoxSaying(const wchar_t* caption) {
  return FindWindowW(L"#32770", caption);
}

// A timer's handler opens the first box; a tick under it opens the second; ticks under the second
// close it, then ticks under the first close that one. What each step saw is noted.
TEST(ErrorBoxes, TimersTickBeneathNestedBoxesAndTheProgramWaitsForTheLastOne) {
  HWND form = CreateWindowExW(0, L"STATIC", L"Form", WS_OVERLAPPEDWINDOW, 10, 10, 200, 100, nullptr,
                              nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(form, nullptr);
  ShowWindow(form, SW_SHOWNA);
  Win32MessageBoxes boxes;
  WaitableTimerService timers;
  Log log;
  int depth = 0;
  const auto show = [&](const char* caption) {
    ++depth;
    log.Add(std::string("open ") + caption);
    boxes.ShowError(caption, "failed");
    log.Add(std::string("closed ") + caption);
    --depth;
  };
  bool formDisabledUnderBoth = false;
  bool firstDisabledUnderSecond = false;
  bool formDisabledUnderFirstAlone = false;
  timers.Arm(5, [&] {
    log.Add("tick");
    if (log.Times("open first").empty()) {
      show("first");
      EXPECT_TRUE(IsWindowEnabled(form)) << "the form stayed disabled after the last box";
      PostQuitMessage(0);
      return;
    }
    HWND first = BoxSaying(L"first");
    HWND second = BoxSaying(L"second");
    if (depth == 1 && first != nullptr && log.Times("open second").empty()) {
      show("second");  // a handler fails again under the first box
    } else if (depth == 2 && second != nullptr && IsWindowVisible(second)) {
      formDisabledUnderBoth = !IsWindowEnabled(form);
      firstDisabledUnderSecond = first != nullptr && !IsWindowEnabled(first);
      PostMessageW(second, WM_COMMAND, IDOK, 0);
    } else if (depth == 1 && !log.Times("closed second").empty() && first != nullptr) {
      formDisabledUnderFirstAlone = !IsWindowEnabled(form);
      PostMessageW(first, WM_COMMAND, IDOK, 0);
    }
  });
  const double start = NowMs();
  ASSERT_EQ(RunLoop(), 0) << log.Describe(start);
  EXPECT_TRUE(formDisabledUnderBoth) << "the form was enabled while two boxes were up";
  EXPECT_TRUE(firstDisabledUnderSecond) << "the older box could be answered under the newer one";
  EXPECT_TRUE(formDisabledUnderFirstAlone) << "the form came back with the inner box";
  // Ticks came beneath each box.
  const auto ticksBetween = [&](double from, double to) {
    int n = 0;
    for (double t : log.Times("tick")) n += t > from && t < to;
    return n;
  };
  EXPECT_GE(ticksBetween(log.Times("open second").front(), log.Times("closed second").front()), 1)
      << log.Describe(start);
  EXPECT_GE(ticksBetween(log.Times("closed second").front(), log.Times("closed first").front()), 1)
      << log.Describe(start);
  DestroyWindow(form);
}

}  // namespace
}  // namespace windows_test
