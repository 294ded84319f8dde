#pragma once

#include <string>

#include "platform/fltk_x11/accessibility/accessibility.h"

// The module's name among the programs' modules (platform/linux/program_module.h).
inline constexpr const char* kAtkModule = "accessibility";

// The module's one entry point: the application's tree on the accessibility bus, named by its
// title, or nullptr with the reason in *why.
extern "C" Accessibility* QuorvelStartAccessibility(const char* title, std::string* why);
using StartAccessibilityFunction = decltype(&QuorvelStartAccessibility);
