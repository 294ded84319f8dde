#pragma once

class Fl_Window;

// What this program asks of the window manager for its window beyond what FLTK asks. Needs the
// window shown.

// A fixed tool window: the title bar offers the close box and the system menu only.
void HintToolWindow(Fl_Window& window);
