#include "platform/win32/system_error.h"

#include <windows.h>

#include "components/exceptions.h"
#include "platform/win32/wide.h"

namespace {

// The system's text for an error code, without the line break it ends with.
std::string SystemText(DWORD code) {
  wchar_t* text = nullptr;
  const DWORD n = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring wide = n != 0 ? std::wstring(text, n) : std::wstring();
  if (text != nullptr) LocalFree(text);
  while (!wide.empty() && (wide.back() == L'\n' || wide.back() == L'\r' || wide.back() == L' ' ||
                           wide.back() == L'.')) {
    wide.pop_back();
  }
  return Narrow(wide);
}

}  // namespace

void RaiseCreationFailure(const std::string& what) {
  const DWORD code = GetLastError();
  std::string message = "Cannot create " + what;
  // Some refusals (GDI's) leave no code behind.
  if (code != ERROR_SUCCESS) {
    const std::string reason = SystemText(code);
    message += reason.empty() ? " (system error " + std::to_string(code) + ")" : ": " + reason;
  }
  throw EOutOfResources(message);
}
