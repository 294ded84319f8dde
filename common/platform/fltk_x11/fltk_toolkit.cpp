#include "platform/fltk_x11/fltk_toolkit.h"

#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/XKBlib.h>

#include <cstdio>
#include <cstdlib>

#include "platform/fltk_x11/button_widget.h"
#include "platform/fltk_x11/edit_widget.h"
#include "platform/fltk_x11/form_window.h"
#include "platform/fltk_x11/shape_widget.h"
#include "platform/fltk_x11/x_errors.h"

namespace {

// The widget goes into its form's client area, where its control's design places it.
template <class Widget>
std::unique_ptr<Widget> Placed(const TControl& control, std::unique_ptr<Widget> widget) {
  WindowOf(control.Parent()).Add(*widget);
  return widget;
}

}  // namespace

// One handler for all forms: FLTK 1.3 removes the first registration of a handler function
// whatever its data, so one registration per window could leave a destroyed window's behind.
FltkToolkit::FltkToolkit() {
  Fl::add_system_handler(&FltkToolkit::OnSystemEvent, this);
}

FltkToolkit::~FltkToolkit() {
  Fl::remove_system_handler(&FltkToolkit::OnSystemEvent);
}

int FltkToolkit::OnSystemEvent(void* xevent, void* toolkit) {
  auto* self = static_cast<FltkToolkit*>(toolkit);
  // A copy: a handler may end the program, but never adds or removes a form.
  const std::vector<FormWindow*> windows = self->windows_;
  for (FormWindow* window : windows) {
    if (window->HandleXEvent(xevent)) return 1;
  }
  // A screen reader hears each key of the program's windows (its forms, its message boxes) before
  // FLTK does, as it hears every other program's; a key it takes for itself goes no further.
  const auto* event = static_cast<const XEvent*>(xevent);
  if ((event->type == KeyPress || event->type == KeyRelease) && fl_find(event->xkey.window) &&
      self->accessibility_.Key(&event->xkey)) {
    return 1;
  }
  return 0;  // FLTK still handles the event
}

bool FltkToolkit::Open(const std::string& title) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    const char* name = std::getenv("DISPLAY");
    if (name != nullptr && *name != '\0') {
      std::fprintf(stderr, "%s: cannot open the X display \"%s\"; a graphical session is needed.\n",
                   title.c_str(), name);
    } else {
      std::fprintf(stderr,
                   "%s: cannot open the X display (DISPLAY is not set); a graphical "
                   "session is needed.\n",
                   title.c_str());
    }
    return false;
  }
  HandleXErrors(display, title);
  // Held keys then repeat as presses alone, with no release in between: a held Space is one press
  // of a button, however the events are timed.
  Bool detectable = False;
  XkbSetDetectableAutoRepeat(display, True, &detectable);
  fl_open_display(display);
  Fl::visible_focus(1);
  accessibility_.Start(title);
  return true;
}

void FltkToolkit::Run() {
  Fl::run();
}

void FltkToolkit::CloseAll() {
  while (Fl_Window* w = Fl::first_window()) w->hide();
}

std::unique_ptr<FormView> FltkToolkit::CreateForm(TForm& form) {
  return std::make_unique<FormWindow>(form, windows_, accessibility_);
}

std::unique_ptr<ControlView> FltkToolkit::CreateShape(TShape& shape, const TShape::Design& design) {
  auto widget = Placed(shape, std::make_unique<ShapeWidget>(shape, design, accessibility_));
  accessibility_.AddLamp(*widget, shape.Brush.Color());
  return widget;
}

std::unique_ptr<ControlView> FltkToolkit::CreateButton(TBitBtn& button,
                                                       const TBitBtn::Design& design) {
  auto widget = Placed(button, std::make_unique<ButtonWidget>(
                                   button, design, button.Parent().Font(), accessibility_));
  accessibility_.AddButton(*widget);
  return widget;
}

std::unique_ptr<EditView> FltkToolkit::CreateEdit(TEdit& edit, const TEdit::Design& design) {
  return Placed(edit, std::make_unique<EditWidget>(design, edit.Parent().Font()));
}

Fl_Widget& WidgetOf(const TControl& control) {
  return dynamic_cast<Fl_Widget&>(control.View());
}
