#pragma once

#include <windows.h>

#include <optional>
#include <string>

// What assistive technology is told of a graphic control, which has no window for the system to
// describe: its MSAA role (ROLE_SYSTEM_...), name and value.
struct ElementDescription {
  long role;
  std::wstring name;
  std::wstring value;
};

// A control without a window of its own: its form paints it, over the form's background, inside
// the rectangle the form keeps for it.
class GraphicControl {
 public:
  virtual ~GraphicControl() = default;
  // bounds is where the control lies in the form's client area now, scrolling included.
  virtual void Paint(HDC dc, const RECT& bounds) const = 0;
  // Nothing for a control that means nothing to a listener.
  virtual std::optional<ElementDescription> Describe() const { return std::nullopt; }
};

// A child window of ours: the form hands it the notifications its parent receives for it.
class ChildControl {
 public:
  virtual ~ChildControl() = default;
  virtual void Command(WORD notification) = 0;
};
