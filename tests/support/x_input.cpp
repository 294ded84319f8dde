/*
 * Turns test input into XTest requests on the caller's connection. A key named by the test becomes
 * a keysym, then the keycode that the server's keyboard map gives it. Each event is sent and
 * synced on its own, so taps and clicks are just ordered sequences of single presses and releases.
 */
#include "x_input.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <stdexcept>

namespace support {

void RequireXTest(XConnection x) {
  int eventBase = 0, errorBase = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(x, &eventBase, &errorBase, &major, &minor)) {
    throw std::runtime_error(
        "the X server lacks the XTest extension, through which tests type "
        "and click");
  }
}

unsigned long KeysymNamed(const std::string& name) {
  const KeySym sym = XStringToKeysym(name.c_str());
  if (sym == NoSymbol) throw std::invalid_argument("no keysym " + name);
  return sym;
}

void SendKey(XConnection x, unsigned long keysym, bool down) {
  // The keycode stands for a physical key, not a character: a and A share one, so A needs Shift_L
  // among TapKey's modifiers.
  const KeyCode code = XKeysymToKeycode(x, keysym);
  if (code == 0) {
    const char* name = XKeysymToString(keysym);
    throw std::invalid_argument(std::string("the test display has no key for the keysym ") +
                                (name != nullptr ? name : "?"));
  }
  XTestFakeKeyEvent(x, code, down ? True : False, CurrentTime);
  XSync(x, False);
}

void TapKey(XConnection x, unsigned long keysym, const std::vector<unsigned long>& modifiers) {
  for (unsigned long m : modifiers) SendKey(x, m, true);
  SendKey(x, keysym, true);
  SendKey(x, keysym, false);
  // Reverse order nests the releases: Control_L, Shift_L go down, then Shift_L, Control_L come up.
  for (auto m = modifiers.rbegin(); m != modifiers.rend(); ++m) SendKey(x, *m, false);
}

// Screen -1: the screen the pointer is on, the only one on the tests' servers.
void MovePointer(XConnection x, Point onRoot) {
  XTestFakeMotionEvent(x, -1, onRoot.x, onRoot.y, CurrentTime);
  XSync(x, False);
}

void SendButton(XConnection x, bool down) {
  XTestFakeButtonEvent(x, Button1, down ? True : False, CurrentTime);
  XSync(x, False);
}

void ClickAt(XConnection x, Point onRoot) {
  MovePointer(x, onRoot);
  SendButton(x, true);
  SendButton(x, false);
}

}  // namespace support
