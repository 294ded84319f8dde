#pragma once

class Fl_Window;

// What this program asks of the window manager for its window beyond what FLTK asks.

// A fixed tool window: the title bar offers the close box and the system menu only. Needs the
// window shown.
void HintToolWindow(Fl_Window& window);
// The same for any X window of this program's display.
void HintToolWindow(unsigned long xid);
