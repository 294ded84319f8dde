/*
 * Drives and inspects this process's windows through the toolkit's own X connection. Input and
 * outside changes go to the server as requests, and Settle then lets the toolkit read the
 * resulting events and repaint, so most actions end in it and the waiting ones poll through
 * SettleUntil. What the tests see comes back from the server as pixels, properties and counters,
 * or from handlers that count events as the toolkit reads them. The display must be open for
 * everything except CloseDisplay and the plain calculations.
 */
#include "display.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>
#include <X11/Xutil.h>
#include <X11/extensions/sync.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "pixels.h"
#include "x_input.h"
#include "x_properties.h"

namespace {

Window Root() {
  return RootWindow(fl_display, fl_screen);
}

// Client coordinates of the window to coordinates on the root window.
Point ToRoot(Fl_Window& window, int x, int y) {
  int rootX = 0;
  int rootY = 0;
  Window child = 0;
  // The server knows where the window really lies, whatever frame a window manager put around it.
  // The call demands child, which goes unused.
  XTranslateCoordinates(fl_display, fl_xid(&window), Root(), x, y, &rootX, &rootY, &child);
  return {rootX, rootY};
}

bool Viewable(Fl_Window& window) {
  // A window not yet shown has no X window to ask about.
  if (!window.shown()) return false;
  XWindowAttributes attributes{};
  XGetWindowAttributes(fl_display, fl_xid(&window), &attributes);
  // IsViewable needs every ancestor mapped too, not just the window itself.
  return attributes.map_state == IsViewable;
}

// Counts the presses of one key that reach the toolkit, repeats included.
struct KeyPresses {
  unsigned int keycode;
  int count = 0;
};

int CountPress(void* event, void* data) {
  const auto& e = *static_cast<const XEvent*>(event);
  auto& presses = *static_cast<KeyPresses*>(data);
  if (e.type == KeyPress && e.xkey.keycode == presses.keycode) ++presses.count;
  return 0;  // the toolkit still handles the event
}

// Counts the events for one window that reach the toolkit.
struct WindowEvents {
  Fl_Window* window;
  int count = 0;
};

int CountWindowEvent(void* event, void* data) {
  const auto& e = *static_cast<const XEvent*>(event);
  auto& events = *static_cast<WindowEvents*>(data);
  // The action may hide the window, so shown() is tested before its id is read.
  if (events.window->shown() && e.xany.window == fl_xid(events.window)) ++events.count;
  return 0;
}

// A handler the toolkit passes every X event it reads, for as long as this lives.
class Listening {
 public:
  // Only the pointer is passed on, so the data must outlive this object.
  Listening(Fl_System_Handler handler, void* data) : handler_(handler) {
    Fl::add_system_handler(handler, data);
  }
  ~Listening() { Fl::remove_system_handler(handler_); }
  // A copy would remove the handler a second time.
  Listening(const Listening&) = delete;
  Listening& operator=(const Listening&) = delete;

 private:
  Fl_System_Handler handler_;
};

}  // namespace

// Red is the lowest byte: 0x336699 gives red 153, green 102 and blue 51.
Rgb RgbOf(TColor plain) {
  return {static_cast<int>(plain & 0xFF), static_cast<int>((plain >> 8) & 0xFF),
          static_cast<int>((plain >> 16) & 0xFF)};
}

void CloseDisplay() {
  if (fl_display != nullptr) fl_close_display();
}

void Settle() {
  // Each round trip brings in what the server made of our last requests; painting may make more.
  for (int round = 0; round < 100; ++round) {
    // Waits until the server has handled every request so far; False keeps the events that came
    // in.
    XSync(fl_display, False);
    if (XPending(fl_display) == 0 && !Fl::damage()) return;
    Fl::wait(0.0);
    Fl::flush();
  }
}

bool SettleUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    Settle();
    // Tested before the deadline, so the condition gets at least one look even with no time
    // allowed.
    if (condition()) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    // Sleeps at most 10 ms, and less if something arrives; the toolkit's timers run here too.
    Fl::wait(0.01);
  }
}

void ShowAndActivate(Fl_Window& window) {
  window.show();
  if (!SettleUntil([&] { return Viewable(window); })) {
    const auto seen =
        window.shown() ? support::PlacementOf(fl_display, fl_xid(&window)) : std::nullopt;
    throw std::runtime_error(std::string("the window did not appear on the test display: ") +
                             (!window.shown() ? "the toolkit never created it"
                              : !seen         ? "its X window is gone"
                              : seen->mapped  ? "mapped but never viewable"
                                              : "created but never mapped"));
  }
  // The server refuses focus to a window that is not viewable, so this must follow the wait.
  Activate(window);
}

void Activate(Fl_Window& window) {
  XSetInputFocus(fl_display, fl_xid(&window), RevertToParent, CurrentTime);
  Settle();
}

void Deactivate() {
  XSetInputFocus(fl_display, Root(), RevertToParent, CurrentTime);
  Settle();
}

