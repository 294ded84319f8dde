#pragma once

#include <functional>

// The program's own loop: it dispatches the thread's messages (input, paint, and the timers' ticks,
// which arrive as posted messages) until it reads the quit request, and returns the exit code that
// PostQuitMessage gave.
//
// Input and paint go before posted messages. The queue itself hands out posted messages first, and
// a timer whose handler is slower than its period always has its next tick posted by the time its
// handler returns, so taken in the queue's order the keyboard, the mouse and the lamp's repaint
// would wait for ever.
//
// `ended` is asked before each wait; once it says so the loop returns 0. The quit request alone is
// not enough: a modal loop of the system's that reads it may keep it (Wine's move and size loop
// does), so a program closed from within such a loop would never see it.
int RunMessageLoop(const std::function<bool()>& ended = {});
