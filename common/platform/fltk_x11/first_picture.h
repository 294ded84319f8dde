#pragma once

#include <FL/Fl_Window.H>

#include <functional>

// A window's first picture as its background, from before the window manager maps it until the
// window has drawn itself. The server paints a window's background the moment it becomes
// viewable, so whoever looks at the window first, a compositing manager above all, finds it
// already drawn rather than empty.
//
// It is there for mutter. On a loaded machine, now and then, mutter composited a form's client
// area as it was before the program's first paint, black, and kept it so until the program painted
// again, while the window's own pixels were complete: it had taken up the window before the first
// paint and never took the paint up. With the picture in place from the map on, there is nothing
// before the first paint for it to take up.
class FirstPicture {
 public:
  FirstPicture() = default;
  ~FirstPicture();
  FirstPicture(const FirstPicture&) = delete;
  FirstPicture& operator=(const FirstPicture&) = delete;

  // Paints the window, with draw, into a picture that becomes its background. The window has been
  // created; a manager maps it only after the requests that follow its map request.
  void Set(Fl_Window& window, const std::function<void()>& draw);
  // The window has drawn itself: what is exposed from now on, it paints again itself, and the
  // background goes back to none, as FLTK makes it.
  void Drop(Fl_Window& window);

 private:
  // FLTK's offscreen, an X pixmap: named here as Xlib names it, which keeps Xlib's macros out of
  // every file that includes this one.
  unsigned long picture_ = 0;
};
