#include "platform/fltk_x11/accessibility/key_event.h"

#include <X11/Xutil.h>
#include <glib.h>

namespace {

// The character a key symbol types: Latin-1 symbols are their own code points, and every other
// character has a symbol of 0x1000000 plus its code point. Zero for the rest (legacy symbols of
// other scripts are then told by name, which a reader still speaks).
gunichar CharacterOf(KeySym symbol) {
  if ((symbol >= 0x20 && symbol <= 0x7e) || (symbol >= 0xa0 && symbol <= 0xff)) {
    return static_cast<gunichar>(symbol);
  }
  if ((symbol & 0xff000000UL) == 0x01000000UL) return static_cast<gunichar>(symbol & 0x00ffffffUL);
  return 0;
}

}  // namespace

AtkKeyEvent::AtkKeyEvent(const XKeyEvent& key) {
  XKeyEvent copy = key;
  char latin1[8];
  KeySym symbol = NoSymbol;
  XLookupString(&copy, latin1, sizeof latin1, &symbol, nullptr);
  const gunichar character = CharacterOf(symbol);
  if (character != 0 && g_unichar_isgraph(character)) {
    char utf8[8] = {};
    g_unichar_to_utf8(character, utf8);
    string_ = utf8;
  } else if (const char* name = XKeysymToString(symbol)) {
    string_ = name;
  }
  event_.type = key.type == KeyPress ? ATK_KEY_EVENT_PRESS : ATK_KEY_EVENT_RELEASE;
  event_.state = key.state;
  event_.keyval = static_cast<guint>(symbol);
  event_.length = static_cast<gint>(string_.size());
  event_.string = string_.data();
  event_.keycode = static_cast<guint16>(key.keycode);
  event_.timestamp = static_cast<guint32>(key.time);
}
