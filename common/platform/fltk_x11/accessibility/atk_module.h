#pragma once

#include <string>

#include "platform/fltk_x11/accessibility/accessibility.h"

// Where the programs find the module, from the directory their executable is in: the same in the
// build tree and in an installation.
inline constexpr const char* kAtkModuleFromProgram = "../lib/quorvel/modules/accessibility.so";

// The module's one entry point: the application's tree on the accessibility bus, named by its
// title, or nullptr with the reason in *why.
extern "C" Accessibility* QuorvelStartAccessibility(const char* title, std::string* why);
using StartAccessibilityFunction = decltype(&QuorvelStartAccessibility);
