/*
 * Defines the GObject classes that answer ATK's questions about the program, its windows, buttons
 * and lamps. Each object owns a node with its widget, focus flags and children, and most answers
 * are read from the widget at the moment of asking. State queries climb the class chain, each
 * level adding to its parent's set. NewAccessible makes an object, AppendChild hangs it in the
 * tree, and RemoveChild cuts it off from its widget. An object may outlive its widget while others
 * hold references, so code that reads the widget checks for null first.
 */
#include "platform/fltk_x11/accessibility/atk_nodes.h"

#include <FL/Fl.H>
#include <FL/Fl_Widget.H>
#include <FL/Fl_Window.H>

// GObject's type macros are C: they cast freely and declare what they do not all use.
#pragma GCC diagnostic ignored "-Wunused-function"

struct QvAccessible {
  // Must stay the first member: GObject treats a pointer to an instance as a pointer to its base.
  // The structs below follow the same rule.
  AtkObject parent;
  // Owned: created in qv_accessible_init and deleted in Finalize.
  AccessibleNode* node;
};
struct QvAccessibleClass {
  AtkObjectClass parent;
};
// Whatever has a place on screen.
struct QvWidgetAccessible {
  QvAccessible parent;
};
struct QvWidgetAccessibleClass {
  QvAccessibleClass parent;
};
struct QvButtonAccessible {
  QvWidgetAccessible parent;
};
struct QvButtonAccessibleClass {
  QvWidgetAccessibleClass parent;
};
struct QvFrameAccessible {
  QvWidgetAccessible parent;
};
struct QvFrameAccessibleClass {
  QvWidgetAccessibleClass parent;
};

namespace {

QvAccessible* Self(gpointer object) {
  return reinterpret_cast<QvAccessible*>(object);
}

// The cast is unchecked, so the object must be a QvAccessible or derived from it.
AccessibleNode& Node(gpointer object) {
  return *Self(object)->node;
}

void ComponentInit(AtkComponentIface* iface);
void ActionInit(AtkActionIface* iface);
void WindowInit(AtkWindowIface*) {}

}  // namespace

// Each macro also defines the type's parent_class pointer, through which the functions below call
// the inherited version. A base has to be defined before the types that name it.
G_DEFINE_TYPE(QvAccessible, qv_accessible, ATK_TYPE_OBJECT)
G_DEFINE_TYPE_WITH_CODE(QvWidgetAccessible, qv_widget_accessible, qv_accessible_get_type(),
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_COMPONENT, ComponentInit))
G_DEFINE_TYPE_WITH_CODE(QvButtonAccessible, qv_button_accessible, qv_widget_accessible_get_type(),
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_ACTION, ActionInit))
G_DEFINE_TYPE_WITH_CODE(QvFrameAccessible, qv_frame_accessible, qv_widget_accessible_get_type(),
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_WINDOW, WindowInit))

