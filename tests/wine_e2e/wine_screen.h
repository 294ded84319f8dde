#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "geometry.h"
#include "x_properties.h"

namespace wine_e2e {

using support::Point;
using support::Rect;
using support::Rgb;
using support::Size;
using support::WindowId;

// The Windows tier's private X screen (its display is kept beside the Wine prefix), as a user
// sees and drives it. There is no window manager: Wine places and sizes its windows itself, and
// an X window is a Windows window's client area.
class WineScreen {
 public:
  WineScreen();
  ~WineScreen();
  WineScreen(const WineScreen&) = delete;
  WineScreen& operator=(const WineScreen&) = delete;

  const std::string& Display() const { return display_; }
  Size Extent() const;

  // The viewable windows whose WM_NAME is the text.
  std::vector<WindowId> Named(const std::string& name);
  // Any window, viewable or not, whose WM_NAME is the text.
  std::vector<WindowId> AllNamed(const std::string& name);
  std::optional<Rect> Client(WindowId window);
  // How many top-level windows are viewable: a menu or a box that opens is one more.
  int ViewableCount();
  bool Viewable(WindowId window);
  // The window that has the X input focus, which Wine gives to the active window.
  WindowId Focused();

  Rgb Pixel(Point onRoot);
  void Click(Point onRoot);
  void DoubleClick(Point onRoot);
  void Key(const char* keysymName);
  // The first button held down at a point, and let go wherever the pointer is then; the pointer
  // moved with the button held.
  void Press(Point onRoot);
  void MoveTo(Point onRoot);
  void Release();
  // A key held down (a modifier) and let go.
  void KeyDown(const char* keysymName);
  void KeyUp(const char* keysymName);
  // What the close box does: WM_DELETE_WINDOW.
  void Close(WindowId window);

 private:
  std::string display_;
  support::XConnection x_ = nullptr;
};

// A colour's history at one point of the screen: each change and when it was first seen.
struct Seen {
  Rgb colour;
  double ms;  // since the clock's origin
};
std::string Describe(const std::vector<Seen>& history);

}  // namespace wine_e2e
