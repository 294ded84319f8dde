#pragma once

#include <ostream>
#include <string>

#include "programs.h"
#include "screen.h"

namespace e2e {

// The ways a user presses the Run button.
enum class Press { kSpace, kEnter, kKeypadEnter, kClick };

inline std::string NameOf(Press press) {
  switch (press) {
    case Press::kSpace:
      return "Space";
    case Press::kEnter:
      return "Enter";
    case Press::kKeypadEnter:
      return "KeypadEnter";
    case Press::kClick:
      return "Click";
  }
  return "?";
}

inline void PrintTo(Press press, std::ostream* out) {
  *out << NameOf(press);
}

// Keys go to the focused window, as they would for a user who had just opened the program.
inline bool PressRun(Screen& screen, WindowId form, const Program& program, Press press) {
  if (press == Press::kClick) {
    screen.ClickClient(form, program.run);
    return true;
  }
  if (!screen.Focus(form)) return false;
  screen.Key(press == Press::kSpace ? "space" : press == Press::kEnter ? "Return" : "KP_Enter");
  return true;
}

}  // namespace e2e
