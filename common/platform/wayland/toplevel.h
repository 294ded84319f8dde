#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/wayland/decorated_frame.h"
#include "platform/wayland/painted_control.h"
#include "platform/wayland/region.h"
#include "platform/wayland/scroll_area.h"
#include "platform/wayland/shm_buffer.h"
#include "platform/wayland/wayland_connection.h"
#include "rules/colors.h"
#include "rules/surface_scale.h"

// What a window shows before its controls: its caption, its face and its client area's size in
// logical pixels. A fixed window offers no resizing.
struct WindowLook {
  std::string caption;
  TColor color = clBtnFace;
  int width = 0;
  int height = 0;
  bool fixed = true;
};

// One of the program's windows: an xdg toplevel whose client area its controls paint into a
// shared memory buffer, at the scale the compositor asks of it (fractional where it can ask for
// one), else at that of the outputs it shows on. Only what changed is painted and
// handed to the compositor as damage, once per frame the compositor asks for: of several changes
// before the next frame, the next frame shows the last.
//
// A box is a window over the newest one mapped before it. While one is up it alone takes the
// program's input, as a modal dialog does: the others ignore the seat and their close buttons.
// Boxes may stand on boxes; the newest takes the input.
class Toplevel final {
 public:
  // Listed among the live windows for as long as it lives. The user asking to close it (the
  // compositor's close, or Esc in a box) calls closeRequested.
  Toplevel(WaylandConnection& connection, std::vector<Toplevel*>& live,
           std::function<void()> closeRequested);
  ~Toplevel();
  Toplevel(const Toplevel&) = delete;
  Toplevel& operator=(const Toplevel&) = delete;

  // Before it is shown.
  void SetLook(const WindowLook& look);
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Maps the window, listed by the desktop under the entry appId names.
  void Show(const std::string& appId);
  void ShowAsBox(const std::string& appId);
  // No box stands over it.
  bool TakesInput() const;
  // The client area scrolls over its controls, with bars whose presses repeat on these timers.
  void Scrolls(TimerService& repeat);

  void Add(PaintedControl& control);
  void Remove(PaintedControl& control);
  // A control's rectangle must be painted again: logical pixels of the controls' layout, which
  // lies offset in the client area when it scrolls.
  void Invalidate(const Rect& r);
  // Paints what changed, if the compositor is ready for a frame. The event loop calls it before
  // each sleep.
  void PaintIfDue();
  // The outputs' scales may have changed.
  void OutputsChanged();

  bool Owns(const wl_surface* surface) const { return surface == surface_; }
  // Input from the seat, in logical pixels of the client area.
  void PointerAt(double x, double y);
  void PointerButton(bool pressed);
  void PointerLeft();
  // The wheel turned by pixels along one of its axes.
  void PointerScrolled(bool horizontalAxis, int pixels);
  void KeyboardFocus(bool focused);
  void Key(PaintedControl::Key key, bool plain, bool pressed);

  // Both names appear in the line that reports a window that cannot be drawn.
  const std::string& AppId() const { return appId_; }
  const std::string& Caption() const { return look_.caption; }

 private:
  static void OnSurfaceEnter(void* data, wl_surface* surface, wl_output* output);
  static void OnSurfaceLeave(void* data, wl_surface* surface, wl_output* output);
  static void OnConfigure(void* data, xdg_surface* surface, std::uint32_t serial);
  static void OnToplevelConfigure(void* data, xdg_toplevel* toplevel, std::int32_t width,
                                  std::int32_t height, wl_array* states);
  static void OnClose(void* data, xdg_toplevel* toplevel);
  static void OnDecorationMode(void* data, zxdg_toplevel_decoration_v1* decoration,
                               std::uint32_t mode);
  static void OnFrameDone(void* data, wl_callback* callback, std::uint32_t time);
  static void OnPreferredScale(void* data, wp_fractional_scale_v1* fractional, std::uint32_t n120);

  void Map(const std::string& appId, const Toplevel* parent);
  // Where the compositor draws no frame, libdecor makes the toplevel and draws one; false where it
  // cannot.
  bool MapDecorated(const Toplevel* parent);
  bool Mapped() const { return surface_ != nullptr; }
  // The size the window takes for the client area the compositor suggests: a sizeable window's
  // is the suggested one, unless it leaves the size to the window (0 × 0).
  ClientSize Configured(ClientSize suggested);
  // A box has come over it: what the pointer or Space held is let go, pressing nothing.
  void LetGoOfInput();
  void Resize(int w, int h, SurfaceScale scale);
  // The rectangle of the client area itself must be painted again.
  void InvalidateArea(const Rect& r);
  // Lays the scrolling out again for the client area's size and the visible controls.
  void LayOut();
  ShmBuffer* FreeBuffer();
  void Paint(ShmBuffer& buffer);
  // The control the pointer at (x, y) of the client area is on: a bar of the scrolling, or a
  // control in view.
  PaintedControl* ControlAt(double x, double y) const;
  bool IsBar(const PaintedControl* control) const;
  // Where the point of the client area lies in the control's own layout, in whole pixels: the
  // bars stand in the client area, the other controls in the scrolled layout.
  struct Spot {
    int x, y;
  };
  Spot In(const PaintedControl* control, double x, double y) const;
  PaintedControl* FocusedControl() const;

  WaylandConnection& connection_;
  std::vector<Toplevel*>& live_;
  std::function<void()> closeRequested_;
  WindowLook look_;
  std::string appId_;
  bool box_ = false;
  std::vector<PaintedControl*> controls_;  // in order of creation, which is the order they paint
  std::unique_ptr<ScrollArea> scroll_;     // for a client area that scrolls
  bool layoutDue_ = false;
  wl_surface* surface_ = nullptr;
  xdg_surface* xdgSurface_ = nullptr;
  xdg_toplevel* toplevel_ = nullptr;
  zxdg_toplevel_decoration_v1* decoration_ = nullptr;
  // Instead of the three above, on a compositor that draws no frames.
  std::unique_ptr<DecoratedFrame> decorated_;
  wl_callback* frame_ = nullptr;
  // Where the compositor tells the surface its scale: the buffer is then drawn at that scale, its
  // own scale left at 1, and the viewport gives the surface its size in logical pixels.
  wp_fractional_scale_v1* fractional_ = nullptr;
  wp_viewport* viewport_ = nullptr;
  ClientSize viewportSize_;
  std::set<wl_output*> entered_;
  std::vector<std::unique_ptr<ShmBuffer>> buffers_;
  // The client area's size in logical pixels, and the scale the buffer is drawn at.
  int width_ = 0;
  int height_ = 0;
  SurfaceScale scale_;
  // The whole scale the surface was last told of, with a buffer drawn at it.
  int bufferScale_ = 1;
  // What the toplevel's last configure asked for; 0 leaves the size to the window.
  int configuredW_ = 0;
  int configuredH_ = 0;
  bool configured_ = false;
  // A configure libdecor acknowledged, and the frame it drew, show with the surface's next commit,
  // painted or not.
  bool commitDue_ = false;
  // Damage not yet committed, in logical pixels.
  Region damage_;
  PaintedControl* pointerHolder_ = nullptr;
  double pointerX_ = -1;
  double pointerY_ = -1;
  bool reportedPaintFailure_ = false;
};
