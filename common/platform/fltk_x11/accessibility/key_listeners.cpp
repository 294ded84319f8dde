#include "platform/fltk_x11/accessibility/key_listeners.h"

guint KeyListeners::Add(AtkKeySnoopFunc listener, gpointer data) {
  if (listener == nullptr) return 0;
  const guint id = next_++;
  listeners_[id] = {listener, data};
  return id;
}

void KeyListeners::Remove(guint id) {
  listeners_.erase(id);
}

// A listener may add or remove listeners while it runs (the bridge deregisters all of its own when
// the last reader goes): the ones told are those there when the key came.
bool KeyListeners::Tell(AtkKeyEventStruct& event) const {
  const auto listeners = listeners_;
  bool taken = false;
  for (const auto& [id, listener] : listeners) {
    if (listener.first(&event, listener.second) != 0) taken = true;
  }
  return taken;
}
