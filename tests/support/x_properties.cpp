/*
 * Reads window properties and the window tree through Xlib and turns them into plain C++ values.
 * The property readers go through Read, which copies the data out and frees Xlib's buffer, and
 * then filter on format or type; the window-manager queries build on those readers. Tree walks and
 * geometry ask the server directly. Nothing is cached, so two calls can differ, and a missing
 * property comes back as nullopt, an empty list or 0.
 */
#include "x_properties.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>

namespace support {

namespace {

struct Property {
  ::Atom type = None;
  int format = 0;
  std::vector<unsigned char> bytes;
  std::vector<long> items;  // format 32: Xlib hands each item back as a long
};

std::optional<Property> Read(Display* d, Window w, const char* name) {
  Property p;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  // The length is in 32-bit units, so at most 65,536 of them, 262,144 bytes, are read.
  // AnyPropertyType accepts whatever type is stored and leaves judging it to the callers.
  if (XGetWindowProperty(d, w, XInternAtom(d, name, False), 0, 1 << 16, False, AnyPropertyType,
                         &p.type, &p.format, &count, &remaining, &data) != Success) {
    return std::nullopt;
  }
  // Asking for a property that is not set still succeeds, and is reported with type None.
  if (p.type == None || data == nullptr) {
    if (data != nullptr) XFree(data);
    return std::nullopt;
  }
  if (p.format == 8) {
    p.bytes.assign(data, data + count);
  } else if (p.format == 32) {
    const auto* items = reinterpret_cast<const long*>(data);
    p.items.assign(items, items + count);
  } else if (p.format == 16) {
    // Shorts are widened with their sign, so -1 stays -1 and callers see one item type.
    const auto* items = reinterpret_cast<const short*>(data);
    for (unsigned long i = 0; i < count; ++i) p.items.push_back(items[i]);
  }
  XFree(data);
  return p;
}

void Collect(Display* d, Window w, std::vector<WindowId>& out) {
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(d, w, &root, &parent, &children, &count)) return;
  std::vector<Window> kids(children, children + count);
  if (children != nullptr) XFree(children);
  for (Window child : kids) {
    // The child goes in before its own subtree, which gives parents before children; the starting
    // window itself is not added.
    out.push_back(child);
    Collect(d, child, out);
  }
}

}  // namespace

std::optional<std::string> TextProperty(XConnection x, WindowId window, const char* name) {
  const auto p = Read(x, window, name);
  if (!p || p->format != 8) return std::nullopt;
  return std::string(p->bytes.begin(), p->bytes.end());
}

std::vector<long> NumberProperty(XConnection x, WindowId window, const char* name) {
  const auto p = Read(x, window, name);
  return p ? p->items : std::vector<long>{};
}

std::vector<std::string> AtomProperty(XConnection x, WindowId window, const char* name) {
  std::vector<std::string> out;
  const auto p = Read(x, window, name);
  if (!p || p->type != XA_ATOM) return out;
  for (long a : p->items) {
    char* atomName = XGetAtomName(x, static_cast<::Atom>(a));
    if (atomName != nullptr) {
      out.emplace_back(atomName);
      XFree(atomName);
    }
  }
  return out;
}

WindowId RootOf(XConnection x) {
  return DefaultRootWindow(x);
}

std::optional<long> WmState(XConnection x, WindowId window) {
  const auto state = NumberProperty(x, window, "WM_STATE");
  if (state.empty()) return std::nullopt;
  return state[0];
}

std::vector<WindowId> ClientList(XConnection x) {
  std::vector<WindowId> out;
  for (long w : NumberProperty(x, RootOf(x), "_NET_CLIENT_LIST")) {
    out.push_back(static_cast<WindowId>(w));
  }
  return out;
}

bool Supports(XConnection x, const char* hint) {
  // A manager that has gone leaves its root properties behind; only a running one supports
  // anything.
  if (SupportingWmCheck(x) == 0) return false;
  const auto supported = AtomProperty(x, RootOf(x), "_NET_SUPPORTED");
  return std::find(supported.begin(), supported.end(), hint) != supported.end();
}

std::vector<WindowId> ManagedWindows(XConnection x) {
  if (Supports(x, "_NET_CLIENT_LIST")) return ClientList(x);
  std::vector<WindowId> out;
  for (WindowId w : AllWindows(x)) {
    const auto state = WmState(x, w);
    // A window without WM_STATE compares unequal to both and is left out, as is state 0,
    // withdrawn.
    if (state == 1 || state == 3) out.push_back(w);
  }
  return out;
}

WindowId SupportingWmCheck(XConnection x) {
  const auto check = NumberProperty(x, RootOf(x), "_NET_SUPPORTING_WM_CHECK");
  if (check.size() != 1) return 0;
  // The root may still name a window that is gone. If the root says 42, window 42 must itself
  // carry 42; an absent or different value yields 0.
  const auto self = NumberProperty(x, static_cast<WindowId>(check[0]), "_NET_SUPPORTING_WM_CHECK");
  if (self.size() != 1 || self[0] != check[0]) return 0;
  return static_cast<WindowId>(check[0]);
}

std::vector<WindowId> AllWindows(XConnection x) {
  std::vector<WindowId> out;
  Collect(x, RootOf(x), out);
  return out;
}

std::optional<Placement> PlacementOf(XConnection x, WindowId window) {
  XWindowAttributes a{};
  if (!XGetWindowAttributes(x, window, &a)) return std::nullopt;
  Placement p;
  Window child = 0;
  // Translating the window's own (0, 0) gives its inner corner, inside any border, in root
  // coordinates, whatever frames lie between.
  XTranslateCoordinates(x, window, RootOf(x), 0, 0, &p.onRoot.x, &p.onRoot.y, &child);
  p.onRoot.w = a.width;
  p.onRoot.h = a.height;
  p.viewable = a.map_state == IsViewable;
  p.mapped = a.map_state != IsUnmapped;
  Window root = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (XQueryTree(x, window, &root, &p.parent, &children, &count) && children != nullptr) {
    XFree(children);
  }
  return p;
}

std::optional<Rect> FrameWindowRect(XConnection x, WindowId window) {
  WindowId w = window;
  for (;;) {
    const auto p = PlacementOf(x, w);
    // Parent 0 means the root itself was passed or the tree query failed; either way there is no
    // frame to climb to.
    if (!p || p->parent == 0) return std::nullopt;
    if (p->parent == RootOf(x)) break;
    w = p->parent;
  }
  // The climb ended on its first pass: the window is a direct child of the root.
  if (w == window) return std::nullopt;
  XWindowAttributes a{};
  if (!XGetWindowAttributes(x, w, &a)) return std::nullopt;
  // The window's position names its border's outer corner; its size leaves the border out.
  return Rect{a.x, a.y, a.width + 2 * a.border_width, a.height + 2 * a.border_width};
}

}  // namespace support
