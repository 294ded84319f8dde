/*
 * Reads what the window manager has published in X properties and checks its form before relying
 * on it; a property of the wrong length counts as no answer. Support for a hint is looked up only
 * once the manager's check window has proved itself.
 */
#include "platform/fltk_x11/ewmh.h"

#include <FL/Fl_Window.H>
#include <FL/x.H>
#include <X11/Xatom.h>

#include <algorithm>

#include "platform/fltk_x11/desktop.h"
#include "platform/fltk_x11/x11_property.h"
#include "rules/frame_placement.h"

namespace {

Atom Intern(const char* name) {
  // False has the server create a name it does not know yet, so the atom can be compared even if
  // no manager ever used it.
  return XInternAtom(fl_display, name, False);
}

}  // namespace

std::optional<FrameExtents> ReadFrameExtents(Fl_Window& window) {
  if (!window.shown()) return std::nullopt;
  const WindowProperty property(fl_display, fl_xid(&window), Intern("_NET_FRAME_EXTENTS"),
                                XA_CARDINAL, 4);
  const auto v = property.Longs();
  if (v.size() != 4) return std::nullopt;
  int screenW = 0;
  int screenH = 0;
  DesktopSize(screenW, screenH);
  return PlausibleFrame(v[0], v[1], v[2], v[3], screenW, screenH);
}

bool ManagerSupports(const char* hint) {
  // This may be asked before any window is shown; with the display already open, the call does
  // nothing.
  fl_open_display();
  // A manager that has gone (replaced in a session, or crashed) leaves its hints on the root; the
  // one that runs now is known by its check window, which names itself.
  const Window root = RootWindow(fl_display, fl_screen);
  const Atom check = Intern("_NET_SUPPORTING_WM_CHECK");
  const WindowProperty named(fl_display, root, check, XA_WINDOW, 1);
  if (named.Longs().size() != 1) return false;
  const auto window = static_cast<Window>(named.Longs()[0]);
  const WindowProperty itself(fl_display, window, check, XA_WINDOW, 1);
  // The root's check property may outlive its window, so the window must carry the same property
  // holding its own id.
  if (itself.Longs().size() != 1 || static_cast<Window>(itself.Longs()[0]) != window) return false;
  const WindowProperty supported(fl_display, root, Intern("_NET_SUPPORTED"), XA_ATOM, 4096);
  const auto atoms = supported.Longs();
  const long wanted = static_cast<long>(Intern(hint));
  return std::find(atoms.begin(), atoms.end(), wanted) != atoms.end();
}

bool ManagerPublishesFrameExtents() {
  return ManagerSupports("_NET_FRAME_EXTENTS");
}

bool InStateOfItsOwn(Fl_Window& window) {
  if (!window.shown()) return false;
  const WindowProperty property(fl_display, fl_xid(&window), Intern("_NET_WM_STATE"), XA_ATOM, 64);
  const auto states = property.Longs();
  // One match is enough: a window maximised only vertically already counts.
  for (const char* name : {"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ",
                           "_NET_WM_STATE_FULLSCREEN", "_NET_WM_STATE_SHADED"}) {
    const long atom = static_cast<long>(Intern(name));
    if (std::find(states.begin(), states.end(), atom) != states.end()) return true;
  }
  return false;
}
