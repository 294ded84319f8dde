#pragma once

#include <memory>
#include <string>

#include "rules/colors.h"

class Fl_Widget;
class Fl_Window;

// What assistive technology is told of the windows: the forms, their Run buttons and lamps. The
// widgets report what they are and what changes; where no accessibility bus runs, nobody listens
// and every call here costs nothing.
class Accessibility {
 public:
  virtual ~Accessibility() = default;

  // A form's window: a frame named by its caption.
  virtual void AddForm(Fl_Window& window) = 0;
  // A push button named by its caption, whose one action, "click", presses it as a click
  // released over it does: through the widget's callback.
  virtual void AddButton(Fl_Widget& button) = 0;
  // A lamp: a graphic whose description is its colour in words.
  virtual void AddLamp(Fl_Widget& lamp, TColor color) = 0;
  virtual void LampColor(Fl_Widget& lamp, TColor color) = 0;
  // The widget is about to go.
  virtual void Remove(Fl_Widget& widget) = 0;
  // A key pressed or released in one of the program's windows (an X key event), before FLTK
  // handles it: a screen reader hears every key first. True when the reader took the key for
  // itself, and the program must then not act on it.
  virtual bool Key(const void* xkey) = 0;
};

// Connects to the accessibility bus when the session has one, naming the application by its title.
// Without a bus nothing is loaded, started or printed; when the bus cannot be used, one line on
// stderr says so and the program goes on without.
std::unique_ptr<Accessibility> StartAccessibility(const std::string& title);

// Nobody is listening.
class NoAccessibility final : public Accessibility {
 public:
  void AddForm(Fl_Window&) override {}
  void AddButton(Fl_Widget&) override {}
  void AddLamp(Fl_Widget&, TColor) override {}
  void LampColor(Fl_Widget&, TColor) override {}
  void Remove(Fl_Widget&) override {}
  bool Key(const void*) override { return false; }
};
