#include "platform/fltk_x11/accessibility/atk_tree.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>

#include <cstdio>
#include <utility>

#include "platform/fltk_x11/accessibility/atk_nodes.h"
#include "platform/fltk_x11/accessibility/described_by.h"
#include "platform/fltk_x11/accessibility/key_event.h"
#include "platform/fltk_x11/accessibility/key_listeners.h"

namespace {

// ATK asks the toolkit for the root and for its global and key event listeners through class
// functions with no place for data: the one tree and the listeners the bridge added are kept here.
AtkTree* gTree = nullptr;
std::map<guint, std::pair<guint, gulong>> gListeners;  // id: signal, emission hook
guint gNextListener = 1;
KeyListeners gKeyListeners;

AtkObject* Root() {
  return gTree != nullptr ? gTree->Application() : nullptr;
}

const gchar* ToolkitName() {
  return "FLTK";
}

const gchar* ToolkitVersion() {
  return "1.3";
}

// "Toolkit:Type:signal", as the bridge names what it listens to; a signal that no type here
// raises gets no listener, and the bridge goes on without it.
guint AddGlobalListener(GSignalEmissionHook listener, const gchar* event) {
  gchar** parts = g_strsplit(event, ":", 3);
  guint id = 0;
  if (g_strv_length(parts) == 3) {
    const GType type = g_type_from_name(parts[1]);
    const guint signal = type != 0 ? g_signal_lookup(parts[2], type) : 0;
    if (signal != 0) {
      const gulong hook = g_signal_add_emission_hook(signal, 0, listener, nullptr, nullptr);
      id = gNextListener++;
      gListeners[id] = {signal, hook};
      if (gTree != nullptr) gTree->Heard();
    }
  }
  g_strfreev(parts);
  return id;
}

void RemoveGlobalListener(guint id) {
  const auto found = gListeners.find(id);
  if (found == gListeners.end()) return;
  g_signal_remove_emission_hook(found->second.first, found->second.second);
  gListeners.erase(found);
}

guint AddKeyListener(AtkKeySnoopFunc listener, gpointer data) {
  return gKeyListeners.Add(listener, data);
}

void RemoveKeyListener(guint id) {
  gKeyListeners.Remove(id);
}

void BecomeAtkToolkit() {
  auto* util = static_cast<AtkUtilClass*>(g_type_class_ref(ATK_TYPE_UTIL));
  util->get_root = Root;
  util->get_toolkit_name = ToolkitName;
  util->get_toolkit_version = ToolkitVersion;
  util->add_global_event_listener = AddGlobalListener;
  util->remove_global_event_listener = RemoveGlobalListener;
  util->add_key_event_listener = AddKeyListener;
  util->remove_key_event_listener = RemoveKeyListener;
}

}  // namespace

AtkTree::AtkTree(const std::string& title)
    : application_(NewAccessible(NodeKind::Application, nullptr)) {
  atk_object_set_name(application_, title.c_str());
  gTree = this;
  BecomeAtkToolkit();
}

AtkTree::~AtkTree() {
  Fl::remove_check(&AtkTree::AfterEvents, this);
  Fl::remove_timeout(&AtkTree::AfterEvents, this);
  lamps_.clear();
  // The bridge says goodbye on the bus before the loop that served it goes.
  bridge_.reset();
  loop_.reset();
  gTree = nullptr;
  g_object_unref(application_);
}

bool AtkTree::Start(std::string* why) {
  loop_ = std::make_unique<GlibOnFltk>();
  bridge_ = std::make_unique<AtkBridge>();
  if (!bridge_->Start(why)) return false;
  Fl::add_check(&AtkTree::AfterEvents, this);
  return true;
}

void AtkTree::AddForm(Fl_Window& window) {
  AtkObject* frame = NewAccessible(NodeKind::Frame, &window);
  objects_[&window] = frame;
  AppendChild(application_, frame);
  g_object_unref(frame);
}

void AtkTree::AddButton(Fl_Widget& button) {
  AtkObject* object = NewAccessible(NodeKind::Button, &button);
  if (!Add(object, button)) return;
  for (const auto& [lamp, announcer] : lamps_) Relate(button, *lamp);
}

void AtkTree::AddLamp(Fl_Widget& lamp, TColor color) {
  AtkObject* object = NewAccessible(NodeKind::Graphic, &lamp);
  atk_object_set_name(object, "Lamp");
  if (!Add(object, lamp)) return;
  lamps_[&lamp] = std::make_unique<LampAnnouncer>(object, color);
  for (const auto& [widget, other] : objects_) {
    if (atk_object_get_role(other) == ATK_ROLE_PUSH_BUTTON) Relate(*widget, lamp);
  }
}

