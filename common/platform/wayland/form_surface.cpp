#include "platform/wayland/form_surface.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "platform/wayland/classic_look.h"
#include "rules/classic_frame.h"

namespace {

// Enough for the compositor to hold one buffer while the next is drawn and a third waits.
constexpr std::size_t kMostBuffers = 3;

bool Contains(const Rect& r, double x, double y) {
  return x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h;
}

}  // namespace

FormSurface::FormSurface(TForm& form, WaylandConnection& connection,
                         std::vector<FormSurface*>& live)
    : form_(form), connection_(connection), live_(live) {
  live_.push_back(this);
}

FormSurface::~FormSurface() {
  buffers_.clear();
  if (frame_ != nullptr) wl_callback_destroy(frame_);
  if (decoration_ != nullptr) zxdg_toplevel_decoration_v1_destroy(decoration_);
  if (toplevel_ != nullptr) xdg_toplevel_destroy(toplevel_);
  if (xdgSurface_ != nullptr) xdg_surface_destroy(xdgSurface_);
  if (surface_ != nullptr) wl_surface_destroy(surface_);
  std::erase(live_, this);
}

// The client area takes the size that the designed figures give it on the classic desktop's
// frame: a compositor draws a frame of its own size, or none, around it.
void FormSurface::Apply(const TForm::Design& design) {
  design_ = design;
  const ClientSize client =
      ClientOnClassicFrame(design.Width, design.Height, design.ClientWidth, design.ClientHeight,
                           design.BorderStyle == bsSizeable);
  width_ = client.w;
  height_ = client.h;
}

// The layout is in logical pixels at 96 per inch, which the compositor scales for its outputs:
// nothing to fit here.
void FormSurface::Realize() {}

void FormSurface::ShowAsMain(const std::string& title) {
  title_ = title;
  surface_ = wl_compositor_create_surface(connection_.Compositor());
  static const wl_surface_listener kSurface{&OnSurfaceEnter, &OnSurfaceLeave};
  wl_surface_add_listener(surface_, &kSurface, this);
  xdgSurface_ = xdg_wm_base_get_xdg_surface(connection_.Shell(), surface_);
  static const xdg_surface_listener kXdgSurface{&OnConfigure};
  xdg_surface_add_listener(xdgSurface_, &kXdgSurface, this);
  toplevel_ = xdg_surface_get_toplevel(xdgSurface_);
  static const xdg_toplevel_listener kToplevel{&OnToplevelConfigure, &OnClose};
  xdg_toplevel_add_listener(toplevel_, &kToplevel, this);
  xdg_toplevel_set_title(toplevel_, design_.Caption.c_str());
  // The desktop entry's name, by which the desktop finds the program's icon and name.
  xdg_toplevel_set_app_id(toplevel_, title.c_str());
  if (design_.BorderStyle != bsSizeable) {
    // Fixed: a compositor offers no resizing nor maximising for a window whose least and most
    // sizes are the same.
    xdg_toplevel_set_min_size(toplevel_, width_, height_);
    xdg_toplevel_set_max_size(toplevel_, width_, height_);
  }
  if (connection_.Decorations() != nullptr) {
    decoration_ =
        zxdg_decoration_manager_v1_get_toplevel_decoration(connection_.Decorations(), toplevel_);
    zxdg_toplevel_decoration_v1_set_mode(decoration_, ZXDG_TOPLEVEL_DECORATION_V1_MODE_SERVER_SIDE);
  }
  // A surface with no buffer asks for its first configure; the first paint follows it.
  wl_surface_commit(surface_);
}

void FormSurface::Add(PaintedControl& control) {
  controls_.push_back(&control);
}

void FormSurface::Remove(PaintedControl& control) {
  std::erase(controls_, &control);
  if (pointerHolder_ == &control) pointerHolder_ = nullptr;
}

void FormSurface::Invalidate(const Rect& r) {
  damage_.Add(r);
  for (const auto& buffer : buffers_) buffer->Stale().Add(r);
}

