// Error boxes raised by handlers: the program's loop goes on while they are up, so timers keep
// ticking, a handler can fail again and open another box, and the program's window stays disabled
// until the last box is closed.
#include "platform/win32/message_boxes.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "loop_rig.h"

namespace windows_test {
namespace {

constexpr wchar_t kCaption[] = L"Box test";

// The error boxes up now, oldest first by their text.
std::vector<HWND> Boxes() {
  std::vector<HWND> found;
  EnumWindows(
      [](HWND w, LPARAM list) -> BOOL {
        wchar_t caption[64] = {};
        wchar_t cls[16] = {};
        GetWindowTextW(w, caption, 64);
        GetClassNameW(w, cls, 16);
        if (IsWindowVisible(w) && std::wstring(cls) == L"#32770" &&
            caption == std::wstring(kCaption)) {
          reinterpret_cast<std::vector<HWND>*>(list)->push_back(w);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

std::wstring TextOf(HWND box) {
  wchar_t text[64] = {};
  GetDlgItemTextW(box, 0xFFFF, text, 64);  // the message box's text is its static 0xFFFF
  return text;
}

HWND BoxSaying(const std::wstring& text) {
  for (HWND box : Boxes()) {
    if (TextOf(box) == text) return box;
  }
  return nullptr;
}

TEST(ErrorBoxes, TimersTickWhileBoxesAreUpAndTheOwnerWaitsForTheLastOne) {
  HWND owner = CreateWindowExW(0, L"STATIC", L"Owner", WS_OVERLAPPEDWINDOW, 10, 10, 200, 100,
                               nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(owner, nullptr);
  ShowWindow(owner, SW_SHOWNA);
  Win32MessageBoxes boxes([owner] { return owner; });
  WaitableTimerService timers;

  // A handler on a 5 ms timer drives the test, step by step, and notes what it saw.
  enum Step { kOpenFirst, kTickUnderFirst, kTickUnderBoth, kCloseFirst, kCloseSecond, kDone };
  Step step = kOpenFirst;
  int ticksInStep = 0;
  bool disabledUnderBoth = false;
  bool disabledUnderSecond = false;
  bool enabledAfterAll = false;
  Log log;
  timers.Arm(5, [&] {
    ++ticksInStep;
    const auto next = [&](Step s) {
      log.Add("step " + std::to_string(s));
      step = s;
      ticksInStep = 0;
    };
    switch (step) {
      case kOpenFirst:
        boxes.ShowError("Box test", "first");
        next(kTickUnderFirst);
        break;
      case kTickUnderFirst:
        // Three ticks while the first box is on screen: the box's own loop holds nothing back.
        if (BoxSaying(L"first") == nullptr) ticksInStep = 0;
        if (ticksInStep == 3) {
          boxes.ShowError("Box test", "second");
          next(kTickUnderBoth);
        }
        break;
      case kTickUnderBoth:
        if (Boxes().size() != 2) ticksInStep = 0;
        if (ticksInStep == 3) {
          disabledUnderBoth = !IsWindowEnabled(owner);
          PostMessageW(BoxSaying(L"first"), WM_COMMAND, IDOK, 0);
          next(kCloseFirst);
        }
        break;
      case kCloseFirst:
        if (boxes.OpenCount() == 1) {
          disabledUnderSecond = !IsWindowEnabled(owner);
          PostMessageW(BoxSaying(L"second"), WM_COMMAND, IDOK, 0);
          next(kCloseSecond);
        }
        break;
      case kCloseSecond:
        if (boxes.OpenCount() == 0) {
          enabledAfterAll = IsWindowEnabled(owner);
          next(kDone);
          PostQuitMessage(0);
        }
        break;
      case kDone:
        break;
    }
  });
  const double start = NowMs();
  EXPECT_EQ(RunLoop(), 0) << "gave up at step " << step << "; " << log.Describe(start);
  EXPECT_TRUE(disabledUnderBoth) << "the owner was enabled while two boxes were up";
  EXPECT_TRUE(disabledUnderSecond) << "the owner was enabled while the second box was up";
  EXPECT_TRUE(enabledAfterAll) << "the owner stayed disabled after the last box";
  DestroyWindow(owner);
}

}  // namespace
}  // namespace windows_test
