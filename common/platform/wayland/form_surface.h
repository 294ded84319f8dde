#pragma once

#include <string>
#include <vector>

#include "components/form.h"
#include "components/timer_service.h"
#include "components/toolkit.h"
#include "platform/wayland/toplevel.h"

// A form as a window of its own: its caption, face and size, and the close the user asks for,
// which is the form's.
class FormSurface final : public FormView {
 public:
  // A sizeable form's client area scrolls, its bars repeating on the given timers.
  FormSurface(TForm& form, WaylandConnection& connection, std::vector<Toplevel*>& live,
              TimerService& repeat);

  void Apply(const TForm::Design& design) override;
  void Realize() override;
  void ShowAsMain(const std::string& title) override;

  // Where the form's controls paint and take their input.
  Toplevel& Window() { return window_; }

 private:
  Toplevel window_;
  TimerService& repeat_;
};
