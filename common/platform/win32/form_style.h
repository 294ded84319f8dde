#pragma once

#include <windows.h>

#include "components/form.h"

// The window styles a form's design asks for: a sizeable window with the usual caption buttons,
// or a tool window with only a close box.
DWORD StyleOf(const TForm::Design& design);
DWORD ExStyleOf(const TForm::Design& design);

// The launcher's show command for the main window (start /max, a shortcut's "Run: Minimized").
int StartupShowCommand();
