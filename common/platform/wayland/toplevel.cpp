#include "platform/wayland/toplevel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "platform/wayland/classic_look.h"
#include "platform/wayland/client_frames.h"

namespace {

// Enough for the compositor to hold one buffer while the next is drawn and a third waits.
constexpr std::size_t kMostBuffers = 3;

bool Contains(const Rect& r, double x, double y) {
  return x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h;
}

}  // namespace

Toplevel::Toplevel(WaylandConnection& connection, std::vector<Toplevel*>& live,
                   std::function<void()> closeRequested)
    : connection_(connection), live_(live), closeRequested_(std::move(closeRequested)) {
  live_.push_back(this);
}

Toplevel::~Toplevel() {
  buffers_.clear();
  if (frame_ != nullptr) wl_callback_destroy(frame_);
  if (viewport_ != nullptr) wp_viewport_destroy(viewport_);
  if (fractional_ != nullptr) wp_fractional_scale_v1_destroy(fractional_);
  decorated_.reset();
  if (decoration_ != nullptr) zxdg_toplevel_decoration_v1_destroy(decoration_);
  if (toplevel_ != nullptr) xdg_toplevel_destroy(toplevel_);
  if (xdgSurface_ != nullptr) xdg_surface_destroy(xdgSurface_);
  if (surface_ != nullptr) wl_surface_destroy(surface_);
  std::erase(live_, this);
}

void Toplevel::SetLook(const WindowLook& look) {
  look_ = look;
  width_ = look.width;
  height_ = look.height;
}

void Toplevel::Show(const std::string& appId) {
  Map(appId, nullptr);
}

void Toplevel::ShowAsBox(const std::string& appId) {
  const auto mapped = std::find_if(live_.rbegin(), live_.rend(),
                                   [this](const Toplevel* w) { return w != this && w->Mapped(); });
  box_ = true;
  for (Toplevel* window : live_) {
    if (window != this) window->LetGoOfInput();
  }
  Map(appId, mapped == live_.rend() ? nullptr : *mapped);
}

// The newest box that is up takes all of the program's input.
bool Toplevel::TakesInput() const {
  const auto box =
      std::find_if(live_.rbegin(), live_.rend(), [](const Toplevel* w) { return w->box_; });
  return box == live_.rend() || *box == this;
}

void Toplevel::Map(const std::string& appId, const Toplevel* parent) {
  appId_ = appId;
  surface_ = wl_compositor_create_surface(connection_.Compositor());
  static const wl_surface_listener kSurface{&OnSurfaceEnter, &OnSurfaceLeave};
  wl_surface_add_listener(surface_, &kSurface, this);
  if (connection_.FractionalScales() != nullptr) {
    fractional_ = wp_fractional_scale_manager_v1_get_fractional_scale(
        connection_.FractionalScales(), surface_);
    static const wp_fractional_scale_v1_listener kFractional{&OnPreferredScale};
    wp_fractional_scale_v1_add_listener(fractional_, &kFractional, this);
    viewport_ = wp_viewporter_get_viewport(connection_.Viewporter(), surface_);
  }
  if (connection_.Frames() != nullptr && MapDecorated(parent)) return;
  xdgSurface_ = xdg_wm_base_get_xdg_surface(connection_.Shell(), surface_);
  static const xdg_surface_listener kXdgSurface{&OnConfigure};
  xdg_surface_add_listener(xdgSurface_, &kXdgSurface, this);
  toplevel_ = xdg_surface_get_toplevel(xdgSurface_);
  static const xdg_toplevel_listener kToplevel{&OnToplevelConfigure, &OnClose};
  xdg_toplevel_add_listener(toplevel_, &kToplevel, this);
  // A dialog over its parent: a compositor that tiles floats it, and most keep it above.
  if (parent != nullptr) xdg_toplevel_set_parent(toplevel_, parent->toplevel_);
  xdg_toplevel_set_title(toplevel_, look_.caption.c_str());
  // The desktop entry's name, by which the desktop finds the program's icon and name.
  xdg_toplevel_set_app_id(toplevel_, appId.c_str());
  if (look_.fixed) {
    // Fixed: a compositor offers no resizing nor maximising for a window whose least and most
    // sizes are the same.
    xdg_toplevel_set_min_size(toplevel_, width_, height_);
    xdg_toplevel_set_max_size(toplevel_, width_, height_);
  }
  if (connection_.Decorations() != nullptr) {
    decoration_ =
        zxdg_decoration_manager_v1_get_toplevel_decoration(connection_.Decorations(), toplevel_);
    static const zxdg_toplevel_decoration_v1_listener kDecoration{&OnDecorationMode};
    zxdg_toplevel_decoration_v1_add_listener(decoration_, &kDecoration, this);
    zxdg_toplevel_decoration_v1_set_mode(decoration_, ZXDG_TOPLEVEL_DECORATION_V1_MODE_SERVER_SIDE);
  }
  // A surface with no buffer asks for its first configure; the first paint follows it.
  wl_surface_commit(surface_);
}

