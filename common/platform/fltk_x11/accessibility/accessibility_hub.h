#pragma once

#include <memory>
#include <string>

#include "platform/fltk_x11/accessibility/accessibility.h"

// The one accessibility a toolkit's forms and widgets report to, for the toolkit's whole life. The
// tree on the bus can only be started once the display is open, after which widgets may already
// exist and keep a reference to what they were given: so that reference is to this object, which
// never changes, and what it passes the reports to is started inside it. A widget made before the
// start is simply unknown to the tree, which ignores what it hears of such a widget.
class AccessibilityHub final : public Accessibility {
 public:
  // Starts the tree on the accessibility bus (see StartAccessibility), once: a second call keeps
  // the tree that runs.
  void Start(const std::string& title);

  void AddForm(Fl_Window& window) override { tree_->AddForm(window); }
  void AddButton(Fl_Widget& button) override { tree_->AddButton(button); }
  void AddLamp(Fl_Widget& lamp, TColor color) override { tree_->AddLamp(lamp, color); }
  void LampColor(Fl_Widget& lamp, TColor color) override { tree_->LampColor(lamp, color); }
  void Remove(Fl_Widget& widget) override { tree_->Remove(widget); }
  bool Key(const void* xkey) override { return tree_->Key(xkey); }

 private:
  bool started_ = false;
  // Nobody until Start finds an accessibility bus.
  std::unique_ptr<Accessibility> tree_ = std::make_unique<NoAccessibility>();
};
