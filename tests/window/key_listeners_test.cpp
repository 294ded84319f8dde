// ATK's key event listeners as the module keeps them: every listener hears every key, in the order
// they came, and the key is kept when any of them keeps it; a listener may deregister listeners
// while it is told (the bridge drops all of its own when the last reader goes).
#include "platform/fltk_x11/accessibility/key_listeners.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Recorder {
  std::string name;
  bool keeps = false;
  std::vector<std::string>* told = nullptr;
  KeyListeners* listeners = nullptr;
  guint removes = 0;  // a listener this one takes away when told
};

gint Listener(AtkKeyEventStruct* event, gpointer data) {
  auto* r = static_cast<Recorder*>(data);
  r->told->push_back(r->name + ":" + event->string);
  if (r->removes != 0) r->listeners->Remove(r->removes);
  return r->keeps ? TRUE : FALSE;
}

AtkKeyEventStruct Key(const char* text) {
  AtkKeyEventStruct event{};
  event.type = ATK_KEY_EVENT_PRESS;
  event.string = const_cast<gchar*>(text);
  return event;
}

TEST(KeyListeners, NoneListeningKeepsNothing) {
  KeyListeners listeners;
  AtkKeyEventStruct event = Key("a");
  EXPECT_TRUE(listeners.Empty());
  EXPECT_FALSE(listeners.Tell(event));
}

TEST(KeyListeners, EveryListenerHearsTheKeyAndAnyOneKeepsIt) {
  struct Case {
    bool firstKeeps, secondKeeps, kept;
  };
  for (const Case c : {Case{false, false, false}, Case{true, false, true}, Case{false, true, true},
                       Case{true, true, true}}) {
    std::vector<std::string> told;
    KeyListeners listeners;
    Recorder first{"first", c.firstKeeps, &told};
    Recorder second{"second", c.secondKeeps, &told};
    listeners.Add(Listener, &first);
    listeners.Add(Listener, &second);
    AtkKeyEventStruct event = Key("space");
    EXPECT_EQ(listeners.Tell(event), c.kept) << c.firstKeeps << " " << c.secondKeeps;
    EXPECT_EQ(told, (std::vector<std::string>{"first:space", "second:space"}))
        << c.firstKeeps << " " << c.secondKeeps;
  }
}

TEST(KeyListeners, ARemovedListenerHearsNoMoreEvenWhenRemovedByAnother) {
  std::vector<std::string> told;
  KeyListeners listeners;
  Recorder first{"first", false, &told, &listeners};
  Recorder second{"second", false, &told};
  const guint one = listeners.Add(Listener, &first);
  first.removes = listeners.Add(Listener, &second);
  EXPECT_NE(one, first.removes);
  AtkKeyEventStruct a = Key("a");
  listeners.Tell(a);  // told as it was when the key came: both hear it
  AtkKeyEventStruct b = Key("b");
  listeners.Tell(b);
  EXPECT_EQ(told, (std::vector<std::string>{"first:a", "second:a", "first:b"}));
  listeners.Remove(one);
  EXPECT_TRUE(listeners.Empty());
  EXPECT_EQ(listeners.Add(nullptr, nullptr), 0u) << "no listener is no registration";
}

}  // namespace