void FormSurface::PaintIfDue() {
  if (!configured_ || frame_ != nullptr || damage_.Empty()) return;
  ShmBuffer* buffer = nullptr;
  try {
    buffer = FreeBuffer();
  } catch (const std::runtime_error& e) {
    // Said once: the window stays as it was and the program goes on, its timers too.
    if (!reportedPaintFailure_) {
      std::fprintf(stderr, "%s: cannot draw the window \"%s\": %s.\n", title_.c_str(),
                   design_.Caption.c_str(), e.what());
      reportedPaintFailure_ = true;
    }
    damage_.Clear();
    return;
  }
  // Every buffer is still the compositor's: the release that frees one wakes the loop again.
  if (buffer == nullptr) return;
  Paint(*buffer);
  wl_surface_attach(surface_, buffer->Proxy(), 0, 0);
  for (const Rect& r : damage_.Rects()) {
    wl_surface_damage_buffer(surface_, r.x * scale_, r.y * scale_, r.w * scale_, r.h * scale_);
  }
  damage_.Clear();
  frame_ = wl_surface_frame(surface_);
  static const wl_callback_listener kFrame{&OnFrameDone};
  wl_callback_add_listener(frame_, &kFrame, this);
  wl_surface_commit(surface_);
  buffer->Lend();
}

ShmBuffer* FormSurface::FreeBuffer() {
  const int w = width_ * scale_;
  const int h = height_ * scale_;
  // Buffers of an old size are no use any more; one the compositor still holds goes once released.
  std::erase_if(buffers_,
                [&](const auto& b) { return !b->Busy() && (b->Width() != w || b->Height() != h); });
  for (const auto& buffer : buffers_) {
    if (!buffer->Busy() && buffer->Width() == w && buffer->Height() == h) return buffer.get();
  }
  if (buffers_.size() >= kMostBuffers) return nullptr;
  buffers_.push_back(std::make_unique<ShmBuffer>(connection_.Shm(), w, h));
  buffers_.back()->Stale().Add({0, 0, width_, height_});
  return buffers_.back().get();
}

void FormSurface::Paint(ShmBuffer& buffer) {
  cairo_t* cr = cairo_create(buffer.Surface());
  cairo_scale(cr, scale_, scale_);
  for (const Rect& r : buffer.Stale().Rects()) cairo_rectangle(cr, r.x, r.y, r.w, r.h);
  cairo_clip(cr);
  SetSourceColor(cr, design_.Color);
  cairo_paint(cr);
  const PaintedControl* focused = FocusedControl();
  for (PaintedControl* control : controls_) {
    if (control->Visible() && buffer.Stale().Intersects(control->Bounds())) {
      control->Paint(cr, control == focused);
    }
  }
  if (cairo_status(cr) != CAIRO_STATUS_SUCCESS && !reportedPaintFailure_) {
    std::fprintf(stderr, "%s: cannot draw the window \"%s\": %s.\n", title_.c_str(),
                 design_.Caption.c_str(), cairo_status_to_string(cairo_status(cr)));
    reportedPaintFailure_ = true;
  }
  cairo_destroy(cr);
  cairo_surface_flush(buffer.Surface());
  buffer.Stale().Clear();
}

void FormSurface::Resize(int w, int h, int scale) {
  if (w == width_ && h == height_ && scale == scale_) return;
  if (scale != scale_) wl_surface_set_buffer_scale(surface_, scale);
  width_ = w;
  height_ = h;
  scale_ = scale;
  buffers_.erase(
      std::remove_if(buffers_.begin(), buffers_.end(), [](const auto& b) { return !b->Busy(); }),
      buffers_.end());
  Invalidate({0, 0, width_, height_});
}

// The buffer is drawn at the largest scale among the outputs the window shows on, so it is sharp
// on every one of them (the compositor scales it down on the others).
void FormSurface::OutputsChanged() {
  if (surface_ == nullptr) return;
  int scale = 1;
  for (const wl_output* output : entered_) scale = std::max(scale, connection_.ScaleOf(output));
  Resize(width_, height_, scale);
}

