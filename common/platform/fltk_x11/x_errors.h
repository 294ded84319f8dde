#pragma once

#include <X11/Xlib.h>

#include <string>

// Xlib's own handlers end the program on any protocol error with a dump of the request, and on a
// lost connection with two lines of numbers. These say what happened in one line, naming the
// program by its title, and let the program go on where it can.
void HandleXErrors(Display* display, const std::string& title);

// The program's window was destroyed by another client: nothing is left to show, so the program
// says so and ends with exit code 1.
[[noreturn]] void EndForDestroyedWindow(const std::string& caption);
