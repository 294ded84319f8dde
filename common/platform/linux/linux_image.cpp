#include "platform/linux/linux_image.h"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include "rules/title.h"

namespace {

std::optional<std::string> RunningFile() {
  char path[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path);
  if (n <= 0 || static_cast<std::size_t>(n) >= sizeof path) return std::nullopt;
  std::string running(path, static_cast<std::size_t>(n));
  // A file replaced while it runs (a package upgrade) is still the program's file.
  const std::string deleted = " (deleted)";
  if (running.ends_with(deleted)) running.resize(running.size() - deleted.size());
  return running;
}

}  // namespace

std::string LinuxImage::ExecutablePath(const std::string& argv0) const {
  return RunningFile().value_or(argv0);
}

std::optional<CodeLocation> LinuxImage::Locate(const void* address) const {
  Dl_info info{};
  if (dladdr(address, &info) == 0) return std::nullopt;
  CodeLocation where{.offset = reinterpret_cast<std::uintptr_t>(address) -
                               reinterpret_cast<std::uintptr_t>(info.dli_fbase)};
  // The loader leaves the main program's name empty; only a shared library names itself.
  if (info.dli_fname != nullptr && info.dli_fname[0] != '\0') {
    where.module = FileNameOf(info.dli_fname);
  } else if (const auto running = RunningFile()) {
    where.module = FileNameOf(*running);
  } else {
    return std::nullopt;
  }
  return where;
}
