#pragma once

#include <glib.h>

#include <vector>

// Serves GLib's default main context from FLTK's loop, as a GTK program's loop would serve it: the
// descriptors GLib asks to watch are watched with Fl::add_fd and its next timeout is a one-shot
// Fl::add_timeout, so the bridge's D-Bus traffic is handled as it arrives and nothing wakes the
// program otherwise. Just before FLTK waits, GLib's round is closed and a new one begun, since
// whatever ran meanwhile (an event sent, a reply awaited) may have added a source.
//
// One at a time, on the thread that runs FLTK's loop.
class GlibOnFltk {
 public:
  GlibOnFltk();
  ~GlibOnFltk();
  GlibOnFltk(const GlibOnFltk&) = delete;
  GlibOnFltk& operator=(const GlibOnFltk&) = delete;

 private:
  void Prepare();
  void Dispatch();
  void Watch();
  void Unwatch();

  static void OnReady(int fd, void* self);
  static void OnTimeout(void* self);
  static void BeforeWait(void* self);

  GMainContext* context_;
  bool acquired_ = false;
  bool prepared_ = false;
  bool timeoutArmed_ = false;
  gint priority_ = 0;
  gint timeoutMs_ = -1;
  std::vector<GPollFD> fds_;
  std::vector<GPollFD> watched_;
};
