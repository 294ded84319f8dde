#pragma once

#include <windows.h>

// Registers one of this module's window classes the first time it is asked for; a later call for
// the same class name finds it registered and does nothing. Raises the layer's error (see
// system_error.h) when the system refuses.
void RegisterWindowClass(const WNDCLASSEXW& wc);
