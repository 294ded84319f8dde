#pragma once

#include <xkbcommon/xkbcommon.h>

#include <cstdint>

#include "platform/wayland/painted_control.h"

// The seat's keyboard as xkbcommon reads it: the keymap the compositor sends (again whenever the
// device behind the seat changes), the modifiers, and what a key means to a control.
class Keyboard {
 public:
  Keyboard();
  ~Keyboard();
  Keyboard(const Keyboard&) = delete;
  Keyboard& operator=(const Keyboard&) = delete;

  // The keymap in the shared memory fd; false when it cannot be read (keys then mean nothing).
  bool UseKeymap(int fd, std::uint32_t size);
  void Modifiers(std::uint32_t depressed, std::uint32_t latched, std::uint32_t locked,
                 std::uint32_t group);
  // The control's meaning of the evdev key code the compositor sent.
  PaintedControl::Key Meaning(std::uint32_t key) const;
  // No Shift, Ctrl or Alt held.
  bool Plain() const;

 private:
  xkb_context* context_;
  xkb_keymap* keymap_ = nullptr;
  xkb_state* state_ = nullptr;
};
