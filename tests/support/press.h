#pragma once

#include <ostream>
#include <string>

namespace support {

// The ways a user presses a program's Run button: a click on it, or a key while it has the focus.
enum class Press { kSpace, kEnter, kKeypadEnter, kClick };

// For test names: "Space", "Enter", "KeypadEnter", "Click".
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

// The X key a key press sends (its keysym name); nullptr for a click.
inline const char* KeyOf(Press press) {
  switch (press) {
    case Press::kSpace:
      return "space";
    case Press::kEnter:
      return "Return";
    case Press::kKeypadEnter:
      return "KP_Enter";
    case Press::kClick:
      return nullptr;
  }
  return nullptr;
}

}  // namespace support
