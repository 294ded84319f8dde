#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "geometry.h"
#include "pixels.h"
#include "x_properties.h"

namespace e2e {

// The shared support's names are the tier's own.
using namespace support;

struct FrameExtents {
  int left = 0, right = 0, top = 0, bottom = 0;
};

struct SizeHints {
  std::optional<Size> min;
  std::optional<Size> max;
  std::optional<Point> position;  // where the program asked for the window (USPosition, PPosition)
};

// The test's own connection to the X server: what the window manager says about windows, what is
// on the screen, and real input through the XTest extension.
class Screen {
 public:
  // windowsOwnPixels: read what a window shows from the window itself, as under Xwayland, where
  // the root holds no image of the windows.
  explicit Screen(const std::string& display, bool windowsOwnPixels = false);
  ~Screen();
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  XConnection Connection() { return display_; }
  // Whether what a window shows is read from the window itself rather than from the screen.
  bool ReadsWindowsOwnPixels() const { return windowsOwnPixels_; }
  // The whole desktop, all monitors together: the root window's size.
  Size DesktopSize();

  // The windows the window manager manages (_NET_CLIENT_LIST, or those with WM_STATE).
  std::vector<WindowId> ManagedWindows();
  bool Managed(WindowId window);
  // The managed window of this process with this title, once there is one.
  std::optional<WindowId> FindWindow(int pid, const std::string& title);
  WindowId ActiveWindow();
  // The viewable window of this process with this title, managed or not.
  std::optional<WindowId> FindShownWindow(int pid, const std::string& title);

  // A text property as its raw bytes (WM_NAME, _NET_WM_NAME, WM_ICON_NAME, WM_CLASS ...).
  std::optional<std::string> Text(WindowId window, const char* property);
  std::vector<std::string> AtomNames(WindowId window, const char* property);
  std::vector<long> Numbers(WindowId window, const char* property);
  SizeHints NormalHints(WindowId window);
  // Sets a text property on the root window, as `xrdb -merge` sets RESOURCE_MANAGER.
  void SetRootText(const char* property, const std::string& text);
  // Sets a property of 32-bit items, as a window manager sets _NET_FRAME_EXTENTS (CARDINAL).
  void SetNumbers(WindowId window, const char* property, const char* type,
                  const std::vector<long>& items);
  // Says on the root, as an EWMH window manager does, that a manager runs and supports these
  // hints; the test then plays that manager.
  void ClaimToManage(const std::vector<std::string>& supported);
  // As another client may: the window and its subwindows go.
  void Destroy(WindowId window);
  // ICCCM WM_STATE: 1 normal, 3 iconic; nullopt when the window is withdrawn.
  std::optional<long> WmState(WindowId window);

  // The client area in root coordinates.
  Rect Client(WindowId window);
  // The frame as the manager publishes it, or as it stands where the manager publishes nothing.
  std::optional<FrameExtents> Frame(WindowId window);
  // The window with its frame; nullopt until the window manager has published the frame.
  std::optional<Rect> Outer(WindowId window);

  // The frame as the user sees it: the opaque part of the window the manager frames the window in.
  // A compositing manager (weston) draws a translucent shadow around its frame in that same window.
  // nullopt while the window is not framed, or its frame not drawn.
  std::optional<Rect> DrawnOuter(WindowId window);

  Rgb Pixel(Point p);
  Rgb ClientPixel(WindowId window, Point p);
  Image Grab(Rect area);
  Image GrabClient(WindowId window);

  // Real input, as from the keyboard and mouse. Keys are X keysym names ("space", "F4").
  void Key(const std::string& keysym, const std::vector<std::string>& modifiers = {});
  void Click(Point p);
  void ClickClient(WindowId window, Point p);

  // What a pager or a tool such as wmctrl or xdotool asks of the window manager.
  void Activate(WindowId window);  // also restores a minimised window
  bool Focus(WindowId window);     // activates and waits until it has the focus
  void Close(WindowId window);     // _NET_CLOSE_WINDOW, as wmctrl -c
  void Minimise(WindowId window);  // WM_CHANGE_STATE to iconic, as xdotool windowminimize
  void RequestSize(WindowId window, Size size);  // as xdotool windowsize
  void RequestMove(WindowId window, Point p);    // as xdotool windowmove

  // From now on the test hears each move and resize carried out on the window, even one undone a
  // moment later, which a look at where the window stands can miss.
  void HearConfigures(WindowId window);
  // Waits until the window is told that it stands at a client area `wanted` accepts; `heard` gets
  // every client area it was told of meanwhile, that one last. A manager's own report (ICCCM's
  // synthetic ConfigureNotify) says where on the root; for the server's, the window is looked up.
  bool WaitForConfigure(WindowId window, const std::function<bool(const Rect&)>& wanted,
                        std::vector<Rect>& heard);

 private:
  unsigned long Intern(const char* name);
  void SendToRoot(WindowId window, const char* type, long d0, long d1 = 0, long d2 = 0);

  _XDisplay* display_;
  unsigned long root_;
  bool windowsOwnPixels_;
};

}  // namespace e2e
