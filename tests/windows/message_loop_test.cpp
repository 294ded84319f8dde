// The message loop serves window messages and timers together, and neither starves the other.
// The window is message-only: it needs no display.
#include <windows.h>

#include <gtest/gtest.h>

#include <thread>

#include "loop_rig.h"
#include "platform/win32/message_loop.h"
#include "platform/win32/waitable_timer_service.h"

namespace {

using windows_test::kGaveUp;
using windows_test::Log;
using windows_test::NowMs;
using windows_test::RunLoop;
using windows_test::StallFor;

constexpr UINT kPing = WM_APP + 1;

// A message-only window that notes every kPing it is sent, and quits on the one whose wParam asks.
class Receiver {
 public:
  explicit Receiver(Log& log) : log_(log) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &Receiver::Proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"QuorvelLoopTestReceiver";
    RegisterClassW(&wc);  // fails harmlessly when an earlier test registered it
    hwnd_ = CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                            wc.hInstance, nullptr);
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  ~Receiver() { DestroyWindow(hwnd_); }
  Receiver(const Receiver&) = delete;
  Receiver& operator=(const Receiver&) = delete;

  HWND Window() const { return hwnd_; }

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<Receiver*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (message != kPing || self == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
    self->log_.Add("ping");
    if (wParam != 0) PostQuitMessage(static_cast<int>(wParam));
    return 0;
  }

  Log& log_;
  HWND hwnd_ = nullptr;
};

TEST(MessageLoop, DispatchesWindowMessagesAndReturnsTheQuitCode) {
  WaitableTimerService timers;
  Log log;
  Receiver receiver(log);
  ASSERT_NE(receiver.Window(), nullptr) << "no message-only window: error " << GetLastError();
  const double start = NowMs();
  PostMessageW(receiver.Window(), kPing, 0, 0);
  PostMessageW(receiver.Window(), kPing, 7, 0);
  EXPECT_EQ(RunLoop(timers), 7) << log.Describe(start);
  EXPECT_EQ(log.Times("ping").size(), 2u) << log.Describe(start);
}

TEST(MessageLoop, AMessageFromAnotherThreadWakesALoopWithNoTimers) {
  WaitableTimerService timers;
  Log log;
  Receiver receiver(log);
  ASSERT_NE(receiver.Window(), nullptr) << "no message-only window: error " << GetLastError();
  const double start = NowMs();
  std::thread sender([hwnd = receiver.Window()] { PostMessageW(hwnd, kPing, 3, 0); });
  const int code = RunLoop(timers);
  sender.join();
  EXPECT_EQ(code, 3) << log.Describe(start);
}

// A 1 ms timer whose handler takes 3 ms is due every time the loop looks. A message posted to the
// window and a second timer armed after it must still be served.
TEST(MessageLoop, ATimerThatIsAlwaysDueStarvesNeitherMessagesNorLaterTimers) {
  WaitableTimerService timers;
  Log log;
  Receiver receiver(log);
  ASSERT_NE(receiver.Window(), nullptr) << "no message-only window: error " << GetLastError();
  const auto quitWhenServed = [&] {
    if (!log.Times("ping").empty() && log.Times("later").size() >= 3) PostQuitMessage(0);
  };
  const double start = NowMs();
  timers.Arm(1, [&] {
    log.Add("busy");
    if (log.Times("busy").size() == 1) PostMessageW(receiver.Window(), kPing, 0, 0);
    StallFor(3);
    quitWhenServed();
  });
  timers.Arm(5, [&] {
    log.Add("later");
    quitWhenServed();
  });
  ASSERT_NE(RunLoop(timers), kGaveUp) << log.Describe(start);
  EXPECT_EQ(log.Times("ping").size(), 1u);
}

}  // namespace
