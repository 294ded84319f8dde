#pragma once

#include <atk/atk.h>

#include <map>
#include <utility>

// ATK's key event listeners: what the bridge registers so that a screen reader hears each key
// before the program does, and may keep it for itself. With none registered, which is the case
// until a reader listens, a key costs one look at an empty map.
class KeyListeners {
 public:
  guint Add(AtkKeySnoopFunc listener, gpointer data);
  void Remove(guint id);
  bool Empty() const { return listeners_.empty(); }

  // Tells every listener, in the order they came: true when any of them took the key.
  bool Tell(AtkKeyEventStruct& event) const;

 private:
  std::map<guint, std::pair<AtkKeySnoopFunc, gpointer>> listeners_;
  guint next_ = 1;
};
