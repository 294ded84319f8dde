// start_with.exe DLL PROGRAM: starts the program, loads the DLL into it once the program has
// finished starting (its first message loop waits for input), prints "loaded", and ends with the
// program's exit code. Tests use it to put a stand-in for a system function into a real .exe, as
// LD_PRELOAD does on Linux; anything that goes wrong is said on stderr and ends it with 2.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr DWORD kPatienceMs = 60'000;

int Fail(const char* what, const char* subject) {
  std::fprintf(stderr, "start_with: %s %s (error %lu)\n", what, subject, GetLastError());
  return 2;
}

// Runs LoadLibraryA(dll) on a thread of the program's own. True once the DLL is in.
bool LoadInto(HANDLE process, const char* dll) {
  const SIZE_T size = std::strlen(dll) + 1;
  void* remote = VirtualAllocEx(process, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  if (remote == nullptr) return false;
  bool loaded = false;
  // kernel32 lies at the same address in every process of a session, so ours is the program's.
  const auto load = reinterpret_cast<LPTHREAD_START_ROUTINE>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "LoadLibraryA")));
  if (load != nullptr && WriteProcessMemory(process, remote, dll, size, nullptr)) {
    if (HANDLE thread = CreateRemoteThread(process, nullptr, 0, load, remote, 0, nullptr)) {
      DWORD module = 0;
      // The thread's exit code is the module handle's low half: 0 only when the load failed.
      loaded = WaitForSingleObject(thread, kPatienceMs) == WAIT_OBJECT_0 &&
               GetExitCodeThread(thread, &module) && module != 0;
      CloseHandle(thread);
    }
  }
  VirtualFreeEx(process, remote, 0, MEM_RELEASE);
  return loaded;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: start_with.exe DLL PROGRAM\n");
    return 2;
  }
  const char* dll = argv[1];
  const char* program = argv[2];
  std::string commandLine = std::string("\"") + program + "\"";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  if (!CreateProcessA(program, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &started)) {
    return Fail("could not start", program);
  }
  CloseHandle(started.hThread);
  const bool idle = WaitForInputIdle(started.hProcess, kPatienceMs) == 0;
  if (!idle || !LoadInto(started.hProcess, dll)) {
    const int code =
        Fail(idle ? "could not load" : "never waited for input:", idle ? dll : program);
    TerminateProcess(started.hProcess, 2);
    CloseHandle(started.hProcess);
    return code;
  }
  std::printf("loaded\n");
  std::fflush(stdout);
  WaitForSingleObject(started.hProcess, INFINITE);
  DWORD code = 2;
  GetExitCodeProcess(started.hProcess, &code);
  CloseHandle(started.hProcess);
  return static_cast<int>(code);
}
