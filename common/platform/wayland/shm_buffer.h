#pragma once

#include <cairo.h>
#include <wayland-client.h>

#include <memory>
#include <string>

#include "platform/wayland/region.h"

// A window's pixels in memory shared with the compositor, drawn with cairo. The compositor reads
// it from the commit that attached it until it releases it; meanwhile it is not drawn into.
class ShmBuffer {
 public:
  // width and height in the buffer's own pixels. Throws std::runtime_error, saying what failed,
  // when the memory cannot be had or the compositor's pool cannot be made.
  ShmBuffer(wl_shm* shm, int width, int height);
  ~ShmBuffer();
  ShmBuffer(const ShmBuffer&) = delete;
  ShmBuffer& operator=(const ShmBuffer&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Busy() const { return busy_; }
  wl_buffer* Proxy() const { return buffer_; }
  cairo_surface_t* Surface() const { return surface_; }

  // Attached to a commit: the compositor has it until it releases it.
  void Lend() { busy_ = true; }
  // What changed in the window since this buffer was last brought up to date, in logical pixels.
  Region& Stale() { return stale_; }

 private:
  static void OnRelease(void* data, wl_buffer* buffer);

  int width_;
  int height_;
  std::size_t size_ = 0;
  void* pixels_ = nullptr;
  wl_buffer* buffer_ = nullptr;
  cairo_surface_t* surface_ = nullptr;
  bool busy_ = false;
  Region stale_;
};
