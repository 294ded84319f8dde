// The message loop serves window messages and timers together, and neither starves the other; a
// modal loop of the system's serves the timers as well as ours does.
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
  EXPECT_EQ(RunLoop(), 7) << log.Describe(start);
  EXPECT_EQ(log.Times("ping").size(), 2u) << log.Describe(start);
}

TEST(MessageLoop, AMessageFromAnotherThreadWakesALoopWithNoTimers) {
  WaitableTimerService timers;
  Log log;
  Receiver receiver(log);
  ASSERT_NE(receiver.Window(), nullptr) << "no message-only window: error " << GetLastError();
  const double start = NowMs();
  std::thread sender([hwnd = receiver.Window()] { PostMessageW(hwnd, kPing, 3, 0); });
  const int code = RunLoop();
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
  ASSERT_NE(RunLoop(), kGaveUp) << log.Describe(start);
  EXPECT_EQ(log.Times("ping").size(), 1u);
}

// MessageBoxW runs a loop of its own, as the system's move and size loop and its menus do, which
// knows nothing of our timers: their ticks still come, through the queue it dispatches.
TEST(MessageLoop, TicksComeWhileASystemModalLoopRuns) {
  WaitableTimerService timers;
  Log log;
  timers.Arm(5, [&] {
    if (!log.Times("box up").empty()) return;
    log.Add("box up");
    MessageBoxW(nullptr, L"modal", L"Loop test", MB_OK);
    log.Add("box closed");
    PostQuitMessage(0);
  });
  timers.Arm(7, [&] {
    log.Add("tick");
    if (log.Times("box up").empty() || !log.Times("box closed").empty()) return;
    if (log.Times("tick").size() >= 5) {
      HWND box = FindWindowW(L"#32770", L"Loop test");
      if (box != nullptr) PostMessageW(box, WM_COMMAND, IDOK, 0);
    }
  });
  const double start = NowMs();
  ASSERT_NE(RunLoop(), kGaveUp) << log.Describe(start);
  const double up = log.Times("box up").front();
  const double closed = log.Times("box closed").front();
  int under = 0;
  for (double t : log.Times("tick")) under += t > up && t < closed;
  EXPECT_GE(under, 3) << log.Describe(start);
}

// The lamp is repainted, and input taken, while a timer whose handler is slower than its period
// always has its next tick in the queue.
TEST(MessageLoop, PaintIsNotStarvedByATimerThatIsAlwaysDue) {
  WaitableTimerService timers;
  Log log;
  struct Painted {
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
      if (msg != WM_PAINT) return DefWindowProcW(hwnd, msg, wp, lp);
      PAINTSTRUCT ps;
      BeginPaint(hwnd, &ps);
      EndPaint(hwnd, &ps);
      reinterpret_cast<Log*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA))->Add("paint");
      return 0;
    }
  };
  WNDCLASSW wc{};
  wc.lpfnWndProc = &Painted::Proc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"QuorvelLoopTestPainted";
  RegisterClassW(&wc);
  HWND window = CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr,
                                wc.hInstance, nullptr);
  ASSERT_NE(window, nullptr) << "no window: error " << GetLastError();
  SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&log));
  ShowWindow(window, SW_SHOWNA);
  UpdateWindow(window);
  const double start = NowMs();
  timers.Arm(1, [&] {
    log.Add("busy");
    const std::size_t n = log.Times("busy").size();
    if (n == 3) {
      log.Add("invalidated");
      InvalidateRect(window, nullptr, FALSE);
    }
    const std::vector<double> paints = log.Times("paint");
    if (n > 3 && !paints.empty() && paints.back() > log.Times("invalidated").front()) {
      PostQuitMessage(0);
    }
    StallFor(3);
  });
  EXPECT_NE(RunLoop(), kGaveUp) << log.Describe(start);
  DestroyWindow(window);
}

}  // namespace
