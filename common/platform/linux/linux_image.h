#pragma once

#include "components/program_image.h"

// The running file from /proc, code locations from the dynamic loader.
class LinuxImage final : public ProgramImage {
 public:
  std::string ExecutablePath(const std::string& argv0) const override;
  std::optional<CodeLocation> Locate(const void* address) const override;
};
