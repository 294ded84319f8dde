#pragma once

#include "components/program_image.h"

// The program's files as Windows knows them: the module handles of the running process.
class Win32Image final : public ProgramImage {
 public:
  std::string ExecutablePath(const std::string& argv0) const override;
  std::optional<CodeLocation> Locate(const void* address) const override;
};
