/*
 * Makes one pixel buffer that the program and the compositor share: anonymous memory is mapped
 * here for cairo to draw into, and handed over as a pool from which the compositor's buffer is
 * cut. Toplevel marks the buffer busy when it commits it, and the release event makes it free to
 * draw into again.
 */
#include "platform/wayland/shm_buffer.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace {

std::string SystemError(const std::string& what) {
  return what + " (" + std::strerror(errno) + ")";
}

}  // namespace

ShmBuffer::ShmBuffer(wl_shm* shm, int width, int height) : width_(width), height_(height) {
  // The stride is 0 or less for a width cairo cannot take. For 100x50 pixels it is 400 bytes, 4 to
  // a pixel, and the size is 20000.
  const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, width);
  if (stride <= 0 || height <= 0) {
    throw std::runtime_error("no buffer can be " + std::to_string(width) + "x" +
                             std::to_string(height) + " pixels");
  }
  size_ = static_cast<std::size_t>(stride) * static_cast<std::size_t>(height);
  const int fd = memfd_create("quorvel-window", MFD_CLOEXEC);
  if (fd < 0) throw std::runtime_error(SystemError("cannot make the window's shared memory"));
  if (ftruncate(fd, static_cast<off_t>(size_)) != 0) {
    close(fd);
    throw std::runtime_error(SystemError("cannot size the window's shared memory"));
  }
  pixels_ = mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (pixels_ == MAP_FAILED) {
    pixels_ = nullptr;
    close(fd);
    throw std::runtime_error(SystemError("cannot map the window's shared memory"));
  }
  // The pool is only needed to carve the one buffer out of it; the buffer keeps the memory.
  wl_shm_pool* pool = wl_shm_create_pool(shm, fd, static_cast<std::int32_t>(size_));
  // The mapping and the pool each keep the memory without this descriptor.
  close(fd);
  // cairo's RGB24 is the compositor's XRGB8888, which every compositor takes: an opaque window.
  buffer_ = wl_shm_pool_create_buffer(pool, 0, width, height, stride, WL_SHM_FORMAT_XRGB8888);
  wl_shm_pool_destroy(pool);
  static const wl_buffer_listener kBuffer{&OnRelease};
  wl_buffer_add_listener(buffer_, &kBuffer, this);
  surface_ = cairo_image_surface_create_for_data(static_cast<unsigned char*>(pixels_),
                                                 CAIRO_FORMAT_RGB24, width, height, stride);
  // cairo reports a failure through an error surface, not null. The destructor does not run when
  // the constructor throws, so what was made so far is undone here.
  if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
    const std::string why = cairo_status_to_string(cairo_surface_status(surface_));
    cairo_surface_destroy(surface_);
    wl_buffer_destroy(buffer_);
    munmap(pixels_, size_);
    throw std::runtime_error("cairo cannot draw into the window's buffer (" + why + ")");
  }
}

ShmBuffer::~ShmBuffer() {
  // The surface goes before the mapping that holds its pixels.
  cairo_surface_destroy(surface_);
  wl_buffer_destroy(buffer_);
  munmap(pixels_, size_);
}

void ShmBuffer::OnRelease(void* data, wl_buffer*) {
  static_cast<ShmBuffer*>(data)->busy_ = false;
}
