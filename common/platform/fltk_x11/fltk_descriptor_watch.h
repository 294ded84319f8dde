#pragma once

#include "platform/linux/descriptor_watch.h"

// Descriptors watched by FLTK's own loop, read-ready only.
class FltkDescriptorWatch final : public DescriptorWatch {
 public:
  void Add(int fd, Readable readable, void* data) override;
  void Remove(int fd) override;
};
