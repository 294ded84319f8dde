/*
 * Drives and reads one X screen for the tests through a single Xlib connection, which the
 * constructor opens and the destructor closes. Window lookups list the windows afresh on each call
 * and cache nothing, so an id or rectangle can be stale by the time it is used. Input and pixel
 * reads take points in root coordinates.
 */
#include "wine_screen.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "pixels.h"
#include "x_input.h"

namespace wine_e2e {

namespace {

// Wine's windows come and go under the test's feet; a request about one that has just gone is no
// error worth ending the test for.
int IgnoreErrors(::Display*, XErrorEvent*) {
  // Xlib ignores this value; what matters is returning at all, since its default handler ends the
  // process.
  return 0;
}

std::string TierDisplay() {
  std::ifstream file(std::string(WINE_PREFIX) + ".display");
  std::string display;
  // A missing file and an empty first line both leave the string empty, so both end in the
  // exception below.
  std::getline(file, display);
  if (display.empty()) {
    throw std::runtime_error(std::string("no display in ") + WINE_PREFIX +
                             ".display: the tier's server fixture starts one");
  }
  return display;
}

}  // namespace

WineScreen::WineScreen() : display_(TierDisplay()) {
  // The handler belongs to the whole process, not to this connection.
  XSetErrorHandler(&IgnoreErrors);
  x_ = XOpenDisplay(display_.c_str());
  if (x_ == nullptr) throw std::runtime_error("cannot open display " + display_);
  support::RequireXTest(x_);
}

WineScreen::~WineScreen() {
  XCloseDisplay(x_);
}

Size WineScreen::Extent() const {
  return {DisplayWidth(x_, DefaultScreen(x_)), DisplayHeight(x_, DefaultScreen(x_))};
}

std::vector<WindowId> WineScreen::AllNamed(const std::string& name) {
  std::vector<WindowId> found;
  for (WindowId w : support::AllWindows(x_)) {
    if (support::TextProperty(x_, w, "WM_NAME") == name) found.push_back(w);
  }
  return found;
}

std::vector<WindowId> WineScreen::Named(const std::string& name) {
  std::vector<WindowId> found;
  for (WindowId w : AllNamed(name)) {
    if (Viewable(w)) found.push_back(w);
  }
  return found;
}

std::optional<Rect> WineScreen::Client(WindowId window) {
  const auto placement = support::PlacementOf(x_, window);
  // Nothing comes back when the window has no placement, so callers must test the result before
  // using the rectangle.
  if (!placement) return std::nullopt;
  return placement->onRoot;
}

int WineScreen::ViewableCount() {
  int n = 0;
  for (WindowId w : support::AllWindows(x_)) n += Viewable(w);
  return n;
}

bool WineScreen::Viewable(WindowId window) {
  const auto placement = support::PlacementOf(x_, window);
  return placement && placement->viewable;
}

WindowId WineScreen::Focused() {
  ::Window focus = 0;
  int revert = 0;
  // X may report None (0) or PointerRoot (1) here, so the result need not be a real window.
  XGetInputFocus(x_, &focus, &revert);
  return focus;
}

Rgb WineScreen::Pixel(Point p) {
  // The grab is a single pixel with its own origin, hence (0, 0) rather than p.
  return support::Grab(x_, {p.x, p.y, 1, 1}).At(0, 0);
}

void WineScreen::Click(Point p) {
  support::ClickAt(x_, p);
}

void WineScreen::DoubleClick(Point p) {
  Click(p);
  Click(p);
}

void WineScreen::Key(const char* keysymName) {
  support::TapKey(x_, support::KeysymNamed(keysymName));
}

void WineScreen::Press(Point p) {
  support::MovePointer(x_, p);
  support::SendButton(x_, true);
}

void WineScreen::MoveTo(Point p) {
  support::MovePointer(x_, p);
}

void WineScreen::Release() {
  support::SendButton(x_, false);
}

void WineScreen::KeyDown(const char* keysymName) {
  support::SendKey(x_, support::KeysymNamed(keysymName), true);
}

void WineScreen::KeyUp(const char* keysymName) {
  support::SendKey(x_, support::KeysymNamed(keysymName), false);
}

void WineScreen::Close(WindowId window) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = window;
  e.xclient.message_type = XInternAtom(x_, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(x_, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the server delivers the event to the client that created the window.
  XSendEvent(x_, window, False, NoEventMask, &e);
  // Waits for the server to process the request, not for the program to close.
  XSync(x_, False);
}

std::string Describe(const std::vector<Seen>& history) {
  std::string text;
  for (const Seen& s : history) {
    // Black at 0.4 ms then lime at 512.6 ms gives " rgb(0,0,0) at 0 ms, rgb(0,255,0) at 513 ms".
    char line[80];
    std::snprintf(line, sizeof line, "%s rgb(%d,%d,%d) at %.0f ms", text.empty() ? "" : ",",
                  s.colour.r, s.colour.g, s.colour.b, s.ms);
    text += line;
  }
  return text.empty() ? "nothing" : text;
}

}  // namespace wine_e2e
