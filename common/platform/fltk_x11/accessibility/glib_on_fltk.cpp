#include "platform/fltk_x11/accessibility/glib_on_fltk.h"

#include <FL/Fl.H>

#include <algorithm>

namespace {

int FltkEvents(gushort glibEvents) {
  int when = 0;
  if ((glibEvents & (G_IO_IN | G_IO_PRI | G_IO_HUP)) != 0) when |= FL_READ;
  if ((glibEvents & G_IO_OUT) != 0) when |= FL_WRITE;
  if ((glibEvents & G_IO_ERR) != 0) when |= FL_EXCEPT;
  return when;
}

bool SameWatch(const std::vector<GPollFD>& a, const std::vector<GPollFD>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const GPollFD& x, const GPollFD& y) {
    return x.fd == y.fd && x.events == y.events;
  });
}

}  // namespace

GlibOnFltk::GlibOnFltk() : context_(g_main_context_default()) {
  // Owning the context keeps other threads' sources from waking a loop that is not GLib's.
  acquired_ = g_main_context_acquire(context_) != FALSE;
  Fl::add_check(&GlibOnFltk::BeforeWait, this);
  Watch();
}

GlibOnFltk::~GlibOnFltk() {
  Fl::remove_check(&GlibOnFltk::BeforeWait, this);
  Fl::remove_timeout(&GlibOnFltk::OnTimeout, this);
  Unwatch();
  if (acquired_) g_main_context_release(context_);
}

// prepare and query start every round; check and dispatch end it. A round is open from here until
// Dispatch, whichever FLTK event comes first.
void GlibOnFltk::Prepare() {
  if (prepared_) return;
  g_main_context_prepare(context_, &priority_);
  fds_.resize(8);
  for (;;) {
    const gint needed = g_main_context_query(context_, priority_, &timeoutMs_, fds_.data(),
                                             static_cast<gint>(fds_.size()));
    if (static_cast<std::size_t>(needed) <= fds_.size()) {
      fds_.resize(static_cast<std::size_t>(needed));
      break;
    }
    fds_.resize(static_cast<std::size_t>(needed));
  }
  prepared_ = true;
}

// FLTK's own wait was the poll: what is ready now is read without waiting.
void GlibOnFltk::Dispatch() {
  Prepare();
  for (GPollFD& fd : fds_) fd.revents = 0;
  g_poll(fds_.data(), static_cast<guint>(fds_.size()), 0);
  const bool ready =
      g_main_context_check(context_, priority_, fds_.data(), static_cast<gint>(fds_.size()));
  prepared_ = false;
  if (ready) g_main_context_dispatch(context_);
}

void GlibOnFltk::Watch() {
  Prepare();
  if (!SameWatch(fds_, watched_)) {
    Unwatch();
    for (const GPollFD& fd : fds_) {
      const int when = FltkEvents(fd.events);
      if (when != 0) Fl::add_fd(fd.fd, when, &GlibOnFltk::OnReady, this);
    }
    watched_ = fds_;
  }
  // A new round may bring a new deadline; the old one-shot is dropped either way.
  if (timeoutArmed_) Fl::remove_timeout(&GlibOnFltk::OnTimeout, this);
  timeoutArmed_ = timeoutMs_ >= 0;
  if (timeoutArmed_) Fl::add_timeout(timeoutMs_ / 1000.0, &GlibOnFltk::OnTimeout, this);
}

void GlibOnFltk::Unwatch() {
  for (const GPollFD& fd : watched_) Fl::remove_fd(fd.fd);
  watched_.clear();
}

void GlibOnFltk::OnReady(int, void* self) {
  static_cast<GlibOnFltk*>(self)->Dispatch();
}

void GlibOnFltk::OnTimeout(void* self) {
  auto* loop = static_cast<GlibOnFltk*>(self);
  loop->timeoutArmed_ = false;
  loop->Dispatch();
}

// Sources added since the last round began (by the bridge, from a call out of FLTK's loop) are
// not in that round's answer: the round is closed here, whatever it has ready done, and a fresh one
// says what to wait for.
void GlibOnFltk::BeforeWait(void* self) {
  auto* loop = static_cast<GlibOnFltk*>(self);
  loop->Dispatch();
  loop->Watch();
}