void FormSurface::OnSurfaceEnter(void* data, wl_surface*, wl_output* output) {
  auto* self = static_cast<FormSurface*>(data);
  self->entered_.insert(output);
  self->OutputsChanged();
}

void FormSurface::OnSurfaceLeave(void* data, wl_surface*, wl_output* output) {
  auto* self = static_cast<FormSurface*>(data);
  self->entered_.erase(output);
  self->OutputsChanged();
}

void FormSurface::OnToplevelConfigure(void* data, xdg_toplevel*, std::int32_t width,
                                      std::int32_t height, wl_array*) {
  auto* self = static_cast<FormSurface*>(data);
  self->configuredW_ = width;
  self->configuredH_ = height;
}

// A sizeable form takes the size the compositor gives it (a tiling one gives its tile); a fixed
// one keeps its own, and a size of 0 leaves the size to the window.
void FormSurface::OnConfigure(void* data, xdg_surface* surface, std::uint32_t serial) {
  auto* self = static_cast<FormSurface*>(data);
  xdg_surface_ack_configure(surface, serial);
  int w = self->width_;
  int h = self->height_;
  if (self->design_.BorderStyle == bsSizeable && self->configuredW_ > 0 && self->configuredH_ > 0) {
    w = self->configuredW_;
    h = self->configuredH_;
  }
  self->Resize(w, h, self->scale_);
  if (!self->configured_) {
    self->configured_ = true;
    self->Invalidate({0, 0, self->width_, self->height_});
  }
}

void FormSurface::OnDecorationMode(void* data, zxdg_toplevel_decoration_v1*, std::uint32_t mode) {
  static_cast<FormSurface*>(data)->framedByCompositor_ =
      mode == ZXDG_TOPLEVEL_DECORATION_V1_MODE_SERVER_SIDE;
}

void FormSurface::OnClose(void* data, xdg_toplevel*) {
  static_cast<FormSurface*>(data)->form_.Close();
}

void FormSurface::OnFrameDone(void* data, wl_callback* callback, std::uint32_t) {
  auto* self = static_cast<FormSurface*>(data);
  wl_callback_destroy(callback);
  self->frame_ = nullptr;
}

PaintedControl* FormSurface::ControlAt(double x, double y) const {
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
    if ((*it)->Visible() && Contains((*it)->Bounds(), x, y)) return *it;
  }
  return nullptr;
}

// The first control that takes the focus has it: a form's only such control is Run.
PaintedControl* FormSurface::FocusedControl() const {
  const auto it = std::find_if(controls_.begin(), controls_.end(),
                               [](PaintedControl* c) { return c->Visible() && c->Focusable(); });
  return it == controls_.end() ? nullptr : *it;
}

void FormSurface::PointerAt(double x, double y) {
  pointerX_ = x;
  pointerY_ = y;
  if (pointerHolder_ != nullptr) {
    pointerHolder_->PointerMoved(Contains(pointerHolder_->Bounds(), x, y));
  }
}

void FormSurface::PointerButton(bool pressed) {
  if (pressed) {
    if (pointerHolder_ != nullptr) return;
    pointerHolder_ = ControlAt(pointerX_, pointerY_);
    if (pointerHolder_ != nullptr) pointerHolder_->PointerPressed();
    return;
  }
  PaintedControl* holder = pointerHolder_;
  pointerHolder_ = nullptr;
  if (holder != nullptr) holder->PointerReleased(Contains(holder->Bounds(), pointerX_, pointerY_));
}

// The pointer leaving the window while held is the same as moving off the control.
void FormSurface::PointerLeft() {
  PointerAt(-1, -1);
}

void FormSurface::KeyboardFocus(bool focused) {
  if (focused) return;
  if (PaintedControl* control = FocusedControl()) control->FocusLost();
}

void FormSurface::Key(PaintedControl::Key key, bool plain, bool pressed) {
  PaintedControl* control = FocusedControl();
  if (control == nullptr) return;
  if (pressed) {
    control->KeyPressed(key, plain);
  } else {
    control->KeyReleased(key);
  }
}
