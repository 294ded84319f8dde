#include "platform/win32/win32_image.h"

#include <windows.h>

#include "platform/win32/wide.h"
#include "rules/title.h"

namespace {

// A module's full file name; nothing when the system cannot say. Paths may be longer than
// MAX_PATH, so the buffer grows until the name fits.
std::optional<std::string> ModuleFileName(HMODULE module) {
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(module, name.data(), static_cast<DWORD>(name.size()));
    if (n == 0) return std::nullopt;
    if (n < name.size()) {
      name.resize(n);
      return Narrow(name);
    }
    if (name.size() >= 32768) return std::nullopt;  // the longest path Windows has
    name.resize(name.size() * 2);
  }
}

}  // namespace

std::string Win32Image::ExecutablePath(const std::string& argv0) const {
  return ModuleFileName(nullptr).value_or(argv0);
}

std::optional<CodeLocation> Win32Image::Locate(const void* address) const {
  HMODULE module = nullptr;
  // UNCHANGED_REFCOUNT: the module is only named, not held.
  if (!GetModuleHandleExW(
          GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
          static_cast<LPCWSTR>(address), &module)) {
    return std::nullopt;
  }
  const auto path = ModuleFileName(module);
  if (!path) return std::nullopt;
  // A module's handle is its base address.
  return CodeLocation{.module = FileNameOf(*path, PathSyntax::Windows),
                      .offset = reinterpret_cast<std::uintptr_t>(address) -
                                reinterpret_cast<std::uintptr_t>(module)};
}
