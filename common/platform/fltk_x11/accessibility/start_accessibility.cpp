/*
 * Picks what the program reports its widgets to: a tree made by a module loaded at run time, or a
 * NoAccessibility object when there is no bus or a step fails.
 */
#include <cstdio>

#include "platform/fltk_x11/accessibility/accessibility.h"
#include "platform/fltk_x11/accessibility/atk_module.h"
#include "platform/fltk_x11/accessibility/bus_presence.h"
#include "platform/linux/program_module.h"

namespace {

std::unique_ptr<Accessibility> Without(const std::string& title, const std::string& why) {
  std::fprintf(stderr, "%s: screen readers cannot see this program: %s.\n", title.c_str(),
               why.c_str());
  return std::make_unique<NoAccessibility>();
}

}  // namespace

std::unique_ptr<Accessibility> StartAccessibility(const std::string& title) {
  // No bus is no failure: nothing is loaded or printed.
  if (!AccessibilityBusPresent()) return std::make_unique<NoAccessibility>();
  std::string why;
  const auto start = reinterpret_cast<StartAccessibilityFunction>(
      ProgramModuleEntry(kAtkModule, "QuorvelStartAccessibility", why));
  if (start == nullptr) return Without(title, why);
  Accessibility* tree = start(title.c_str(), &why);
  if (tree == nullptr) return Without(title, why);
  // The entry point returns a raw pointer; from here the caller owns the tree.
  return std::unique_ptr<Accessibility>(tree);
}
