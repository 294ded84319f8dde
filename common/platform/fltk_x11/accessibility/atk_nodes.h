#pragma once

#include <atk/atk.h>

class Fl_Widget;

// The objects ATK's bridge serves to assistive technology, one per exposed thing. They answer from
// the FLTK widget they stand for, so names, places and sizes are always current; what the widget
// cannot say (focus, activation) the tree keeps in the node.
struct AccessibleNode {
  Fl_Widget* widget = nullptr;  // none for the application, and none once the widget is gone
  bool focused = false;
  bool active = false;
  GPtrArray* children = nullptr;  // of AtkObject, each held
};

enum class NodeKind { Application, Frame, Button, Graphic };

// A new object of that kind, its one reference the caller's.
AtkObject* NewAccessible(NodeKind kind, Fl_Widget* widget);
AccessibleNode& NodeOf(AtkObject* object);

// Adds a child at the end and tells listeners.
void AppendChild(AtkObject* parent, AtkObject* child);
// The widget is gone: takes the child out, tells listeners, and lets it go.
void RemoveChild(AtkObject* parent, AtkObject* child);