bool Toplevel::MapDecorated(const Toplevel* parent) {
  decorated_ =
      DecoratedFrame::Map(*connection_.Frames(), surface_, look_.caption, appId_, look_.fixed,
                          parent == nullptr ? nullptr : parent->decorated_.get(),
                          {.configure =
                               [this](ClientSize suggested) {
                                 commitDue_ = true;
                                 return Configured(suggested);
                               },
                           .close =
                               [this] {
                                 if (TakesInput()) closeRequested_();
                               },
                           .commit = [this] { wl_surface_commit(surface_); }});
  if (decorated_ == nullptr) {
    std::fprintf(stderr, "%s: libdecor cannot frame the window \"%s\"; it shows without.\n",
                 appId_.c_str(), look_.caption.c_str());
  }
  return decorated_ != nullptr;
}

void Toplevel::Scrolls(TimerService& repeat) {
  scroll_ = std::make_unique<ScrollArea>(repeat, [this](const Rect& r) { InvalidateArea(r); });
  layoutDue_ = true;
}

void Toplevel::Add(PaintedControl& control) {
  controls_.push_back(&control);
  layoutDue_ = true;
}

void Toplevel::Remove(PaintedControl& control) {
  std::erase(controls_, &control);
  if (pointerHolder_ == &control) pointerHolder_ = nullptr;
  layoutDue_ = true;
}

void Toplevel::Invalidate(const Rect& r) {
  if (scroll_ == nullptr) {
    InvalidateArea(r);
  } else {
    InvalidateArea({r.x - scroll_->X(), r.y - scroll_->Y(), r.w, r.h});
  }
}

void Toplevel::InvalidateArea(const Rect& r) {
  damage_.Add(r);
  for (const auto& buffer : buffers_) buffer->Stale().Add(r);
}

void Toplevel::LayOut() {
  layoutDue_ = false;
  if (scroll_ == nullptr) return;
  std::vector<Rect> visible;
  for (const PaintedControl* control : controls_) {
    if (control->Visible()) visible.push_back(control->Bounds());
  }
  scroll_->Layout(width_, height_, ContentExtent(visible));
}

void Toplevel::PaintIfDue() {
  if (layoutDue_) LayOut();
  if (configured_ && commitDue_ && (frame_ != nullptr || damage_.Empty())) {
    commitDue_ = false;
    wl_surface_commit(surface_);
  }
  if (!configured_ || frame_ != nullptr || damage_.Empty()) return;
  ShmBuffer* buffer = nullptr;
  try {
    buffer = FreeBuffer();
  } catch (const std::runtime_error& e) {
    // Said once: the window stays as it was and the program goes on, its timers too.
    if (!reportedPaintFailure_) {
      std::fprintf(stderr, "%s: cannot draw the window \"%s\": %s.\n", appId_.c_str(),
                   look_.caption.c_str(), e.what());
      reportedPaintFailure_ = true;
    }
    damage_.Clear();
    return;
  }
  // Every buffer is still the compositor's: the release that frees one wakes the loop again.
  if (buffer == nullptr) return;
  Paint(*buffer);
  // The scale, or the viewport's size, goes with the first buffer drawn for it: a commit of the
  // old buffer with the new one (libdecor may ask for one at any time) could give the surface a
  // size in no whole pixels.
  if (viewport_ != nullptr) {
    if (viewportSize_ != ClientSize{width_, height_}) {
      wp_viewport_set_destination(viewport_, width_, height_);
      viewportSize_ = {width_, height_};
    }
  } else if (bufferScale_ != scale_.n120 / 120) {
    bufferScale_ = scale_.n120 / 120;
    wl_surface_set_buffer_scale(surface_, bufferScale_);
  }
  wl_surface_attach(surface_, buffer->Proxy(), 0, 0);
  for (const Rect& r : damage_.Rects()) {
    const Rect b = BufferCover(r, scale_);
    wl_surface_damage_buffer(surface_, b.x, b.y, b.w, b.h);
  }
  damage_.Clear();
  frame_ = wl_surface_frame(surface_);
  static const wl_callback_listener kFrame{&OnFrameDone};
  wl_callback_add_listener(frame_, &kFrame, this);
  wl_surface_commit(surface_);
  commitDue_ = false;
  buffer->Lend();
}