void ResizeClient(Fl_Window& window, int w, int h) {
  XResizeWindow(fl_display, fl_xid(&window), static_cast<unsigned>(w), static_cast<unsigned>(h));
  // The toolkit learns the size from the server's event, so its own w() and h() show when it has
  // caught up.
  if (!SettleUntil([&] { return window.w() == w && window.h() == h; })) {
    throw std::runtime_error("the window did not take its new size " + std::to_string(w) + "x" +
                             std::to_string(h) + ": it stayed " + std::to_string(window.w()) + "x" +
                             std::to_string(window.h()));
  }
}

Image Snapshot(Fl_Window& window) {
  Settle();
  const Point origin = ToRoot(window, 0, 0);
  // Read from the screen, so anything lying over the window is in the picture.
  return support::Grab(fl_display, {origin.x, origin.y, window.w(), window.h()});
}

Image BackgroundOf(Fl_Window& window) {
  // Zero width and height reach to the far edges, and False asks for no Expose event, which would
  // make the toolkit repaint.
  XClearArea(fl_display, fl_xid(&window), 0, 0, 0, 0, False);
  // Settle here would let the toolkit paint over the background.
  XSync(fl_display, False);
  return support::GrabWindow(fl_display, fl_xid(&window), {0, 0, window.w(), window.h()});
}

void PressKey(KeySymbol key, const std::vector<KeySymbol>& modifiers) {
  support::TapKey(fl_display, key, modifiers);
  Settle();
}

int HoldKey(KeySymbol key, int repeats) {
  support::SendKey(fl_display, key, true);
  KeyPresses presses{XKeysymToKeycode(fl_display, key)};
  {
    // The first press is still counted, because the toolkit reads no events until SettleUntil
    // runs.
    const Listening listening(&CountPress, &presses);
    // The first press is no repeat: for 3 repeats this waits for 4 presses. Running out of time is
    // no error, and the key is still let go.
    SettleUntil([&] { return presses.count > repeats; });
    support::SendKey(fl_display, key, false);
    Settle();
  }
  // If not even the first press arrived, the count less one would be -1.
  return std::max(presses.count - 1, 0);
}

int EventsFor(Fl_Window& window, const std::function<void()>& action) {
  WindowEvents events{&window};
  const Listening listening(&CountWindowEvent, &events);
  // Nothing settles here, so the action must itself make the toolkit read the events it wants
  // counted.
  action();
  return events.count;
}

WindowId XWindowOf(Fl_Window& window) {
  return window.shown() ? fl_xid(&window) : 0;
}

bool OnServer(WindowId window) {
  XSync(fl_display, False);
  return support::PlacementOf(fl_display, window).has_value();
}

void MoveMouse(Fl_Window& window, int x, int y) {
  support::MovePointer(fl_display, ToRoot(window, x, y));
  Settle();
}

void MouseButton(bool down) {
  support::SendButton(fl_display, down);
  Settle();
}

void Click(Fl_Window& window, int x, int y) {
  // Each step settles, so the toolkit has handled the move before the press, and the press before
  // the release.
  MoveMouse(window, x, y);
  MouseButton(true);
  MouseButton(false);
}

Point CentreOf(const Fl_Widget& widget) {
  return {widget.x() + widget.w() / 2, widget.y() + widget.h() / 2};
}

std::string TextProperty(Fl_Window& window, const char* name) {
  // A missing property reads the same as an empty one.
  return support::TextProperty(fl_display, fl_xid(&window), name).value_or("");
}

std::vector<unsigned long> NumberProperty(Fl_Window& window, const char* name) {
  std::vector<unsigned long> out;
  for (long n : support::NumberProperty(fl_display, fl_xid(&window), name)) {
    // A negative number wraps to the full width of unsigned long, so callers who want 32 bits mask
    // the result.
    out.push_back(static_cast<unsigned long>(n));
  }
  return out;
}

long AtomOf(const char* name) {
  // False makes the server create the atom if the name is new.
  return static_cast<long>(XInternAtom(fl_display, name, False));
}

void SendMessage(Fl_Window& window, const char* type, const std::vector<long>& numbers) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = fl_xid(&window);
  event.xclient.message_type = static_cast<Atom>(AtomOf(type));
  event.xclient.format = 32;
  // A message holds five numbers: further ones are dropped, and missing ones stay 0.
  std::copy_n(numbers.begin(), std::min<std::size_t>(numbers.size(), 5), event.xclient.data.l);
  XSendEvent(fl_display, fl_xid(&window), False, NoEventMask, &event);
  // Sends without waiting; the toolkit handles the message when the caller next settles.
  XFlush(fl_display);
}

std::int64_t CounterValue(unsigned long counter) {
  XSyncValue value;
  if (XSyncQueryCounter(fl_display, counter, &value) == 0) {
    throw std::runtime_error("no sync counter " + std::to_string(counter) + " on the server");
  }
  // The high half carries the sign and the low half is unsigned: high 1 and low 5 give 4294967301.
  return (static_cast<std::int64_t>(XSyncValueHigh32(value)) << 32) |
         static_cast<std::int64_t>(XSyncValueLow32(value));
}
