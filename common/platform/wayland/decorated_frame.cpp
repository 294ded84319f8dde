#include "platform/wayland/decorated_frame.h"

#include <libdecor.h>

#include "platform/wayland/client_frames.h"

std::unique_ptr<DecoratedFrame> DecoratedFrame::Map(ClientFrames& frames, wl_surface* surface,
                                                    const std::string& caption,
                                                    const std::string& appId, bool fixed,
                                                    const DecoratedFrame* parent,
                                                    Handlers handlers) {
  static libdecor_frame_interface kFrame{
      .configure = &OnConfigure,
      .close = &OnClose,
      .commit = &OnCommit,
      .dismiss_popup = [](libdecor_frame*, const char*, void*) {}};
  std::unique_ptr<DecoratedFrame> self(new DecoratedFrame(std::move(handlers)));
  self->frame_ = libdecor_decorate(frames.Context(), surface, &kFrame, self.get());
  if (self->frame_ == nullptr) return nullptr;
  libdecor_frame_set_title(self->frame_, caption.c_str());
  // The desktop entry's name, by which the desktop finds the program's icon and name.
  libdecor_frame_set_app_id(self->frame_, appId.c_str());
  if (fixed) {
    // libdecor 0.1.1 has no capability of its own for maximising: its frame offers it, and its
    // plugins draw the box for it, for a window that resizes. Without, libdecor asks the
    // compositor for the same least and most size, the client area's with the frame around it.
    libdecor_frame_unset_capabilities(
        self->frame_,
        static_cast<libdecor_capabilities>(LIBDECOR_ACTION_RESIZE | LIBDECOR_ACTION_MINIMIZE |
                                           LIBDECOR_ACTION_FULLSCREEN));
  }
  // A dialog over its parent: most compositors keep it above.
  if (parent != nullptr) libdecor_frame_set_parent(self->frame_, parent->frame_);
  self->mapped_ = true;
  libdecor_frame_map(self->frame_);
  return self;
}

DecoratedFrame::~DecoratedFrame() {
  if (frame_ != nullptr) libdecor_frame_unref(frame_);
}

// The configuration's size is the window's, frame and all; libdecor gives it as the client
// area's. A state libdecor commits with the size taken is what acknowledges the configure, and
// tells the compositor where the frame lies around the client area.
void DecoratedFrame::OnConfigure(libdecor_frame* frame, libdecor_configuration* configuration,
                                 void* data) {
  auto* self = static_cast<DecoratedFrame*>(data);
  ClientSize suggested;
  if (!libdecor_configuration_get_content_size(configuration, frame, &suggested.w, &suggested.h)) {
    suggested = {};
  }
  const ClientSize taken = self->handlers_.configure(suggested);
  libdecor_state* state = libdecor_state_new(taken.w, taken.h);
  libdecor_frame_commit(frame, state, configuration);
  if (!self->committed_) {
    self->committed_ = true;
    // libdecor 0.1.1 tells the compositor the least and most size before its plugin has put the
    // caption up, the first time: leaving the caption out, they are smaller than the window. Once
    // the frame stands, the same state tells them whole.
    libdecor_frame_commit(frame, state, nullptr);
  }
  libdecor_state_free(state);
}

void DecoratedFrame::OnClose(libdecor_frame*, void* data) {
  static_cast<DecoratedFrame*>(data)->handlers_.close();
}

// Before the window is mapped, its first commit is the map's own, after its title and name.
void DecoratedFrame::OnCommit(libdecor_frame*, void* data) {
  auto* self = static_cast<DecoratedFrame*>(data);
  if (self->mapped_) self->handlers_.commit();
}
