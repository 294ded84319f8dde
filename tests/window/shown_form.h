#pragma once

#include <cstdint>
#include <stdexcept>

#include "display.h"
#include "platform/fltk_x11/form_window.h"
#include "test_platform.h"

// A program's form (see programs.h), created as its main block creates it, then shown on the test
// display and activated. It runs on the unit tests' platform: timers on a virtual clock, so the
// lamp changes only when a test advances it, and error boxes recorded instead of shown.
template <class Program>
class ShownForm {
 public:
  using Form = typename Program::Form;

  ShownForm() {
    Program::ResetProgramState();
    platform.app.Initialize();
    platform.app.CreateForm(Program::Variable());
    form_ = Program::Variable();
    if (form_ == nullptr) throw std::runtime_error("the form was not created");
    platform.app.ShowMainForm();
    ShowAndActivate(window());
  }

  Form* operator->() { return form_; }
  FormWindow& window() { return WindowOf(*form_); }

  // Moves the clock on and lets the window repaint what the ticks changed.
  void Advance(std::uint64_t ms) {
    platform.clock.Advance(ms);
    Settle();
  }

  Image Screen() { return Snapshot(window()); }

  TestPlatform platform;

 private:
  Form* form_ = nullptr;
};
