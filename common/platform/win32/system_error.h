#pragma once

#include <string>

// The system refused to make something the backend needs (a window, a window class, a font).
// Raised as EOutOfResources, whose message says what could not be made and the system's reason,
// so that it reaches the user as any other error of the layer: in the "Application Error" box
// while the form is created, in the error box once the program runs.
[[noreturn]] void RaiseCreationFailure(const std::string& what);