ShmBuffer* Toplevel::FreeBuffer() {
  const int w = BufferPixels(width_, scale_);
  const int h = BufferPixels(height_, scale_);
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

void Toplevel::Paint(ShmBuffer& buffer) {
  cairo_t* cr = cairo_create(buffer.Surface());
  // Cut at whole buffer pixels: at a fractional scale, a cut through a pixel would blend what is
  // painted now into what was there. What the cut lets through of a stale area's neighbours is
  // painted again with it.
  Region reach;
  for (const Rect& r : buffer.Stale().Rects()) {
    const Rect b = BufferCover(r, scale_);
    cairo_rectangle(cr, b.x, b.y, b.w, b.h);
    reach.Add(LogicalReach(r, scale_));
  }
  cairo_clip(cr);
  cairo_scale(cr, scale_.Factor(), scale_.Factor());
  SetSourceColor(cr, look_.color);
  cairo_paint(cr);
  const PaintedControl* focused = FocusedControl();
  // The controls offset by the view's start and cut at the bars, which stand over them.
  const int dx = scroll_ == nullptr ? 0 : scroll_->X();
  const int dy = scroll_ == nullptr ? 0 : scroll_->Y();
  const Rect view = scroll_ == nullptr ? Rect{0, 0, width_, height_} : scroll_->View();
  cairo_save(cr);
  cairo_rectangle(cr, view.x, view.y, view.w, view.h);
  cairo_clip(cr);
  cairo_translate(cr, -dx, -dy);
  for (PaintedControl* control : controls_) {
    const Rect b = control->Bounds();
    if (control->Visible() && reach.Intersects({b.x - dx, b.y - dy, b.w, b.h})) {
      control->Paint(cr, control == focused);
    }
  }
  cairo_restore(cr);
  if (scroll_ != nullptr) {
    for (ScrollBarView* bar : {&scroll_->Horizontal(), &scroll_->Vertical()}) {
      if (bar->Visible() && reach.Intersects(bar->Bounds())) bar->Paint(cr, false);
    }
  }
  if (cairo_status(cr) != CAIRO_STATUS_SUCCESS && !reportedPaintFailure_) {
    std::fprintf(stderr, "%s: cannot draw the window \"%s\": %s.\n", appId_.c_str(),
                 look_.caption.c_str(), cairo_status_to_string(cairo_status(cr)));
    reportedPaintFailure_ = true;
  }
  cairo_destroy(cr);
  cairo_surface_flush(buffer.Surface());
  buffer.Stale().Clear();
}

void Toplevel::Resize(int w, int h, SurfaceScale scale) {
  if (w == width_ && h == height_ && scale == scale_) return;
  width_ = w;
  height_ = h;
  scale_ = scale;
  buffers_.erase(
      std::remove_if(buffers_.begin(), buffers_.end(), [](const auto& b) { return !b->Busy(); }),
      buffers_.end());
  LayOut();
  InvalidateArea({0, 0, width_, height_});
}

// The buffer is drawn at the largest scale among the outputs the window shows on, so it is sharp
// on every one of them (the compositor scales it down on the others); where the compositor says
// which scale it prefers, at that one.
void Toplevel::OutputsChanged() {
  if (surface_ == nullptr || fractional_ != nullptr) return;
  int scale = 1;
  for (const wl_output* output : entered_) scale = std::max(scale, connection_.ScaleOf(output));
  Resize(width_, height_, {scale * 120});
}

void Toplevel::OnPreferredScale(void* data, wp_fractional_scale_v1*, std::uint32_t n120) {
  auto* self = static_cast<Toplevel*>(data);
  if (n120 == 0) return;
  self->Resize(self->width_, self->height_, {static_cast<int>(n120)});
}

void Toplevel::OnSurfaceEnter(void* data, wl_surface*, wl_output* output) {
  auto* self = static_cast<Toplevel*>(data);
  self->entered_.insert(output);
  self->OutputsChanged();
}

void Toplevel::OnSurfaceLeave(void* data, wl_surface*, wl_output* output) {
  auto* self = static_cast<Toplevel*>(data);
  self->entered_.erase(output);
  self->OutputsChanged();
}

void Toplevel::OnToplevelConfigure(void* data, xdg_toplevel*, std::int32_t width,
                                   std::int32_t height, wl_array*) {
  auto* self = static_cast<Toplevel*>(data);
  self->configuredW_ = width;
  self->configuredH_ = height;
}

// A sizeable window takes the size the compositor gives it (a tiling one gives its tile); a fixed
// one keeps its own, and a size of 0 leaves the size to the window.
void Toplevel::OnConfigure(void* data, xdg_surface* surface, std::uint32_t serial) {
  auto* self = static_cast<Toplevel*>(data);
  xdg_surface_ack_configure(surface, serial);
  self->Configured({self->configuredW_, self->configuredH_});
}

ClientSize Toplevel::Configured(ClientSize suggested) {
  int w = width_;
  int h = height_;
  if (!look_.fixed && suggested.w > 0 && suggested.h > 0) {
    w = suggested.w;
    h = suggested.h;
  }
  Resize(w, h, scale_);
  if (!configured_) {
    configured_ = true;
    InvalidateArea({0, 0, width_, height_});
  }
  return {width_, height_};
}

// The answer changes nothing: a compositor that offers decorations and then answers that the
// client should draw them leaves the window with none, as libdecor draws frames only where no
// decoration manager is offered.
void Toplevel::OnDecorationMode(void*, zxdg_toplevel_decoration_v1*, std::uint32_t) {}

// Under a box the window stays, as its close box is out of reach under a modal dialog.
void Toplevel::OnClose(void* data, xdg_toplevel*) {
  auto* self = static_cast<Toplevel*>(data);
  if (self->TakesInput()) self->closeRequested_();
}

void Toplevel::OnFrameDone(void* data, wl_callback* callback, std::uint32_t) {
  auto* self = static_cast<Toplevel*>(data);
  wl_callback_destroy(callback);
  self->frame_ = nullptr;
}

PaintedControl* Toplevel::ControlAt(double x, double y) const {
  if (scroll_ != nullptr) {
    for (ScrollBarView* bar : {&scroll_->Horizontal(), &scroll_->Vertical()}) {
      if (bar->Visible() && Contains(bar->Bounds(), x, y)) return bar;
    }
    if (!Contains(scroll_->View(), x, y)) return nullptr;
    x += scroll_->X();
    y += scroll_->Y();
  }
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
    if ((*it)->Visible() && Contains((*it)->Bounds(), x, y)) return *it;
  }
  return nullptr;
}

