#pragma once

#include "press.h"
#include "programs.h"
#include "screen.h"

namespace e2e {

using support::NameOf;
using support::Press;

// Keys go to the focused window, as they would for a user who had just opened the program.
inline bool PressRun(Screen& screen, WindowId form, const Program& program, Press press) {
  if (press == Press::kClick) {
    screen.ClickClient(form, program.run);
    return true;
  }
  if (!screen.Focus(form)) return false;
  screen.Key(support::KeyOf(press));
  return true;
}

}  // namespace e2e