namespace {

void Finalize(GObject* object) {
  AccessibleNode* node = Self(object)->node;
  // Dropping the array releases the reference held on each child. The inherited finalize comes
  // last, since it ends the object's own base part.
  g_ptr_array_unref(node->children);
  delete node;
  G_OBJECT_CLASS(qv_accessible_parent_class)->finalize(object);
}

gint NChildren(AtkObject* object) {
  return static_cast<gint>(Node(object).children->len);
}

// The caller receives a reference of its own and must release it; an index out of range gives
// nullptr.
AtkObject* RefChild(AtkObject* object, gint i) {
  const GPtrArray* children = Node(object).children;
  if (i < 0 || static_cast<guint>(i) >= children->len) return nullptr;
  return ATK_OBJECT(g_object_ref(g_ptr_array_index(children, i)));
}

gint IndexInParent(AtkObject* object) {
  AtkObject* parent = atk_object_get_parent(object);
  // The parent's node is read next, which is only valid for an object of this file's types.
  if (parent == nullptr || !G_TYPE_CHECK_INSTANCE_TYPE(parent, qv_accessible_get_type())) {
    return -1;
  }
  guint index = 0;
  if (!g_ptr_array_find(Node(parent).children, object, &index)) return -1;
  return static_cast<gint>(index);
}

// The caption, or the label, as it is now; a name set on the object comes first.
const gchar* WidgetName(AtkObject* object) {
  const gchar* set = ATK_OBJECT_CLASS(qv_widget_accessible_parent_class)->get_name(object);
  if (set != nullptr) return set;
  const Fl_Widget* widget = Node(object).widget;
  // An unlabelled or departed widget yields an empty string, not null.
  return widget != nullptr && widget->label() != nullptr ? widget->label() : "";
}

AtkStateSet* WidgetStates(AtkObject* object) {
  AtkStateSet* states = ATK_OBJECT_CLASS(qv_widget_accessible_parent_class)->ref_state_set(object);
  const AccessibleNode& node = Node(object);
  // Once the widget is gone, DEFUNCT is the only state added here.
  if (node.widget == nullptr) {
    atk_state_set_add_state(states, ATK_STATE_DEFUNCT);
    return states;
  }
  // visible_r and active_r also take the enclosing groups into account, so a button in a hidden
  // window is not reported as showing.
  if (node.widget->visible_r()) {
    atk_state_set_add_state(states, ATK_STATE_VISIBLE);
    atk_state_set_add_state(states, ATK_STATE_SHOWING);
  }
  if (node.widget->active_r()) {
    atk_state_set_add_state(states, ATK_STATE_ENABLED);
    atk_state_set_add_state(states, ATK_STATE_SENSITIVE);
  }
  if (node.active) atk_state_set_add_state(states, ATK_STATE_ACTIVE);
  return states;
}

AtkStateSet* ButtonStates(AtkObject* object) {
  // The inherited call reaches WidgetStates, so a button whose widget is gone already carries
  // DEFUNCT when it returns below.
  AtkStateSet* states = ATK_OBJECT_CLASS(qv_button_accessible_parent_class)->ref_state_set(object);
  if (Node(object).widget == nullptr) return states;
  atk_state_set_add_state(states, ATK_STATE_FOCUSABLE);
  if (Node(object).focused) atk_state_set_add_state(states, ATK_STATE_FOCUSED);
  return states;
}

// A widget at (10, 20) in a window at (100, 50) is at (110, 70) on the screen and at (10, 20)
// otherwise; the window itself answers (100, 50) and (0, 0). All four values stay -1 when the
// widget is gone.
void Extents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height,
             AtkCoordType coords) {
  Fl_Widget* widget = Node(component).widget;
  *x = *y = *width = *height = -1;
  if (widget == nullptr) return;
  const Fl_Window* window = widget->as_window() != nullptr ? widget->as_window() : widget->window();
  const bool isWindow = widget == window;
  *width = widget->w();
  *height = widget->h();
  // FLTK places a window on the screen and a widget in its window.
  if (coords == ATK_XY_SCREEN) {
    *x = isWindow ? widget->x() : window->x() + widget->x();
    *y = isWindow ? widget->y() : window->y() + widget->y();
  } else {
    *x = isWindow ? 0 : widget->x();
    *y = isWindow ? 0 : widget->y();
  }
}

void ComponentInit(AtkComponentIface* iface) {
  iface->get_extents = Extents;
}

// Whether a click could reach the button now: not while a message box holds the program modal.
bool Clickable(const Fl_Widget* widget) {
  return widget != nullptr && widget->active_r() &&
         (Fl::modal() == nullptr || Fl::modal() == widget->top_window());
}

// The press happens from FLTK's loop, after the request has been answered: a handler may open a
// message box and its modal loop, which must not run inside the bridge's dispatch.
void Press(void* object) {
  // Looked up and checked again, because the widget may have gone or a modal box opened since
  // DoAction queued the press.
  Fl_Widget* widget = Node(object).widget;
  if (Clickable(widget)) widget->do_callback();  // what a click released over the button does
  // Gives back the reference DoAction took.
  g_object_unref(object);
}

gboolean DoAction(AtkAction* action, gint i) {
  if (i != 0 || !Clickable(Node(action).widget)) return FALSE;
  // The added reference keeps the object and its node alive until Press runs. TRUE therefore means
  // that the press is queued, not done.
  Fl::add_timeout(0.0, Press, g_object_ref(action));
  return TRUE;
}

