#pragma once

// What an event loop offers a source of input it does not know: it watches a descriptor and,
// whenever the descriptor is readable, calls back with it. FLTK's loop (Fl::add_fd) and the
// Wayland backend's own poll loop both offer it, so the kernel timers are one piece of code on
// either loop.
class DescriptorWatch {
 public:
  using Readable = void (*)(int fd, void* data);

  // At most one watch per descriptor: a second Add for the same descriptor replaces the first.
  virtual void Add(int fd, Readable readable, void* data) = 0;
  // Once this returns, the callback is never called again for this descriptor, even for a
  // readiness the loop has already seen; the descriptor may then be closed and its number reused.
  virtual void Remove(int fd) = 0;

 protected:
  ~DescriptorWatch() = default;
};
