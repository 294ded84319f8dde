#include "platform/win32/message_boxes.h"

#include <windows.h>

#include "platform/win32/wide.h"

namespace {

void ShowStopBox(const std::string& caption, const std::string& text) {
  HWND active = GetActiveWindow();
  // No owner, task-modal: every window of the thread is disabled while the box is up.
  MessageBoxW(nullptr, Widen(text).c_str(), Widen(caption).c_str(),
              MB_OK | MB_ICONSTOP | MB_TASKMODAL);
  if (active != nullptr && IsWindow(active) && IsWindowEnabled(active)) SetActiveWindow(active);
}

}  // namespace

void Win32MessageBoxes::ShowError(const std::string& caption, const std::string& text) {
  ShowStopBox(caption, text);
}

void Win32MessageBoxes::ShowErrorAndWait(const std::string& caption, const std::string& text) {
  ShowStopBox(caption, text);
}
