// Loaded into a program under test (by start_with.exe), this makes the system refuse new waitable
// timers on demand: CreateWaitableTimerExW fails with ERROR_NO_SYSTEM_RESOURCES, as when the
// system has no timer left, for as long as the file named by TIMER_REFUSAL_SWITCH exists. The test
// flips the switch from outside, so it needs no knowledge of how many timers the program arms
// along the way. The Windows counterpart of the Linux tier's timerfd_refusal preload.
//
// Windows has no preloading, so the DLL points the program's own import of the function at its
// stand-in when it is loaded; the program itself carries nothing for the test.
#include <windows.h>

#include <cstring>

namespace {

using CreateTimerEx = HANDLE(WINAPI*)(LPSECURITY_ATTRIBUTES, LPCWSTR, DWORD, DWORD);

// The system's function, as the program's import table held it.
CreateTimerEx real = nullptr;

bool Refusing() {
  wchar_t path[MAX_PATH];
  const DWORD length = GetEnvironmentVariableW(L"TIMER_REFUSAL_SWITCH", path, MAX_PATH);
  return length > 0 && length < MAX_PATH && GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
}

HANDLE WINAPI RefusableCreate(LPSECURITY_ATTRIBUTES attributes, LPCWSTR name, DWORD flags,
                              DWORD access) {
  if (Refusing()) {
    SetLastError(ERROR_NO_SYSTEM_RESOURCES);
    return nullptr;
  }
  return real(attributes, name, flags, access);
}

// Finds the program's import of CreateWaitableTimerExW by its name and puts ours in its slot.
bool HookProgramsImport() {
  auto* base = reinterpret_cast<BYTE*>(GetModuleHandleW(nullptr));
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& imports =
      nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (imports.VirtualAddress == 0) return false;
  for (auto* dll = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
       dll->Name != 0; ++dll) {
    if (dll->OriginalFirstThunk == 0) continue;  // no names to go by
    auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + dll->OriginalFirstThunk);
    auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + dll->FirstThunk);
    for (; names->u1.AddressOfData != 0; ++names, ++slots) {
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
      const auto* byName =
          reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
      if (std::strcmp(reinterpret_cast<const char*>(byName->Name), "CreateWaitableTimerExW") != 0) {
        continue;
      }
      DWORD protection = 0;
      if (!VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, PAGE_READWRITE,
                          &protection)) {
        return false;
      }
      real = reinterpret_cast<CreateTimerEx>(slots->u1.Function);
      // One aligned pointer-sized store: a call through the slot meanwhile sees either function.
      slots->u1.Function = reinterpret_cast<ULONG_PTR>(&RefusableCreate);
      VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, protection, &protection);
      return true;
    }
  }
  return false;
}

}  // namespace

// A program that does not import the function cannot be made to refuse: the load fails, and
// start_with.exe says so.
extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) return HookProgramsImport() ? TRUE : FALSE;
  return TRUE;
}
