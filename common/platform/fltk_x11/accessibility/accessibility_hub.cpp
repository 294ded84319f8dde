/*
 * Starts the tree on the first call only; a start that found no bus is not retried.
 */
#include "platform/fltk_x11/accessibility/accessibility_hub.h"

void AccessibilityHub::Start(const std::string& title) {
  if (started_) return;
  started_ = true;
  tree_ = StartAccessibility(title);
}
