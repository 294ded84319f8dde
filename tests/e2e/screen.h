#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

struct _XDisplay;

namespace e2e {

using WindowId = unsigned long;  // an X window id; kept free of Xlib's macros for the tests' sake

struct Rgb {
  int r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "rgb(" << c.r << "," << c.g << "," << c.b << ")";
  }
};

struct Point {
  int x = 0, y = 0;
  friend bool operator==(const Point&, const Point&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Point& p) {
    return out << "(" << p.x << "," << p.y << ")";
  }
};

struct Size {
  int w = 0, h = 0;
  friend bool operator==(const Size&, const Size&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Size& s) {
    return out << s.w << "x" << s.h;
  }
};

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  Point TopLeft() const { return {x, y}; }
  Size Extent() const { return {w, h}; }
};

struct FrameExtents {
  int left = 0, right = 0, top = 0, bottom = 0;
};

struct SizeHints {
  std::optional<Size> min;
  std::optional<Size> max;
};

// A block of pixels read back from the screen.
class Image {
 public:
  Image(Rect area, std::vector<Rgb> pixels) : area_(area), pixels_(std::move(pixels)) {}
  const Rect& Area() const { return area_; }
  // x and y relative to the block's top-left corner.
  Rgb At(int x, int y) const { return pixels_[static_cast<std::size_t>(y * area_.w + x)]; }

 private:
  Rect area_;
  std::vector<Rgb> pixels_;
};

// Whether every pixel of the area (relative to the image) has this colour.
bool Uniform(const Image& image, const Rect& area, Rgb colour);

// The test's own connection to the X server: what the window manager says about windows, what is
// on the screen, and real input through the XTest extension.
class Screen {
 public:
  explicit Screen(const std::string& display);
  ~Screen();
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  bool WindowManagerPresent();

  // The windows the window manager manages (_NET_CLIENT_LIST), oldest first.
  std::vector<WindowId> ManagedWindows();
  bool Managed(WindowId window);
  // The managed window of this process with this title, once there is one.
  std::optional<WindowId> FindWindow(int pid, const std::string& title);
  WindowId ActiveWindow();

  // A text property as its raw bytes (WM_NAME, _NET_WM_NAME, WM_ICON_NAME, WM_CLASS ...).
  std::optional<std::string> Text(WindowId window, const char* property);
  std::vector<std::string> AtomNames(WindowId window, const char* property);
  std::vector<long> Numbers(WindowId window, const char* property);
  SizeHints NormalHints(WindowId window);
  // ICCCM WM_STATE: 1 normal, 3 iconic; nullopt when the window is withdrawn.
  std::optional<long> WmState(WindowId window);

  // The client area in root coordinates.
  Rect Client(WindowId window);
  std::optional<FrameExtents> Frame(WindowId window);
  // The window with its frame; nullopt until the window manager has published the frame.
  std::optional<Rect> Outer(WindowId window);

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

 private:
  unsigned long Intern(const char* name);
  void SendToRoot(WindowId window, const char* type, long d0, long d1 = 0, long d2 = 0);

  _XDisplay* display_;
  unsigned long root_;
};

}  // namespace e2e