// A form's lamp shows what its button started: the button is described by the lamp of its own
// form, so that the colour is heard from the button that has the focus.
void AtkTree::Relate(const Fl_Widget& button, const Fl_Widget& lamp) {
  if (button.top_window() != lamp.top_window()) return;
  AtkObject* described = Find(&button);
  AtkObject* by = Find(&lamp);
  if (described != nullptr && by != nullptr) DescribeBy(described, by);
}

// The frame holds the control's object from now on. A control outside any form is not shown.
bool AtkTree::Add(AtkObject* object, Fl_Widget& widget) {
  AtkObject* frame = Find(widget.top_window());
  if (frame != nullptr) {
    AppendChild(frame, object);
    objects_[&widget] = object;
  }
  g_object_unref(object);
  return frame != nullptr;
}

void AtkTree::LampColor(Fl_Widget& lamp, TColor color) {
  const auto found = lamps_.find(&lamp);
  if (found == lamps_.end()) return;
  // Until its window shows, nobody has heard the lamp: its colour is simply what it is.
  if (lamp.visible_r()) {
    found->second->Changed(color);
  } else {
    found->second->Set(color);
  }
}

void AtkTree::Remove(Fl_Widget& widget) {
  lamps_.erase(&widget);
  AtkObject* object = Find(&widget);
  if (object == nullptr) return;
  objects_.erase(&widget);
  if (focused_ == &widget) focused_ = nullptr;
  if (active_ == &widget) active_ = nullptr;
  if (AtkObject* parent = atk_object_get_parent(object)) RemoveChild(parent, object);
}

bool AtkTree::Key(const void* xkey) {
  if (gKeyListeners.Empty()) return false;
  AtkKeyEvent event(*static_cast<const XKeyEvent*>(xkey));
  return gKeyListeners.Tell(event.Struct());
}

AtkObject* AtkTree::Find(const Fl_Widget* widget) const {
  const auto found = objects_.find(widget);
  return found != objects_.end() ? found->second : nullptr;
}

// The bridge listens to nothing while no screen reader has asked to hear; it adds its listeners
// when one asks, or when the registry says one has, two round trips after start-up. Activation and
// focus told before then went unheard: a reader that runs before the program starts would meet a
// window that never became active. So they are told once more.
void AtkTree::Heard() {
  if (retell_) return;
  retell_ = true;
  // Told from the loop, once the bridge has added all it adds in this round.
  Fl::add_timeout(0.0, &AtkTree::AfterEvents, this);
}

// FLTK moves the keyboard focus as it handles events; the window holding it is the active one.
// Read once a round of events is done, it is told only when it has changed.
void AtkTree::Follow() {
  const Fl_Widget* focused = Fl::focus();
  const Fl_Widget* active = focused != nullptr ? focused->top_window() : nullptr;
  const bool retell = std::exchange(retell_, false);
  if (active != active_) {
    if (AtkObject* was = Find(active_)) {
      NodeOf(was).active = false;
      atk_object_notify_state_change(was, ATK_STATE_ACTIVE, FALSE);
      g_signal_emit_by_name(was, "deactivate");
    }
    active_ = active;
    TellActive(Find(active_));
  } else if (retell) {
    TellActive(Find(active_));
  }
  if (focused != focused_) {
    if (AtkObject* was = Find(focused_)) {
      NodeOf(was).focused = false;
      atk_object_notify_state_change(was, ATK_STATE_FOCUSED, FALSE);
    }
    focused_ = focused;
    TellFocused(Find(focused_));
  } else if (retell) {
    TellFocused(Find(focused_));
  }
}

void AtkTree::TellActive(AtkObject* window) {
  if (window == nullptr) return;
  NodeOf(window).active = true;
  g_signal_emit_by_name(window, "activate");
  atk_object_notify_state_change(window, ATK_STATE_ACTIVE, TRUE);
}

void AtkTree::TellFocused(AtkObject* control) {
  if (control == nullptr) return;
  NodeOf(control).focused = true;
  atk_object_notify_state_change(control, ATK_STATE_FOCUSED, TRUE);
}

void AtkTree::AfterEvents(void* self) {
  static_cast<AtkTree*>(self)->Follow();
}
