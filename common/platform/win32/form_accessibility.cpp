// What a form tells assistive technology of the controls it paints itself.
#include <windows.h>

#include <optional>
#include <utility>
#include <vector>

#include "platform/win32/form_accessible.h"
#include "platform/win32/form_window.h"

// Only a form on screen is heard: the colours its creation sets, or those it takes while
// minimised, are read with the rest once it is shown, and cost no wake-up before that.
void FormWindow::Announce(const GraphicControl& graphic) {
  if (!IsWindowVisible(hwnd_)) return;
  std::size_t index = 0;
  for (const PlacedControl& p : placed_) {
    if (p.graphic == nullptr || !p.graphic->Describe()) continue;
    if (p.graphic == &graphic) {
      announcer_->Changed(FormAccessible::ElementChildId(hwnd_, index));
      return;
    }
    ++index;
  }
}

std::vector<PlacedElement> FormWindow::AccessibleElements() const {
  std::vector<PlacedElement> elements;
  for (const PlacedControl& p : placed_) {
    if (p.graphic == nullptr) continue;
    if (std::optional<ElementDescription> description = p.graphic->Describe()) {
      RECT r = OnScreen(p.rect);
      MapWindowPoints(hwnd_, nullptr, reinterpret_cast<POINT*>(&r), 2);
      elements.push_back({std::move(*description), r});
    }
  }
  return elements;
}
