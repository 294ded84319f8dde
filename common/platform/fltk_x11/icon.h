#pragma once

class Fl_Window;

// Gives the window the program's icon at 16, 32, 48 and 64 px (_NET_WM_ICON), so that a task
// bar, a switcher or a title bar picks the size it draws instead of scaling one.
void SetMainIcons(Fl_Window& window);
