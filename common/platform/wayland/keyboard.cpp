/*
 * Turns the compositor's key codes into the few keys a control understands, through one xkb state.
 * UseKeymap installs that state, Modifiers keeps it current, and Meaning and Plain read it. Until
 * a keymap has loaded, every key means kOther and Plain answers true.
 */
#include "platform/wayland/keyboard.h"

#include <sys/mman.h>

#include <initializer_list>

namespace {

// The compositor sends evdev codes; xkb's are 8 higher, as X's always were.
constexpr std::uint32_t kEvdevOffset = 8;

}  // namespace

Keyboard::Keyboard() : context_(xkb_context_new(XKB_CONTEXT_NO_FLAGS)) {}

Keyboard::~Keyboard() {
  xkb_state_unref(state_);
  xkb_keymap_unref(keymap_);
  xkb_context_unref(context_);
}

bool Keyboard::UseKeymap(int fd, std::uint32_t size) {
  if (context_ == nullptr || size == 0) return false;
  void* text = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  if (text == MAP_FAILED) return false;
  // The map ends with its terminating zero, which the size counts.
  xkb_keymap* keymap =
      xkb_keymap_new_from_buffer(context_, static_cast<const char*>(text), size - 1,
                                 XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS);
  // xkbcommon has parsed the text into its own keymap by now, so the mapping goes on success and
  // failure alike. The descriptor itself is left open here.
  munmap(text, size);
  if (keymap == nullptr) return false;
  xkb_state* state = xkb_state_new(keymap);
  if (state == nullptr) {
    xkb_keymap_unref(keymap);
    return false;
  }
  // The old pair is released only once both new objects exist, so a keymap that fails to load
  // leaves the previous one in use.
  xkb_state_unref(state_);
  xkb_keymap_unref(keymap_);
  keymap_ = keymap;
  state_ = state;
  return true;
}

void Keyboard::Modifiers(std::uint32_t depressed, std::uint32_t latched, std::uint32_t locked,
                         std::uint32_t group) {
  if (state_ != nullptr) xkb_state_update_mask(state_, depressed, latched, locked, 0, 0, group);
}

PaintedControl::Key Keyboard::Meaning(std::uint32_t key) const {
  if (state_ == nullptr) return PaintedControl::Key::kOther;
  // The symbol depends on layout and modifiers as well as the key. Evdev's 57, the space bar, is
  // looked up as 65.
  switch (xkb_state_key_get_one_sym(state_, key + kEvdevOffset)) {
    case XKB_KEY_space:
      return PaintedControl::Key::kSpace;
    case XKB_KEY_Return:
    case XKB_KEY_KP_Enter:
      return PaintedControl::Key::kEnter;
    case XKB_KEY_Escape:
      return PaintedControl::Key::kEscape;
    default:
      return PaintedControl::Key::kOther;
  }
}

bool Keyboard::Plain() const {
  if (state_ == nullptr) return true;
  for (const char* name : {XKB_MOD_NAME_SHIFT, XKB_MOD_NAME_CTRL, XKB_MOD_NAME_ALT}) {
    // A modifier the keymap does not define gives a negative answer, which counts as not held.
    if (xkb_state_mod_name_is_active(state_, name, XKB_STATE_MODS_EFFECTIVE) > 0) return false;
  }
  return true;
}
