#include "platform/win32/message_loop.h"

#include <windows.h>

int RunMessageLoop(const std::function<bool()>& ended) {
  for (;;) {
    if (ended && ended()) return 0;
    MSG msg;
    // The quit request too: the queue hands it out only when no posted message is left, which an
    // always-due timer may never allow.
    if (PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE))
      return static_cast<int>(msg.wParam);
    if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE | PM_QS_INPUT | PM_QS_PAINT)) {
      const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
      if (got == 0) return static_cast<int>(msg.wParam);
      // Only for a window handle or a message pointer that is not valid, which these never are;
      // should it come anyway, the program ends with the start-up failure's code.
      if (got == -1) return 1;
    }
    if (msg.message == WM_QUIT) return static_cast<int>(msg.wParam);
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}
