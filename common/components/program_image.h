#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Where a piece of the program's code lives: the file name of the module that holds it (the
// executable or a library), and the code's offset from the module's start.
struct CodeLocation {
  std::string module;
  std::uintptr_t offset = 0;
};

// What the system can say about the program's own files. How it says it is the platform's
// business: /proc and the dynamic loader on Linux, the module handles on Windows.
class ProgramImage {
 public:
  virtual ~ProgramImage() = default;

  // The file that runs, whatever name it was started by: a link, or an argv[0] of the launcher's
  // choosing, names something else. argv0 only where the system cannot say.
  virtual std::string ExecutablePath(const std::string& argv0) const = 0;
  // The module holding the code at address; nothing when the system cannot tell.
  virtual std::optional<CodeLocation> Locate(const void* address) const = 0;
};
