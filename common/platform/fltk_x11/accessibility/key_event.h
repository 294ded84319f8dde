#pragma once

#include <X11/Xlib.h>
#include <atk/atk.h>

#include <string>

// A key pressed or released, as ATK's key event listeners take it, read from the X event the way
// GTK fills it in: the key symbol after Shift and Num Lock, the modifiers as X gives them, the
// text the key types when that is visible, otherwise the key's name ("space", "Return").
class AtkKeyEvent {
 public:
  explicit AtkKeyEvent(const XKeyEvent& key);
  AtkKeyEvent(const AtkKeyEvent&) = delete;
  AtkKeyEvent& operator=(const AtkKeyEvent&) = delete;

  // Points into this object.
  AtkKeyEventStruct& Struct() { return event_; }

 private:
  std::string string_;
  AtkKeyEventStruct event_{};
};
