#include "platform/win32/message_loop.h"

#include <windows.h>

#include <stdexcept>
#include <string>

int RunMessageLoop(WaitableTimerService& timers) {
  HANDLE handles[WaitableTimerService::kMaxArmed];
  for (;;) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) return static_cast<int>(msg.wParam);
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }

    // The set is taken afresh each time round: handlers arm and disarm timers.
    const auto count = static_cast<DWORD>(timers.WaitHandles(handles));
    // MWMO_INPUTAVAILABLE: input that arrived while we were dispatching wakes us too, even if a
    // PeekMessage has already seen it.
    const DWORD woke =
        MsgWaitForMultipleObjectsEx(count, handles, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    if (woke < WAIT_OBJECT_0 + count) {
      timers.DeliverSignalled(woke - WAIT_OBJECT_0);
    } else if (woke == WAIT_FAILED) {
      throw std::runtime_error("MsgWaitForMultipleObjectsEx failed with system error " +
                               std::to_string(GetLastError()));
    }
    // WAIT_OBJECT_0 + count: messages, dispatched at the top.
  }
}