gint NActions(AtkAction*) {
  return 1;
}

const gchar* ActionName(AtkAction*, gint i) {
  return i == 0 ? "click" : nullptr;
}

void ActionInit(AtkActionIface* iface) {
  iface->do_action = DoAction;
  iface->get_n_actions = NActions;
  iface->get_name = ActionName;
}

}  // namespace

// GObject runs the base initializer first for derived types too, so every object has its node and
// an empty child list before NewAccessible touches it.
static void qv_accessible_init(QvAccessible* self) {
  self->node = new AccessibleNode;
  self->node->children = g_ptr_array_new_with_free_func(g_object_unref);
}

// Derived classes start from a copy of these entries, so only what differs is overridden further
// down.
static void qv_accessible_class_init(QvAccessibleClass* klass) {
  G_OBJECT_CLASS(klass)->finalize = Finalize;
  AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
  atk->get_n_children = NChildren;
  atk->ref_child = RefChild;
  atk->get_index_in_parent = IndexInParent;
}

static void qv_widget_accessible_init(QvWidgetAccessible*) {}

static void qv_widget_accessible_class_init(QvWidgetAccessibleClass* klass) {
  AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
  atk->get_name = WidgetName;
  atk->ref_state_set = WidgetStates;
}

static void qv_button_accessible_init(QvButtonAccessible*) {}

static void qv_button_accessible_class_init(QvButtonAccessibleClass* klass) {
  ATK_OBJECT_CLASS(klass)->ref_state_set = ButtonStates;
}

static void qv_frame_accessible_init(QvFrameAccessible*) {}

static void qv_frame_accessible_class_init(QvFrameAccessibleClass*) {}

AtkObject* NewAccessible(NodeKind kind, Fl_Widget* widget) {
  GType type = qv_accessible_get_type();
  AtkRole role = ATK_ROLE_APPLICATION;
  switch (kind) {
    case NodeKind::Application:
      // Keeps the base type: the application has no widget, and so no place on screen to report.
      break;
    case NodeKind::Frame:
      type = qv_frame_accessible_get_type();
      role = ATK_ROLE_FRAME;
      break;
    case NodeKind::Button:
      type = qv_button_accessible_get_type();
      role = ATK_ROLE_PUSH_BUTTON;
      break;
    case NodeKind::Graphic:
      type = qv_widget_accessible_get_type();
      role = ATK_ROLE_IMAGE;
      break;
  }
  auto* object = ATK_OBJECT(g_object_new(type, nullptr));
  // Set after construction, since the initializer takes no arguments; until then the object
  // reports itself as defunct.
  NodeOf(object).widget = widget;
  atk_object_set_role(object, role);
  return object;
}

AccessibleNode& NodeOf(AtkObject* object) {
  return Node(object);
}

// The list takes its own reference and the caller keeps the one it had. Listeners get the new
// child's position: the third child is announced with index 2.
void AppendChild(AtkObject* parent, AtkObject* child) {
  GPtrArray* children = Node(parent).children;
  atk_object_set_parent(child, parent);
  g_ptr_array_add(children, g_object_ref(child));
  g_signal_emit_by_name(parent, "children-changed::add", children->len - 1, child);
}

void RemoveChild(AtkObject* parent, AtkObject* child) {
  GPtrArray* children = Node(parent).children;
  guint index = 0;
  // Cleared before any notification, so a listener that queries the child at once finds it defunct
  // and no longer reaches the widget.
  Node(child).widget = nullptr;
  atk_object_notify_state_change(child, ATK_STATE_DEFUNCT, TRUE);
  // A child that is not in the list still becomes defunct, but no removal is announced.
  if (!g_ptr_array_find(children, child, &index)) return;
  // Removing the entry drops the list's reference, possibly the last; this one keeps the child
  // alive while the signal carries it.
  g_object_ref(child);
  // Keeps the order of the remaining children, whose indexes move down by one; the signal reports
  // the index the child had before.
  g_ptr_array_remove_index(children, index);
  g_signal_emit_by_name(parent, "children-changed::remove", index, child);
  g_object_unref(child);
}