bool Toplevel::IsBar(const PaintedControl* control) const {
  return scroll_ != nullptr &&
         (control == &scroll_->Horizontal() || control == &scroll_->Vertical());
}

Toplevel::Spot Toplevel::In(const PaintedControl* control, double x, double y) const {
  Spot spot{static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y))};
  if (scroll_ != nullptr && !IsBar(control)) {
    spot.x += scroll_->X();
    spot.y += scroll_->Y();
  }
  return spot;
}

// The first control that takes the focus has it: a form's only such control is Run, a box's OK.
PaintedControl* Toplevel::FocusedControl() const {
  const auto it = std::find_if(controls_.begin(), controls_.end(),
                               [](PaintedControl* c) { return c->Visible() && c->Focusable(); });
  return it == controls_.end() ? nullptr : *it;
}

void Toplevel::PointerAt(double x, double y) {
  pointerX_ = x;
  pointerY_ = y;
  if (pointerHolder_ != nullptr) {
    const Spot at = In(pointerHolder_, x, y);
    pointerHolder_->PointerMoved(at.x, at.y, Contains(pointerHolder_->Bounds(), at.x, at.y));
  }
}

void Toplevel::PointerButton(bool pressed) {
  if (pressed) {
    if (pointerHolder_ != nullptr) return;
    pointerHolder_ = ControlAt(pointerX_, pointerY_);
    if (pointerHolder_ != nullptr) {
      const Spot at = In(pointerHolder_, pointerX_, pointerY_);
      pointerHolder_->PointerPressed(at.x, at.y);
    }
    return;
  }
  PaintedControl* holder = pointerHolder_;
  pointerHolder_ = nullptr;
  if (holder != nullptr) {
    const Spot at = In(holder, pointerX_, pointerY_);
    holder->PointerReleased(Contains(holder->Bounds(), at.x, at.y));
  }
}

void Toplevel::PointerScrolled(bool horizontalAxis, int pixels) {
  if (scroll_ == nullptr) return;
  const ScrollBarView& bottom = scroll_->Horizontal();
  scroll_->Wheel(horizontalAxis, pixels,
                 bottom.Visible() && Contains(bottom.Bounds(), pointerX_, pointerY_));
}

// The pointer leaving the window while held is the same as moving off the control.
void Toplevel::PointerLeft() {
  // A thumb stays where it was dragged to.
  if (IsBar(pointerHolder_)) return;
  PointerAt(-1, -1);
}

void Toplevel::KeyboardFocus(bool focused) {
  if (focused) return;
  if (PaintedControl* control = FocusedControl()) control->FocusLost();
}

void Toplevel::LetGoOfInput() {
  PaintedControl* holder = pointerHolder_;
  pointerHolder_ = nullptr;
  if (holder != nullptr) holder->PointerReleased(false);
  if (PaintedControl* control = FocusedControl()) control->FocusLost();
}

// Esc closes a box, as its close button does; on a form it is the focused control's.
void Toplevel::Key(PaintedControl::Key key, bool plain, bool pressed) {
  if (box_ && key == PaintedControl::Key::kEscape) {
    if (pressed) closeRequested_();
    return;
  }
  PaintedControl* control = FocusedControl();
  if (control == nullptr) return;
  if (pressed) {
    control->KeyPressed(key, plain);
  } else {
    control->KeyReleased(key);
  }
}
